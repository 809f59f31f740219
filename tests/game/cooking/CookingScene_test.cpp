// The cooking scene on the headless driver, booted directly (the title cannot be passed yet):
// meal range and target, Start, Stop outcomes, combo, Home, Back and the first play.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/CookingScene.h"
#include "game/Tables.h"
#include "game/clips/develop/LaneFrame.h"
#include "game/clips/develop/Lanes.h"
#include "game/clips/stage/StageCombpFukidashiMC.h"
#include "game/clips/stage/StageOrderFukidashiMC.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/CookingConfirmGoToMainPop.h"
#include "game/pop/CookingNewEnshutsuPop.h"
#include "game/pop/CookingStartPop.h"
#include "game/pop/HowToPlayPop.h"
#include "game/stages/STAGE_BASE.h"
#include "game/system/SceneController.h"
#include "runtime/display/Stage.h"
#include "tests/game/cooking/CookingSceneFixture.h"

namespace {

using cookingtest::CookingSceneTest;
using game::CookingScene;

TEST_F(CookingSceneTest, MealRangeByUnlockedMeals) {
  start();
  // Indexed by how many meals are unlocked, in id order: up to two keep the range at 3, three or
  // four widen it to 5, and five or six reach 6. The lane must follow the same end, or it would
  // roll meals outside the scene's range.
  const std::vector<int> expected = {3, 3, 3, 5, 5, 6, 6};
  for (int unlocked = 0; unlocked <= 6; ++unlocked) {
    if (unlocked > 0) e.sm().changeMealUnlock(unlocked);
    scene->updateMealRange();
    EXPECT_EQ(scene->mealMaxId, expected[unlocked]) << unlocked;
    EXPECT_EQ(scene->lane->mealEndId, expected[unlocked]);
  }
}

TEST_F(CookingSceneTest, TargetIsALockedMealOfTheRangeThenAnyWhenComplete) {
  start();
  // With meal 1 unlocked the range still ends at 3, so 2 and 3 are the only locked meals left to
  // order.
  e.sm().changeMealUnlock(1);
  scene->updateMealRange();
  for (int i = 0; i < 40; ++i) {
    scene->setTarget();
    EXPECT_TRUE(scene->targetMealId == 2 || scene->targetMealId == 3) << scene->targetMealId;
  }
  for (int m = 2; m <= 6; ++m) e.sm().changeMealUnlock(m);
  scene->updateMealRange();
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    scene->setTarget();
    seen.insert(scene->targetMealId);
  }
  EXPECT_EQ(seen.size(), 6u);
  // isHome makes setTarget take the remembered meal instead of drawing one. The call also clears
  // the flag, so the reuse lasts for a single turn.
  scene->isHome = true;
  scene->lastTargetMealId = 4;
  scene->setTarget();
  EXPECT_EQ(scene->targetMealId, 4);
  EXPECT_FALSE(scene->isHome);
}

