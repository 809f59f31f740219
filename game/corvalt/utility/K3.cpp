/*
 * Measures direction and distance from point a to point b, and builds the circle test on that
 * distance.
 */
#include "game/corvalt/utility/K3.h"

#include <cmath>
#include <stdexcept>

namespace corvalt {

// atan2 keeps the quadrant and accepts equal x values: from (0, 0) to (0, 5) it gives a quarter
// turn.
double K3::rad(double aX, double aY, double bX, double bY) { return std::atan2(bY - aY, bX - aX); }

double K3::deg(double aX, double aY, double bX, double bY) {
  return rad(aX, aY, bX, bY) * RAD_TO_DEG;
}

double K3::dist(double aX, double aY, double bX, double bY) {
  const double dx = bX - aX;
  const double dy = bY - aY;
  return std::sqrt(dx * dx + dy * dy);
}

bool K3::hitTest(double aX, double aY, double aR, double bX, double bY, double bR,
                 const std::string& shape) {
  // Checked before the distance, so SHAPE_SQUARE throws wherever the points lie.
  if (shape != SHAPE_CIRCLE) throw std::logic_error("未実装");
  return dist(aX, aY, bX, bY) < aR + bR;
}

}  // namespace corvalt
