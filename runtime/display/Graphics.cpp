/*
 * Records drawing calls as a list of commands and answers bounds and point queries from a polygon
 * form of that list. Each recording call appends one command and then runs changed(), which drops
 * the cached polygons. The next query that needs them replays the whole list through Builder,
 * which carries the pen, the line style and the open subpath from one command to the next, so
 * command order decides the result. Fills and lines are gathered separately, since hitTest looks
 * at fills alone while paints looks at both.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/DisplayObject.h"

namespace rt {
namespace {
constexpr double kPi = 3.14159265358979323846;
using Poly = std::vector<Point>;

// Appends nine points, both ends included. With y downward, a growing angle runs clockwise on
// screen.
void addArc(Poly& out, double cx, double cy, double rx, double ry, double from, double to) {
  const int steps = 8;
  for (int i = 0; i <= steps; ++i) {
    const double t = from + (to - from) * i / steps;
    out.push_back({cx + rx * std::cos(t), cy + ry * std::sin(t)});
  }
}

Poly roundRectPoly(const GraphicsCommand::RoundRect& r) {
  // Radii are half the ellipse's size, capped at half the side so opposite corners can't overlap:
  // a 100 by 20 box with a 40 by 40 ellipse gets rx 20 and ry 10.
  const double rx = std::min(std::abs(r.ellipseW) / 2, std::abs(r.w) / 2);
  const double ry = std::min(std::abs(r.ellipseH) / 2, std::abs(r.h) / 2);
  Poly p;
  if (rx <= 0 || ry <= 0)
    return {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  // Clockwise from the top right corner; the straight sides arise from joining the end of one arc
  // to the start of the next.
  addArc(p, r.x + r.w - rx, r.y + ry, rx, ry, -kPi / 2, 0);
  addArc(p, r.x + r.w - rx, r.y + r.h - ry, rx, ry, 0, kPi / 2);
  addArc(p, r.x + rx, r.y + r.h - ry, rx, ry, kPi / 2, kPi);
  addArc(p, r.x + rx, r.y + ry, rx, ry, kPi, 3 * kPi / 2);
  return p;
}

Poly ellipsePoly(const GraphicsCommand::Ellipse& e) {
  Poly p;
  const int steps = 48;
  const double cx = e.x + e.w / 2, cy = e.y + e.h / 2;
  // The start point isn't repeated at the end, because winding and closed strokes join the last
  // point to the first themselves.
  for (int i = 0; i < steps; ++i) {
    const double t = 2 * kPi * i / steps;
    p.push_back({cx + e.w / 2 * std::cos(t), cy + e.h / 2 * std::sin(t)});
  }
  return p;
}

// Non-zero winding number of a closed polygon around (x, y).
int winding(const Poly& poly, double x, double y) {
  int w = 0;
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % n];
    // For an edge that spans y, the sign tells which side of it the point is on. In the square
    // (0,0), (10,0), (10,10), (0,10) with the point (5,5), the right edge gives 50 and counts +1;
    // the left edge also gives 50 but runs upward, which needs a negative value, so the total is
    // 1.
    const double cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
    // One end is inclusive and the other exclusive, so a vertex shared by two edges isn't counted
    // twice and horizontal edges never count.
    if (a.y <= y) {
      if (b.y > y && cross > 0) ++w;
    } else if (b.y <= y && cross < 0) {
      --w;
    }
  }
  return w;
}

// Whether (x, y) lies within reach of the segment from a to b.
bool nearSegment(const Point& a, const Point& b, double x, double y, double reach) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // The nearest point's position along the segment, clamped to its ends. A zero-length segment
  // takes t = 0 and is measured as a single point, which avoids dividing by zero.
  const double t = len2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.0, 1.0) : 0;
  const double ex = a.x + t * dx - x, ey = a.y + t * dy - y;
  return ex * ex + ey * ey <= reach * reach;
}

// One fill's closed subpaths and how opaque it paints them (a bitmap fill: 1).
struct Fill {
  std::vector<Poly> polys;
  double alpha = 1;
};
// A line drawn along points, closed for the closed shapes.
struct Stroke {
  Poly points;
  bool closed = false;
  double width = 0;
  double alpha = 1;
};
}  // namespace

// The drawing flattened to polygons: one list of closed subpaths per fill, the lines, and the
// bounds.
struct Graphics::Flat {
  std::vector<Fill> fills;
  std::vector<Stroke> strokes;
  std::optional<Rectangle> bounds;
};

// Must follow every edit of commands_: without the reset, queries would go on answering from the
// old polygons.
void Graphics::changed() {
  ++version_;
  flat_.reset();
  if (owner_) {
    owner_->markChanged();
  } else {
    DisplayObject::invalidate();
  }
}

void Graphics::clear() {
  commands_.clear();
  changed();
}
void Graphics::beginFill(std::uint32_t color, double alpha) {
  // Keeps the low 24 bits, so 0xFF336699 is stored as 0x336699; opacity comes from alpha alone.
  commands_.push_back(GraphicsCommand::BeginFill{color & 0xFFFFFF, alpha});
  changed();
}
void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix,
                               bool repeat, bool smooth) {
  commands_.push_back(GraphicsCommand::BeginBitmapFill{std::move(bitmap), matrix, repeat, smooth});
  // The fill's pixels may change later without a word to the drawing.
  if (owner_) owner_->notePixelUser();
  changed();
}
void Graphics::endFill() {
  commands_.push_back(GraphicsCommand::EndFill{});
  changed();
}
void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
  commands_.push_back(GraphicsCommand::LineStyle{thickness, color & 0xFFFFFF, alpha});
  changed();
}
void Graphics::moveTo(double x, double y) {
  commands_.push_back(GraphicsCommand::MoveTo{x, y});
  changed();
}
void Graphics::lineTo(double x, double y) {
  commands_.push_back(GraphicsCommand::LineTo{x, y});
  changed();
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
  commands_.push_back(GraphicsCommand::CurveTo{cx, cy, x, y});
  changed();
}
void Graphics::drawRect(double x, double y, double w, double h) {
  commands_.push_back(GraphicsCommand::Rect{x, y, w, h});
  changed();
}
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
  if (std::isnan(eh)) eh = ew;
  commands_.push_back(GraphicsCommand::RoundRect{x, y, w, h, ew, eh});
  changed();
}
void Graphics::drawCircle(double x, double y, double r) {
  // Stored as the enclosing box: centre (50, 50) with radius 10 becomes x 40, y 40 and size 20 by
  // 20.
  commands_.push_back(GraphicsCommand::Ellipse{x - r, y - r, 2 * r, 2 * r});
  changed();
}
void Graphics::drawEllipse(double x, double y, double w, double h) {
  commands_.push_back(GraphicsCommand::Ellipse{x, y, w, h});
  changed();
}

namespace {
// Replay state for one pass over the commands. The fill outline (current) and the line (stroke)
// grow side by side but end independently, so a fill can begin or end in the middle of a line.
struct Builder {
  std::vector<Fill> fills;
  std::vector<Stroke> strokes;
  bool filling = false;
  Poly current;
  Poly stroke;  // the open line being drawn from the pen
  Point pen;
  double line = std::numeric_limits<double>::quiet_NaN();
  double lineAlpha = 1;
  bool any = false;
  double l = 0, t = 0, r = 0, b = 0;

  // Grows the bounds by a square of half-size pad around p. The any flag separates "nothing drawn
  // yet" from real bounds at the origin.
  void include(const Point& p, double pad) {
    if (!any) {
      l = p.x - pad, t = p.y - pad, r = p.x + pad, b = p.y + pad;
      any = true;
      return;
    }
    l = std::min(l, p.x - pad), t = std::min(t, p.y - pad);
    r = std::max(r, p.x + pad), b = std::max(b, p.y + pad);
  }
  double pad() const { return std::isnan(line) ? 0 : line / 2; }
  void closeSubpath() {
    // Fewer than three points enclose no area and are dropped. fills.back() is valid here because
    // filling is set only together with a pushed fill.
    if (filling && current.size() > 2) fills.back().polys.push_back(current);
    current.clear();
  }
  void endStroke() {
    if (stroke.size() > 1) strokes.push_back({stroke, false, line, lineAlpha});
    stroke.clear();
  }
  void lineStyle(double thickness, double alpha) {
    // Has to come before the new values are set, since endStroke saves the line with the style in
    // force.
    endStroke();
    line = thickness;
    lineAlpha = alpha;
  }
  // Leaves the bounds alone: a pen position counts only once something is drawn from it.
  void moveTo(const Point& p) {
    closeSubpath();
    endStroke();
    pen = p;
    current = {pen};
  }
  void endFill() {
    closeSubpath();
    filling = false;
  }
  void beginFill(double alpha) {
    endFill();
    filling = true;
    fills.push_back({{}, alpha});
    current = {pen};
  }
  void point(const Point& p) {
    // After endFill the outline is empty, so the next one starts where the pen stands.
    if (current.empty()) current.push_back(pen);
    current.push_back(p);
    if (!std::isnan(line)) {
      if (stroke.empty()) stroke.push_back(pen);
      stroke.push_back(p);
    }
    // The starting point is included here because moveTo didn't do it.
    include(pen, pad());
    include(p, pad());
    pen = p;
  }
  void shape(const Poly& p) {
    closeSubpath();
    endStroke();
    for (const auto& q : p) include(q, pad());
    if (filling) fills.back().polys.push_back(p);
    if (!std::isnan(line)) strokes.push_back({p, true, line, lineAlpha});
    // The pen stays where it was before the shape, so a following lineTo doesn't start from the
    // shape.
    current = {pen};
  }
};
}  // namespace

std::optional<Rectangle> Graphics::bounds() const {
  if (commands_.empty()) return std::nullopt;
  if (!flat_) flat_ = flattenCommands();
  return flat_->bounds;
}

bool Graphics::hitTest(double x, double y) const {
  if (commands_.empty()) return false;
  if (!flat_) flat_ = flattenCommands();
  for (const auto& fill : flat_->fills) {
    int w = 0;
    // Windings are summed over the subpaths of one fill, so an inner path drawn in the opposite
    // direction cancels the outer one (1 - 1 = 0) and leaves a hole. Separate fills are tested
    // apart and can't cancel each other.
    for (const auto& poly : fill.polys) w += winding(poly, x, y);
    if (w != 0) return true;
  }
  return false;
}

bool Graphics::paints(double x, double y, double minAlpha) const {
  if (commands_.empty()) return false;
  if (!flat_) flat_ = flattenCommands();
  for (const auto& fill : flat_->fills) {
    if (fill.alpha < minAlpha) continue;
    int w = 0;
    for (const auto& poly : fill.polys) w += winding(poly, x, y);
    if (w != 0) return true;
  }
  return linePaints(x, y, minAlpha);
}

bool Graphics::linePaints(double x, double y, double minAlpha) const {
  if (commands_.empty()) return false;
  if (!flat_) flat_ = flattenCommands();
  for (const auto& s : flat_->strokes) {
    if (s.alpha < minAlpha) continue;
    // A hairline (thickness 0) is still a pixel wide.
    const double reach = std::max(s.width, 1.0) / 2;
    const std::size_t n = s.points.size();
    // Four points give three segments when open and four when closed, the last one wrapping to
    // point 0.
    for (std::size_t i = 0; i + 1 < n + (s.closed ? 1 : 0); ++i)
      if (nearSegment(s.points[i], s.points[(i + 1) % n], x, y, reach)) return true;
  }
  return false;
}

std::shared_ptr<Graphics::Flat> Graphics::flattenCommands() const {
  Builder bd;
  for (const auto& cmd : commands_) {
    std::visit(
        [&](const auto& c) {
          using C = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<C, GraphicsCommand::BeginFill>) {
            bd.beginFill(c.alpha);
          } else if constexpr (std::is_same_v<C, GraphicsCommand::BeginBitmapFill>) {
            bd.beginFill(1);
          } else if constexpr (std::is_same_v<C, GraphicsCommand::EndFill>) {
            bd.endFill();
          } else if constexpr (std::is_same_v<C, GraphicsCommand::LineStyle>) {
            bd.lineStyle(c.thickness, c.alpha);
          } else if constexpr (std::is_same_v<C, GraphicsCommand::MoveTo>) {
            bd.moveTo({c.x, c.y});
          } else if constexpr (std::is_same_v<C, GraphicsCommand::LineTo>) {
            bd.point({c.x, c.y});
          } else if constexpr (std::is_same_v<C, GraphicsCommand::CurveTo>) {
            // Copied because each point() call moves the pen, while the curve formula needs the
            // original start.
            const Point p0 = bd.pen;
            // Twelve chords stand in for the curve. From (0,0) with control (10,20) to (20,0),
            // step 6 has t = 0.5 and lands on (10,10), so the bounds follow the curve and not its
            // control point.
            for (int i = 1; i <= 12; ++i) {
              const double t = i / 12.0, u = 1 - t;
              bd.point({u * u * p0.x + 2 * u * t * c.cx + t * t * c.x,
                        u * u * p0.y + 2 * u * t * c.cy + t * t * c.y});
            }
          } else if constexpr (std::is_same_v<C, GraphicsCommand::Rect>) {
            bd.shape({{c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}});
          } else if constexpr (std::is_same_v<C, GraphicsCommand::RoundRect>) {
            bd.shape(roundRectPoly(c));
          } else if constexpr (std::is_same_v<C, GraphicsCommand::Ellipse>) {
            // Bounds from the box itself, not the polygon's chords.
            bd.shape(ellipsePoly(c));
            bd.include({c.x, c.y}, bd.pad());
            bd.include({c.x + c.w, c.y + c.h}, bd.pad());
          }
        },
        cmd);
  }
  // A fill or line still open when the list ends is finished here; otherwise its last subpath
  // would be lost.
  bd.endFill();
  bd.endStroke();
  auto flat = std::make_shared<Flat>();
  flat->fills = std::move(bd.fills);
  flat->strokes = std::move(bd.strokes);
  // Commands that only set styles or move the pen draw nothing, so the bounds stay unset.
  if (bd.any) flat->bounds = Rectangle{bd.l, bd.t, bd.r - bd.l, bd.b - bd.t};
  return flat;
}

}  // namespace rt
