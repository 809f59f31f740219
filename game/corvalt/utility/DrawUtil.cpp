#include "game/corvalt/utility/DrawUtil.h"

#include <cmath>
#include <numbers>

namespace corvalt {
namespace {

constexpr double kDegToRad = std::numbers::pi / 180;

struct Piece {
  double sx, sy, cx, cy, ex, ey;
};

// The arc from a over t degrees: its start, end, and the control point where the tangents at
// both ends meet.
Piece piece(double cx, double cy, double r, double a, double t) {
  const double e = (a + t) * kDegToRad;
  const double k = r * std::tan(t * kDegToRad / 2);
  const double ex = cx + r * std::cos(e);
  const double ey = cy + r * std::sin(e);
  const double n = (a + t - 90) * kDegToRad;
  return {cx + r * std::cos(a * kDegToRad),
          cy + r * std::sin(a * kDegToRad),
          ex + k * std::cos(n),
          ey + k * std::sin(n),
          ex,
          ey};
}

}  // namespace

void DrawUtil::drawCircularSector(rt::Graphics& g, double centerX, double centerY, double radius,
                                  double startDegree, double centralDegree, std::uint32_t fillColor,
                                  double fillAlpha, double lineThickness, std::uint32_t lineColor) {
  g.clear();
  if (lineThickness == 0) {
    g.lineStyle();
  } else {
    g.lineStyle(lineThickness, lineColor);
  }
  g.beginFill(fillColor, fillAlpha);
  auto curve = [&](const Piece& p) { g.curveTo(p.cx, p.cy, p.ex, p.ey); };
  auto open = [&](const Piece& p) {
    g.moveTo(centerX, centerY);
    g.lineTo(p.sx, p.sy);
  };
  if (centralDegree <= 2) {
    const Piece p = piece(centerX, centerY, radius, startDegree, centralDegree);
    open(p);
    curve(p);
  } else {
    const double n = std::floor(centralDegree / 2);
    const double rest = std::fmod(centralDegree, 2);
    if (rest != 0) {
      const Piece p = piece(centerX, centerY, radius, startDegree, rest);
      open(p);
      curve(p);
    }
    for (double k = 0; k < n; ++k) {
      const Piece p = piece(centerX, centerY, radius, startDegree + rest + 2 * k, 2);
      if (rest == 0 && k == 0) open(p);
      curve(p);
    }
  }
  g.lineTo(centerX, centerY);
  g.endFill();
}

}  // namespace corvalt
