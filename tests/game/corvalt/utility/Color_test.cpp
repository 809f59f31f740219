/*
 * Checks three small helpers: colour conversion, elapsed time, and array copying or shuffling.
 * Time comes from a virtual clock and the shuffle of the value list from a fixed seed, so the
 * results are repeatable.
 */
#include "game/corvalt/utility/Color.h"

#include <gtest/gtest.h>

#include "game/corvalt/utility/ArrayUtil.h"
#include "game/corvalt/utility/TimeUtil.h"
#include "runtime/stage/RunLoop.h"

namespace {

using corvalt::ArrayUtil;
using corvalt::Color;

TEST(Color, Conversions) {
  EXPECT_EQ(Color::RGBToHex(255, 255, 255), Color::WHITE);
  EXPECT_EQ(Color::RGBToHex(0x12, 0x34, 0x56), 0x123456u);
  // The top byte 0xFF is ignored; 0x12, 0x34 and 0x56 are 18, 52 and 86.
  EXPECT_EQ(Color::HexToRGB(0xFF123456), (Color::RGB{18, 52, 86}));
  EXPECT_EQ(Color::CodeToHex("#ff00ff"), Color::FUCHSIA);
  EXPECT_EQ(Color::HexToCode(Color::NAVY), "#000080");
}

TEST(TimeUtil, ElapsedSinceAnInstantNeverNegative) {
  auto clock = std::make_shared<rt::VirtualClock>(1000000);
  // getElapsedTime() is given no clock, so it depends on this live loop to supply one: 1000250 -
  // 1000000 = 250.
  rt::RunLoop loop{clock};
  clock->advanceBy(250);
  EXPECT_EQ(corvalt::TimeUtil::getElapsedTime(1000000), 250);
  EXPECT_EQ(corvalt::TimeUtil::getElapsedTime(-1), 0);
  EXPECT_EQ(corvalt::TimeUtil::getElapsedTime(2000000), 0);
}

TEST(ArrayUtil, CloneSharesNothing) {
  rt::Value src = rt::Array{1, rt::Array{2, 3}, rt::Object{{"k", "v"}}};
  rt::Value copy = ArrayUtil::clone(src);
  // Both writes go into nested values, to show that the copy reaches below the outer list.
  copy[1][0] = 9;
  copy[2]["k"] = "w";
  EXPECT_EQ(src[1][0].toNumber(), 2);
  EXPECT_EQ(src[2]["k"].toString(), "v");
}

TEST(ArrayUtil, ShuffleKeepsElementsAndHonoursClone) {
  rt::Value empty = rt::Array{};
  EXPECT_EQ(ArrayUtil::shuffle(empty).size(), 0u);
  rt::Value one = rt::Array{7};
  EXPECT_EQ(ArrayUtil::shuffle(one), one);

  // With a fixed seed the not-equal checks below cannot fail now and then by a shuffle into the
  // same order.
  rt::seedRandom(3);
  rt::Value list = rt::Array{1, 2, 3, 4, 5, 6, 7, 8};
  const rt::Value original = list;
  rt::Value shuffled = ArrayUtil::shuffle(list, true);
  EXPECT_EQ(list, original);
  EXPECT_NE(shuffled, original);
  ArrayUtil::shuffle(list);
  EXPECT_NE(list, original);
  std::vector<double> sorted;
  for (const auto& v : list.list()) sorted.push_back(v.toNumber());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));

  std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
  const auto copy = ArrayUtil::shuffle(v, true);
  EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(std::is_permutation(copy.begin(), copy.end(), v.begin()));
}

}  // namespace
