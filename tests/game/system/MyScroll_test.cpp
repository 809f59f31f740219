#include "game/system/MyScroll.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/DepthManager.h"
#include "game/system/GroupMCScroll.h"
#include "game/system/MyClickManager.h"
#include "runtime/display/Shape.h"
#include "tests/support/GameEnv.h"

namespace {

using game::MyScroll;

std::shared_ptr<rt::MovieClip> rect(double x, double y, double w, double h) {
  auto c = rt::make<rt::MovieClip>();
  c->graphics().beginFill(0xC0C0C0);
  c->graphics().drawRect(0, 0, w, h);
  c->graphics().endFill();
  c->setX(x);
  c->setY(y);
  return c;
}

// Ten rows of 100 px in a list at y 100, shown through a mask from 100 to 500.
class ScrollTest : public ::testing::Test {
 protected:
  ScrollTest() {
    list = rt::make<rt::MovieClip>();
    list->setY(100);
    for (int i = 0; i < rows; ++i) rows_.push_back(list->addChild(rect(0, 100 * i, 600, 100)));
    env.main->addChild(list);
    auto mask = rt::make<rt::Shape>();
    mask->graphics().beginFill(0);
    mask->graphics().drawRect(0, 100, 640, 400);
    env.main->addChild(mask);
    list->setMask(mask);
  }
  void press(double y) { env.driver.pointerDown(300, y); }
  void move(double y) { env.driver.pointerMove(300, y); }
  void release(double y) { env.driver.pointerUp(300, y); }
  // Frames until the content rests; the number of frames.
  int settle(MyScroll& s, int limit = 500) {
    int frames = 0;
    while ((s.loopMovementY != 0 || s.zeroFlg != 0) && frames < limit) {
      s.play_loop();
      ++frames;
    }
    return frames;
  }

