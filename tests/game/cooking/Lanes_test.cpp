// The cooking lane: refill rules, stop and snap, windows per ticket kind, settle and speed.
#include <gtest/gtest.h>

#include "game/clips/develop/LaneFrame.h"
#include "game/clips/develop/Lanes.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/MySprite.h"
#include "runtime/assets/Library.h"
#include "tests/game/cooking/CookingEnv.h"

namespace {

using game::Lanes;

struct LaneTest : ::testing::Test {
  cookingtest::CookingEnv e;
  std::shared_ptr<Lanes> lane;
  void make(int first, int last, int mode = 1, bool tutorialDone = true) {
    if (lane) lane->_delete();
    e.sm().isFinishedCookingTutorial = tutorialDone;
    lane = rt::Library::instance().create<Lanes>("Lanes");
    e.env.main->addChild(lane);
    lane->setMealRangeId(first, last);
    lane->_start(nullptr, mode);
  }
  // The contents in the order the cells were refilled: the eight of the start, then one per
  // wrap (at 30 px a frame at most one cell wraps in a frame).
  std::vector<int> refills(int frames) {
    std::vector<int> seq;
    for (int n = 1; n <= 8; ++n) seq.push_back(lane->frames[n]->dispId);
    run(0);
    for (int f = 0; f < frames; ++f) {
      std::vector<double> before;
      for (int n = 1; n <= 8; ++n) before.push_back(lane->frames[n]->x());
      lane->play_loop();
      for (int n = 1; n <= 8; ++n)
        if (lane->frames[n]->x() < before[n - 1]) seq.push_back(lane->frames[n]->dispId);
    }
    return seq;
  }
  // Cell n at xs[n - 1] with contents[n - 1].
  void place(const std::vector<int>& xs, const std::vector<int>& contents) {
    for (int n = 1; n <= 8; ++n) {
      lane->frames[n]->setX(xs[n - 1]);
      lane->frames[n]->changeFrame(contents[n - 1], lane->targetMealId);
    }
  }
  void run(int target) {
    lane->initLane();
    lane->startLane(target);
  }
  void TearDown() override {
    if (lane) lane->_delete();
  }
};

TEST_F(LaneTest, RefillRulesOverLongRuns) {
  struct Case {
    int first, last;
    bool tutorialDone;
  };
  for (const Case c :
       {Case{7, 12, true}, Case{7, 8, true}, Case{13, 13, true}, Case{1, 6, false}}) {
    make(c.first, c.last, 1, c.tutorialDone);
    const auto seq = refills(3000);
    SCOPED_TRACE(::testing::Message()
                 << c.first << ".." << c.last << " tutorial done " << c.tutorialDone);
    ASSERT_GT(seq.size(), 500u);
    EXPECT_NE(seq[0], 0) << "the first new cell is a meal";
    int mealsInRow = 0, coins = 0;
    for (size_t i = 0; i < seq.size(); ++i) {
      if (seq[i] == 0) {
        ++coins;
        mealsInRow = 0;
        if (i > 0) {
          EXPECT_NE(seq[i - 1], 0) << "two coins at " << i;
        }
        continue;
      }
      ++mealsInRow;
      EXPECT_LE(mealsInRow, 5) << "at " << i;
      if (!c.tutorialDone) {
        EXPECT_EQ(seq[i], 2);
      } else {
        EXPECT_GE(seq[i], c.first);
        EXPECT_LE(seq[i], c.last);
        if (c.last > c.first && i > 0) {
          EXPECT_NE(seq[i], seq[i - 1]) << "repeat at " << i;
        }
      }
    }
    // After a meal a coin comes one time in five, besides the coin forced after five meals.
    const double share = static_cast<double>(coins) / static_cast<double>(seq.size());
    EXPECT_GT(share, 0.15);
    EXPECT_LT(share, 0.30);
  }
}

TEST_F(LaneTest, WrapReentersAtTheLeftWithNewContent) {
  make(1, 6);
  run(1);
  place({950, 10, 138, 266, 394, 522, 650, 778}, {1, 2, 3, 4, 5, 6, 1, 2});
  lane->lastFrameId = 0;  // a coin before: the new cell is a meal with no draw for a coin
  lane->mealRenzokuCnt = 0;
  lane->play_loop();
  EXPECT_DOUBLE_EQ(lane->frames[1]->x(), -44);
  EXPECT_DOUBLE_EQ(lane->frames[2]->x(), 40);
  EXPECT_NE(lane->frames[1]->dispId, 0);
}

TEST_F(LaneTest, HitCellOneIsTheLowestIndexInTheFirstCell) {
  struct Case {
    std::vector<int> xs;
    int first;  // expected hit cell 1
    int shift;  // every cell moves by this much
  };
  const std::vector<Case> cases = {
      // Cell 8 at 0 and cell 1 at 128: both ends count, the lower index wins.
      {{128, 256, 384, 512, 640, 768, 896, 0}, 1, -64},
      {{100, 228, 356, 484, 612, 740, 868, -28}, 1, -36},
      {{-100, 28, 156, 284, 412, 540, 668, 796}, 2, 36},
  };
  for (const auto& c : cases) {
    make(1, 6, 3);
    run(3);
    place(c.xs, {1, 2, 3, 4, 5, 6, 1, 2});
    lane->lastFrameId = 0;
    lane->stopLane();
    for (int k = 1; k <= 5; ++k) {
      const int cell = (c.first - 1 + k - 1) % 8 + 1;
      const int x = c.xs[cell - 1] + c.shift;
      if (x <= 960) {
        EXPECT_DOUBLE_EQ(lane->frames[cell]->x(), 64 + 128 * (k - 1)) << "hit " << k;
        EXPECT_EQ(lane->hitMealIds[k], lane->frames[cell]->dispId == 0
                                           ? game::ConstantTag::ITEM_COIN_NO
                                           : lane->frames[cell]->dispId);
      }
    }
    EXPECT_TRUE(lane->isComboUpdate) << "meal 3 lies under a rainbow window";
  }
  // Cells stacked off the hit range (no cell in [0, 128]): cell 1 is hit cell 1.
  make(1, 6, 3);
  run(3);
  place({-300, -300, -300, -300, -300, -300, -300, -300}, {4, 2, 3, 1, 5, 6, 1, 2});
  lane->stopLane();
  EXPECT_DOUBLE_EQ(lane->frames[1]->x(), 64);
  EXPECT_EQ(lane->hitMealIds[1], 4);
  EXPECT_EQ(lane->hitMealIds[2], 2);
}

TEST_F(LaneTest, WindowsPerTicketKind) {
  struct Case {
    int mode;
    std::vector<int> shown;
  };
  const std::vector<Case> cases = {{1, {3}}, {2, {2, 3, 4}}, {3, {1, 2, 3, 4, 5}}};
  for (const auto& c : cases) {
    make(1, 6, c.mode);
    run(2);
    // Cells 1..5 on the hit positions: 1 a coin, then meals 2..5.
    place({64, 192, 320, 448, 576, 704, 832, 960}, {0, 2, 3, 4, 5, 6, 1, 2});
    lane->stopLane();
    for (int k = 1; k <= 5; ++k) {
      const bool shown = std::find(c.shown.begin(), c.shown.end(), k) != c.shown.end();
      EXPECT_EQ(lane->hitWindows[k]->visible(), shown) << "mode " << c.mode << " window " << k;
      const int expected = !shown ? 0 : k == 1 ? game::ConstantTag::ITEM_COIN_NO : k;
      EXPECT_EQ(lane->hitMealIds[k], expected) << "mode " << c.mode << " window " << k;
      if (shown && k == 1) {
        EXPECT_TRUE(lane->coins[1]->visible());
      }
    }
    EXPECT_TRUE(lane->isMealGet);
    EXPECT_EQ(lane->isComboUpdate, c.mode != 1);  // meal 2 is under window 2 only
  }
}

TEST_F(LaneTest, OnlyCoinsGiveNoMeal) {
  make(1, 6, 2);
  run(1);
  place({64, 192, 320, 448, 576, 704, 832, 960}, {1, 0, 0, 0, 2, 3, 4, 5});
  lane->stopLane();
  EXPECT_FALSE(lane->isMealGet);
  EXPECT_FALSE(lane->isComboUpdate);
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(lane->hitMealIds[k], game::ConstantTag::ITEM_COIN_NO);
}

TEST_F(LaneTest, HomeStopSettlesWithoutResultsAndStopsAreIgnoredOutsideARun) {
  make(1, 6, 3);
  // Before a turn has started a stop changes nothing.
  lane->stopLane();
  EXPECT_EQ(lane->laneStat, 0);
  run(2);
  place({64, 192, 320, 448, 576, 704, 832, 960}, {1, 2, 3, 4, 5, 6, 1, 2});
  lane->stopLane(true);
  EXPECT_EQ(lane->laneStat, 2);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(lane->hitMealIds[k], 0);
  EXPECT_FALSE(lane->isMealGet);
  EXPECT_FALSE(lane->isComboUpdate);
  // The settle: 30 → 12, 4.8, 1.92, 0, one step per frame, the first in the frame of the stop.
  EXPECT_DOUBLE_EQ(lane->lane->x(), 30);
  for (double x : {12.0, 4.8, 1.92}) {
    lane->play_loop();
    EXPECT_NEAR(lane->lane->x(), x, 1e-9);
    EXPECT_EQ(lane->laneStat, 2);
  }
  lane->play_loop();
  EXPECT_DOUBLE_EQ(lane->lane->x(), 0);
  EXPECT_EQ(lane->laneStat, 3);
  EXPECT_EQ(lane->animStat, Lanes::ANIM_TAIKI);
  // A second stop changes nothing.
  lane->stopLane();
  EXPECT_EQ(lane->laneStat, 3);
}

TEST_F(LaneTest, SpeedStepsByCombo) {
  make(1, 6);
  std::vector<int> speeds;
  for (int combo = 1; combo <= 10; ++combo) {
    lane->addSpeed(combo);
    speeds.push_back(lane->laneSpeed);
  }
  EXPECT_EQ(speeds, (std::vector<int>{32, 34, 36, 39, 42, 47, 52, 60, 68, 76}));
  lane->resetSpeed();
  EXPECT_EQ(lane->laneSpeed, 30);
}

TEST_F(LaneTest, CellLookFollowsUnlockAndTarget) {
  make(1, 6);
  auto& cell = *lane->frames[1];
  cell.changeFrame(4, 4);
  EXPECT_FALSE(e.sm().isUnlockedMeal(4));
  EXPECT_TRUE(cell.newMark->visible());
  EXPECT_TRUE(cell.shadowSprite->visible());
  EXPECT_FALSE(cell.mealSprite->visible());
  EXPECT_EQ(cell.frameColor, 2);
  e.sm().changeMealUnlock(4);
  // The lane keeps the old look until the owner asks.
  EXPECT_TRUE(cell.newMark->visible());
  lane->allUpdateNewMark();
  EXPECT_FALSE(cell.newMark->visible());
  EXPECT_TRUE(cell.mealSprite->visible());
  lane->allResetFrameColor();
  EXPECT_EQ(cell.frameColor, 1);
  cell.changeFrame(0, 4);
  EXPECT_EQ(cell.frameColor, 0);
  EXPECT_TRUE(cell.coinBmp->visible());
  EXPECT_FALSE(cell.element->visible());
  EXPECT_FALSE(cell.newMark->visible());
}

}  // namespace
