// The debug presets and balance steps of the player state: nothing at all without the debug
// switch, and the situations and skips they promise with it.
#include <gtest/gtest.h>

#include <cmath>

#include "game/lib/ConstantTag.h"
#include "tests/game/manager/StateFixture.h"

namespace statetest {
namespace {

using game::StatusManager;
using CT = game::ConstantTag;

// Starts from a new game that has logged in, with the debug switch on as boot() leaves it; a test
// that wants it off has to clear it itself.
class DebugTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    login();
  }
  // Counts back from the fixture's server time, not the device clock, so the gaps in the timer
  // test are exact.
  rt::Date ago(double hours) const { return rt::Date(now->getTime() - hours * 3600 * 1000); }
};

TEST_F(DebugTest, WithoutTheDebugSwitchNoToolChangesAnything) {
  main->DEBUG_MODE = false;
  auto& s = sm();
  // A meal with stock gives the income-based steps something to pay from, so a step that ignored
  // the switch would show up in money(). The save flag is cleared afterwards so that only the
  // tools could raise it.
  s.changeMealUnlock(1);
  s.addMealStock(1);
  s.soFlushFlg = 0;
  s.testInitData();
  s.testCookingTutorial();
  s.testUniformTutorial();
  s.testAdverTizeTutorial();
  s.testTutorialEnd();
  s.testStageUnlocked(18);
  s.testStage8Unlocked(8);
  s.testAllComplete(true);
  s.balanceTestHouchiBonus();
  s.balanceTestCooking();
  s.balanceTestCheckUnlock();
  s.balanceTestMiniGamePlay();
  s.balanceTestGetChanceCoin();
  s.balanceTestGetChancePoint();
  s.balanceTestGetPointAtCafe();
  s.balanceTestDataSave();
  s.balanceSkip();
  s.balanceMiniGameSkip(2);
  EXPECT_EQ(s.money(), 0);
  EXPECT_EQ(s.point(), 0);
  EXPECT_FALSE(s.isFinishedOpTutorial);
  EXPECT_FALSE(s.isUnlockedStage(2));
  EXPECT_EQ(s.totalSkipCount, 0);
  EXPECT_EQ(s.soFlushFlg, 0);
  // Login has saved nothing, so an empty store shows that no tool saved either. With the switch
  // on, balanceSkip() alone would have added a play log row.
  EXPECT_TRUE(data().empty());
  EXPECT_EQ(playLogs(), 0);
}

// Goes from all stages back to one, so the second half also proves that the preset locks again
// what the first call opened.
TEST_F(DebugTest, StageUnlockedPresetSetsStagesAndTheirMeals) {
  auto& s = sm();
  s.testStageUnlocked(18);
  for (std::int32_t st = 1; st <= 18; ++st) EXPECT_TRUE(s.isUnlockedStage(st)) << st;
  EXPECT_EQ(s.totalFacilityUnlockedCount, 18);
  EXPECT_TRUE(s.isNoticedMeal(108));
  // -1 means that no stage is left to buy.
  EXPECT_EQ(s.nextFacilityUnlockCoin, -1);

  s.testStageUnlocked(1);
  EXPECT_TRUE(s.isUnlockedStage(1));
  EXPECT_TRUE(s.isBuyableStage(2));
  for (std::int32_t st = 3; st <= 18; ++st) EXPECT_EQ(s.checkStageStat(st), 0) << st;
  // With six meals to a stage, stage 1 ends at meal 6 and meal 7 is the first that must be locked
  // again.
  EXPECT_TRUE(s.isUnlockedMeal(6));
  for (std::int32_t m = 7; m <= 108; ++m) EXPECT_FALSE(s.isUnlockedMeal(m)) << m;
  EXPECT_EQ(s.stageSearchMaxId(), 1);
  // Stage 2 is next, and facility n costs 1000 x n to buy.
  EXPECT_EQ(s.nextFacilityUnlockCoin, 2000);
  EXPECT_TRUE(data().empty());  // not saved
}

