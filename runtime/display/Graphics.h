#pragma once
// The vector drawing of a Sprite or Shape: a list of commands the renderer replays. Filled
// paths use the non-zero winding rule; open subpaths of a fill are closed when the fill ends.
// Lines are drawn but take no part in hit tests.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/display/Geom.h"

namespace rt {

class BitmapData;
class DisplayObject;

struct GraphicsCommand {
  struct BeginFill {
    std::uint32_t color;  // 0xRRGGBB
    double alpha;
  };
  struct BeginBitmapFill {
    std::shared_ptr<BitmapData> bitmap;
    Matrix matrix;
    bool repeat;
    bool smooth;
  };
  struct EndFill {};
  struct LineStyle {
    double thickness;  // NaN: no line
    std::uint32_t color;
    double alpha;
  };
  struct MoveTo {
    double x, y;
  };
  struct LineTo {
    double x, y;
  };
  struct CurveTo {  // quadratic Bezier
    double cx, cy, x, y;
  };
  // Closed shapes, each its own subpath.
  struct Rect {
    double x, y, w, h;
  };
  struct RoundRect {
    double x, y, w, h, ellipseW, ellipseH;
  };
  struct Ellipse {  // in the box x, y, w, h (a circle is an ellipse in its square)
    double x, y, w, h;
  };
  using Op = std::variant<BeginFill, BeginBitmapFill, EndFill, LineStyle, MoveTo, LineTo, CurveTo,
                          Rect, RoundRect, Ellipse>;
};

class Graphics {
 public:
  using Command = GraphicsCommand::Op;

  void clear();
  void beginFill(std::uint32_t color, double alpha = 1.0);
  void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix = Matrix{},
                       bool repeat = true, bool smooth = false);
  void endFill();
  // thickness NaN (the default) switches lines off.
  void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(),
                 std::uint32_t color = 0, double alpha = 1.0);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double controlX, double controlY, double anchorX, double anchorY);
  void drawRect(double x, double y, double width, double height);
  // ellipseHeight NaN uses ellipseWidth.
  void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                     double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
  void drawCircle(double x, double y, double radius);
  void drawEllipse(double x, double y, double width, double height);

  const std::vector<Command>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  // Bounds of everything drawn (lines widened by half their thickness), or none.
  std::optional<Rectangle> bounds() const;
  // Whether the point lies inside a filled path (non-zero rule).
  bool hitTest(double x, double y) const;
  // Whether the point is painted at least minAlpha opaque: inside a fill of that alpha (a
  // bitmap fill counts as opaque) or within half a line's thickness of a line of that alpha.
  bool paints(double x, double y, double minAlpha) const;
  // The same for the lines alone.
  bool linePaints(double x, double y, double minAlpha) const;
  // Counts changes, so caches can tell a drawing changed.
  std::uint64_t version() const { return version_; }
  // The object showing this drawing: told of every change (set by Sprite and Shape).
  void setOwner(DisplayObject* owner) { owner_ = owner; }

 private:
  struct Flat;  // flattened fills for hit tests, built on demand
  void changed();
  std::shared_ptr<Flat> flattenCommands() const;
  std::vector<Command> commands_;
  std::uint64_t version_ = 0;
  DisplayObject* owner_ = nullptr;
  mutable std::shared_ptr<Flat> flat_;
};

}  // namespace rt
