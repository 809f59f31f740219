// The shared helpers: zero filling, the brightness tint, the random integer and the parser's trim.
#include "game/common/MyUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "runtime/display/Sprite.h"
#include "runtime/stage/Random.h"
#include "tests/support/GameEnv.h"

namespace {

using game::MyUtil;

// The width counts only digits of the whole part, and a longer number loses its leading digits:
// 1234 at width 3 gives "234", and 1000 gives "000". Sign and fraction stay outside the count, so
// -0.25 at width 2 becomes "-00.25". Width 0 leaves an empty string.
TEST(MyUtil, FormatZeroFillsCutsAndKeepsSignAndFraction) {
  struct Case {
    double n;
    std::int32_t keta;
    const char* expected;
  };
  const Case cases[] = {
      {5, 3, "005"},    {7, 3, "007"}, {-7, 3, "-007"}, {2.5, 2, "02.5"},     {1000, 3, "000"},
      {1234, 3, "234"}, {0, 3, "000"}, {12, 0, ""},     {-0.25, 2, "-00.25"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " / " + std::to_string(c.keta));
    EXPECT_EQ(MyUtil::formatZero(c.n, c.keta), c.expected);
  }
  // More digits than the filler holds: the whole filled text is kept.
  EXPECT_EQ(MyUtil::formatZero(42, 30), std::string(25, '0') + "42");
}

// Tabs must survive at both ends. In "\tid\tname\r\n" the leading tab stays, and in "a\t\r" only
// the CR goes.
TEST(MyUtil, TrimDropsOnlySpacesLfAndCrAtTheEnds) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"\tid\tname\r\n", "\tid\tname"},
      {"  \r\n a b \n", "a b"},
      {"\xE3\x80\x80x\xE3\x80\x80", "\xE3\x80\x80x\xE3\x80\x80"},  // U+3000 stays
      {"a\t\r", "a\t"},
      {" \r\n ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(MyUtil::trim(c.in), c.out);
  }
}

TEST(MyUtil, MeidoChangeTintsAndKeepsOpacity) {
  toffil_test::GameEnv env;
  auto clip = rt::make<rt::Sprite>();
  clip->setAlpha(0.5);

  // A negative amount darkens by scaling: 1 - 0.3 gives multipliers of 0.7 with offsets left at 0.
  MyUtil::meidoChange(*clip, -0.3);
  auto ct = clip->colorTransform();
  EXPECT_DOUBLE_EQ(ct.redMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(ct.greenMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(ct.blueMultiplier, 0.7);
  EXPECT_EQ(ct.redOffset, 0);
  EXPECT_DOUBLE_EQ(clip->alpha(), 0.5);

  // The other extreme is plain white: multiplier 0 drops the clip's own colour and offset 255
  // fills each channel.
  MyUtil::meidoChange(*clip, 1);
  ct = clip->colorTransform();
  EXPECT_EQ(ct.redMultiplier, 0);
  EXPECT_EQ(ct.blueOffset, 255);
  EXPECT_DOUBLE_EQ(clip->alpha(), 0.5);

  // 0 restores the untouched colours.
  MyUtil::meidoChange(*clip, 0);
  ct = clip->colorTransform();
  EXPECT_EQ(ct.redMultiplier, 1);
  EXPECT_EQ(ct.greenOffset, 0);
  EXPECT_EQ(ct.alphaOffset, 0);
  EXPECT_DOUBLE_EQ(clip->alpha(), 0.5);
  // The mask leaves out the top byte, so only red, green and blue are compared.
  EXPECT_EQ(clip->colorTransform().apply(0xFF336699) & 0xFFFFFFu, 0x336699u);
}

TEST(MyUtil, XGetRandomCoversBothEndsAndNothingElse) {
  // A fixed seed repeats the same draws on each run, so the count of distinct values below cannot
  // vary.
  rt::seedRandom(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(MyUtil::xGetRandom(3, 3), 3);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = MyUtil::xGetRandom(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LE(v, 2);
    seen.insert(v);
  }
  // With the bounds asserted in the loop, five distinct values can only be -2, -1, 0, 1 and 2.
  EXPECT_EQ(seen.size(), 5u);
  // The whole 32-bit range does not overflow.
  const auto lo = std::numeric_limits<std::int32_t>::min();
  // This range holds 4294967296 values, one more than an unsigned 32-bit integer can count.
  const auto hi = std::numeric_limits<std::int32_t>::max();
  for (int i = 0; i < 100; ++i) {
    const std::int64_t v = MyUtil::xGetRandom(lo, hi);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
  }
}

}  // namespace