TEST_F(DebugTest, InitDataSavesTheOpeningTutorialAsDoneButKeepsItUndoneNow) {
  auto& s = sm();
  // One stock is added so that the wipe by the preset can be seen.
  s.addMealStock(1);
  s.testInitData();
  EXPECT_FALSE(s.isFinishedOpTutorial);
  EXPECT_EQ(s.getMealStock(1), 0);
  EXPECT_EQ(s.freeJewel(), 3000);
  // The reload reads the saved copy, where the tutorial is done, while the running state above had
  // it undone. s belonged to the previous run and must not be used from here on.
  auto& again = reboot();
  EXPECT_TRUE(again.isFinishedOpTutorial);
  EXPECT_EQ(again.loadOK, 1);
}

TEST_F(DebugTest, TutorialPresetsLandOnTopOfTheFirstRunGrants) {
  auto& s = sm();
  // These jewels must not add up with the preset's: the balance ends at 3000, not 3100.
  s.addFreeJewel(100);
  s.testCookingTutorial();
  EXPECT_TRUE(s.isFinishedOpTutorial);
  EXPECT_FALSE(s.isFinishedCookingTutorial);
  EXPECT_EQ(s.kiyakuDoui, 0);
  EXPECT_EQ(s.freeJewel(), 3000);
  EXPECT_EQ(s.freeAdSkipTicket(), 0);
  EXPECT_DOUBLE_EQ(s.spec(), 1);  // meal 1 seen with one stock
  EXPECT_TRUE(pro().isFinishedFirstTimeInterstitial);

  s.testAdverTizeTutorial();
  EXPECT_TRUE(s.isBoughtEpron(1));
  EXPECT_EQ(s.uniformSelectedId(), 1);
  EXPECT_EQ(s.kisekaeSkinHeadStat[1], 0);  // bought without its items
  EXPECT_EQ(s.money(), 10000);
  EXPECT_EQ(s.point(), 1);
  EXPECT_TRUE(s.needsShowAdvertizeTutorialStory());
  EXPECT_EQ(s.kiyakuDoui, 1);

  s.testTutorialEnd();
  EXPECT_TRUE(s.isFinishedAdvertizeStory && s.isFinishedFirstGachaTutorial);
  // The advertising preset bought uniform 1 without its items; after this one, head 1 and body 1
  // are selected as well.
  EXPECT_EQ(s.kisekaeSkinHeadSelectedList, (std::vector<std::int32_t>{0, 1, 0, 0}));
  EXPECT_EQ(s.kisekaeSkinBodySelectedList, (std::vector<std::int32_t>{0, 1, 0, 0}));
  EXPECT_TRUE(s.isUnlockedAdvertizeArea(1));
  EXPECT_TRUE(s.isBuyableStage(2));
  // Three is the grant of the first run; the cooking preset above ended at 0 instead.
  EXPECT_EQ(s.freeAdSkipTicket(), 3);  // kept by this preset
  EXPECT_EQ(s.lastPlayTimeBonusGetAt->getTime(), now->getTime());
  EXPECT_FALSE(s.needsShowGachaTutorial());
  auto& again = reboot();
  EXPECT_TRUE(again.isFinishedFirstGachaTutorial);
}

