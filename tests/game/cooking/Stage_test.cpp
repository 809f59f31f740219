// The stage picture: pile spots, hiding and the top limit, bounce offsets, pose timings and
// sounds; and the order and combo bubbles.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/clips/MealMC.h"
#include "game/clips/stage/StageCombpFukidashiMC.h"
#include "game/clips/stage/StageMealMC.h"
#include "game/clips/stage/StageOrderFukidashiMC.h"
#include "game/lib/SoundMaster.h"
#include "game/stages/STAGE_BASE.h"
#include "game/system/MySoundManager.h"
#include "runtime/assets/Library.h"
#include "tests/game/cooking/CookingEnv.h"

namespace {

using game::STAGE_BASE;

// Tests drive the stage by calling play_loop() through step(), not by the driver's frames, so each
// delay and bounce can be checked to the exact step. make() builds the stage from its library
// symbol and starts it, and TearDown deletes the last one made.
struct StageTest : ::testing::Test {
  cookingtest::CookingEnv e;
  std::shared_ptr<STAGE_BASE> stage;
  // Overwrites the stage pointer without deleting the old stage, so a test that calls it again
  // must call _delete() first.
  void make(int n = 1) {
    stage = rt::Library::instance().create<STAGE_BASE>(STAGE_BASE::symbolName(n));
    e.env.main->addChild(stage);
    stage->_start(nullptr);
  }
  // Whether the effect sound is playing now (each case stops every effect first).
  bool playing(const std::string& name) {
    // A name without an effect object counts as not playing.
    auto se = e.env.main->soundMaster->sm->se(name);
    return se && se->isPlay();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) stage->play_loop();
  }
  void TearDown() override {
    if (stage) stage->_delete();
  }
};

TEST_F(StageTest, EveryStageHasItsLayoutWithTheFourChildren) {
  for (int n = 1; n <= 18; ++n) {
    auto s = rt::Library::instance().create<STAGE_BASE>(STAGE_BASE::symbolName(n));
    ASSERT_TRUE(s) << n;
    EXPECT_TRUE(s->fuwan && s->facility && s->mealDummyLayer && s->mealFrontDummyLayer) << n;
    EXPECT_FALSE(s->mealDummyLayer->visible());
    // These stages are local to the loop and unknown to TearDown, so each is deleted here.
    s->_delete();
  }
}

TEST_F(StageTest, PileSpotsContinueOverTheVisitAndStopAtTheTop) {
  make();
  stage->startBirthMealAnim(0);
  stage->startBirthMealAnim(10001);
  EXPECT_TRUE(stage->stageMeals.empty()) << "a coin or nothing adds no meal";
  // The meal ids run through 1 to 6 again and again. 79 wins are needed to reach index 78, the
  // first spot that meets the top limit.
  for (int i = 0; i < 79; ++i) stage->startBirthMealAnim(1 + i % 6);
  ASSERT_EQ(stage->stageMeals.size(), 79u);
  struct Spot {
    int index;  // 0-based order of the win
    double x, y;
  };
  // Three meals make a row and each row is 40 higher: index 3 is at 758 - 40 = 718, index 72 at
  // 758 - 24 * 40 = -202. Index 78 would come to 758 - 26 * 40 = -282 but is held at -250.
  for (const Spot s : {Spot{0, 64, 758}, Spot{1, 138, 772}, Spot{2, 88, 792}, Spot{3, 64, 718},
                       Spot{72, 64, -202}, Spot{78, 64, -250}}) {
    EXPECT_DOUBLE_EQ(stage->stageMeals[s.index]->endX, s.x) << s.index;
    EXPECT_DOUBLE_EQ(stage->stageMeals[s.index]->endY, s.y) << s.index;
  }
  // Meals go just below the front marker.
  EXPECT_LT(stage->getChildIndex(stage->stageMeals[0].get()),
            stage->getChildIndex(stage->mealFrontDummyLayer.get()));
  // Without the waiting time, 31 steps are enough for all the meals to land.
  stage->setMealDelayMax(0);
  step(31);
  EXPECT_FALSE(stage->stageMeals[72]->isMove);
  EXPECT_FALSE(stage->stageMeals[72]->visible()) << "landing at -200 or above hides it";
  // Index 71 is the third spot of row 23, at 792 - 23 * 40 = -128, still below the limit and
  // therefore shown.
  EXPECT_TRUE(stage->stageMeals[71]->visible());
  EXPECT_DOUBLE_EQ(stage->stageMeals[0]->x(), 64);
  EXPECT_DOUBLE_EQ(stage->stageMeals[0]->y(), 758);
}