TEST_F(CookingSceneTest, StopOnTheTargetPaysComboAndCoinsAtTheOldIncome) {
  start();
  e.sm().addRainbowTicketStock(1);
  // Each tap moves the ticket choice up one step, and the frame after it lets the popup act on the
  // tap before the next one.
  tap(scene->cookingStartPop->rightButton);
  e.env.driver.advanceFrames(1);
  tap(scene->cookingStartPop->rightButton);
  e.env.driver.advanceFrames(1);
  ASSERT_EQ(scene->playBetMode, 3);
  startTurn();
  const int target = scene->targetMealId;
  // Income and money are read before the stop, because the coins are paid at the income held
  // before the new meals count.
  const double spec = e.sm().spec();
  const double coinsBefore = e.sm().money();
  // Mode 3 counts all five windows: two hold the target and three hold coins (content 0). That
  // gives two meals in stock and three coin payments.
  stopOn({target, 0, target, 0, 0});
  EXPECT_EQ(e.sm().rainbowCookingTicketStock(), 0);
  EXPECT_EQ(scene->comboLevel, 1) << "two hits of the target raise the combo once";
  EXPECT_EQ(scene->totalCookingNum, 2);
  EXPECT_EQ(e.sm().getMealStock(target), 2);
  EXPECT_EQ(scene->newMealEnsyutsuOpenFlgs, (std::vector<std::int32_t>{target}));
  // One coin pays sixty times the income, or a flat 60 while there is no income yet.
  const double unit = spec > 0 ? spec * 60 : 60;
  EXPECT_DOUBLE_EQ(scene->totalCoinNum, 3 * unit);
  EXPECT_DOUBLE_EQ(e.sm().money(), coinsBefore + 3 * unit);
  EXPECT_EQ(scene->totalPointNum, 1);
  EXPECT_EQ(scene->lane->laneSpeed, 32);
  EXPECT_EQ(scene->totalFrame, 65);
  EXPECT_TRUE(scene->resultMealIsDisp[target]);
  // The end delay, the reveal wait, the presentation; its close brings the start popup back.
  EXPECT_GT(e.env.framesUntil([&] { return scene->cookingNewEnshutsuPop != nullptr; }), 60);
  // The close button is tapped only once the presentation has reached state 3.
  ASSERT_GT(e.env.framesUntil([&] { return scene->cookingNewEnshutsuPop->stat_ == 3; }), 0);
  tap(scene->cookingNewEnshutsuPop->closeButton);
  ASSERT_GT(e.env.framesUntil([&] { return scene->cookingStartPop->isOpen(); }), 0);
  EXPECT_EQ(scene->animStat, CookingScene::STEP_TAIKI);
  EXPECT_TRUE(scene->backButton->visible());
  EXPECT_EQ(scene->okText->text(), "終わる");
}

// Locked meals roll by as silhouettes: each cell names its meal as the order bubble names the
// ordered one, so the player can tell where to stop.
TEST_F(CookingSceneTest, EveryRollingCellNamesItsMealAsTheOrderDoes) {
  start();
  e.sm().changeMealUnlock(1);
  scene->updateMealRange();
  startTurn();
  auto& tables = *e.env.main->dataTables;
  const auto& order = scene->orderFukidashi->mealLabel;
  ASSERT_TRUE(order);
  EXPECT_EQ(order->text(), tables.getMealName(scene->targetMealId));
  EXPECT_FALSE(order->text().empty());
  std::set<int> meals;
  bool sawCoin = false;
  for (int f = 0; f < 120; ++f) {
    // The lane is stepped directly, so the cells roll on without the rest of the scene advancing.
    scene->lane->play_loop();
    for (int n = 1; n <= 8; ++n) {
      const auto& cell = *scene->lane->frames[n];
      ASSERT_TRUE(cell.mealLabel);
      SCOPED_TRACE(::testing::Message() << "cell " << n << " holding " << cell.dispId);
      if (cell.dispId == 0) {
        sawCoin = true;
        EXPECT_FALSE(cell.mealLabel->visible()) << "a coin shows its own picture";
        continue;
      }
      meals.insert(cell.dispId);
      EXPECT_TRUE(cell.mealLabel->visible());
      EXPECT_EQ(cell.mealLabel->text(), tables.getMealName(cell.dispId));
      if (cell.dispId == scene->targetMealId) {
        EXPECT_EQ(cell.mealLabel->text(), order->text());
      }
    }
  }
  // These two checks prove that the loop met several meals and a coin; without them the checks on
  // each cell could pass on a lane that hardly changed.
  EXPECT_GE(meals.size(), 2u);
  EXPECT_TRUE(sawCoin);
}

TEST_F(CookingSceneTest, OutcomesByWhatLiesUnderTheWindow) {
  start();
  struct Case {
    int content;  // under window 3 (normal ticket); -1 the target
    int combo, endFrames;
  };
  for (const Case c : {Case{-1, 1, 65}, Case{0, 0, 35}}) {
    waitStartPop();
    startTurn();
    // The target is read only after the turn has started, which is why the table marks it with -1.
    const int content = c.content < 0 ? scene->targetMealId : c.content;
    // A normal ticket reads the middle window alone, so the 1s around it never count, even when
    // meal 1 is the target.
    stopOn({1, 1, content, 1, 1});
    EXPECT_EQ(scene->comboLevel, c.combo) << c.content;
    EXPECT_EQ(scene->totalFrame, c.endFrames);
    EXPECT_EQ(scene->lane->laneSpeed, c.combo ? 32 : 30);
    // Emptying the list of new meals skips their presentation, which would otherwise wait for a
    // tap on its close button and keep the start popup from returning.
    scene->newMealEnsyutsuOpenFlgs.clear();
  }
  // A meal that is not the target: combo 0, 50 frames.
  waitStartPop();
  startTurn();
  // Picks a meal that can never equal the target: 2 when the target is 1, otherwise 1.
  const int other = scene->targetMealId == 1 ? 2 : 1;
  stopOn({1, 1, other, 1, 1});
  EXPECT_EQ(scene->totalFrame, 50);
  EXPECT_EQ(scene->comboLevel, 0);
}

