/*
 * Gives whole-number rounding and powers, and passes integer draws on to Random.
 */
#include "game/corvalt/utility/MathF.h"

#include "game/corvalt/utility/Random.h"
#include "runtime/value/Language.h"

namespace corvalt {

std::int32_t MathF::floor(double val) {
  const std::int32_t whole = rt::toInt32(val);
  // The conversion cuts toward zero, so a negative fraction needs one less: -2.5 becomes -2, then
  // -3.
  if (val < 0 && val != whole) return rt::toInt32(static_cast<double>(whole) - 1);
  return whole;
}

double MathF::pow(double val, std::int32_t n) {
  if (n < 1) return 1;
  double result = val;
  // Starts at 1 because result already holds one factor.
  for (std::int32_t i = 1; i < n; ++i) result *= val;
  return result;
}

std::int32_t MathF::random(double min, double max) { return Random::range(min, max); }

}  // namespace corvalt