  static constexpr int rows = 10;
  toffil_test::GameEnv env{20};
  std::shared_ptr<rt::MovieClip> list;
  std::vector<std::shared_ptr<rt::MovieClip>> rows_;
};

TEST_F(ScrollTest, BoundsFromTheMask) {
  MyScroll s(list);
  EXPECT_DOUBLE_EQ(s.MAX_Y, 100);
  EXPECT_DOUBLE_EQ(s.MIN_Y, -500);
  EXPECT_DOUBLE_EQ(s.DISTANCE, 600);
  EXPECT_DOUBLE_EQ(*s.VIEW_AREA_MIN_Y, 100);
  EXPECT_DOUBLE_EQ(*s.VIEW_AREA_MAX_Y, 500);
  EXPECT_EQ(list->getChildAt(0), s.tgHitArea);
  EXPECT_EQ(list->hitArea(), s.tgHitArea);
  EXPECT_FALSE(s.tgHitArea->visible());
  EXPECT_DOUBLE_EQ(s.getNowPercent(), 1);
  s.OrderDepth(0);
  EXPECT_DOUBLE_EQ(list->y(), -500);
}

TEST_F(ScrollTest, ContentLowerThanItsMaskCannotScroll) {
  list->removeChildren(3);
  MyScroll s(list);
  EXPECT_DOUBLE_EQ(s.MIN_Y, 100);
  EXPECT_DOUBLE_EQ(s.MAX_Y, 100);
  s._start();
  press(300);
  move(250);
  release(250);
  EXPECT_DOUBLE_EQ(list->y(), 50);
  settle(s);
  EXPECT_NEAR(list->y(), 100, 1.8);
}

// Rows that start 160 px below the list's own top, as the news list places them: the start
// shows the first row at the mask's top, and a list shorter than its mask stays put.
TEST_F(ScrollTest, ContentBelowTheContainersTopScrollsFromItsFirstRow) {
  const struct {
    int rows;
    double minY;
    double maxY;
  } cases[] = {{10, -660, -60}, {3, -60, -60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    list->removeChildren();
    list->setY(-60);
    for (int i = 0; i < c.rows; ++i) list->addChild(rect(0, 160 + 100 * i, 600, 100));
    MyScroll s(list);
    EXPECT_DOUBLE_EQ(s.MAX_Y, c.maxY);
    EXPECT_DOUBLE_EQ(s.MIN_Y, c.minY);
    s._start();
    for (int i = 0; i < 60; ++i) s.play_loop();
    EXPECT_DOUBLE_EQ(list->y(), -60);
  }
}

TEST_F(ScrollTest, TheDragStartsBeyondTenWholePixels) {
  MyScroll s(list);
  press(300);
  move(290);
  move(289.1);
  EXPECT_DOUBLE_EQ(list->y(), 100);
  EXPECT_EQ(s.mouseDownFlg, 1);
  move(289);
  EXPECT_EQ(s.mouseDownFlg, 3);
  EXPECT_DOUBLE_EQ(list->y(), 89);  // the whole 11 px at once
  move(280);
  EXPECT_DOUBLE_EQ(list->y(), 80);
  EXPECT_DOUBLE_EQ(s.movementY, 9);
  EXPECT_TRUE(s.isMoving());
}

TEST_F(ScrollTest, CoastingAfterTheRelease) {
  MyScroll s(list);
  s._start();
  press(400);
  move(350);
  move(330);  // last step 20 px up
  release(330);
  EXPECT_DOUBLE_EQ(list->y(), 30);
  s.play_loop();
  EXPECT_DOUBLE_EQ(list->y(), 30 - 20 * 0.92);
  double v = -20 * 0.92;
  double y = list->y();
  while (true) {
    v *= 0.92;
    if (v > -0.2 && v < 0.2) break;
    y += v;
  }
  settle(s);
  EXPECT_NEAR(list->y(), y, 1e-9);
  EXPECT_TRUE(s.isMoving());  // the last drag step stays until the next press or a reset
  s.movementReset();
  EXPECT_FALSE(s.isMoving());
}

TEST_F(ScrollTest, SpringBackFrameCounts) {
  {
    MyScroll s(list);
    s._start();
    press(300);
    move(340);  // 40 px past the start, last step 40 px
    release(340);
    ASSERT_DOUBLE_EQ(list->y(), 140);
    int frames = 0;
    while (list->y() != 100 && frames < 100) {
      s.play_loop();
      ++frames;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(s.loopMovementY, 0);
  }
  list->setY(100);
  {
    MyScroll s(list);
    s._start();
    press(300);
    move(339.5);
    move(340);  // last step half a pixel
    release(340);
    ASSERT_DOUBLE_EQ(list->y(), 140);
    // Each frame works the return out afresh: 11.5 % of what is left, until a step is under
    // 0.2 px.
    int moving = 0;
    for (int frame = 0; frame < 100; ++frame) {
      const double before = list->y();
      s.play_loop();
      if (list->y() == before) break;
      if (frame == 0) {
        EXPECT_NEAR(list->y(), 140 - 40 * 0.115, 1e-9);
      }
      ++moving;
    }
    EXPECT_EQ(moving, 26);
    EXPECT_NEAR(list->y() - 100, 1.67, 0.01);
  }
}

TEST_F(ScrollTest, RowsOutsideTheViewAreHidden) {
  MyScroll s(list);
  s._start();
  s.play_loop();  // the first pass: the list stands at 100, the view is 100 .. 500
  EXPECT_TRUE(rows_[5]->visible());   // 600 minus its height is 500: still in the band
  EXPECT_FALSE(rows_[6]->visible());  // 700 minus its height is beyond 500
  rows_[4]->setVisible(false);
  s.play_loop();  // nothing moved: nothing is hidden or shown
  EXPECT_FALSE(rows_[4]->visible());
  list->setY(-300);
  s.play_loop();
  EXPECT_FALSE(rows_[2]->visible());  // -100 .. 0, even with its height above 100
  EXPECT_TRUE(rows_[3]->visible());   // 0 plus its height reaches 100
  EXPECT_TRUE(rows_[4]->visible());
  EXPECT_TRUE(rows_[9]->visible());  // 600 minus its height is 500
  list->setY(-390);
  s.play_loop();
  EXPECT_FALSE(rows_[3]->visible());
}

TEST_F(ScrollTest, StopHaltsTheMotionButNotTheDrag) {
  MyScroll s(list);
  s._start();
  s._stop();
  press(300);
  move(250);
  EXPECT_DOUBLE_EQ(list->y(), 50);
  release(250);
  s.play_loop();
  EXPECT_DOUBLE_EQ(list->y(), 50);
  s._remove();
  EXPECT_EQ(list->hitArea(), nullptr);
  EXPECT_EQ(list->numChildren(), rows);
  press(300);
  move(200);
  EXPECT_DOUBLE_EQ(list->y(), 50);
}

TEST_F(ScrollTest, ScrollBarFollowsAndDrives) {
  env.main->myClickManager = std::make_shared<game::MyClickManager>(-0.3);
  auto track = rect(620, 100, 20, 400);
  auto handle = rect(620, 0, 20, 40);
  env.main->addChild(track);
  env.main->addChild(handle);
  MyScroll s(list);
  s._start();
  s.toUseDepthMeter(handle, track);
  EXPECT_DOUBLE_EQ(s.depthManager->MIN_Y, 120);
  EXPECT_DOUBLE_EQ(s.depthManager->MAX_Y, 480);
  EXPECT_DOUBLE_EQ(handle->y(), 0);  // no move at the first sync when the fraction is 0
  s.OrderDepth(0.5);
  EXPECT_DOUBLE_EQ(handle->y(), 300);
  s.OrderDepth(0);
  EXPECT_DOUBLE_EQ(handle->y(), 480);
  // Dragging on the track moves the content.
  env.driver.pointerDown(630, 200);
  env.driver.pointerMove(630, 120);
  env.driver.advanceFrames(1);
  EXPECT_DOUBLE_EQ(handle->y(), 120);
  EXPECT_DOUBLE_EQ(list->y(), 100);
  env.driver.pointerUp(630, 120);
  s._remove();
  env.main->myClickManager.reset();
}

TEST_F(ScrollTest, NoRangeNoMotion) {
  env.main->myClickManager = std::make_shared<game::MyClickManager>(-0.3);
  auto track = rect(620, 100, 20, 30);
  auto handle = rect(620, 90, 20, 40);  // taller than its track
  env.main->addChild(track);
  env.main->addChild(handle);
  MyScroll s(list);
  s.toUseDepthMeter(handle, track);
  env.driver.pointerDown(630, 110);
  env.driver.pointerMove(630, 125);
  env.driver.advanceFrames(1);
  EXPECT_DOUBLE_EQ(list->y(), 100);
  EXPECT_FALSE(std::isnan(handle->y()));
  env.driver.pointerUp(630, 125);
  list->removeChildren(1);
  s.checkMySize();  // one row: nothing to scroll
  EXPECT_EQ(s.DISTANCE, 0);
  s.OrderDepth(1);
  EXPECT_FALSE(std::isnan(handle->y()));
  EXPECT_DOUBLE_EQ(s.getNowPercent(), 0);
  env.main->myClickManager.reset();
}

TEST(CafeFloorScroll, BoundsFollowTheStagesReached) {
  toffil_test::GameEnv env{20};
  env.main->pro = std::make_shared<game::Pro>(env.main.get());
  auto floor = rect(0, 0, 640, 2000);
  env.main->addChild(floor);
  auto scroller = std::make_unique<game::GroupMCScroll>(floor, nullptr);
  EXPECT_DOUBLE_EQ(scroller->MAX_Y, 0);
  EXPECT_DOUBLE_EQ(scroller->MIN_Y, -1232);
  scroller->_start();
  env.driver.pointerDown(300, 300);
  env.driver.pointerMove(300, 400);  // pulled down past the start: held at 0
  EXPECT_DOUBLE_EQ(floor->y(), 0);
  env.driver.pointerMove(300, 100);
  EXPECT_DOUBLE_EQ(floor->y(), -300);
  env.driver.pointerUp(300, 100);
  env.driver.pointerDown(300, 1000);
  env.driver.pointerMove(300, 50);
  EXPECT_DOUBLE_EQ(floor->y(), -1232);
  env.driver.pointerUp(300, 50);
  for (int i = 0; i < 30; ++i) {
    scroller->play_loop();
    ASSERT_GE(floor->y(), -1232);
  }
  scroller->teishi();
  EXPECT_FALSE(scroller->isMoving());
  scroller->_remove();

  auto& state = *env.main->pro->statusManager;
  state.stageStats.assign(game::ConstantTag::STAGE_MAX + 1, game::ConstantTag::STEP_STAGE_KAIHO);
  state.updateStageSearchMaxId();
  game::GroupMCScroll far(floor, nullptr);
  EXPECT_DOUBLE_EQ(far.MIN_Y, -848 - 384 * 2);
  env.main->pro.reset();
}

}  // namespace
