#pragma once
#include <cstdint>

#include "runtime/display/Graphics.h"

namespace corvalt {

class DrawUtil {
 public:
  static constexpr const char* VERSION = "1.0.0";

  // Clears target and draws one filled circular sector around (centerX, centerY), from
  // startDegree over centralDegree degrees (clockwise on the screen), built from quadratic
  // curves of at most 2 degrees each. A lineThickness of 0 draws no outline.
  static void drawCircularSector(rt::Graphics& target, double centerX, double centerY,
                                 double radius, double startDegree, double centralDegree,
                                 std::uint32_t fillColor, double fillAlpha = 1,
                                 double lineThickness = 0, std::uint32_t lineColor = 0);
};

}  // namespace corvalt
