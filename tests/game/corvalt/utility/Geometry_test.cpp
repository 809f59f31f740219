/*
 * Checks K3's angles, distances and circle hits, and how Ver orders dotted version texts.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/corvalt/utility/K3.h"
#include "game/corvalt/utility/Ver.h"

namespace {

using corvalt::K3;
using corvalt::Ver;

// With y growing downwards, a target below is at 90 degrees. One above is at -90, not 270.
TEST(K3, DirectionsFollowTheScreen) {
  EXPECT_DOUBLE_EQ(K3::deg(0, 0, 10, 0), 0);
  EXPECT_DOUBLE_EQ(K3::deg(0, 0, 0, 10), 90);
  EXPECT_DOUBLE_EQ(K3::deg(0, 0, -10, 0), 180);
  EXPECT_DOUBLE_EQ(K3::deg(0, 0, 0, -10), -90);
  EXPECT_DOUBLE_EQ(K3::dist(0, 0, 3, 4), 5);
  EXPECT_DOUBLE_EQ(K3::degToRad(180), 3.141592653589793);
  EXPECT_DOUBLE_EQ(K3::radToDeg(K3::rad(1, 1, 2, 2)), 45);
}

// Two circles of radius 1 with centres 2 apart merely touch, which is no hit; at 1.5 they overlap.
TEST(K3, CirclesHitOnlyWhenOverlapping) {
  EXPECT_FALSE(K3::hitTest(0, 0, 1, 2, 0, 1));
  EXPECT_TRUE(K3::hitTest(0, 0, 1, 1.5, 0, 1));
  try {
    K3::hitTest(0, 0, 1, 0, 0, 1, K3::SHAPE_SQUARE);
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "未実装");
  }
}

TEST(Ver, ComparesNumericPartsAndReadsLeniently) {
  struct Case {
    const char* a;
    const char* b;
    int expected;
  };
  // Three parts count, so a fourth is ignored. Missing or non-numeric parts read as 0, and "3x"
  // reads as 3.
  const Case cases[] = {
      {"1.10.0", "1.9.9", 1},    {"2", "2.0.0", 0},      {"1.a.3", "1.0.3", 0},
      {"1.2.3.4", "1.2.3.5", 0}, {"1.2.3", "1.2.4", -1}, {" 3x.1", "3.1", 0},
      {"-1.0", "0.0", -1},       {"", "0.0.0", 0},       {"10", "9.99.99", 1},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(Ver::compare(k.a, k.b), k.expected) << k.a << " vs " << k.b;
    EXPECT_EQ(Ver::compare(k.b, k.a), -k.expected) << k.b << " vs " << k.a;
  }
}

}  // namespace
