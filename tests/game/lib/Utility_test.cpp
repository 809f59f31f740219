/*
 * Checks the Utility helpers for numbers, grids, depth sorting, shuffling and slicing, then the
 * frame-by-frame sprite MySprite. The sprite tests share two helpers: frames() builds a list of
 * pictures with distinct widths, and shown() fetches the bitmap the sprite displays. This lets a
 * test tell from the picture or its offset which frame is up. The automatic modes advance only
 * through explicit calls, so no driver or clock is needed.
 */
#include "game/lib/Utility.h"

#include <gtest/gtest.h>

#include "game/lib/MySprite.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/Random.h"

namespace {

using game::MySprite;
using game::Utility;

TEST(Utility, DistancesAndDigits) {
  EXPECT_DOUBLE_EQ(Utility::_absXY({0, 0}, {3, 4}), 5);
  EXPECT_DOUBLE_EQ(Utility::_absXY({3, 4}, {0, 0}), 5);
  EXPECT_DOUBLE_EQ(Utility::_abs2pt(2, 7), 5);
  EXPECT_DOUBLE_EQ(Utility::_abs2pt(7, 2), 5);
  // The sign and the fraction do not count as digits, and anything below 1, zero included, still
  // has one.
  const std::pair<double, std::uint32_t> digits[] = {{0, 1},  {0.5, 1}, {7, 1},
                                                     {10, 2}, {-99, 2}, {12345, 5}};
  for (const auto& [n, d] : digits) EXPECT_EQ(Utility::getDigit(n), d) << n;
  EXPECT_EQ(Utility::numberFormat_precise(1000000), "1,000,000");
  EXPECT_EQ(Utility::numberFormat_precise(1234.5), "1,234.5");
  EXPECT_EQ(Utility::numberFormat_precise(0.25), "0.25");
}

TEST(Utility, QuarterTurns) {
  // The 6.9 shows that values are cut to whole numbers, not rounded: it comes out as 6.
  const std::vector<std::vector<double>> grid = {{1, 2, 3}, {4, 5, 6.9}};
  // Clockwise: the first new row is the first column read from the bottom up, {4, 1}. The reverse
  // turn starts with the last column read downwards, {3, 6}.
  EXPECT_EQ(Utility::around2dArray(grid),
            (std::vector<std::vector<std::int32_t>>{{4, 1}, {5, 2}, {6, 3}}));
  EXPECT_EQ(Utility::around2dArrayReverse(grid),
            (std::vector<std::vector<std::int32_t>>{{3, 6}, {2, 5}, {1, 4}}));
}

TEST(Utility, SortYKeepsTheDepthSlots) {
  auto stage = rt::make<rt::Sprite>();
  std::vector<std::shared_ptr<rt::DisplayObject>> listed;
  auto fixed = stage->addChild(rt::make<rt::Sprite>());  // not listed: stays at index 0
  for (double y : {30.0, 10.0, 20.0}) {
    auto s = stage->addChild(rt::make<rt::Sprite>());
    s->setY(y);
    listed.push_back(s);
  }
  // The listed sprites occupy indices 1 to 3, and sorting by y deals out just those indices again,
  // the smallest y lowest. The unlisted sprite must not move.
  Utility::sortY(listed, *stage);
  EXPECT_EQ(stage->getChildAt(0), fixed);
  EXPECT_EQ(stage->getChildAt(1)->y(), 10);
  EXPECT_EQ(stage->getChildAt(2)->y(), 20);
  EXPECT_EQ(stage->getChildAt(3)->y(), 30);
}

TEST(Utility, ShuffleKeepsEveryElementAndTheInput) {
  rt::seedRandom(3);
  const std::vector<int> data = {1, 2, 3, 4, 5, 6};
  auto out = Utility::shuffle(data);
  EXPECT_EQ(data, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  // The input is already in order, so the sorted result equals it only if no element was lost or
  // doubled.
  std::sort(out.begin(), out.end());
  EXPECT_EQ(out, data);
}

TEST(Utility, SlicerTilesInReadingOrder) {
  rt::BitmapData src(8, 4, true, 0xFF000000);
  src.fillRect(4, 0, 4, 2, 0xFF00FF00);  // the top-right tile of a 2 x 2 cut
  // Cutting 8 x 4 into 2 x 2 gives tiles of 4 x 2. Index 1 is the top-right tile at (4, 0) and
  // index 2 starts the second row at (0, 2).
  const auto tiles = Utility::bitmapSlicer(src, 2, 2);
  ASSERT_EQ(tiles.size(), 4u);
  EXPECT_EQ(tiles[1]->x(), 4);
  EXPECT_EQ(tiles[1]->y(), 0);
  EXPECT_EQ(tiles[1]->bitmapData()->getPixel32(0, 0), 0xFF00FF00u);
  EXPECT_EQ(tiles[2]->y(), 2);
  EXPECT_EQ(tiles[2]->bitmapData()->getPixel32(0, 0), 0xFF000000u);
}

// A frame list of n distinct pictures (slot 0 empty), widths 10, 20, 30, ...
MySprite::FrameList frames(int n) {
  // Frames count from 1, so the list has one slot more than pictures and slot 0 stays null.
  MySprite::FrameList list(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i)
    list[static_cast<std::size_t>(i)] = std::make_shared<rt::BitmapData>(10 * i, 6);
  return list;
}

// Relies on the bitmap being the sprite's first child; another kind of child would give null.
std::shared_ptr<rt::Bitmap> shown(MySprite& s) {
  return std::dynamic_pointer_cast<rt::Bitmap>(s.getChildAt(0));
}

TEST(MySprite, DisplayAndDisplayCenter) {
  const auto list = frames(3);
  auto s = rt::make<MySprite>(nullptr, list);
  // The empty slot 0 is not counted: four slots make three frames.
  EXPECT_EQ(s->totalFrames, 3);
  EXPECT_EQ(shown(*s)->bitmapData(), nullptr);
  s->displayCenter(2);
  EXPECT_EQ(shown(*s)->bitmapData(), list[2]);
  // Picture 2 is 20 x 6, so centring it puts its corner at (-10, -3).
  EXPECT_EQ(shown(*s)->x(), -10);
  EXPECT_EQ(shown(*s)->y(), -3);
  EXPECT_TRUE(shown(*s)->smoothing());
  s->display(0);
  EXPECT_EQ(s->currentFrame, 0);
  EXPECT_EQ(shown(*s)->bitmapData(), nullptr);
  // Frame 0 has no picture to measure, and centring must cope with that.
  s->displayCenter(0);
  EXPECT_EQ(s->currentFrame, 0);
}

TEST(MySprite, AutoAdvanceOverSpans) {
  struct Case {
    int interval, span, from;
    std::vector<int> shownAtEachAdvance;
  };
  // The span is counted from the starting frame, and after its far end the sprite returns to the
  // start: from 1 with span 2 it runs 2, 3, 1, 2. A negative span goes downwards, and 0 stays put.
  const Case cases[] = {
      {3, 2, 1, {2, 3, 1, 2}},
      {1, 1, 1, {2, 1, 2, 1}},
      {0, -1, 2, {1, 2, 1, 2}},
      {1, 0, 2, {2, 2, 2, 2}},
  };
  for (const auto& c : cases) {
    auto s = rt::make<MySprite>(nullptr, frames(3));
    s->displayCenter(c.from);
    s->setAutoAnim(c.interval, c.span);
    std::vector<int> seen;
    // An interval below 1 advances on each call, just like 1. With interval 3 the frames are read
    // at calls 3, 6, 9 and 12.
    const int per = c.interval < 1 ? 1 : c.interval;
    for (int call = 1; call <= per * 4; ++call) {
      s->nextAuto();
      if (call % per == 0) seen.push_back(s->currentFrame);
    }
    EXPECT_EQ(seen, c.shownAtEachAdvance) << c.interval << "/" << c.span;
    EXPECT_EQ(shown(*s)->x(), 0);  // an advance shows the frame top-left at the origin
  }
}

TEST(MySprite, BlinkCycle) {
  auto s = rt::make<MySprite>(nullptr, frames(3));
  s->setAutoBlink(0);
  EXPECT_TRUE(s->isBlink);
  EXPECT_EQ(s->nextAutoCnt, 0);
  std::vector<int> seen;
  // A cycle has 63 steps: 56 on frame 1, then 2, 2, 3, 3, 3, 2, 2. The 64th call shows that it
  // begins again on frame 1.
  for (int i = 0; i < 64; ++i) {
    s->blinkLoop();
    seen.push_back(s->currentFrame);
  }
  std::vector<int> expected(56, 1);
  for (int f : {2, 2, 3, 3, 3, 2, 2, 1}) expected.push_back(f);
  EXPECT_EQ(seen, expected);

  auto two = rt::make<MySprite>(nullptr, frames(2));
  two->setAutoBlink(58);  // the next steps are 59, 60, 61: closed, capped at frame 2
  two->blinkLoop();
  EXPECT_EQ(two->currentFrame, 2);

  auto late = rt::make<MySprite>(nullptr, frames(3));
  late->setAutoBlink(63);  // wraps to step 1
  late->blinkLoop();
  EXPECT_EQ(late->currentFrame, 1);
}

TEST(MySprite, DeleteLeavesThePicturesToOthers) {
  const auto list = frames(2);
  auto a = rt::make<MySprite>(nullptr, list);
  auto b = rt::make<MySprite>(nullptr, list);
  a->display(1);
  b->display(1);
  // Both sprites use the same pictures, so deleting one may drop its own children but must not
  // dispose of the pictures, which the other still shows.
  a->_delete();
  EXPECT_EQ(a->numChildren(), 0);
  EXPECT_FALSE(list[1]->disposed());
  EXPECT_EQ(shown(*b)->bitmapData(), list[1]);
  EXPECT_EQ(list[1]->width(), 10);
}

}  // namespace
