/*
 * Checks the corvalt random helpers against the runtime's seeded source, and MathF's integer-style
 * rounding. Seeding makes a draw predictable, so results can be compared with a formula as well as
 * with their bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "game/corvalt/utility/MathF.h"
#include "game/corvalt/utility/Random.h"
#include "runtime/stage/Random.h"

namespace {

using corvalt::MathF;
using corvalt::Random;

// The next r the runtime's source will give, without disturbing the sequence.
double peekR(std::uint64_t seed) {
  // Seeding again after the peek rewinds the source, so the caller's next draw uses this same r.
  rt::seedRandom(seed);
  const double r = rt::random();
  rt::seedRandom(seed);
  return r;
}

TEST(Random, RangeIsInclusiveAtBothEndsAndCutsRealArguments) {
  rt::seedRandom(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::range(0, 1);
    ASSERT_TRUE(v == 0 || v == 1);
    seen.insert(v);
    ASSERT_EQ(Random::range(5, 5), 5);
    ASSERT_EQ(Random::range(0, -1), 0);  // empty span: the index draw over an empty list
    const int w = Random::range(30 * 0.5, 30 * 0.6);
    ASSERT_TRUE(w >= 15 && w <= 18) << w;
    // Reversed bounds give a span of 3 - 5 + 1 = -1. The floor of -r is -1 for r above 0 and 0 for
    // r = 0, so the result is 4 or 5.
    const int rev = Random::range(5, 3);
    ASSERT_TRUE(rev == 4 || rev == 5) << rev;
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(Random, DrawsFollowTheFormulaOverTheFull32BitSpan) {
  for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
    const double r = peekR(seed);
    // The span is 2^32, too wide for 32-bit arithmetic. With r = 0.5 the result is 2147483648 -
    // 2147483648 = 0.
    EXPECT_EQ(Random::range(-2147483648.0, 2147483647.0),
              static_cast<std::int32_t>(std::floor(r * 4294967296.0) - 2147483648.0));
    // A check uses up one draw, so the source is seeded again before r is reused.
    rt::seedRandom(seed);
    EXPECT_EQ(Random::rangeUint(1, 4294967295.0),
              static_cast<std::uint32_t>(std::floor(r * 4294967295.0) + 1));
    rt::seedRandom(seed);
    // Reversed bounds keep a positive width of 10 added to the first argument, so the result lies
    // from 20 to 30.
    EXPECT_EQ(Random::rangeNumber(20, 10), 20 + r * 10);
  }
  rt::seedRandom(5);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_NE(Random::rangeUint(1, std::numeric_limits<std::uint32_t>::max()), 0u);
    const double n = Random::rangeNumber(10, 20);
    ASSERT_TRUE(n >= 10 && n < 20);
  }
}

TEST(MathF, FloorPowAbs) {
  struct Case {
    double in;
    std::int32_t out;
  };
  // Results wrap to 32 bits: -2147483648.5 floors to -2147483649, which becomes 2147483647. NaN
  // and infinity give 0.
  const Case floors[] = {{2.7, 2},
                         {-0.5, -1},
                         {-3, -3},
                         {0.999, 0},
                         {NAN, 0},
                         {2147483648.0, -2147483647 - 1},
                         {-2147483648.5, 2147483647},
                         {INFINITY, 0}};
  for (const auto& k : floors) EXPECT_EQ(MathF::floor(k.in), k.out) << k.in;
  EXPECT_EQ(MathF::pow(2, 3), 8);
  EXPECT_EQ(MathF::pow(2, 1), 2);
  EXPECT_EQ(MathF::pow(2, 0), 1);
  // A negative exponent gives 1, not 0.125.
  EXPECT_EQ(MathF::pow(2, -3), 1);
  EXPECT_TRUE(std::signbit(MathF::abs(-0.0)));
  EXPECT_TRUE(std::isnan(MathF::abs(NAN)));
  EXPECT_EQ(MathF::abs(-4.5), 4.5);
}

}  // namespace
