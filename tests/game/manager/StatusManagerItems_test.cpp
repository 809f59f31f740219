// Income per game second (stocked meals, facility levels and their rank-ups, point uniforms, open
// areas), the cost hints read from the facility tables, and the item operations: uniforms,
// advertising areas, meals, dress-up items, furniture, cooking tickets and seats.
#include <gtest/gtest.h>

#include <cmath>

#include "game/lib/ConstantTag.h"
#include "tests/game/manager/StateFixture.h"

namespace statetest {
namespace {

using game::StatusManager;
using CT = game::ConstantTag;

// The helpers fetch the state through sm() on each call instead of keeping a reference, so they
// act on the current instance even after a test has called reboot().
class ItemsTest : public StateFixture {
 public:
  void SetUp() override {
    StateFixture::SetUp();
    login();
  }
  // The meal is unlocked first because stock of a locked meal earns nothing. Unlocking a meal that
  // is already open leaves its state alone, so the helper can be called again for more stock.
  void stock(std::int32_t meal, int count) {
    sm().changeMealUnlock(meal);
    for (int i = 0; i < count; ++i) sm().addMealStock(meal);
  }
  // Both steps are needed: a locked stage refuses STEP_STAGE_KAIHO until it has been made buyable.
  void unlockStage(std::int32_t stage) {
    sm().changeStageStat(stage, CT::STEP_STAGE_BUYABLE);
    sm().changeStageStat(stage, CT::STEP_STAGE_KAIHO);
  }
  // Levels can only be raised; a facility already at or above the target is left as it is. The
  // target must be at most 100, since addFacilityLevel stops there and the loop would never end.
  void levelTo(std::int32_t facility, std::int32_t level) {
    while (sm().getFacilityLevel(facility) < level) sm().addFacilityLevel(facility);
  }
};

TEST_F(ItemsTest, IncomeFollowsStockedMealsLevelsUniformsAndOpenAreas) {
  struct Case {
    const char* what;
    std::function<void(ItemsTest&)> setUp;
    double spec;
    std::int32_t percentage;
  };
  const Case cases[] = {
      {"no stocked meal", [](ItemsTest&) {}, 0, 0},
      {"one stock of meal 1", [](ItemsTest& t) { t.stock(1, 1); }, 1, 0},
      {"meal 2 three times at level 2",
       [](ItemsTest& t) {
         // Meal 2 earns 1.5 a piece and level 2 multiplies by 1.1: 1.5 * 3 * 1.1 = 4.95.
         t.stock(2, 3);
         t.levelTo(1, 2);
       },
       1.5 * 3 * 1.1, 0},
      {"rank-up at level 10",
       [](ItemsTest& t) {
         // Levels 2 to 9 are eight steps of 1.1; level 10 multiplies by 5 in place of the rate, so
         // one meal earns about 2.144 * 5 = 10.72.
         t.stock(1, 1);
         t.levelTo(1, 10);
       },
       std::pow(1.1, 8) * 5, 0},
      {"level 11 grows by the rate again",
       [](ItemsTest& t) {
         t.stock(1, 1);
         t.levelTo(1, 11);
       },
       std::pow(1.1, 9) * 5, 0},
      {"uniform 1 bought",
       [](ItemsTest& t) {
         t.stock(1, 1);
         t.sm().changeUniformUnlocked(1);
       },
       1.2, 20},
      {"uniform 1 and area 1",
       [](ItemsTest& t) {
         // The bonuses multiply: 1.2 for the uniform times 1.5 for the area is 1.8, shown as 80
         // percent. Adding 20 and 50 would give only 70.
         t.stock(1, 1);
         t.sm().changeUniformUnlocked(1);
         t.sm().changeAdvertizeAreaUnlocked(1);
       },
       1.8, 80},
      {"area 3 behind a locked area 2 adds nothing",
       [](ItemsTest& t) {
         // With area 2 closed the count of open areas stops at 1, so the bonus stays at the 50
         // percent of area 1.
         t.stock(1, 1);
         t.sm().changeAdvertizeAreaUnlocked(1);
         t.sm().changeAdvertizeAreaUnlocked(3);
       },
       1.5, 50},
      {"a paid uniform adds nothing",
       [](ItemsTest& t) {
         t.stock(1, 1);
         t.sm().changeBillingUniformUnlocked(1);
       },
       1, 0},
      {"stock of a locked meal counts for nothing", [](ItemsTest& t) { t.sm().addMealStock(3); }, 0,
       0},
      {"an unlocked meal without stock counts for nothing",
       [](ItemsTest& t) {
         // Without stock the shown percentage is 0 too, although uniform 1 would otherwise bring
         // 20.
         t.sm().changeMealUnlock(4);
         t.sm().changeUniformUnlocked(1);
       },
       0, 0},
  };
  for (const auto& c : cases) {
    // No case finishes the opening tutorial, so nothing has been saved and each one starts as a
    // new game with no stock or bonus left from the case before.
    reboot().initialize();
    c.setUp(*this);
    EXPECT_NEAR(sm().spec(), c.spec, 1e-9) << c.what;
    EXPECT_EQ(sm().totalBonusPercentageDisp, c.percentage) << c.what;
  }
}

TEST_F(ItemsTest, StageTotalsCountOnlyUnlockedMealsWithTheBonusApplied) {
  auto& s = sm();
  stock(1, 2);
  stock(2, 1);
  s.addMealStock(9);  // stage 2, locked meal
  s.changeAdvertizeAreaUnlocked(1);
  // Two stocks of meal 1 and one of meal 2 give 3.5, and area 1 raises that by half to 5.25.
  EXPECT_NEAR(s.stageTotalMealSpecs(1), (2 * 1.0 + 1.5) * 1.5, 1e-12);
  EXPECT_EQ(s.stageTotalMealStocks(1), 3);
  EXPECT_EQ(s.stageTotalMealStocks(2), 0);
  EXPECT_EQ(s.stageTotalMealSpecs(0), 0);
  EXPECT_EQ(s.stageTotalMealStocks(19), 0);
  // A full stock recomputes nothing more.
  for (int i = 0; i < 120; ++i) s.addMealStock(1);
  EXPECT_EQ(s.getMealStock(1), 100);
}

TEST_F(ItemsTest, TheLevelUpHintReadsTheCostTableWithItsRankUps) {
  auto& s = sm();
  EXPECT_EQ(s.nextFacilityLevelUpCoin, -1);  // stage 1 without stock
  s.addCoin(1e12);
  EXPECT_FALSE(s.existsCanFacilityLevelUp());
  stock(1, 1);
  s.updateNextFacilityLevelUpMinCoin();
  struct Case {
    std::int32_t level;
    double cost;
  };
  // Each level costs 1.5 times the one before, but reaching level 10 or 20 multiplies by 5
  // instead. For level 20 that is 17 ordinary steps (2 to 9 and 11 to 19) and two rank-ups: 1.5^17
  // * 25.
  const Case cases[] = {{1, 45},
                        {2, 67.5},
                        {9, 45 * std::pow(1.5, 8)},
                        {10, 45 * std::pow(1.5, 8) * 5},
                        {11, 45 * std::pow(1.5, 9) * 5},
                        {20, 45 * std::pow(1.5, 17) * 25}};
  for (const auto& c : cases) {
    // levelTo only climbs, so the rows must stay in rising order. No update call is made here:
    // addFacilityLevel refreshes the hint itself.
    levelTo(1, c.level);
    EXPECT_DOUBLE_EQ(s.nextFacilityLevelUpCoin, c.cost) << "level " << c.level;
  }
  levelTo(1, 100);
  EXPECT_EQ(s.nextFacilityLevelUpCoin, -1);
  s.addFacilityLevel(1);
  EXPECT_EQ(s.getFacilityLevel(1), 100);
}

TEST_F(ItemsTest, TheLevelUpHintWalksStagesUntilTheFirstUnstockedOne) {
  auto& s = sm();
  unlockStage(2);
  unlockStage(3);
  stock(1, 1);
  stock(13, 1);  // stage 3 stocked, stage 2 not
  s.updateNextFacilityLevelUpMinCoin();
  EXPECT_EQ(s.nextFacilityLevelUpCoin, 45);
  levelTo(1, 30);  // facility 1 now dearer than facility 2 would be
  stock(7, 1);
  s.updateNextFacilityLevelUpMinCoin();
  // Facility 1 already costs over a million at level 20, so the cheapest step is now facility 2's
  // first, at 1000.
  EXPECT_EQ(s.nextFacilityLevelUpCoin, 1000);
  // The hint is read against the coins at the moment: exactly the coins is affordable.
  s.addCoin(999);
  EXPECT_FALSE(s.existsCanFacilityLevelUp());
  s.addCoin(1);
  EXPECT_TRUE(s.existsCanFacilityLevelUp());
}

TEST_F(ItemsTest, UnlockAndAreaHintsFollowTheNextStageAndArea) {
  auto& s = sm();
  EXPECT_EQ(s.nextFacilityUnlockCoin, -1);  // stage 2 not buyable yet
  s.changeStageStat(2, CT::STEP_STAGE_BUYABLE);
  EXPECT_EQ(s.nextFacilityUnlockCoin, 2000);
  EXPECT_EQ(s.nextAdvertiseUnlockCoin, 1);
  s.changeAdvertizeAreaUnlocked(1);
  EXPECT_EQ(s.nextAdvertiseUnlockCoin, -1);  // area 2 waits for stage 2
  unlockStage(2);
  EXPECT_EQ(s.nextFacilityUnlockCoin, -1);
  // A stage alone does not recompute the area hint; the main screen does when it is built.
  EXPECT_EQ(s.nextAdvertiseUnlockCoin, -1);
  s.updateNextAdverTiseCoin();
  EXPECT_EQ(s.nextAdvertiseUnlockCoin, 160000000);
  for (std::int32_t st = 3; st <= 18; ++st) unlockStage(st);
  EXPECT_EQ(s.nextFacilityUnlockCoin, -1);
  for (std::int32_t a = 2; a <= 18; ++a) s.changeAdvertizeAreaUnlocked(a);
  EXPECT_EQ(s.nextAdvertiseUnlockCoin, -1);
  EXPECT_EQ(s.advetizeSearchMaxLevel(), 18);
  EXPECT_TRUE(s.needsShowEnding());
}

TEST_F(ItemsTest, BuyingAPointUniformGrantsItsItemsOnce) {
  auto& s = sm();
  EXPECT_EQ(s.nextUniformUnlockPoint, -1);
  s.updateNextUniformPoint();
  EXPECT_EQ(s.nextUniformUnlockPoint, 1);  // only uniform 1 is shown at stage 1
  s.soFlushFlg = 0;
  s.changeUniformUnlocked(1);
  EXPECT_TRUE(s.isBoughtEpron(1));
  EXPECT_EQ(s.kisekaeSkinHeadStat[1], CT::KISEKAE_STEP_OWN);
  EXPECT_EQ(s.kisekaeSkinBodyStat[1], CT::KISEKAE_STEP_OWN);
  EXPECT_DOUBLE_EQ(s.totoalBonusRate(), 1.2);
  EXPECT_EQ(events, (std::vector<std::string>{"Uniform-001"}));
  EXPECT_EQ(s.soFlushFlg, 1);
  // Uniform 2 is not shown before stage 2 opens, so after the purchase no price is left to hint
  // at.
  EXPECT_EQ(s.nextUniformUnlockPoint, -1);
  unlockStage(2);
  s.updateNextUniformPoint();
  EXPECT_EQ(s.nextUniformUnlockPoint, 100);

  // Three refusals follow: a uniform already bought, a paid id and an id past 18. None may send an
  // event or mark the state for saving.
  s.soFlushFlg = 0;
  s.changeUniformUnlocked(1);
  s.changeUniformUnlocked(101);  // paid uniforms change only through their own operation
  s.changeUniformUnlocked(19);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(s.soFlushFlg, 0);
  EXPECT_FALSE(s.isBilledUniform(1));
  s.changeBillingUniformUnlocked(1);
  EXPECT_TRUE(s.isBilledUniform(1));
  EXPECT_FALSE(s.isBilledUniform(6));

  s.addPoint(100);
  EXPECT_TRUE(s.existsCanUniformUnlock());
  s.setUniformSelectedId(103);
  EXPECT_EQ(s.uniformSelectedId(), 103);
}

TEST_F(ItemsTest, AreasOpenInOrderAndOpenMiniGameLevels) {
  auto& s = sm();
  // Stages 2 to 5 are opened first so that area 4 is held back by area 3 alone.
  for (std::int32_t st = 2; st <= 5; ++st) unlockStage(st);
  EXPECT_FALSE(s.checkAdvertizeAreaDispCondition(4));  // area 3 still locked
  s.changeAdvertizeAreaUnlocked(1);
  s.changeAdvertizeAreaUnlocked(2);
  EXPECT_TRUE(s.isUnlockedMiniGameLevel(2));
  s.changeAdvertizeAreaUnlocked(3);
  EXPECT_TRUE(s.isUnlockedMiniGameLevel(3));
  EXPECT_EQ(s.miniGameSelectLevel(), 3);
  EXPECT_TRUE(s.checkAdvertizeAreaDispCondition(4));
  EXPECT_FALSE(s.checkAdvertizeAreaDispCondition(6));  // its stage is still locked
  // The choice had jumped to the newly opened level 3. It is set back to 1 to show that area 5,
  // which does not open level 4, leaves it alone.
  s.setMiniGameSelectLevel(1);
  s.changeAdvertizeAreaUnlocked(5);
  EXPECT_FALSE(s.isUnlockedMiniGameLevel(4));
  EXPECT_EQ(s.miniGameSelectLevel(), 1);
  EXPECT_EQ(events, (std::vector<std::string>{"Advertise-001", "Advertise-002", "Advertise-003",
                                              "Advertise-005"}));
  s.changeAdvertizeAreaUnlocked(0);
  s.changeAdvertizeAreaUnlocked(19);
  EXPECT_EQ(events.size(), 4u);
}

TEST_F(ItemsTest, MealStatesMoveOnlyForward) {
  auto& s = sm();
  EXPECT_TRUE(s.isNoticedMeal(1));  // the first run shows meal 1 as seen
  s.soFlushFlg = 0;
  s.changeMealUnlock(1);
  EXPECT_EQ(s.checkMealStat(1), CT::STEP_MEAL_NOTICED);
  EXPECT_EQ(s.soFlushFlg, 1);  // asked to save all the same
  s.changeMealUnlock(2);
  // The pop is due while a meal of the chosen stage is unlocked but not checked; meal 7 belongs to
  // stage 2 while stage 1 is chosen.
  EXPECT_TRUE(s.isNecessaryNoticeMeal(2));
  EXPECT_TRUE(s.needsShowMealNoticePop());
  s.changeMealChecked(2);
  EXPECT_TRUE(s.isNoticedMeal(2));
  EXPECT_FALSE(s.needsShowMealNoticePop());
  s.changeMealUnlock(7);  // another stage's meal does not count
  EXPECT_FALSE(s.needsShowMealNoticePop());
  // Meal ids run from 1 to 108. Calls with ids outside that range change nothing and read as
  // locked or 0.
  EXPECT_FALSE(s.isUnlockedMeal(0));
  EXPECT_FALSE(s.isUnlockedMeal(109));
  s.changeMealUnlock(109);
  s.addMealStock(-1);
  EXPECT_EQ(s.getMealStock(109), 0);
}

TEST_F(ItemsTest, DressUpItemsAndFurniture) {
  auto& s = sm();
  s.soFlushFlg = 0;
  s.setSkinHeadSelectedId(12, 0, 68);  // one unknown index refuses all three
  EXPECT_EQ(s.kisekaeSkinHeadSelectedList, (std::vector<std::int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(s.soFlushFlg, 0);
  s.addKisekaeSkinHead(12);
  // Slot 0 of the selection list stays 0; the three arguments go to slots 1 to 3. Wearing an owned
  // piece also moves it from owned to noted.
  s.setSkinHeadSelectedId(12, 0, 0);
  EXPECT_EQ(s.kisekaeSkinHeadSelectedList, (std::vector<std::int32_t>{0, 12, 0, 0}));
  EXPECT_EQ(s.kisekaeSkinHeadStat[12], CT::KISEKAE_STEP_NOTED);
  s.setSkinBodySelectedId(30, 0, 0);  // not owned: worn, still not owned
  EXPECT_EQ(s.kisekaeSkinBodySelectedList[1], 30);
  EXPECT_FALSE(s.hasKisekaeSkin(CT::KISEKAE_SKIN_CATEGORY_BODY, 30));
  EXPECT_TRUE(s.hasKisekaeSkin(CT::KISEKAE_SKIN_CATEGORY_BODY, 19));
  EXPECT_FALSE(s.hasKisekaeSkin(3, 19));
  EXPECT_FALSE(s.hasKisekaeSkin(CT::KISEKAE_SKIN_CATEGORY_HEAD, 68));
  s.setKisekaeSkinBodyNoticed(20);
  EXPECT_EQ(s.kisekaeSkinBodyStat[20], CT::KISEKAE_STEP_NOTED);

  // A stored 0 or an unknown id is repaired to the category's starter piece.
  s.cafeInteriorSelectedList[3] = 0;
  // Cleared to show that reading the choice writes the repair back and asks for a save.
  s.soFlushFlg = 0;
  EXPECT_EQ(s.getCafeSelectedId(3), 3);
  EXPECT_EQ(s.soFlushFlg, 1);
  s.cafeInteriorSelectedList[3] = 140;
  EXPECT_EQ(s.getCafeSelectedId(3), 3);
  EXPECT_EQ(s.getCafeSelectedId(9), 0);

  s.addKisekaeCafeItem(11);  // category 3 in the test data
  EXPECT_EQ(s.kisekaeCafeStat[11], CT::KISEKAE_STEP_OWN);
  s.setKisekaeCafeSelectedId(11);
  EXPECT_EQ(s.getCafeSelectedId(3), 11);
  EXPECT_EQ(s.kisekaeCafeStat[11], CT::KISEKAE_STEP_NOTED);
  // Ids end at 136 and categories at 8, so 137 and the reset of 9 change nothing.
  s.setKisekaeCafeSelectedId(137);
  EXPECT_EQ(s.getCafeSelectedId(3), 11);
  s.resetKisekaeCafeSelectedId(9);
  s.resetKisekaeCafeSelectedId(3);
  EXPECT_EQ(s.getCafeSelectedId(3), 3);
}

TEST_F(ItemsTest, CookingTicketsAndSeats) {
  auto& s = sm();
  s.goldHeartUsed();
  EXPECT_EQ(s.goldCookingTicketStock(), 0);  // the first run's one
  s.soFlushFlg = 0;
  s.goldHeartUsed();
  EXPECT_EQ(s.soFlushFlg, 0);
  s.addRainbowTicketStock(97);
  s.addRainbowTicketStock(5);
  EXPECT_EQ(s.rainbowCookingTicketStock(), 99);
  s.rainbowHeartUsed();
  EXPECT_EQ(s.rainbowCookingTicketStock(), 98);

  // Seats are 1 to 8. The size check below shows that seat 9 did not lengthen the list.
  s.setPointCafeTrue(9);
  s.setPointCafeTrue(0);
  s.setPointCafeTrue(8);
  EXPECT_TRUE(s.isPointCafeSeated(8));
  EXPECT_FALSE(s.isPointCafeSeated(0));
  EXPECT_EQ(s.pointCafeStats.size(), 9u);
  s.resetAllPointCafeStats();
  EXPECT_FALSE(s.isPointCafeSeated(8));
}

}  // namespace
}  // namespace statetest
