#pragma once
// Direction, distance and overlap between two points. Angles run from +x toward +y, so on the
// screen (y down) a positive angle turns clockwise.
#include <string>

namespace corvalt {

class K3 {
 public:
  static constexpr const char* VERSION = "1.0.0";
  static constexpr const char* SHAPE_CIRCLE = "circle";
  static constexpr const char* SHAPE_SQUARE = "square";
  static constexpr double RAD_TO_DEG = 57.29577951308232;
  static constexpr double DEG_TO_RAD = 0.017453292519943295;

  static double rad(double aX, double aY, double bX, double bY);
  static double deg(double aX, double aY, double bX, double bY);
  static double degToRad(double degree) { return degree * DEG_TO_RAD; }
  static double radToDeg(double radian) { return radian * RAD_TO_DEG; }
  static double dist(double aX, double aY, double bX, double bY);
  // Circles that only touch do not hit. Any shape but "circle" throws std::logic_error("未実装").
  static bool hitTest(double aX, double aY, double aR, double bX, double bY, double bR,
                      const std::string& shape = SHAPE_CIRCLE);
};

}  // namespace corvalt
