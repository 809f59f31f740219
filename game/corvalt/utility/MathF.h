#pragma once
#include <cstdint>

namespace corvalt {

class MathF {
 public:
  static constexpr const char* VERSION = "1.0.0";

  // -val when val < 0, else val (so -0 and NaN come back as they are).
  static double abs(double val) { return val < 0 ? -val : val; }
  // The largest integer not above val, as a 32-bit int (values beyond ±2^31 wrap; NaN gives 0).
  static std::int32_t floor(double val);
  // val multiplied by itself n times, left to right; 1 for n < 1.
  static double pow(double val, std::int32_t n);
  // Random::range with the same arguments.
  static std::int32_t random(double min, double max);
};

}  // namespace corvalt