TEST_F(StageTest, JumpIsAHalfSineArc) {
  make();
  stage->startBirthMealAnim(3);
  auto& m = *stage->stageMeals[0];
  // Fixes the wait to a single step, so the flight can be counted: one step waiting, then 30 in
  // the air.
  m.setAnimDelayMax(1);
  const double sx = stage->facilityDefX, sy = stage->facilityDefY;
  EXPECT_FALSE(m.visible());
  step();  // the wait
  EXPECT_TRUE(m.visible());
  EXPECT_EQ(m.animStep, 1);
  step(15);  // half way: the top of the arc
  // Half way the sine is 1, so the meal is the full 200 above the middle of the straight line.
  // From a start at y 600 that would be 679 - 200 = 479.
  EXPECT_NEAR(m.y(), sy - 200 + (758 - sy) / 2, 1e-6);
  EXPECT_NEAR(m.x(), sx + (64 - sx) / 2, 1e-6);
  step(15);
  EXPECT_EQ(m.animStep, 2);
  EXPECT_FALSE(m.isMove);
}

TEST_F(StageTest, OutcomesPoseTheCharacterAfterTheirDelays) {
  // The delay counts steps from the call to the pose; success tells whether a new pose, the meals
  // and the bounce follow at all.
  struct Case {
    void (STAGE_BASE::*call)();
    const char* sound;
    int delay;
    bool success;
  };
  const std::vector<Case> cases = {
      {&STAGE_BASE::changeSucccessNormalDelay, "se_battle_safe", 10, true},
      {&STAGE_BASE::changeSucccessComboDelay, "se_battle_critical", 20, true},
      {&STAGE_BASE::changeFailedDelay, "se_level_up", 10, false},
  };
  for (const auto& c : cases) {
    if (stage) stage->_delete();
    make();
    stage->startBirthMealAnim(1);
    stage->startBirthMealAnim(2);
    // Silences what the case before left playing, so playing() answers for this case only.
    e.env.main->soundMaster->stopSEAll();
    (stage.get()->*c.call)();
    EXPECT_TRUE(playing(c.sound));
    // Stops one step short: with a delay of 10 the pose is still 1 after nine steps and changes on
    // the tenth. The sound, in contrast, starts with the call itself.
    step(c.delay - 1);
    EXPECT_EQ(stage->pose(), 1) << c.sound;
    if (c.success) {
      EXPECT_FALSE(stage->stageMeals[0]->visible());
    }
    step();
    // A failure keeps pose 1 even after its delay, and se_pon stays silent.
    EXPECT_EQ(stage->pose(), c.success ? 2 : 1) << c.sound;
    EXPECT_EQ(playing("se_pon"), c.success);
    if (c.success) {
      // The meals show together with the pose, the bounce runs from this frame.
      EXPECT_TRUE(stage->stageMeals[0]->visible());
      EXPECT_TRUE(stage->stageMeals[1]->visible());
      EXPECT_EQ(stage->facility->currentFrame(), 2);
      // The first offset is taken in the step that changed the pose, so six more steps give seven
      // values.
      std::vector<double> offsets = {stage->facility->y() - stage->facilityDefY};
      for (int i = 0; i < 6; ++i) {
        step();
        offsets.push_back(stage->facility->y() - stage->facilityDefY);
      }
      // The character rises to 10 above its rest position and comes back. The second 0 shows that
      // it stays there, with isMoveFacility off.
      EXPECT_EQ(offsets, (std::vector<double>{-2, -6, -10, -5, -2, 0, 0}));
      EXPECT_FALSE(stage->isMoveFacility);
    }
  }
  // Goes on with the stage of the failed case; these two calls change the pose at once, without a
  // step.
  stage->changeBonus();
  EXPECT_EQ(stage->pose(), 3);
  stage->changeTaiki();
  EXPECT_EQ(stage->pose(), 1);
  EXPECT_EQ(stage->facility->currentFrame(), 1);
}

