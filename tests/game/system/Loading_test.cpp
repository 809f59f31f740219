// The loading curtain's timeline as its owner reads it.
#include <gtest/gtest.h>

#include "game/system/Loading.h"
#include "tests/support/ShellEnv.h"

namespace {

using toffil_test::ShellEnv;

TEST(LoadingTest, UnattendedCurtainClosesOpensAndLeavesTheDisplay) {
  ShellEnv env(30);
  auto curtain = game::Loading::create();
  EXPECT_FALSE(curtain->visible());
  EXPECT_EQ(curtain->x(), -3000);
  int called = 0;
  env.main->addChild(curtain);
  curtain->startFadeOut();
  curtain->fadeInCallback = [&] { ++called; };  // as a fade-in would leave it
  EXPECT_TRUE(curtain->visible());
  EXPECT_EQ(curtain->x(), 320);
  EXPECT_EQ(curtain->y(), 560);
  // The first advance already lands on frame 3. Frame 10 alone counts as finished, 13 to 16 as
  // fading in, and 11, 12 and 17 as none of the phases although the curtain is still shown.
  for (int frame = 3; frame <= 18; ++frame) {
    SCOPED_TRACE(frame);
    env.driver.advanceFrames(1);
    EXPECT_EQ(curtain->currentFrame(), frame);
    EXPECT_EQ(curtain->isFadingOut(), frame < 10);
    EXPECT_EQ(curtain->isFinishedFadeOut(), frame == 10);
    EXPECT_EQ(curtain->isFadingIn(), frame > 12 && frame < 17);
    EXPECT_EQ(curtain->isShown(), frame < 18);
  }
  // Extra frames show that the timeline rests at 18 and does not run the callback again.
  env.driver.advanceFrames(3);
  EXPECT_EQ(curtain->currentFrame(), 18);
  EXPECT_EQ(called, 1);
}

TEST(LoadingTest, HeldCurtainOpensWithOrWithoutACallback) {
  ShellEnv env(30);
  for (bool withCallback : {true, false}) {
    SCOPED_TRACE(withCallback);
    auto curtain = game::Loading::create();
    env.main->addChild(curtain);
    curtain->startFadeOut();
    // Eight frames lead to frame 10, the only one on which isFinishedFadeOut() is true.
    env.driver.advanceFrames(8);
    ASSERT_TRUE(curtain->isFinishedFadeOut());
    curtain->keepFadeOut();
    // Without the hold, twenty frames would take the curtain past its end at frame 18.
    env.driver.advanceFrames(20);
    EXPECT_EQ(curtain->currentFrame(), game::BaseLoading::HOLD);
    int called = 0;
    if (withCallback)
      curtain->startFadeIn([&] { ++called; });
    else
      curtain->startFadeIn();
    env.driver.advanceFrames(8);
    EXPECT_FALSE(curtain->isShown());
    EXPECT_EQ(called, withCallback ? 1 : 0);
  }
}

TEST(LoadingTest, PictureSwitchesNeedAnInnerClip) {
  ShellEnv env(30);
  auto curtain = game::Loading::create();
  curtain->changeToPreInter();
  EXPECT_EQ(curtain->_in->currentFrame(), 2);
  curtain->changeToLoading();
  EXPECT_EQ(curtain->_in->currentFrame(), 1);
  // Without an inner clip the switch must neither throw nor move _in, which stays on frame 1.
  curtain->setup(nullptr);
  EXPECT_NO_THROW(curtain->changeToShowInterNow());
  EXPECT_EQ(curtain->_in->currentFrame(), 1);
}

}  // namespace
