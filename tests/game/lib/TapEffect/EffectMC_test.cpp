// The tap effect on the application object: started at a point it plays once with its nested
// clips on top of everything, and the owner's per-frame call ends it on its last frame.
#include "game/lib/TapEffect/EffectMC.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/Main.h"
#include "runtime/value/Errors.h"
#include "tests/assets/library/ClipLibrary.h"

namespace {

using clips_test::ClipState;
using clips_test::stateOf;
using game::EffectMC;
using rt::MovieClip;

struct EffectMCTest : clips_test::ClipLibraryTest {
  void SetUp() override {
    ClipLibraryTest::SetUp();
    main = driver.boot<game::Main>(game::Main::Settings::holderOnly());
    effect = main->addChild(lib.create<EffectMC>("EffectMC"));
    cover = main->addChild(rt::make<rt::Sprite>());  // something above it
    sparkle = effect->get<MovieClip>("sparkle");
  }
  // One frame with the owner's per-frame call, as the owner's frame loop makes it.
  void frameWithOwner() {
    frames(1);
    effect->playLoop();
  }
  std::shared_ptr<game::Main> main;
  std::shared_ptr<EffectMC> effect;
  std::shared_ptr<rt::Sprite> cover;
  std::shared_ptr<MovieClip> sparkle;
};

TEST_F(EffectMCTest, TakesNoTaps) {
  EXPECT_FALSE(effect->mouseEnabled());
  EXPECT_FALSE(effect->mouseChildren());
  EXPECT_FALSE(effect->buttonMode);
  EXPECT_EQ(effect->totalFrames(), 12);
}

TEST_F(EffectMCTest, StartsOnTopAndTheOwnersCallEndsItOnItsLastFrame) {
  effect->stopAnim();
  ASSERT_FALSE(sparkle->isPlaying());
  effect->startAnim(120, 340);
  EXPECT_TRUE(effect->isDisp());
  EXPECT_EQ(stateOf(*effect), (ClipState{1, true, true}));
  EXPECT_TRUE(sparkle->isPlaying()) << "nested clips play with it";
  EXPECT_DOUBLE_EQ(effect->x(), 120);
  EXPECT_DOUBLE_EQ(effect->y(), 340);
  EXPECT_EQ(main->getChildIndex(effect), main->numChildren() - 1);

  int shownFrames = 0;
  while (effect->isDisp() && shownFrames < 100) {
    frameWithOwner();
    ++shownFrames;
  }
  EXPECT_EQ(shownFrames, 11);  // frames 2 to 12
  EXPECT_EQ(stateOf(*effect), (ClipState{12, false, false}));
  EXPECT_FALSE(sparkle->isPlaying());
  EXPECT_DOUBLE_EQ(effect->x(), 2000);
}

TEST_F(EffectMCTest, WithoutTheOwnersCallItStopsShownOnFrameTwelve) {
  effect->startAnim(10, 10);
  frames(20);
  EXPECT_EQ(stateOf(*effect), (ClipState{12, false, true}));
  EXPECT_TRUE(effect->isDisp());
  effect->playLoop();
  EXPECT_FALSE(effect->isDisp());
  EXPECT_FALSE(effect->visible());
}

TEST_F(EffectMCTest, PlayLoopActsOnlyWhileShown) {
  // Before any start, even standing on its last frame.
  effect->gotoAndStop(12);
  effect->setX(5);
  effect->playLoop();
  EXPECT_DOUBLE_EQ(effect->x(), 5);
  EXPECT_TRUE(effect->visible());
  // After its end.
  effect->startAnim(0, 0);
  effect->stopAnim();
  effect->setX(7);
  effect->setVisible(true);
  effect->playLoop();
  EXPECT_DOUBLE_EQ(effect->x(), 7);
  EXPECT_TRUE(effect->visible());
}

TEST_F(EffectMCTest, StartWhileShownPlaysAgainFromFrameOne) {
  effect->startAnim(0, 0);
  for (int i = 0; i < 5; ++i) frameWithOwner();
  ASSERT_EQ(effect->currentFrame(), 6);
  main->setChildIndex(cover, main->numChildren() - 1);
  effect->startAnim(50, 60);
  EXPECT_EQ(stateOf(*effect), (ClipState{1, true, true}));
  EXPECT_EQ(main->getChildIndex(effect), main->numChildren() - 1);
  int shownFrames = 0;
  while (effect->isDisp() && shownFrames < 100) {
    frameWithOwner();
    ++shownFrames;
  }
  EXPECT_EQ(shownFrames, 11);
}

TEST_F(EffectMCTest, MustBeAChildOfTheApplicationObject) {
  auto loose = lib.create<EffectMC>("EffectMC");
  cover->addChild(loose);
  EXPECT_THROW(loose->startAnim(0, 0), rt::ArgumentError);
}

}  // namespace
