/*
 * Scales one runtime draw per call onto the range; the integer versions convert both ends first.
 */
#include "game/corvalt/utility/Random.h"

#include <cmath>

#include "runtime/stage/Random.h"
#include "runtime/value/Language.h"

namespace corvalt {

std::int32_t Random::range(double min, double max) {
  const double lo = rt::toInt32(min);
  const double hi = rt::toInt32(max);
  // The span is computed in reals, so it never overflows 32 bits.
  const double span = hi - lo + 1;
  // For range(1, 3) the span is 3, so a draw of 0.5 gives floor(1.5) + 1 = 2.
  return rt::toInt32(std::floor(rt::random() * span) + lo);
}

std::uint32_t Random::rangeUint(double min, double max) {
  const double lo = rt::toUint32(min);
  const double hi = rt::toUint32(max);
  const double span = hi - lo + 1;
  return rt::toUint32(std::floor(rt::random() * span) + lo);
}

double Random::rangeNumber(double min, double max) {
  // The width is never negative: with min 5 and max 2 the result runs from 5 up to 8.
  return min + rt::random() * std::abs(max - min);
}

}  // namespace corvalt
