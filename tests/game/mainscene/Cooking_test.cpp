// The main screen's side of cooking: the new-menu notice in the entry chain (before the hint
// bubble), its close moving the chain on, and a notice with nothing to show closing by itself.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/TutorialFukidashi.h"
#include "game/lib/ButtonManager.h"
#include "game/pop/MealNoticePop.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::MainScene;
using game::MealNoticePop;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

MealNoticePop* notice(MainScene& scene) {
  return dynamic_cast<MealNoticePop*>(scene.pop(MainScene::SLOT_MEAL_NOTICE).get());
}

TEST(MainSceneCookingTest, NewMealsAreAnnouncedFirstAndTheCloseMovesTheChainOn) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  e.sm().changeMealUnlock(2);
  e.sm().changeMealUnlock(3);
  // The notice's close button is a press-scale button.
  e.env.main->buttonManager = std::make_shared<game::ButtonManager>();
  ASSERT_TRUE(e.sm().needsShowMealNoticePop());
  auto& scene = e.start();
  ASSERT_TRUE(notice(scene));
  EXPECT_EQ(notice(scene)->dispNum, 2);
  EXPECT_FALSE(e.sm().needsShowMealNoticePop()) << "the meals count as seen once shown";
  ASSERT_GE(e.env.framesUntil([&] { return notice(scene)->closeButton->visible(); }), 0);
  EXPECT_FALSE(scene.tutorialFukidashi->visible()) << "the hint bubble waits for the notice";
  e.tapOn(notice(scene)->closeButton);
  ASSERT_GE(e.env.framesUntil([&] { return notice(scene) == nullptr; }), 0);
  EXPECT_TRUE(scene.tutorialFukidashi->visible());
}

TEST(MainSceneCookingTest, ANoticeWithNothingToShowClosesByItselfAndTheChainGoesOn) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  auto& scene = e.start();
  e.frames(8);
  // A later step of the chain still waits.
  scene.isReadyTutorialFukidashi = true;
  scene.showMealNoticePop(1);
  ASSERT_TRUE(notice(scene));
  EXPECT_EQ(notice(scene)->dispNum, 0);
  EXPECT_GE(e.env.framesUntil([&] { return notice(scene) == nullptr; }, 60), 0);
  EXPECT_FALSE(scene.isReadyTutorialFukidashi) << "the close moved the chain on";
}

TEST(MainSceneCookingTest, TheCookingButtonLeadsToTheStageSelect) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  e.start();
  e.pastOpening();
  e.tap("footerMC.cookingButton");
  const auto& calls = e.env.calls;
  EXPECT_GE(e.env.framesUntil([&] {
    return std::find(calls.begin(), calls.end(), "SelectScene._start") != calls.end();
  }),
            0);
}

}  // namespace