TEST_F(DebugTest, StageEightAndAllCompletePresets) {
  auto& s = sm();
  s.testStage8Unlocked(8);
  EXPECT_EQ(s.stageSearchMaxId(), 8);
  EXPECT_TRUE(s.isBuyableStage(9));
  // Stage 8 is open but its own meals are not: 42 is the last meal of stage 7 (47 / 6 = 7) and 43
  // the first of stage 8 (48 / 6 = 8).
  EXPECT_EQ(s.getMealStock(42), 7);
  EXPECT_FALSE(s.isUnlockedMeal(43));
  EXPECT_TRUE(s.isBoughtEpron(7));
  EXPECT_FALSE(s.isBoughtEpron(8));
  EXPECT_TRUE(s.isUnlockedAdvertizeArea(7));
  EXPECT_EQ(s.money(), 1.8e+35);
  EXPECT_EQ(s.point(), 500);
  // Index 0 belongs to no facility, so 19 entries serve 18 facilities: facility 4 is at 90,
  // facility 7 at 33, and facility 8 and later are at level 1.
  EXPECT_EQ(s.facilityLevels, (std::vector<std::int32_t>{1, 100, 100, 100, 90, 67, 51, 33, 1, 1, 1,
                                                         1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(s.miniGameSelectLevel(), 4);
  EXPECT_TRUE(s.isFinishedReview);
  EXPECT_FALSE(s.isFinishedEndingPop);

  s.testAllComplete();
  EXPECT_EQ(s.money(), 0);
  EXPECT_FALSE(s.needsShowEnding());
  EXPECT_TRUE(s.isBilledUniform(5));
  EXPECT_TRUE(s.hasKisekaeCafeItem(136));
  EXPECT_EQ(s.getFacilityLevel(18), 100);

  // With true the preset stops one step short of the end: area 18 stays locked, and opening it is
  // what makes the ending due.
  s.testAllComplete(true);
  EXPECT_EQ(s.money(), StatusManager::COIN_MAX);
  EXPECT_FALSE(s.isUnlockedAdvertizeArea(18));
  EXPECT_FALSE(s.needsShowEnding());
  s.changeAdvertizeAreaUnlocked(18);
  EXPECT_TRUE(s.needsShowEnding());
}

TEST_F(DebugTest, TheBalanceSkipMovesEveryTimerOn) {
  auto& s = sm();
  int chance = 0;
  s.getChanceChargedCallback = [&] { ++chance; };
  s.lastCoinTripleChanceUsedAt = ago(10);
  s.lasJewelChance1UsedAt = ago(5);
  s.lasJewelChance2UsedAt = ago(1);
  for (int i = 0; i < 5; ++i) s.normalCookingTicketUsed();
  s.coinChanceUsed();
  // The stamps above were written directly, so the remaining seconds are brought up to date here.
  // Used 10 hours ago with 8 hours left means a charge of 18 hours.
  s.refreshTimers();
  EXPECT_EQ(s.coinTripleChanceChargeRemainingSec, 8 * 3600);
  const double daily = s.dailyAt->getTime();

  // Chances may already have been reported as charged during the setup, so the counter restarts
  // for the skip alone.
  chance = 0;
  s.balanceSkip();
  EXPECT_EQ(s.totalSkipCount, 1);
  EXPECT_EQ(s.dailyAt->getTime(), daily);  // the first skip leaves the day alone
  // The skip sets the stamps back 6 hours, so 8 hours become 2. Jewel chance 2 goes from 1 to 7
  // hours ago with 3 left, a charge of 10 hours, which jewel chance 1 passes at 11.
  EXPECT_EQ(s.coinTripleChanceChargeRemainingSec, 2 * 3600);
  EXPECT_TRUE(s.isChargedJewelChance1());
  EXPECT_EQ(s.jewelChanceChargeRemainingSec2, 3 * 3600);
  EXPECT_TRUE(s.isChargedJewelChance3());  // never used: not moved, still ready
  EXPECT_TRUE(s.isChargedCoinChance());
  EXPECT_EQ(s.normalCookingTicketStock(), 5);
  // Six hours would be 21600 seconds, so the idle time stops at a cap of 7200.
  EXPECT_EQ(s.playTimeBonusElapsedSec, 7200);
  EXPECT_EQ(chance, 4);  // coin, happy-coin, jewel 1 and jewel 3
  EXPECT_EQ(s.soFlushFlg, 1);

  s.balanceSkip();
  // The second skip puts the day stamp back to the never instant. The triple chance is now 22
  // hours old, past its 18.
  EXPECT_EQ(s.dailyAt->getTime(), s.initDate.getTime());
  EXPECT_TRUE(s.isChargedCoinTripleChance());
  // A stamp that was never set gives 0 rather than a negative time; a set one goes back by 6 x
  // 3600 x 1000 = 21600000 ms.
  EXPECT_EQ(StatusManager::minusDataTime(std::nullopt, 6), 0);
  EXPECT_EQ(StatusManager::minusDataTime(*now, 6), now->getTime() - 6 * 3600 * 1000.0);
}

TEST_F(DebugTest, BalanceStepsPayWhatThePlayerWouldGet) {
  auto& s = sm();
  s.balanceTestCheckUnlock();  // nothing affordable: nothing changes
  EXPECT_EQ(s.stageSearchMaxId(), 1);
  EXPECT_EQ(s.advetizeSearchMaxLevel(), 0);

  s.balanceTestCooking();
  EXPECT_EQ(s.getMealStock(1), 2);
  EXPECT_EQ(s.getMealStock(3), 3);
  EXPECT_EQ(s.getMealStock(6), 2);
  EXPECT_EQ(s.point(), 38);
  // Income is stock times value summed over the meals: 2 x 18.53 + 3 x 2.25 = 43.81. It is read
  // once here because the coin amounts below are multiples of it.
  const double spec = s.spec();
  EXPECT_NEAR(spec, 2 * (1.00 + 1.50 + 3.38 + 5.06 + 7.59) + 3 * 2.25, 1e-9);

  s.balanceTestGetChanceCoin();
  // One hour of income, 3600 x 43.81 = 157716 coins. The mini game below adds half an hour, 78858,
  // for 236574 in all.
  EXPECT_DOUBLE_EQ(s.money(), 3600 * spec);
  s.balanceTestGetChancePoint();
  s.balanceTestGetPointAtCafe();
  EXPECT_EQ(s.point(), 38 + 25 + 4);

  s.balanceMiniGameSkip(0);  // an unknown level plays as level 1
  EXPECT_EQ(s.miniGameSelectLevel(), 1);
  EXPECT_DOUBLE_EQ(s.money(), 3600 * spec + 30 * 60 * spec);
  EXPECT_TRUE(s.isFinishedMiniGameFirstPlay);
  EXPECT_EQ(s.totalMiniGameCount, 1);
  EXPECT_FALSE(s.isChargedMiniGame());

  // Enough to buy things: stages (2 is buyable after the capsule tutorial), area 1, level-ups
  // and uniform 1.
  s.setFinishedGachaTutorial();
  // The idle bonus comes on top of those 236574 coins. Stages 2 to 18 cost 1000 x (2 + ... + 18) =
  // 170000 together, so the money reaches for all of them.
  s.balanceTestHouchiBonus();
  const double before = s.money();
  // The simulator recomputes the four hints before each play, as the main screen does.
  s.updateNextFacilityLevelUpMinCoin();
  s.updateNextFacilityUnlodkMinCoin();
  s.updateNextAdverTiseCoin();
  s.updateNextUniformPoint();
  s.balanceTestCheckUnlock();
  // Facility n costs 1000 x n in the test data: every stage is bought in turn.
  EXPECT_EQ(s.stageSearchMaxId(), 18);
  EXPECT_EQ(s.nextFacilityUnlockCoin, -1);
  EXPECT_TRUE(s.isUnlockedAdvertizeArea(1));
  EXPECT_FALSE(s.isUnlockedAdvertizeArea(2));  // 160000000 coins
  EXPECT_GT(s.getFacilityLevel(1), 1);
  EXPECT_TRUE(s.isBoughtEpron(1));
  EXPECT_LT(s.money(), before);
  // Buying goes on until the rest pays for no further level-up. Of the 67 happy coins counted
  // above, uniform 1 takes 1, which leaves too few for uniform 2 at 100.
  EXPECT_FALSE(s.existsCanFacilityLevelUp());
  EXPECT_FALSE(s.existsCanUniformUnlock());
}

}  // namespace
}  // namespace statetest
