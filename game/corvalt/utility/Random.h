#pragma once
// Uniform random integers and reals in a range, one draw of the runtime's [0, 1) source each.
#include <cstdint>

namespace corvalt {

class Random {
 public:
  static constexpr const char* VERSION = "1.0.2";

  // A uniform integer from min to max, both included. Real arguments are cut toward zero first
  // (range(fps * 0.5, fps * 0.6) at 30 fps draws from 15 to 18). With max < min the result lies
  // from max + 1 to min.
  static std::int32_t range(double min, double max);
  // The same over unsigned 32-bit arguments; from 1 to 2^32 - 1 it can give every such value.
  static std::uint32_t rangeUint(double min, double max);
  // A real from min (included) to min + |max - min| (excluded).
  static double rangeNumber(double min, double max);
};

}  // namespace corvalt