TEST_F(CookingSceneTest, ComboTenPaysTwentyTimesTheStageAndRestarts) {
  start();
  // Setting the level to 9 spares nine winning turns; the next hit brings it to 10.
  scene->comboLevel = 9;
  startTurn();
  const int points = e.sm().point();
  stopOn({1, 1, scene->targetMealId, 1, 1});
  EXPECT_EQ(scene->comboLevel, 10);
  EXPECT_EQ(e.sm().point(), points + 20);
  scene->newMealEnsyutsuOpenFlgs.clear();
  // The level stays at 10 while the result is shown and falls to 0 only by the time the scene
  // waits for a new turn, with the lane back at its base speed of 30.
  ASSERT_GT(e.env.framesUntil([&] { return scene->animStat == CookingScene::STEP_TAIKI; }), 0);
  EXPECT_EQ(scene->comboLevel, 0);
  EXPECT_EQ(scene->lane->laneSpeed, 30);
}

TEST_F(CookingSceneTest, HomeSpendsNothingAndKeepsTarget) {
  start();
  scene->comboLevel = 3;
  startTurn();
  const int target = scene->targetMealId;
  const int tickets = e.sm().normalCookingTicketStock();
  e.env.driver.advanceFrames(10);  // the start popup has closed meanwhile
  // Sets the Home bit directly, as stopOn does with 4 for Stop; the scene acts on it in the next
  // frame.
  scene->buttonFlg |= 8;
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(e.sm().normalCookingTicketStock(), tickets);
  EXPECT_EQ(scene->comboLevel, 3);
  // One frame after Home the popup may still be on its way in, so a running opening is accepted
  // too.
  EXPECT_TRUE(scene->cookingStartPop->isOpen() || scene->cookingStartPop->stat > 0);
  waitStartPop();
  startTurn();
  EXPECT_EQ(scene->targetMealId, target);
}

TEST_F(CookingSceneTest, BackBeforeAStopLeavesForTheStageSelectAndAtComboEightAsks) {
  // Leaving needs the scene controller to own the scene, so this one is booted through it rather
  // than added straight to the main clip.
  auto booted = boot();
  ASSERT_TRUE(booted);
  booted->buttonFlg |= 1;
  // Held by reference, so the search inside the lambda sees the calls logged while the frames run.
  const auto& calls = e.env.calls;
  EXPECT_GE(e.env.framesUntil([&] {
    return std::find(calls.begin(), calls.end(), "SelectScene._start") != calls.end();
  }),
            0);
}

TEST_F(CookingSceneTest, BackAtComboEightOpensTheConfirmation) {
  start();
  // Both values are set by hand: a turn has been played and the combo stands at 8, so Back asks
  // first instead of leaving.
  scene->isPlayed = true;
  scene->comboLevel = 8;
  scene->buttonFlg |= 1;
  e.env.driver.advanceFrames(1);
  ASSERT_TRUE(scene->cookingConfirmGoToMainPop);
  EXPECT_EQ(scene->cookingConfirmGoToMainPop->comboText->text(), "8コンボ");
}

