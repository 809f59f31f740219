// The player state on the shipped data files: the first launch after login, and the first steps
// the files' own numbers promise.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/lib/ConstantTag.h"
#include "tests/game/manager/StateFixture.h"

namespace statetest {
namespace {

using CT = game::ConstantTag;

// Reads a shipped data file whole, in binary so line endings stay untouched. A file that can't be
// opened gives an empty string rather than an error, so a wrong name only shows up in what feed()
// makes of the empty text.
std::string shipped(const std::string& name) {
  std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/textfile/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Swaps in a fresh set of tables, fed with the shipped files, before logging in, so the state each
// test sees rests on the real numbers. A fatal load result stops SetUp before login(), and gtest
// then skips the test body.
class ShippedDataTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    tables = std::make_shared<game::Tables>();
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& name : game::Tables::DATA_FILE_NAMES) files.emplace_back(name, shipped(name));
    ASSERT_FALSE(tables->feed(files).hasFatal());
    login();
  }
};

TEST_F(ShippedDataTest, TheFirstLaunchAfterLogin) {
  auto& s = sm();
  EXPECT_TRUE(s.isUnlockedStage(1));
  EXPECT_EQ(s.checkStageStat(2), CT::STEP_STAGE_MIKAIHO);
  EXPECT_TRUE(s.isNoticedMeal(1));
  EXPECT_EQ(s.getMealStock(1), 0);
  EXPECT_EQ(s.spec(), 0);
  EXPECT_EQ(s.normalCookingTicketStock(), 5);
  EXPECT_EQ(s.goldCookingTicketStock(), 1);
  EXPECT_EQ(s.rainbowCookingTicketStock(), 0);
  EXPECT_EQ(s.freeAdSkipTicket(), 3);
  EXPECT_EQ(s.freeJewel(), 3000);
  // Each of the eight cafes is only noted, yet already has a selection: its own number.
  for (std::int32_t c = 1; c <= 8; ++c) {
    EXPECT_EQ(s.kisekaeCafeStat[c], CT::KISEKAE_STEP_NOTED) << c;
    EXPECT_EQ(s.getCafeSelectedId(c), c) << c;
  }
  for (std::int32_t i : {19, 20, 21}) {
    EXPECT_EQ(s.kisekaeSkinHeadStat[i], CT::KISEKAE_STEP_OWN) << i;
    EXPECT_EQ(s.kisekaeSkinBodyStat[i], CT::KISEKAE_STEP_OWN) << i;
  }
  EXPECT_TRUE(s.isUnlockedMiniGameLevel(1));
  EXPECT_EQ(s.miniGameSelectLevel(), 1);
  EXPECT_TRUE(s.isChargedCoinChance() && s.isChargedJewelChance3() && s.isChargedMiniGame());
  EXPECT_EQ(s.kujiRemainingSec(), 0);
  EXPECT_EQ(s.calcuratePlayTimeBonusValue(), 0);  // the idle clock has not started
  EXPECT_FALSE(s.needsShowPlayTimeBonusPop());
  EXPECT_EQ(s.todayTargetLoginBonusNo, 1);
  EXPECT_EQ(s.todayDailyNos.size(), 6u);
  EXPECT_EQ(s.nextAdvertiseUnlockCoin, tables->getAdvertizeAreaUnlockePrice(1));
  EXPECT_FALSE(s.existsCanReceiveRewardDaily);
  EXPECT_FALSE(s.existsCanReceiveRewardAchievement);
}

// Follows one player through three steps, each building on the income left by the one before, so
// the order of the calls matters.
TEST_F(ShippedDataTest, OneMealUniformOneAndAreaOne) {
  auto& s = sm();
  s.addMealStock(1);
  EXPECT_DOUBLE_EQ(s.spec(), 1);  // meal 1 earns 1.00 at facility level 1
  s.updateNextFacilityLevelUpMinCoin();
  EXPECT_EQ(s.nextFacilityLevelUpCoin, 45);
  s.changeUniformUnlocked(1);
  EXPECT_EQ(s.kisekaeSkinHeadStat[1], CT::KISEKAE_STEP_OWN);  // item 1001
  EXPECT_EQ(s.kisekaeSkinBodyStat[1], CT::KISEKAE_STEP_OWN);  // item 2001
  // The rate is a multiplier and the display is the part above 1 in percent: 1.2 shows as 20.
  EXPECT_DOUBLE_EQ(s.totoalBonusRate(), 1.2);
  EXPECT_EQ(s.totalBonusPercentageDisp, 20);
  EXPECT_EQ(events, (std::vector<std::string>{"Uniform-001"}));
  s.changeAdvertizeAreaUnlocked(1);
  // Meal 1's 1.00 times a rate of 1.8 gives 1.8, shown as 80. The area thus lifts the rate from
  // 1.2 to 1.8. The comparison has a tolerance because the product is floating point.
  EXPECT_NEAR(s.spec(), 1.8, 1e-12);
  EXPECT_EQ(s.totalBonusPercentageDisp, 80);
  EXPECT_TRUE(s.needsShowGachaTutorial());
  s.setFinishedGachaTutorial();
  EXPECT_EQ(s.nextFacilityUnlockCoin, tables->facilityMaster->getData(2)->unlockPrice());
}

}  // namespace
}  // namespace statetest