// The bubbles are clips with frames of their own, so they hang on main and are advanced by the
// driver instead of step(). No stage is made here, and the base TearDown copes with that.
struct BubbleTest : StageTest {
  std::shared_ptr<game::StageOrderFukidashiMC> order;
  std::shared_ptr<game::StageCombpFukidashiMC> combo;
  void build(bool tutorialDone) {
    e.sm().isFinishedCookingTutorial = tutorialDone;
    order = rt::Library::instance().create<game::StageOrderFukidashiMC>("StageOrderFukidashiMC");
    combo = rt::Library::instance().create<game::StageCombpFukidashiMC>("StageCombpFukidashiMC");
    e.env.main->addChild(order);
    e.env.main->addChild(combo);
  }
  void TearDown() override {
    if (order) order->_delete();
    if (combo) combo->_delete();
    StageTest::TearDown();
  }
};

// Meal 2 is locked in both runs. With the tutorial open it shows in its normal colours and without
// the new mark; once done, a red offset and the mark appear.
TEST_F(BubbleTest, OrderBubbleShowsALockedMealAsSilhouetteExceptInTheFirstPlay) {
  for (bool done : {false, true}) {
    build(done);
    EXPECT_FALSE(order->mc->visible());
    order->open(2);
    EXPECT_EQ(order->dispId(), 2);
    EXPECT_TRUE(order->mc->visible());
    EXPECT_EQ(order->newMark->visible(), done) << "tutorial done " << done;
    EXPECT_EQ(order->meal->colorTransform().redOffset != 0, done);
    // More frames than the opening needs, to show that it stops on 13.
    e.env.driver.advanceFrames(15);
    EXPECT_EQ(order->currentFrame(), 13);
    order->close();
    EXPECT_EQ(order->dispId(), 0);
    order->_delete();
    combo->_delete();
  }
  // Both were deleted in the loop; without the reset TearDown would delete them a second time.
  order.reset();
  combo.reset();
}

TEST_F(BubbleTest, AddedPointsLabelAndMaximum) {
  build(true);
  order->dispAddPoint(5, false);
  EXPECT_EQ(order->pointText->text(), "+5");
  EXPECT_EQ(order->pointMaxText->text(), "");
  order->dispAddPoint(40, true);
  // The maximum uses a label of its own, and the +5 from the call before must be cleared.
  EXPECT_EQ(order->pointText->text(), "");
  EXPECT_EQ(order->pointMaxText->text(), "+40");
  EXPECT_FALSE(order->addPointAnim->visible());
  order->closeAddPointAnim();  // hidden: nothing to close
  EXPECT_EQ(order->addPointAnim->currentFrame(), 1);
  order->startAddPointAnim();
  EXPECT_TRUE(order->addPointAnim->visible());
}

TEST_F(BubbleTest, ComboBubbleOpensWithDigitsOrMaximumAndCallsBackOnce) {
  build(true);
  int calls = 0;
  combo->setCallBack([&] { ++calls; });
  // The second argument selects the look: false gives back frame 1 with the combo digits, true
  // gives frame 2 with the digits hidden.
  combo->open(4, false);
  EXPECT_EQ(combo->back->currentFrame(), 1);
  EXPECT_TRUE(combo->comboLevelMC->visible());
  EXPECT_TRUE(combo->levelBmp->bitmapData());
  // The opening ends on frame 6, and the callback has run by then.
  e.env.driver.advanceFrames(6);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(combo->currentFrame(), 6);
  combo->close();
  EXPECT_TRUE(combo->visible()) << "shown until the closing is back on frame 1";
  e.env.driver.advanceFrames(8);
  EXPECT_FALSE(combo->visible());
  combo->open(10, true);
  EXPECT_EQ(combo->back->currentFrame(), 2);
  EXPECT_FALSE(combo->comboLevelMC->visible());
  // The same six frames that fired the callback at the first opening.
  e.env.driver.advanceFrames(6);
  EXPECT_EQ(calls, 1) << "the callback is one-shot";
}

}  // namespace
