#pragma once
// Reading pictures in tests: how many pixels of a region are near a colour, so a check can say
// "the logo is there" without depending on the exact anti-aliased edges.
#include <cstdint>
#include <cstdlib>

#include "runtime/render/BitmapData.h"

namespace testsupport {

// Pixels in [x0, x1) × [y0, y1) whose red, green and blue each lie within `tolerance` of rgb.
inline int countNear(const rt::BitmapData& picture, std::uint32_t rgb, int x0, int y0, int x1,
                     int y1, int tolerance = 24) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const auto c = picture.getPixel32(x, y);
      auto near = [&](int shift) {
        return std::abs(static_cast<int>((c >> shift) & 0xFF) -
                        static_cast<int>((rgb >> shift) & 0xFF)) < tolerance;
      };
      if (near(16) && near(8) && near(0)) ++n;
    }
  return n;
}

}  // namespace testsupport
