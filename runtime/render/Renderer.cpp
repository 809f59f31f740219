// Draws the display tree with Cairo.
// Sections:
//   compiled vector drawings  Graphics command lists turned into cached Cairo paths
//   renderer                  caches, the pre-order walk, masks, vector/bitmap/text leaves,
//                             the stage and its regions, web-view panels, captures and PNG files
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <variant>
#include <vector>

#include "runtime/assets/SymbolBuilder.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/RetainedFrame.h"
#include "runtime/webview/StageWebView.h"

namespace rt {
namespace {

constexpr double kKappa = 0.5522847498307936;  // cubic Bezier handle for a quarter ellipse
// Each copy is as large as its bitmap; past this many, transformedSurface lets go of the ones
// least recently used.
constexpr std::size_t kMaxBitmapCopies = 64;
constexpr std::uint64_t kTrimEveryFrames = 120;
constexpr std::uint32_t kSelectionColor = 0xB4D5FE;  // behind selected text, as desktops shade it

cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

// Cairo refuses singular or non-finite matrices (and stops drawing for good), so such
// objects are skipped: they cover no area anyway.
bool drawable(const Matrix& m) {
  const double det = m.determinant();
  return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Replaces the context's matrix instead of multiplying into it, so callers pass the full matrix
// from local to device space. The leaf painters rely on this: they set their own matrix and do not
// depend on what the previous leaf left behind.
void setMatrix(cairo_t* cr, const Matrix& m) {
  const cairo_matrix_t c = toCairo(m);
  cairo_set_matrix(cr, &c);
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// A straight colour and alpha through a colour transform, as Cairo wants it.
struct Rgba {
  double r, g, b, a;
};
Rgba transformColor(std::uint32_t rgb, double alpha, const ColorTransform& ct) {
  // Offsets are on the 0..255 scale, so the sum is clamped there and divided afterwards: 0xFF with
  // multiplier 0.5 and offset 10 gives 137.5, about 0.54. Alpha arrives as 0..1 and is scaled up
  // to take the same path.
  auto ch = [](double c, double m, double o) { return std::clamp(c * m + o, 0.0, 255.0) / 255.0; };
  return {ch((rgb >> 16) & 0xFF, ct.redMultiplier, ct.redOffset),
          ch((rgb >> 8) & 0xFF, ct.greenMultiplier, ct.greenOffset),
          ch(rgb & 0xFF, ct.blueMultiplier, ct.blueOffset),
          ch(clamp01(alpha) * 255.0, ct.alphaMultiplier, ct.alphaOffset)};
}

// True when one alpha factor can stand for the whole transform. alphaOffset has to be 0 as well,
// because an offset also lifts transparent pixels, which painting with an alpha cannot do.
bool onlyAlpha(const ColorTransform& ct) {
  return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 &&
         ct.redOffset == 0 && ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

// --- compiled vector drawings -------------------------------------------------------------

struct Renderer::CompiledGraphics {
  // Copying an Item copies the bare path pointer, while the destructor of CompiledGraphics frees
  // the path of each listed item. That is why CompiledGraphics cannot be copied, and why the
  // compiler resets item_ once it has handed it to the list.
  struct Item {
    enum Kind { FILL, BITMAP_FILL, STROKE } kind;
    cairo_path_t* path = nullptr;
    std::uint32_t color = 0;
    double alpha = 1;
    double thickness = 0;
    std::shared_ptr<BitmapData> bitmap;
    Matrix bitmapMatrix;
    bool repeat = true;
    bool smooth = false;
  };
  std::vector<Item> items;
  // The counts steer later choices. fills includes the bitmap fills, and drawMasked clips to the
  // path when it is exactly 1; bitmapFills decides whether drawGraphics lets a raster copy be
  // kept.
  int fills = 0;
  int strokes = 0;
  int bitmapFills = 0;
  Rectangle bounds;  // local extents of everything drawn, lines included
  bool hasBounds = false;

  CompiledGraphics() = default;
  CompiledGraphics(const CompiledGraphics&) = delete;
  CompiledGraphics& operator=(const CompiledGraphics&) = delete;
  ~CompiledGraphics() {
    for (auto& i : items) cairo_path_destroy(i.path);
  }
};

// The cache is keyed by the address of a Graphics, and an address can be used again once its
// object is gone. The raw pointer tells which owner the entry was made for, the weak pointer
// whether that owner still lives.
struct Renderer::GraphicsEntry {
  std::weak_ptr<const DisplayObject> owner;
  const DisplayObject* ownerPtr = nullptr;
  std::uint64_t version = 0;
  CompiledGraphics compiled;
};

// There is no destructor for the surface: code that takes an entry out of bitmaps_ has to destroy
// it, as trimCaches, transformedSurface and ~Renderer do.
struct Renderer::BitmapEntry {
  std::weak_ptr<const BitmapData> data;
  const BitmapData* dataPtr = nullptr;
  std::uint64_t version = 0;
  ColorTransform ct;
  cairo_surface_t* surface = nullptr;
};

// A leaf drawn into a surface of its own and copied at a whole-pixel offset; the copy serves
// again while the leaf keeps the same drawing, linear transform, fraction of a pixel in its
// position and colours, which is what a still picture (or one moving by whole pixels) looks
// like.
struct Renderer::RasterCopy {
  // What the copy's pixels depend on: the drawing and how it was drawn.
  struct Pose {
    const void* source = nullptr;  // the Graphics or BitmapData drawn
    std::uint64_t version = 0;
    double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;
    ColorTransform ct;
    bool smooth = false;
    int ox = 0, oy = 0, w = 0, h = 0;  // the copy's place from the leaf's whole-pixel position
    bool operator==(const Pose&) const = default;
  } pose;
  cairo_surface_t* surface = nullptr;  // none: a free slot
  // The surface's own size: rounded up, so that a leaf whose box grows and shrinks by a pixel
  // as it moves keeps its surface.
  int sw = 0, sh = 0;
  std::uint64_t lastUsed = 0;

  RasterCopy() = default;
  RasterCopy(const RasterCopy&) = delete;
  RasterCopy& operator=(const RasterCopy&) = delete;
  ~RasterCopy() {
    if (surface) cairo_surface_destroy(surface);
  }
};

// The copies of one leaf. An animated part that loops (a staff member's nodding head, a
// swinging arm) comes back to the same few poses again and again, so a small leaf keeps a
// copy of each recent pose; a large one keeps one.
struct Renderer::RasterEntry {
  std::weak_ptr<const DisplayObject> owner;
  std::vector<std::unique_ptr<RasterCopy>> copies;
};

struct Renderer::Ctx {
  // A mask may sit elsewhere in the tree than the object it cuts, so drawMasked finds its place by
  // going from the mask to root and then through base to device pixels.
  const DisplayObject* root;
  Matrix base;
  bool smoothing;
  // Drawing a mask: fills count as opaque shapes, lines and colours do not count.
  bool maskMode = false;
  // Device rectangles being redrawn: leaves wholly outside them are skipped (null: none are).
  const std::vector<PixelRect>* cull = nullptr;
  // The objects' measured reach is up to date (a kept picture): subtrees wholly outside the
  // rectangles are skipped without visiting their leaves.
  bool measured = false;
};

namespace {

// Replays a Graphics command list into fills and strokes in drawing order: a fill runs
// from its begin to EndFill, the next begin or the end, its open subpaths closed; lines
// drawn while a fill is open lie above that fill.
class GraphicsCompiler {
 public:
  using Item = Renderer::CompiledGraphics;

  GraphicsCompiler(cairo_t* scratch, Renderer::CompiledGraphics& out) : cr_(scratch), out_(out) {}

  void run(const std::vector<Graphics::Command>& commands) {
    for (const auto& c : commands) std::visit([this](const auto& op) { on(op); }, c);
    // A drawing may end without EndFill, and without these two calls its open fill and pending
    // line would be lost. If a fill is open, flushFill already flushes the stroke and the second
    // call finds nothing to add.
    flushFill();
    flushStroke();
  }

 private:
  // x and y are the end point of a MOVE, LINE or CURVE; the x1..y2 pair of control points matters
  // for CURVE alone, and CLOSE uses no numbers.
  struct Seg {
    enum Kind { MOVE, LINE, CURVE, CLOSE } kind;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
  };
  using Path = std::vector<Seg>;

  void moveBoth(double x, double y) {
    fill_.push_back({Seg::MOVE, 0, 0, 0, 0, x, y});
    stroke_.push_back({Seg::MOVE, 0, 0, 0, 0, x, y});
    penX_ = startX_ = x;
    penY_ = startY_ = y;
  }
  void lineBoth(double x, double y) {
    // fill_ gathers points even while no fill is open, since startFill clears it anyway. The
    // stroke takes them only under a line style, and strokeDrawn_ keeps a stroke made of mere
    // moves from becoming an item.
    fill_.push_back({Seg::LINE, 0, 0, 0, 0, x, y});
    if (line_) stroke_.push_back({Seg::LINE, 0, 0, 0, 0, x, y});
    strokeDrawn_ |= line_.has_value();
    penX_ = x;
    penY_ = y;
  }

  void on(const GraphicsCommand::BeginFill& f) {
    flushFill();
    startFill(Renderer::CompiledGraphics::Item::FILL);
    item_.color = f.color & 0xFFFFFF;
    item_.alpha = f.alpha;
  }
  void on(const GraphicsCommand::BeginBitmapFill& f) {
    flushFill();
    startFill(Renderer::CompiledGraphics::Item::BITMAP_FILL);
    item_.bitmap = f.bitmap;
    item_.bitmapMatrix = f.matrix;
    item_.repeat = f.repeat;
    item_.smooth = f.smooth;
  }
  void on(const GraphicsCommand::EndFill&) {
    flushFill();
    filling_ = false;
  }
  void on(const GraphicsCommand::LineStyle& l) {
    // flushStroke reads line_, so what was drawn in the old style has to become an item before the
    // style changes. A NaN thickness means no line at all, whereas 0 still draws a hairline.
    flushStroke();
    if (std::isnan(l.thickness)) {
      line_.reset();
    } else {
      line_ = l;
    }
  }
  void on(const GraphicsCommand::MoveTo& m) {
    if (finite(m.x, m.y)) moveBoth(m.x, m.y);
  }
  void on(const GraphicsCommand::LineTo& l) {
    if (finite(l.x, l.y)) lineBoth(l.x, l.y);
  }
  void on(const GraphicsCommand::CurveTo& c) {
    // A command with a NaN or infinite coordinate is dropped whole and the pen stays where it was,
    // so later commands go on from the last good point.
    if (!finite(c.cx, c.cy) || !finite(c.x, c.y)) return;
    // The quadratic's cubic form.
    const Seg s{Seg::CURVE,
                penX_ + 2.0 / 3.0 * (c.cx - penX_),
                penY_ + 2.0 / 3.0 * (c.cy - penY_),
                c.x + 2.0 / 3.0 * (c.cx - c.x),
                c.y + 2.0 / 3.0 * (c.cy - c.y),
                c.x,
                c.y};
    // With the pen at 0, the control point at 30 and the end at 60, the two handles come out at 20
    // and 40. The first handle depends on penX_ and penY_, so a stale pen would bend the curve
    // wrongly.
    fill_.push_back(s);
    if (line_) stroke_.push_back(s);
    strokeDrawn_ |= line_.has_value();
    penX_ = c.x;
    penY_ = c.y;
  }
  void on(const GraphicsCommand::Rect& r) {
    if (!finite(r.x, r.y) || !finite(r.w, r.h)) return;
    closedShape({{Seg::MOVE, 0, 0, 0, 0, r.x, r.y},
                 {Seg::LINE, 0, 0, 0, 0, r.x + r.w, r.y},
                 {Seg::LINE, 0, 0, 0, 0, r.x + r.w, r.y + r.h},
                 {Seg::LINE, 0, 0, 0, 0, r.x, r.y + r.h},
                 {Seg::CLOSE}});
    penX_ = r.x, penY_ = r.y;
  }
  void on(const GraphicsCommand::RoundRect& r) {
    if (!finite(r.x, r.y) || !finite(r.w, r.h)) return;
    double x = r.x, y = r.y, w = r.w, h = r.h;
    // Negative sizes are turned round first; otherwise half the side would be negative, the radii
    // below would follow it, and the corners would be lost to the plain rectangle.
    if (w < 0) x += w, w = -w;
    if (h < 0) y += h, h = -h;
    const double ew = std::isfinite(r.ellipseW) ? std::fabs(r.ellipseW) : 0;
    const double eh = std::isfinite(r.ellipseH) ? std::fabs(r.ellipseH) : ew;
    // The radii are half the ellipse but at most half the side: a 100 by 40 box with an ellipse of
    // 60 gets rx 30 and ry 20. An ellipse height that is not finite has already taken the width's
    // value.
    const double rx = std::min(ew / 2, w / 2), ry = std::min(eh / 2, h / 2);
    if (rx <= 0 || ry <= 0) {
      on(GraphicsCommand::Rect{x, y, w, h});
      return;
    }
    const double kx = rx * kKappa, ky = ry * kKappa;
    const double r0 = x + w, b0 = y + h;
    closedShape({{Seg::MOVE, 0, 0, 0, 0, x + rx, y},
                 {Seg::LINE, 0, 0, 0, 0, r0 - rx, y},
                 {Seg::CURVE, r0 - rx + kx, y, r0, y + ry - ky, r0, y + ry},
                 {Seg::LINE, 0, 0, 0, 0, r0, b0 - ry},
                 {Seg::CURVE, r0, b0 - ry + ky, r0 - rx + kx, b0, r0 - rx, b0},
                 {Seg::LINE, 0, 0, 0, 0, x + rx, b0},
                 {Seg::CURVE, x + rx - kx, b0, x, b0 - ry + ky, x, b0 - ry},
                 {Seg::LINE, 0, 0, 0, 0, x, y + ry},
                 {Seg::CURVE, x, y + ry - ky, x + rx - kx, y, x + rx, y},
                 {Seg::CLOSE}});
    penX_ = x, penY_ = y;
  }
  void on(const GraphicsCommand::Ellipse& e) {
    if (!finite(e.x, e.y) || !finite(e.w, e.h)) return;
    const double rx = e.w / 2, ry = e.h / 2, cx = e.x + rx, cy = e.y + ry;
    const double kx = rx * kKappa, ky = ry * kKappa;
    closedShape({{Seg::MOVE, 0, 0, 0, 0, cx + rx, cy},
                 {Seg::CURVE, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry},
                 {Seg::CURVE, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy},
                 {Seg::CURVE, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry},
                 {Seg::CURVE, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy},
                 {Seg::CLOSE}});
    penX_ = cx + rx, penY_ = cy;
  }

  void closedShape(const Path& p) {
    // The shape brings its own CLOSE, so the line around it is closed as well as the fill. The
    // start point moves along with it, since flushFill compares the pen with the start of the
    // latest subpath.
    fill_.insert(fill_.end(), p.begin(), p.end());
    if (line_) {
      stroke_.insert(stroke_.end(), p.begin(), p.end());
      strokeDrawn_ = true;
    }
    startX_ = p.front().x;
    startY_ = p.front().y;
  }

  void startFill(Renderer::CompiledGraphics::Item::Kind kind) {
    filling_ = true;
    item_ = Renderer::CompiledGraphics::Item{};
    item_.kind = kind;
    // Drops the points gathered while no fill was open and starts at the pen, so a LineTo straight
    // after the begin runs from the current position.
    fill_.clear();
    fill_.push_back({Seg::MOVE, 0, 0, 0, 0, penX_, penY_});
    startX_ = penX_;
    startY_ = penY_;
  }

  // Leaves the path on the scratch context, where addExtents measures it, so that call has to come
  // before the next build. A path without a line or curve gives null, and the callers then add no
  // item.
  cairo_path_t* build(const Path& p) {
    cairo_new_path(cr_);
    bool any = false;
    for (const Seg& s : p) {
      switch (s.kind) {
        case Seg::MOVE:
          cairo_move_to(cr_, s.x, s.y);
          break;
        case Seg::LINE:
          cairo_line_to(cr_, s.x, s.y);
          any = true;
          break;
        case Seg::CURVE:
          cairo_curve_to(cr_, s.x1, s.y1, s.x2, s.y2, s.x, s.y);
          any = true;
          break;
        case Seg::CLOSE:
          cairo_close_path(cr_);
          break;
      }
    }
    if (!any) return nullptr;
    return cairo_copy_path(cr_);
  }

  // Adds the extents of the path just built (widened by a line's half width).
  void addExtents(double lineWidth) {
    double x0, y0, x1, y1;
    if (lineWidth > 0) {
      cairo_set_line_width(cr_, lineWidth);
      cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_extents(cr_, &x0, &y0, &x1, &y1);
    } else {
      cairo_path_extents(cr_, &x0, &y0, &x1, &y1);
    }
    const Rectangle r(x0, y0, x1 - x0, y1 - y0);
    // Without this flag the first box would be united with the default rectangle instead of
    // standing alone.
    if (!out_.hasBounds) {
      out_.bounds = r;
      out_.hasBounds = true;
    } else {
      out_.bounds =
          Rectangle(std::min(out_.bounds.x, r.x), std::min(out_.bounds.y, r.y),
                    std::max(out_.bounds.right(), r.right()) - std::min(out_.bounds.x, r.x),
                    std::max(out_.bounds.bottom(), r.bottom()) - std::min(out_.bounds.y, r.y));
    }
  }

  void flushFill() {
    if (!filling_) return;
    // Cairo closes a fill by itself but not a line, so the last subpath gets its closing line
    // here: after 0,0 to 10,0 to 10,10 the line goes back from 10,10 to 0,0.
    if (line_ && (penX_ != startX_ || penY_ != startY_)) {
      stroke_.push_back({Seg::LINE, 0, 0, 0, 0, startX_, startY_});
    }
    if (cairo_path_t* p = build(fill_)) {
      addExtents(0);
      item_.path = p;
      if (item_.kind == Renderer::CompiledGraphics::Item::BITMAP_FILL) ++out_.bitmapFills;
      out_.items.push_back(std::move(item_));
      ++out_.fills;
    }
    item_ = Renderer::CompiledGraphics::Item{};
    fill_.clear();
    filling_ = false;
    // Comes after the fill is in the list, because paintItems draws the items in list order.
    flushStroke();
  }

  void flushStroke() {
    if (line_ && strokeDrawn_) {
      if (cairo_path_t* p = build(stroke_)) {
        // A line thinner than one unit is measured as one unit wide; how wide a hairline really is
        // in local units depends on the scale, which is not known here.
        addExtents(std::max(line_->thickness, 1.0));
        Renderer::CompiledGraphics::Item s{};
        s.kind = Renderer::CompiledGraphics::Item::STROKE;
        s.path = p;
        s.color = line_->color & 0xFFFFFF;
        s.alpha = line_->alpha;
        s.thickness = line_->thickness;
        out_.items.push_back(std::move(s));
        ++out_.strokes;
      }
    }
    stroke_.clear();
    // Starting again at the pen lets a LineTo after a style change carry on from where the last
    // line ended.
    stroke_.push_back({Seg::MOVE, 0, 0, 0, 0, penX_, penY_});
    strokeDrawn_ = false;
  }

  cairo_t* cr_;
  Renderer::CompiledGraphics& out_;
  Renderer::CompiledGraphics::Item item_{};
  bool filling_ = false;
  std::optional<GraphicsCommand::LineStyle> line_;
  bool strokeDrawn_ = false;
  Path fill_, stroke_{{Seg::MOVE}};
  double penX_ = 0, penY_ = 0, startX_ = 0, startY_ = 0;
};

}  // namespace

// --- renderer -----------------------------------------------------------------------------

Renderer::Renderer() {
  // One pixel is enough: the context serves to build and measure paths, and Cairo's path and
  // stroke extents do not depend on the size of the surface.
  scratchSurface_ = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  scratch_ = cairo_create(scratchSurface_);
}

Renderer::~Renderer() {
  // The kept frame was given a reference to this renderer, so it goes while the caches are still
  // in place.
  capture_.reset();
  raster_.clear();
  for (auto& e : bitmaps_) cairo_surface_destroy(e.surface);
  cairo_destroy(scratch_);
  cairo_surface_destroy(scratchSurface_);
}

Renderer& Renderer::shared() {
  static Renderer r;
  return r;
}

// renderRegions calls this before its walk begins, when no reference from compiled() is in use;
// erasing entries in the middle of a walk could leave a painter with a freed drawing.
void Renderer::trimCaches() {
  for (auto it = raster_.begin(); it != raster_.end();) {
    RasterEntry& e = *it->second;
    const auto owner = e.owner.lock();
    if (!owner || !owner->stage()) {
      // dropRaster has to run before the erase. The destructor of RasterCopy frees the surface but
      // does not lower rasterPixels_, so the budget would fill up with pixels that are gone.
      for (auto& c : e.copies) dropRaster(*c);
      it = raster_.erase(it);
      continue;
    }
    // Poses not shown for a while are let go; the latest stays, since a kept picture draws a
    // still leaf only when something near it changes.
    std::uint64_t latest = 0;
    for (const auto& c : e.copies)
      if (c->surface) latest = std::max(latest, c->lastUsed);
    for (auto& c : e.copies)
      if (c->surface && c->lastUsed != latest && c->lastUsed + kPoseAgeFrames < frame_)
        dropRaster(*c);
    ++it;
  }
  for (auto it = graphics_.begin(); it != graphics_.end();) {
    it = it->second->owner.expired() ? graphics_.erase(it) : std::next(it);
  }
  for (auto it = bitmaps_.begin(); it != bitmaps_.end();) {
    auto data = it->data.lock();
    // A copy made from an older version of the bitmap cannot match again, because
    // transformedSurface compares versions, so it is freed along with those of vanished or
    // disposed bitmaps.
    if (!data || data->disposed() || data->version() != it->version) {
      cairo_surface_destroy(it->surface);
      it = bitmaps_.erase(it);
    } else {
      ++it;
    }
  }
}

// Compiles on first use and again when the version or the owner differs. The entries are held by
// unique_ptr, so the reference stays good while other drawings are compiled; it ends when this
// Graphics is recompiled or its entry is trimmed.
const Renderer::CompiledGraphics& Renderer::compiled(const DisplayObject& owner,
                                                     const Graphics& g) {
  auto& slot = graphics_[&g];
  if (slot && slot->ownerPtr == &owner && slot->version == g.version() && !slot->owner.expired()) {
    return slot->compiled;
  }
  slot = std::make_unique<GraphicsEntry>();
  slot->owner = owner.weak_from_this();
  slot->ownerPtr = &owner;
  slot->version = g.version();
  GraphicsCompiler(scratch_, slot->compiled).run(g.commands());
  return slot->compiled;
}

// The surface is borrowed, from the bitmap or from the cache: callers do not destroy it, and a
// later call may push it out unless Cairo holds a reference to it. alphaOut is what the caller
// still has to apply; it is 1 when the alpha is already worked into the pixels.
cairo_surface_t* Renderer::transformedSurface(const BitmapData& data, const ColorTransform& ct,
                                              double& alphaOut) {
  if (onlyAlpha(ct)) {
    alphaOut = clamp01(ct.alphaMultiplier);
    return data.surface();
  }
  alphaOut = 1;
  for (auto it = bitmaps_.begin(); it != bitmaps_.end(); ++it) {
    if (it->dataPtr == &data && it->version == data.version() && it->ct == ct &&
        !it->data.expired()) {
      // Moving a hit to the front keeps the least recently used copy at the back, where the loop
      // below removes it.
      if (it != bitmaps_.begin()) bitmaps_.splice(bitmaps_.begin(), bitmaps_, it);
      return bitmaps_.front().surface;
    }
  }
  const int w = data.width(), h = data.height();
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_t* src = data.surface();
  cairo_surface_flush(src);
  cairo_surface_flush(s);
  const unsigned char* in = cairo_image_surface_get_data(src);
  unsigned char* out = cairo_image_surface_get_data(s);
  const int inStride = cairo_image_surface_get_stride(src);
  const int outStride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(in + std::size_t(y) * inStride);
    auto* dst = reinterpret_cast<std::uint32_t*>(out + std::size_t(y) * outStride);
    // A run of equal pixels is converted once. The starting pair is the result for a transparent
    // pixel, so a row that begins with 0 is right even when alphaOffset makes such pixels visible.
    std::uint32_t lastIn = 0, lastOut = BitmapData::premultiply(ct.apply(0));
    for (int x = 0; x < w; ++x) {
      if (row[x] != lastIn) {
        lastIn = row[x];
        lastOut = BitmapData::premultiply(ct.apply(BitmapData::unpremultiply(row[x])));
      }
      dst[x] = lastOut;
    }
  }
  // The pixels were written directly and not through Cairo, which has to be told so; the flushes
  // above are the other half of that agreement.
  cairo_surface_mark_dirty(s);
  bitmaps_.push_front({data.weak_from_this(), &data, data.version(), ct, s});
  while (bitmaps_.size() > kMaxBitmapCopies) {
    cairo_surface_destroy(bitmaps_.back().surface);
    bitmaps_.pop_back();
  }
  return s;
}

// drawCached and drawMasked cut their surfaces to these numbers, so they have to be set before a
// walk starts. For a target that is not an image surface, kMaxRasterSide is the limit instead.
void Renderer::setTarget(cairo_surface_t* target) {
  const bool image = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE;
  targetW_ = image ? cairo_image_surface_get_width(target) : kMaxRasterSide;
  targetH_ = image ? cairo_image_surface_get_height(target) : kMaxRasterSide;
}

void Renderer::dropRaster(RasterCopy& c) {
  if (!c.surface) return;
  // Takes off the rounded surface size, the same product that drawCached added when it made the
  // surface.
  rasterPixels_ -= std::size_t(c.sw) * std::size_t(c.sh);
  cairo_surface_destroy(c.surface);
  c.surface = nullptr;
}

void Renderer::evictRasters() {
  std::vector<RasterCopy*> byAge;
  for (auto& [owner, e] : raster_)
    for (auto& c : e->copies)
      if (c->surface) byAge.push_back(c.get());
  std::sort(byAge.begin(), byAge.end(),
            [](const RasterCopy* a, const RasterCopy* b) { return a->lastUsed < b->lastUsed; });
  for (RasterCopy* c : byAge) {
    // Goes down to half the budget rather than just below it, so a full cache is not gathered and
    // sorted again for the very next copy.
    if (rasterPixels_ <= kRasterBudget / 2) break;
    dropRaster(*c);
  }
}

// Draws a leaf by way of a surface of its own. True means the leaf is dealt with, even if it lies
// wholly off the target and nothing was drawn; false, for a box that is not finite, leaves the
// painting to the caller. Without keep, or above kMaxRasterPixels, the surface is thrown away
// after use.
bool Renderer::drawCached(cairo_t* cr, const DisplayObject& owner, const void* source,
                          std::uint64_t version, const Rectangle& local, const Matrix& world,
                          const ColorTransform& ct, bool smooth,
                          const std::function<void(cairo_t*, const Matrix&)>& paint, bool keep) {
  // With tx at 12.25 the whole part is 12 and the fraction 0.25. A move to 15.25 keeps the
  // fraction, so the pose can still match and the copy is shown three pixels further on; a move to
  // 15.5 needs a new drawing, because the edges fall differently on the pixels.
  const double ix = std::floor(world.tx), iy = std::floor(world.ty);
  const double fx = world.tx - ix, fy = world.ty - iy;
  const Rectangle box = Matrix(world.a, world.b, world.c, world.d, fx, fy).transformRect(local);
  if (!std::isfinite(box.x) || !std::isfinite(box.y) || !std::isfinite(box.width) ||
      !std::isfinite(box.height)) {
    return false;
  }
  // The leaf's device pixels, cut to the target (never to the clip, so that every drawing of
  // the same frame makes the same copy).
  const double x0 = std::max(ix + std::floor(box.x) - 1, 0.0);
  const double y0 = std::max(iy + std::floor(box.y) - 1, 0.0);
  const double x1 = std::min(ix + std::ceil(box.right()) + 1, double(targetW_));
  const double y1 = std::min(iy + std::ceil(box.bottom()) + 1, double(targetH_));
  if (x1 <= x0 || y1 <= y0) return true;
  const int sx = int(x0), sy = int(y0), w = int(x1 - x0), h = int(y1 - y0);
  // The same placement shifted so that target pixel (sx, sy) becomes pixel (0, 0) of the surface.
  const Matrix inSurface(world.a, world.b, world.c, world.d, world.tx - sx, world.ty - sy);
  auto render = [&](cairo_surface_t* s) {
    cairo_t* c = cairo_create(s);
    cairo_set_tolerance(c, kTolerance);
    paint(c, inSurface);
    cairo_destroy(c);
  };
  auto show = [&](cairo_surface_t* s) {
    // Under the identity matrix the copy lies on whole pixels and is not resampled. The rectangle
    // is w by h because a kept surface may be larger than the part in use.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, s, sx, sy);
    cairo_rectangle(cr, sx, sy, w, h);
    cairo_fill(cr);
  };
  const bool fits = std::size_t(w) * std::size_t(h) <= kMaxRasterPixels;
  if (!keep || !fits) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    render(s);
    show(s);
    cairo_surface_destroy(s);
    return true;
  }
  auto& slot = raster_[&owner];
  if (!slot) slot = std::make_unique<RasterEntry>();
  RasterEntry& e = *slot;
  if (e.owner.lock().get() != &owner) {  // a new object where a gone one stood
    for (auto& c : e.copies) dropRaster(*c);
    e.copies.clear();
    e.owner = owner.weak_from_this();
  }
  // ox, oy, w and h belong to the pose because a leaf cut by the target's edge has only part of
  // its pixels in the copy; once more of it comes into view, that copy no longer serves.
  const RasterCopy::Pose want{.source = source,
                              .version = version,
                              .a = world.a,
                              .b = world.b,
                              .c = world.c,
                              .d = world.d,
                              .fx = fx,
                              .fy = fy,
                              .ct = ct,
                              .smooth = smooth,
                              .ox = sx - int(ix),
                              .oy = sy - int(iy),
                              .w = w,
                              .h = h};
  RasterCopy* use = nullptr;
  for (auto& c : e.copies) {
    if (c->surface && c->pose == want) {
      use = c.get();
      break;
    }
  }
  if (!use) {
    // An older version of the drawing is not shown again.
    for (auto& c : e.copies)
      if (c->surface && c->pose.source == source && c->pose.version != version) dropRaster(*c);
    // Room is sought first in a slot whose surface was dropped, then in a new slot, and last by
    // taking over the slot least recently used. A leaf above kMaxPosePixels gets a new slot only
    // when it has none.
    for (auto& c : e.copies) {
      if (!c->surface) {
        use = c.get();
        break;
      }
    }
    const bool small = std::size_t(w) * std::size_t(h) <= kMaxPosePixels;
    if (!use && (e.copies.empty() || (small && e.copies.size() < kMaxPoses))) {
      use = e.copies.emplace_back(std::make_unique<RasterCopy>()).get();
    }
    if (!use) {
      use = std::min_element(e.copies.begin(), e.copies.end(), [](const auto& x, const auto& y) {
              return x->lastUsed < y->lastUsed;
            })->get();
    }
    RasterCopy& c = *use;
    const int sw = (w + 15) / 16 * 16, sh = (h + 15) / 16 * 16;
    // A leaf 30 pixels wide asks for 32. A surface 48 wide is still taken over, while one 64 wide
    // is given up so that it does not hold on to memory the leaf no longer needs.
    if (c.surface && (c.sw < w || c.sh < h || c.sw > sw + 16 || c.sh > sh + 16)) dropRaster(c);
    if (!c.surface) {
      // The slot being filled has no surface at this point, so evictRasters cannot take it away.
      if (rasterPixels_ + std::size_t(sw) * std::size_t(sh) > kRasterBudget) evictRasters();
      c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
      c.sw = sw, c.sh = sh;
      rasterPixels_ += std::size_t(sw) * std::size_t(sh);
    } else {
      // A surface taken over still holds the previous pose, which would show through wherever the
      // new one is transparent.
      cairo_t* cl = cairo_create(c.surface);
      cairo_set_operator(cl, CAIRO_OPERATOR_CLEAR);
      cairo_paint(cl);
      cairo_destroy(cl);
    }
    c.pose = want;
    render(c.surface);
  }
  use->lastUsed = frame_;
  show(use->surface);
  return true;
}

// Draws a subtree without a list of rectangles, so no leaf is skipped by culling, and without the
// root's own mask. setTarget comes first because the walk cuts its copies to the target.
void Renderer::drawTree(cairo_t* cr, const DisplayObject& root, const Matrix& base,
                        const ColorTransform& ct, bool smoothing) {
  Ctx ctx{&root, base, smoothing};
  setTarget(cairo_get_target(cr));
  cairo_save(cr);
  cairo_set_tolerance(cr, kTolerance);
  drawNode(cr, root, base, ct, ctx, true);
  cairo_restore(cr);
}

void Renderer::drawNode(cairo_t* cr, const DisplayObject& node, const Matrix& world,
                        const ColorTransform& ct, Ctx& ctx, bool ignoreMask) {
  // In mask mode an invisible colour is no reason to stop, because a mask counts by its shape
  // there.
  if (ct.alphaMultiplier == 0 && ct.alphaOffset <= 0 && !ctx.maskMode) return;
  if (!drawable(world)) return;
  if (ctx.measured && ctx.cull && !ctx.maskMode) {
    // Only a shortcut: every leaf it skips would be skipped on its own below (a pixel more
    // for rounding).
    const auto& d = node.damageState();
    if (!d.reaches) return;
    // The box goes through ctx.base and not through world: reach is kept in the space of the root,
    // while world belongs to this node.
    PixelRect box = pixelBounds(d.reach, ctx.base);
    box = {box.x - 1, box.y - 1, box.w + 2, box.h + 2};
    if (std::none_of(ctx.cull->begin(), ctx.cull->end(),
                     [&](const PixelRect& r) { return r.intersects(box); })) {
      return;
    }
  }
  if (!ignoreMask && node.mask()) {
    drawMasked(cr, node, world, ct, ctx);
    return;
  }
  // The object's own drawing lies beneath its children, and a mask, handled above, cuts both
  // together.
  drawContent(cr, node, world, ct, ctx);
  drawChildren(cr, node, world, ct, ctx);
}

void Renderer::drawChildren(cairo_t* cr, const DisplayObject& node, const Matrix& world,
                            const ColorTransform& ct, Ctx& ctx) {
  const DisplayObjectContainer* c = node.asContainer();
  if (!c) return;
  for (const auto& child : c->children()) {
    // An object serving as a mask is not drawn as a picture here; drawMasked draws it for the
    // object it cuts.
    if (!child->visible() || child->isMask()) continue;
    drawNode(cr, *child, child->matrix().then(world), ct.concatenated(child->colorTransform()), ctx,
             false);
  }
}

namespace {

// A placeholder's caption is there to be read: under a mirrored owner (an actor facing the
// other way) a caption field or a generated picture is turned back about its middle, so it
// covers the same box. Its outline and fill are symmetric; only the writing changes.
Matrix readableCaption(const DisplayObject& node, const Matrix& world) {
  // A negative determinant is the sign of a mirrored placement; all others keep their matrix.
  if (world.determinant() >= 0) return world;
  double across = 0;
  if (const auto* t = dynamic_cast<const TextField*>(&node)) {
    if (t->name() != assets::kCaptionName) return world;
    across = t->boxWidth();
  } else if (const auto* b = dynamic_cast<const Bitmap*>(&node)) {
    const auto& data = b->bitmapData();
    if (!data || !data->placeholder()) return world;
    across = data->width();
  } else {
    return world;
  }
  // Reflects the leaf within its own width before the mirrored matrix applies: with a width of
  // 100, x = 30 goes to 70 and 0 goes to 100. The two reflections cancel out, so the writing reads
  // forwards.
  return Matrix{-1, 0, 0, 1, across, 0}.then(world);
}

}  // namespace

void Renderer::drawContent(cairo_t* cr, const DisplayObject& node, const Matrix& nodeWorld,
                           const ColorTransform& ct, Ctx& ctx) {
  const Matrix world = readableCaption(node, nodeWorld);
  // Tests this object's own ink with the matrix it will be drawn with; children get a test of
  // their own. Masks skip the test because they have to come out whole, whatever is being redrawn.
  if (ctx.cull && !ctx.maskMode) {
    const auto ink = inkBounds(node);
    if (!ink) return;
    const PixelRect pixels = pixelBounds(*ink, world);
    if (std::none_of(ctx.cull->begin(), ctx.cull->end(),
                     [&](const PixelRect& r) { return r.intersects(pixels); })) {
      return;
    }
  }
  if (auto* s = dynamic_cast<const Sprite*>(&node)) {
    drawGraphics(cr, node, s->graphics(), world, ct, ctx);
  } else if (auto* sh = dynamic_cast<const Shape*>(&node)) {
    drawGraphics(cr, node, sh->graphics(), world, ct, ctx);
  } else if (auto* b = dynamic_cast<const Bitmap*>(&node)) {
    drawBitmap(cr, *b, world, ct, ctx);
  } else if (auto* t = dynamic_cast<const TextField*>(&node)) {
    drawText(cr, *t, world, ctx.maskMode ? ColorTransform{} : ct);
  }
}

// Two ways to cut: a lone filled drawing becomes a clip path, while other masks are drawn as an
// alpha picture. A mask whose matrix cannot be drawn hides the object.
void Renderer::drawMasked(cairo_t* cr, const DisplayObject& node, const Matrix& world,
                          const ColorTransform& ct, Ctx& ctx) {
  const DisplayObject& mask = *node.mask();
  const Matrix maskWorld = mask.transformTo(ctx.root).then(ctx.base);
  if (!drawable(maskWorld)) return;

  // A single filled vector drawing: clip to its path.
  const Graphics* g = nullptr;
  if (auto* sh = dynamic_cast<const Shape*>(&mask)) {
    g = &sh->graphics();
  } else if (auto* sp = dynamic_cast<const Sprite*>(&mask); sp && sp->numChildren() == 0) {
    g = &sp->graphics();
  }
  if (g) {
    const CompiledGraphics& cg = compiled(mask, *g);
    // A drawing with lines but no fill covers nothing as a mask, so the object is hidden. Two or
    // more fills leave this block for the alpha picture below.
    if (cg.fills == 0) return;
    if (cg.fills == 1) {
      cairo_save(cr);
      setMatrix(cr, maskWorld);
      cairo_new_path(cr);
      for (const auto& item : cg.items) {
        if (item.kind != CompiledGraphics::Item::STROKE) cairo_append_path(cr, item.path);
      }
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_clip(cr);
      // The last argument skips the mask test; without it drawNode would come straight back here
      // without end.
      drawNode(cr, node, world, ct, ctx, true);
      cairo_restore(cr);
      return;
    }
  }

  // Anything else: draw the content and the mask into groups no larger than the mask,
  // and paint the content through the mask's alpha.
  const Rectangle local = mask.getBounds(&mask);
  if (local.isEmpty()) return;
  const Rectangle box = maskWorld.transformRect(local);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, std::floor(box.x), std::floor(box.y),
                  std::ceil(box.right()) - std::floor(box.x),
                  std::ceil(box.bottom()) - std::floor(box.y));
  cairo_clip(cr);
  // The mask is drawn whole (cut only to the target) into a surface of its own, so that it
  // comes out alike whatever the clip.
  const int x0 = std::max(int(std::floor(box.x)), 0), y0 = std::max(int(std::floor(box.y)), 0);
  const int x1 = std::min(int(std::ceil(box.right())), targetW_);
  const int y1 = std::min(int(std::ceil(box.bottom())), targetH_);
  // The mask lies off the target, so nothing of the object can show. The restore still has to pair
  // with the save above, or the narrow clip would stay on for later objects.
  if (x1 <= x0 || y1 <= y0) {
    cairo_restore(cr);
    return;
  }
  cairo_push_group(cr);
  drawNode(cr, node, world, ct, ctx, true);
  cairo_pattern_t* content = cairo_pop_group(cr);
  cairo_surface_t* alpha = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
  // The offset lets the mask be drawn with the target's device coordinates although the surface's
  // first pixel is target pixel (x0, y0). It also puts the mask in the right place when it is
  // applied at 0, 0 below.
  cairo_surface_set_device_offset(alpha, -x0, -y0);
  cairo_t* mc = cairo_create(alpha);
  cairo_set_tolerance(mc, kTolerance);
  // The old value is put back afterwards because a mask may itself hold masked objects. The mask
  // is drawn through drawContent and drawChildren, so neither a mask of its own nor its colours
  // come into play.
  const bool wasMask = ctx.maskMode;
  ctx.maskMode = true;
  drawContent(mc, mask, maskWorld, ColorTransform{}, ctx);
  drawChildren(mc, mask, maskWorld, ColorTransform{}, ctx);
  ctx.maskMode = wasMask;
  cairo_destroy(mc);
  cairo_identity_matrix(cr);
  cairo_set_source(cr, content);
  cairo_mask_surface(cr, alpha, 0, 0);
  cairo_surface_destroy(alpha);
  cairo_pattern_destroy(content);
  cairo_restore(cr);
}

void Renderer::drawGraphics(cairo_t* cr, const DisplayObject& owner, const Graphics& g,
                            const Matrix& world, const ColorTransform& ct, Ctx& ctx) {
  if (g.empty()) return;
  const CompiledGraphics& cg = compiled(owner, g);
  if (cg.items.empty()) return;
  // Pictures filling a drawing may be written in place, so those drawings are not kept.
  if (!ctx.maskMode && cg.hasBounds &&
      drawCached(
          cr, owner, &g, g.version(), cg.bounds, world, ct, false,
          [&](cairo_t* c, const Matrix& m) { paintItems(c, cg, m, ct, ctx); },
          cg.bitmapFills == 0)) {
    return;
  }
  // Reached in mask mode, or when the box is not finite: the items are then painted straight into
  // the context, without a copy.
  paintItems(cr, cg, world, ct, ctx);
}

// Paints the items in list order. Lacking cover of their own, items with zero alpha are passed
// over; in mask mode fills are painted opaque and lines left out.
void Renderer::paintItems(cairo_t* cr, const CompiledGraphics& cg, const Matrix& world,
                          const ColorTransform& ct, Ctx& ctx) {
  setMatrix(cr, world);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  for (const auto& item : cg.items) {
    switch (item.kind) {
      case CompiledGraphics::Item::FILL: {
        if (ctx.maskMode) {
          cairo_set_source_rgba(cr, 0, 0, 0, 1);
        } else {
          const Rgba c = transformColor(item.color, item.alpha, ct);
          if (c.a <= 0) continue;
          cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        }
        cairo_new_path(cr);
        cairo_append_path(cr, item.path);
        cairo_fill(cr);
        break;
      }
      case CompiledGraphics::Item::BITMAP_FILL: {
        if (!item.bitmap || item.bitmap->disposed() || !drawable(item.bitmapMatrix)) continue;
        double alpha = 1;
        cairo_surface_t* s =
            transformedSurface(*item.bitmap, ctx.maskMode ? ColorTransform{} : ct, alpha);
        if (alpha <= 0) continue;
        cairo_pattern_t* p = cairo_pattern_create_for_surface(s);
        // A Cairo pattern matrix leads from the drawing to the picture, the reverse of
        // bitmapMatrix, so the inverse is needed. A matrix without one was passed over above.
        cairo_matrix_t pm = toCairo(item.bitmapMatrix.inverted());
        cairo_pattern_set_matrix(p, &pm);
        cairo_pattern_set_extend(p, item.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(
            p, item.smooth || ctx.smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_set_source(cr, p);
        // The context holds its own reference to the pattern, so this one can be given up at once.
        cairo_pattern_destroy(p);
        cairo_new_path(cr);
        cairo_append_path(cr, item.path);
        if (alpha >= 1) {
          cairo_fill(cr);
        } else {
          // cairo_fill takes no alpha, so a half-transparent picture is painted through the path
          // as a clip. The save and restore take that clip off again before the next item.
          cairo_save(cr);
          cairo_clip(cr);
          cairo_paint_with_alpha(cr, alpha);
          cairo_restore(cr);
        }
        break;
      }
      case CompiledGraphics::Item::STROKE: {
        if (ctx.maskMode) continue;
        const Rgba c = transformColor(item.color, item.alpha, ct);
        if (c.a <= 0) continue;
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_new_path(cr);
        cairo_append_path(cr, item.path);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        if (item.thickness <= 0) {
          // A hairline: one device pixel whatever the scale.
          cairo_identity_matrix(cr);
          // Cairo fixed the path's points when it was appended under world, so going back to the
          // identity matrix changes the width of the pen and not the shape.
          cairo_set_line_width(cr, 1);
          cairo_stroke(cr);
          setMatrix(cr, world);
        } else {
          cairo_set_line_width(cr, item.thickness);
          cairo_stroke(cr);
        }
        break;
      }
    }
  }
}

void Renderer::drawBitmap(cairo_t* cr, const Bitmap& bitmap, const Matrix& world,
                          const ColorTransform& ct, Ctx& ctx) {
  const auto& data = bitmap.bitmapData();
  if (!data || data->disposed()) return;
  const ColorTransform use = ctx.maskMode ? ColorTransform{} : ct;
  // True for a plain move by whole pixels. Source and device pixels then match one to one, so
  // smoothing has nothing to do and a raster copy would save nothing.
  const bool whole = world.a == 1 && world.b == 0 && world.c == 0 && world.d == 1 &&
                     world.tx == std::floor(world.tx) && world.ty == std::floor(world.ty);
  const bool smooth = !whole && (bitmap.smoothing() || ctx.smoothing);
  auto paint = [&](cairo_t* c, const Matrix& m) {
    double alpha = 1;
    // The colour-transformed picture is fetched inside paint, so when drawCached finds a matching
    // copy that work is not done at all.
    cairo_surface_t* s = transformedSurface(*data, use, alpha);
    if (alpha <= 0) return;
    setMatrix(c, m);
    cairo_set_source_surface(c, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(c),
                             smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    if (alpha >= 1) {
      cairo_paint(c);
    } else {
      cairo_paint_with_alpha(c, alpha);
    }
  };
  // Transformed pictures are resampled once and then copied while they stand still.
  if (!whole && !ctx.maskMode &&
      drawCached(cr, bitmap, data.get(), data->version(),
                 Rectangle(0, 0, data->width(), data->height()), world, use, smooth, paint)) {
    return;
  }
  paint(cr, world);
}

// Paints in order: background, selection, text, caret, border, so each lies above the ones before.
// Text does not pass through the raster copies.
void Renderer::drawText(cairo_t* cr, const TextField& field, const Matrix& world,
                        const ColorTransform& ct) {
  const double w = field.boxWidth(), h = field.boxHeight();
  setMatrix(cr, world);
  if (field.background() && w > 0 && h > 0) {
    const Rgba c = transformColor(field.backgroundColor(), 1, ct);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
  }
  text::TextLayout& layout = field.layout();
  const text::ColorMapping mapping{ct.redMultiplier,   ct.greenMultiplier, ct.blueMultiplier,
                                   ct.alphaMultiplier, ct.redOffset,       ct.greenOffset,
                                   ct.blueOffset,      ct.alphaOffset};
  const bool editing = field.hasFocus() && field.type() == TextFieldType::INPUT;
  // Text sits 2 units inside the box on each side, which is why the layout is given w - 4.
  // Scrolling lifts it: an offset of 30 puts the top at -28.
  const double top = 2 - field.scrollOffset();
  if (!field.shownContent().empty()) {
    // Text is cut at the box; most fields fit, and skip the clip.
    const bool clip = layout.textWidth() + 4 > w + 0.01 || layout.textHeight() + 4 > h + 0.01;
    if (clip) {
      cairo_save(cr);
      cairo_rectangle(cr, 0, 0, w, h);
      cairo_clip(cr);
    }
    const auto [from, to] = field.selectionBytes();
    // Painted before the text so that the letters stay readable on it. An empty selection has from
    // equal to to and gets no boxes.
    if (editing && from < to) {
      const Rgba c = transformColor(kSelectionColor, 1, ct);
      cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
      for (const auto& b : layout.rangeBoxes(from, to, w - 4))
        cairo_rectangle(cr, 2 + b.x, top + b.y, b.width, b.height);
      cairo_fill(cr);
    }
    layout.draw(cr, 2, top, w - 4, mapping);
    if (clip) cairo_restore(cr);
    // The caret and border below are given in field coordinates, so the field's matrix is set
    // again after the layout has drawn.
    setMatrix(cr, world);
  }
  if (editing) {
    const auto caret = layout.caretAt(field.caretByte(), w - 4);
    // When the layout reports no height for the caret, the default format's size is used, or 12
    // without one. inkBounds follows the same rule, so the caret lies inside the box used for
    // culling.
    const double ch = caret.height > 0 ? caret.height : field.defaultTextFormat().size.value_or(12);
    // A caret scrolled out of the box is not drawn over its neighbours.
    if (top + caret.y >= 0 && top + caret.y + ch <= h + 0.01) {
      const Rgba c = transformColor(field.textColor(), 1, ct);
      cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
      cairo_rectangle(cr, 2 + caret.x, top + caret.y, 1, ch);
      cairo_fill(cr);
    }
  }
  if (field.border() && w > 0 && h > 0) {
    const Rgba c = transformColor(field.borderColor(), 1, ct);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr, 1);
    // A line spreads half its width to either side, so one drawn at 0.5 covers 0 to 1 and the
    // border stays within the box. Boxes narrower than 1 unit give a width of 0 and not a negative
    // one.
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1));
    cairo_stroke(cr);
  }
}

// Draws one bitmap outside a tree walk. Unlike the leaf painters it saves and restores the
// context, so the caller's matrix and source survive. It shares the colour-transformed copies with
// the walk.
void Renderer::paintBitmapData(cairo_t* cr, const BitmapData& data, const Matrix& matrix,
                               const ColorTransform& ct, bool smoothing) {
  if (data.disposed() || !drawable(matrix)) return;
  double alpha = 1;
  cairo_surface_t* s = transformedSurface(data, ct, alpha);
  if (alpha <= 0) return;
  cairo_save(cr);
  setMatrix(cr, matrix);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr),
                           smoothing ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
}

void Renderer::renderStage(const Stage& stage, cairo_surface_t* target, const Matrix& base,
                           std::uint32_t background) {
  // The size is read from the target, which therefore has to be an image surface.
  const PixelRect whole{0, 0, cairo_image_surface_get_width(target),
                        cairo_image_surface_get_height(target)};
  renderRegions(stage, target, base, background, {whole});
}

void Renderer::renderRegions(const Stage& stage, cairo_surface_t* target, const Matrix& base,
                             std::uint32_t background, const std::vector<PixelRect>& rects,
                             bool measured) {
  // The count goes up even when there is nothing to redraw, so the copies keep ageing and trimming
  // still takes place.
  if (++frame_ % kTrimEveryFrames == 0) trimCaches();
  if (rects.empty()) return;
  cairo_t* cr = cairo_create(target);
  setTarget(target);
  // One clip of whole-pixel boxes: inside it every pixel comes out as a drawing of the whole
  // target would make it, and the tree is walked once however many rectangles there are.
  cairo_save(cr);
  for (const PixelRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_clip(cr);
  // SOURCE replaces what the rectangles held before, where blending would let the last picture
  // through a target with alpha. OVER has to come back before the tree is drawn.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, ((background >> 16) & 0xFF) / 255.0, ((background >> 8) & 0xFF) / 255.0,
                       (background & 0xFF) / 255.0);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  Ctx ctx{&stage, base, false};
  ctx.cull = &rects;
  ctx.measured = measured;
  cairo_save(cr);
  cairo_set_tolerance(cr, kTolerance);
  drawNode(cr, stage, base, ColorTransform{}, ctx, true);
  cairo_restore(cr);
  // The panels are not tested against the rectangles; the clip alone keeps them from touching
  // other pixels, so it is taken off only after them.
  drawWebViewPanels(cr, base);
  cairo_restore(cr);
  cairo_destroy(cr);
  cairo_surface_flush(target);
}

// The area a leaf may paint, in its own coordinates and without its children; no value means it
// paints nothing. It has to cover whatever the painters draw, the caret included, because
// drawContent skips a leaf whose box misses the rectangles.
std::optional<Rectangle> Renderer::inkBounds(const DisplayObject& node) {
  const Graphics* g = nullptr;
  if (auto* s = dynamic_cast<const Sprite*>(&node)) {
    g = &s->graphics();
  } else if (auto* sh = dynamic_cast<const Shape*>(&node)) {
    g = &sh->graphics();
  } else if (auto* b = dynamic_cast<const Bitmap*>(&node)) {
    const auto& data = b->bitmapData();
    if (!data || data->disposed()) return std::nullopt;
    // Smoothed edges bleed up to a source pixel outwards.
    return Rectangle(-1, -1, data->width() + 2, data->height() + 2);
  } else if (auto* t = dynamic_cast<const TextField*>(&node)) {
    const double w = t->boxWidth(), h = t->boxHeight();
    Rectangle box(0, 0, w, h);
    text::TextLayout& layout = t->layout();
    const double top = 2 - t->scrollOffset();
    if (!t->shownContent().empty()) {
      // Glyphs may overhang the box when the text is not cut at it.
      if (auto ink = layout.inkBox(w - 4))
        box = box.unionWith(Rectangle(2 + ink->x, top + ink->y, ink->width, ink->height));
    }
    if (t->hasFocus() && t->type() == TextFieldType::INPUT) {
      const auto caret = layout.caretAt(t->caretByte(), w - 4);
      const double ch = caret.height > 0 ? caret.height : t->defaultTextFormat().size.value_or(12);
      box = box.unionWith(Rectangle(2 + caret.x, top + caret.y, 1, ch));
    }
    return box;
  }
  if (!g || g->empty()) return std::nullopt;
  const CompiledGraphics& cg = compiled(node, *g);
  if (cg.items.empty() || !cg.hasBounds) return std::nullopt;
  return cg.bounds;
}

PixelRect Renderer::pixelBounds(const Rectangle& local, const Matrix& world) {
  // Keeps the sums below within int: the fallback runs from -2^28 to 2^28 and still leaves room
  // for the margins added by callers. A box that is huge or not finite counts as being everywhere,
  // so its leaf is redrawn rather than missed.
  constexpr int kHuge = 1 << 28;
  const Rectangle r = world.transformRect(local);
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) ||
      !std::isfinite(r.height) || std::fabs(r.x) > kHuge || std::fabs(r.y) > kHuge ||
      std::fabs(r.right()) > kHuge || std::fabs(r.bottom()) > kHuge) {
    return {-kHuge, -kHuge, 2 * kHuge, 2 * kHuge};
  }
  // Two pixels of margin: antialiased edges and one-pixel hairlines at any scale.
  const int x0 = int(std::floor(r.x)) - 2, y0 = int(std::floor(r.y)) - 2;
  // An extent from 10.2 to 20.5 gives 8 to 23, a width of 15.
  const int x1 = int(std::ceil(r.right())) + 2, y1 = int(std::ceil(r.bottom())) + 2;
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::united(const PixelRect& o) const {
  // An empty rectangle still has an x and y, and without these tests they would drag the union
  // towards them.
  if (empty()) return o;
  if (o.empty()) return *this;
  const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
  const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::clipped(int width, int height) const {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  // {-5, 10, 20, 20} within 100 by 20 becomes {0, 10, 15, 10}. Without any overlap the result is
  // an empty rectangle and not one of negative size.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// A web view shows no page on the desktop: a plain panel at its viewport, above the whole
// tree, names what it would show. The desktop build's device pixels are stage units, so the
// viewport is placed through the same matrix as the stage.
void Renderer::drawWebViewPanels(cairo_t* cr, const Matrix& base) {
  std::size_t drawn = 0;
  for (const auto& panel : StageWebView::panels()) {
    const Rectangle& r = panel.viewPort;
    if (!(r.width > 0 && r.height > 0) || !finite(r.x, r.y) || !finite(r.width, r.height)) continue;
    setMatrix(cr, base);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.45, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Captions are kept between frames and touched only when they change, so a panel
    // standing still asks for no redraw at frame rate 0.
    if (drawn == panelCaptions_.size()) {
      // Captions belong to panels by their order in the list, so a new field is made only when
      // there are more drawable panels than fields.
      auto field = make<TextField>();
      field->setDefaultTextFormat(
          TextFormat("IPAGothic", 20, 0x444444, false, false, false, TextFormatAlign::CENTER));
      field->setWordWrap(true);
      panelCaptions_.push_back({std::move(field), {}});
    }
    auto& [field, lastText] = panelCaptions_[drawn++];
    TextField& caption = *field;
    const double w = std::max(0.0, r.width - 16), h = std::max(0.0, r.height - 16);
    if (caption.boxWidth() != w) caption.setWidth(w);
    if (caption.boxHeight() != h) caption.setHeight(h);
    const std::string& shown = panel.title.empty() ? panel.location : panel.title;
    const std::string text = panel.loading ? "読み込み中…" : shown.empty() ? "Web" : shown;
    if (lastText != text) caption.setText(lastText = text);
    // The 8 units of inset match the 16 taken off the width and height, which leaves an even
    // margin around the caption.
    drawText(cr, caption, Matrix{1, 0, 0, 1, r.x + 8, r.y + 8}.then(base), ColorTransform{});
  }
  // Lets go of the captions left over from panels that are gone or no longer have a size.
  panelCaptions_.resize(drawn);
  cairo_identity_matrix(cr);
}

std::shared_ptr<BitmapData> Renderer::captureStage(const Stage& stage, std::uint32_t background) {
  const Rectangle shown = stage.displayRect();
  const int w = std::max(1, int(std::ceil(shown.width)));
  const int h = std::max(1, int(std::ceil(shown.height)));
  // The bitmap and its kept frame are made anew together when the size changes. Otherwise both
  // stay, and update can redraw just what has changed since the last capture.
  if (!captured_ || captured_->width() != w || captured_->height() != h) {
    captured_ = std::make_shared<BitmapData>(w, h, false, 0xFF000000u | background);
    capture_ = std::make_unique<RetainedFrame>(*this);
  }
  capture_->setTarget(captured_->surface(), stage.displayMatrix(w, h), background);
  // The log of changes is kept by the stage, which only this call may not change.
  if (!capture_->update(const_cast<Stage&>(stage)).empty()) captured_->markDirty();
  // Later captures draw into captured_ again, so the caller gets a copy that they do not alter.
  return captured_->clone();
}

bool Renderer::capturePng(const Stage& stage, const std::string& path, std::uint32_t background) {
  return captureStage(stage, background)->writePng(path);
}

}  // namespace rt
