// The main screen's side of the delivery run: the button and its start dialog, the notices that
// a level opened (after the delivery story and advertising areas 2 to 4), and the recharge's end
// refreshing an open start dialog.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/MainScene.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/MiniGameReleasePop.h"
#include "game/pop/MiniGameStartPop.h"
#include "game/pop/StoryPop.h"
#include "game/pop/list/SendenAreaExpandKakuninPop.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::MainScene;
using game::MiniGameStartPop;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// The cast yields null both for an empty slot and for a popup of another type, so callers use the
// result as an "is it open" test too. The pointer owns nothing; fetch it again after anything that
// may close the dialog.
MiniGameStartPop* startPop(MainScene& scene) {
  return dynamic_cast<MiniGameStartPop*>(scene.pop(MainScene::SLOT_MINI_GAME_START).get());
}
game::MiniGameReleasePop* releasePop(MainScene& scene) {
  return dynamic_cast<game::MiniGameReleasePop*>(
      scene.pop(MainScene::SLOT_MINI_GAME_RELEASE).get());
}

// The test sets the popup's button bits by hand instead of tapping, and the popup acts on them in
// the following frame. Here 8 steps to level 2, 16 steps back to level 1 and 2 presses Start.
TEST(MainSceneMiniGameTest, TheButtonOpensTheStartDialogWhoseStartPlaysOnlyAnOpenLevel) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  e.sm().changeMiniGameLevelUnlock(1);  // open from the start of a game
  auto& scene = e.start();
  e.pastOpening();
  scene.buttonFlg = MainScene::BUTTON_MIINI_GAME;
  e.frames(1);
  ASSERT_TRUE(startPop(scene));
  auto& pop = *startPop(scene);
  e.frames(MiniGameStartPop::OPEN_END_FRAME);
  // Level 2 is still locked: Start does nothing there.
  pop.buttonFlg |= 8;
  e.frames(1);
  ASSERT_EQ(pop.dispLevel(), 2);
  // Guards the wait below: if the preset had level 2 open, a quiet log would say nothing about the
  // lock.
  ASSERT_FALSE(e.sm().isUnlockedMiniGameLevel(2));
  pop.buttonFlg |= 2;
  e.frames(1);
  const auto& calls = e.env.calls;
  // Holds the call log by reference, so every call searches the entries made up to that moment.
  auto reached = [&] {
    return std::find(calls.begin(), calls.end(), "MiniGameScene._start") != calls.end();
  };
  // A scene switch may come some frames after the press, so the refusal is watched for 30 frames
  // rather than one.
  e.frames(30);
  EXPECT_FALSE(reached());
  pop.buttonFlg |= 16;
  e.frames(1);
  ASSERT_EQ(pop.dispLevel(), 1);
  e.sm().readyDataSave();
  pop.buttonFlg |= 2;
  e.frames(1);
  EXPECT_EQ(e.sm().miniGameSelectLevel(), 1);
  EXPECT_EQ(e.sm().soFlushFlg, 0) << "saved before the switch";
  // framesUntil gives a negative number when the condition never comes true, so any count from 0
  // up means that the switch happened.
  EXPECT_GE(e.env.framesUntil(reached), 0);
}

TEST(MainSceneMiniGameTest, TheSkipPaysOnlyInDebugBuilds) {
  for (const bool debug : {false, true}) {
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    e.env.main->DEBUG_MODE = debug;
    auto& scene = e.start();
    e.pastOpening();
    scene.showMiniGameStartPop();
    e.frames(MiniGameStartPop::OPEN_END_FRAME);
    ASSERT_TRUE(e.sm().isChargedMiniGame());
    startPop(scene)->buttonFlg |= 32;
    e.frames(1);
    // The charge has to be used up exactly when debug is true: still charged with false, spent
    // with true. Line by line that is "not charged equals debug".
    EXPECT_EQ(!e.sm().isChargedMiniGame(), debug) << "a play was counted: " << debug;
  }
}

TEST(MainSceneMiniGameTest, AreasTwoToFourAnnounceTheirLevel) {
  // Area 3 stands for the announcing range, while 1 and 5 are the nearest areas on either side of
  // it and must leave the release slot empty.
  for (const int area : {1, 3, 5}) {
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    auto& scene = e.start();
    e.pastOpening();
    scene.showSendenAreaExpandKakuninPop(area, 0);
    auto* pop = scene.pop(MainScene::SLOT_SENDEN_AREA_EXPAND_KAKUNIN).get();
    ASSERT_TRUE(pop);
    pop->buttonFlg |= 4;
    e.frames(1);
    EXPECT_EQ(releasePop(scene) != nullptr, area == 3) << area;
  }
}

TEST(MainSceneMiniGameTest, TheDeliveryStoryEndsWithLevelOneAnnounced) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showMiniGameStory();
  auto* story = dynamic_cast<game::StoryPop*>(scene.pop(MainScene::SLOT_STORY).get());
  ASSERT_TRUE(story);
  EXPECT_EQ(story->playScenarioTag, "miniGame_story");
  e.frames(10);
  story->buttonFlg |= 2;
  ASSERT_GE(e.env.framesUntil([&] { return releasePop(scene) != nullptr; }), 0);
  EXPECT_TRUE(e.sm().isFinishedMinigameStory);
}

TEST(MainSceneMiniGameTest, TheRechargesEndTurnsTheCountdownIntoStart) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  // Any time above 0 makes the dialog open with its Start button hidden, which gives the callback
  // something to change.
  e.sm().miniGameChargeRemainingSec = 100;
  auto& scene = e.start();
  e.pastOpening();
  scene.showMiniGameStartPop();
  e.frames(MiniGameStartPop::OPEN_END_FRAME);
  auto& pop = *startPop(scene);
  EXPECT_FALSE(pop.startButton->visible());
  e.sm().miniGameChargeRemainingSec = 0;
  // No frame runs between this call and the checks, so the open dialog has to swap its buttons
  // inside the callback itself.
  scene.miniGameChanceChargeFinishCallbackFromTimer();
  EXPECT_TRUE(pop.startButton->visible());
  EXPECT_FALSE(pop.dummyButton->visible());
}

TEST(MainSceneMiniGameTest, HelpOpensTheDeliveryPagesOverTheStartDialog) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showMiniGameStartPop();
  e.frames(MiniGameStartPop::OPEN_END_FRAME);
  e.tapOn(startPop(scene)->helpButton);
  e.frames(2);
  auto* pages = dynamic_cast<game::HowToPlayPop*>(scene.pop(MainScene::SLOT_HOW_TO_PLAY).get());
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->maxPage, 3);
  EXPECT_FALSE(pages->isTutorial);
  // Looked up again instead of reusing a stored pointer, because the question is whether the slot
  // still holds the dialog.
  ASSERT_TRUE(startPop(scene)) << "the start dialog stays open under the pages";
  EXPECT_TRUE(startPop(scene)->isOpen());
}

}  // namespace