TEST_F(CookingSceneTest, FirstPlayIsGoldOnMealTwoAndFinishesTheTutorial) {
  e.sm().addGoldTicketStock(1);  // the first-run state holds one gold ticket
  e.sm().isFinishedOpTutorial = true;
  // The end story switches to this scene, so it has to be registered before the run gets there.
  e.env.registerScene("MainScene");
  start(false);
  EXPECT_TRUE(scene->isFirstPlay);
  EXPECT_FALSE(scene->backButton->visible());
  // The start story first, read to its end: its how-to-play pages open on the way and are paged
  // through to their close, which resumes the story.
  ASSERT_TRUE(scene->storyPop);
  EXPECT_EQ(scene->storyPop->playScenarioTag, "cooking_start_story");
  EXPECT_FALSE(scene->cookingStartPop->isOpen());
  bool pagesSeen = false;
  // The frame limit ends the loop if the popup never opens; the assertion after it then fails
  // instead of the test hanging.
  for (int f = 0; f < 3000 && !scene->cookingStartPop->isOpen(); ++f) {
    if (scene->howToPlayPop && scene->howToPlayPop->isOpen()) {
      pagesSeen = true;
      auto& pages = *scene->howToPlayPop;
      // Bit 2 turns the page until the last one, where bit 1 closes the pages. The story gets no
      // press while they are open.
      pages.buttonFlg |= pages.page < pages.maxPage ? 2 : 1;
    } else if (scene->storyPop && f % 3 == 0) {
      scene->storyPop->buttonFlg |= 1;
    }
    e.env.driver.advanceFrames(1);
  }
  EXPECT_TRUE(pagesSeen);
  ASSERT_TRUE(scene->cookingStartPop->isOpen());
  EXPECT_EQ(scene->playBetMode, 2);
  EXPECT_FALSE(scene->cookingStartPop->rightButton->visible());
  // On the first play the lane rolls only coins and meal 2, so the ordered meal is the only one
  // that can come up.
  for (int n = 1; n <= 8; ++n) {
    const int d = scene->lane->frames[n]->dispId;
    EXPECT_TRUE(d == 0 || d == 2) << d;
  }
  // Gives the popup's opening time to end before Start is tapped.
  e.env.driver.advanceFrames(8);
  startTurn();
  EXPECT_EQ(scene->targetMealId, 2);
  EXPECT_FALSE(scene->homeButton->visible());
  // Meal 2 lies under windows 2 and 4 with a coin between them, so the combo can rise only because
  // the gold ticket reads more than the middle window.
  stopOn({1, 2, 0, 2, 1});
  EXPECT_TRUE(e.sm().isFinishedCookingTutorial);
  EXPECT_EQ(scene->comboLevel, 1);
  // The reveal of meal 2; its close starts the end story over it, and the story's end goes to
  // the cafe with the state saved and no result.
  ASSERT_GE(e.env.framesUntil([&] {
    return scene->cookingNewEnshutsuPop && scene->cookingNewEnshutsuPop->stat_ == 3;
  }),
            0);
  tap(scene->cookingNewEnshutsuPop->closeButton);
  e.env.driver.advanceFrames(1);
  ASSERT_TRUE(scene->storyPop);
  EXPECT_EQ(scene->storyPop->playScenarioTag, "cooking_end_story");
  EXPECT_TRUE(scene->storyPop->isBackNumber());
  EXPECT_TRUE(scene->cookingNewEnshutsuPop->isOpen()) << "the presentation stays beneath";
  // Asks for a save in advance, so that soFlushFlg at 0 after the switch shows the request was
  // carried out on the way.
  e.sm().readyDataSave();
  // Bit 2 ends the story in one press, where bit 1 stepped through the start story.
  scene->storyPop->buttonFlg |= 2;
  const auto& calls = e.env.calls;
  EXPECT_GE(e.env.framesUntil([&] {
    return std::find(calls.begin(), calls.end(), "MainScene._start") != calls.end();
  }),
            0);
  EXPECT_EQ(e.sm().soFlushFlg, 0);
  EXPECT_FALSE(scene->cookingResultPop);
}

TEST_F(CookingSceneTest, TheTitleShortcutExistsOnlyInDebugBuilds) {
  for (bool debug : {false, true}) {
    // The flag must be set before start(), which creates the scene and with it the button.
    e.env.main->DEBUG_MODE = debug;
    // TearDown cleans up only the last scene, so the one from the first pass is removed here
    // before another takes its place.
    if (scene) {
      scene->_remove();
      scene->_delete();
    }
    start();
    auto test = scene->find<rt::MovieClip>("testSceneChangeButton");
    EXPECT_EQ(test != nullptr, debug);
    if (test) {
      EXPECT_TRUE(test->visible());
    }
  }
}

}  // namespace
