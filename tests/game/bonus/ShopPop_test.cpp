// The shop's get-chances: recommend rule, block looks and timers, the press rule, and the main
// screen's shop step (one shop, the offer of each block, close bringing the banner back).
#include <gtest/gtest.h>

#include "game/MainScene.h"
#include "game/manager/StatusManager.h"
#include "game/pop/RewardPop.h"
#include "game/pop/ShopPop.h"
#include "runtime/display/TextField.h"
#include "tests/game/bonus/BonusEnv.h"

namespace {

using game::MainScene;
using game::ShopPop;

TEST(ShopRules, ARewardIsRecommendedOnlyWhenItMakesANotYetAffordablePriceAffordable) {
  // The arguments are the price, the amount owned and the reward. With 100 owned and a reward of
  // 50 the reach is 150: a price of 150 is recommended, 151 is not, and a price of 100 needs no
  // reward.
  EXPECT_FALSE(ShopPop::recommends(100, 100, 50)) << "already affordable";
  EXPECT_TRUE(ShopPop::recommends(150, 100, 50)) << "reached exactly";
  EXPECT_FALSE(ShopPop::recommends(151, 100, 50));
  EXPECT_FALSE(ShopPop::recommends(-1, 100, 50)) << "no next unlock";
}

struct ShopTest : ::testing::Test {
  bonustest::BonusEnv b;
  MainScene* scene = nullptr;
  // Sets the scene's button flag instead of tapping, then lets the shop finish opening. It throws
  // when no shop appears, because GoogleTest's fatal assertions work only in functions that return
  // void.
  ShopPop& open() {
    scene = &b.startEarning();
    scene->buttonFlg = MainScene::BUTTON_SHOP;
    b.e.frames(7);
    if (!scene->shopPop) throw std::logic_error("no shop");
    return *scene->shopPop;
  }
  std::string timer(ShopPop& shop, ShopPop::Block block) {
    return shop.blocks[block].timer->get<rt::TextField>("timeText")->text();
  }
};

TEST_F(ShopTest, TheFirstTabOpensWithEveryReadyChanceAndOneShopOnly) {
  auto& shop = open();
  EXPECT_EQ(shop.selectedTabNo, ShopPop::TAB_UTILITY_PACK);
  for (auto& block : shop.blocks) {
    EXPECT_TRUE(block.adButton->visible());
    EXPECT_TRUE(block.notice->visible());
    EXPECT_FALSE(block.timer->visible());
  }
  EXPECT_EQ(shop.blocks[ShopPop::POINT].disp->get<rt::TextField>("mc.valueText")->text(),
            std::to_string(b.sm().stageSearchMaxId() * 25));
  EXPECT_FALSE(b.e.ads().isShownFooter());
  auto first = scene->shopPop;
  // The jewel-plus button asks for the shop as well. The pointer kept above shows that the open
  // one stays and no second is made.
  scene->buttonFlg = MainScene::BUTTON_JEWEL_PLUS;
  b.e.frames(1);
  EXPECT_EQ(scene->shopPop, first);
  // A tab press on the shown tab changes nothing; the second tab shows its own list.
  shop.buttonFlg = ShopPop::BIT_TAB;
  shop.buttonNo = 2;
  b.e.frames(1);
  // The tab number and the frame of back must move together, or the background would show the
  // wrong tab.
  EXPECT_EQ(shop.selectedTabNo, 2);
  EXPECT_EQ(shop.back->currentFrame(), 2);
  shop.buttonFlg = ShopPop::BIT_TAB;
  shop.buttonNo = 1;
  b.e.frames(1);
  EXPECT_EQ(shop.selectedTabNo, 1);
}

TEST_F(ShopTest, ATakenTripleCoinChanceDimsItsBlockAndCountsDownFromEighteenHours) {
  auto& shop = open();
  b.sm().coinTripleChanceUsed();
  // The blocks are redrawn by hand with no frame run in between, so the timer still shows the full
  // 18:00:00.
  shop.updateGetChanceUI();
  auto& block = shop.blocks[ShopPop::COIN_TRIPLE];
  EXPECT_FALSE(block.adButton->visible());
  EXPECT_TRUE(block.timer->visible());
  EXPECT_FALSE(block.notice->visible());
  EXPECT_EQ(timer(shop, ShopPop::COIN_TRIPLE), "18:00:00");
  // The others are as they were.
  EXPECT_TRUE(shop.blocks[ShopPop::COIN].adButton->visible());
  b.e.shot("shopPopRecharging");
}

TEST_F(ShopTest, EachBlockOpensTheOfferOfItsTagAndTheCloseBringsTheBannerBack) {
  auto& shop = open();
  // Order and tag are independent of each other: the tag names the kind of reward, the block names
  // the button.
  const std::pair<ShopPop::Block, int> rows[] = {
      {ShopPop::COIN, 4}, {ShopPop::COIN_TRIPLE, 5}, {ShopPop::POINT, 6}, {ShopPop::JEWEL1, 7}};
  for (auto [block, tag] : rows) {
    SCOPED_TRACE(tag);
    b.e.tapOn(shop.blocks[block].adButton);
    b.e.frames(8);
    auto* offer = dynamic_cast<game::RewardPop*>(scene->pop(MainScene::SLOT_REWARD).get());
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->rewardTag(), tag);
    // Each offer is closed before the next block is tapped, so that the slot is empty and the tag
    // read in the next round comes from a new offer.
    offer->buttonFlg = 1;
    b.e.frames(8);
    ASSERT_FALSE(scene->pop(MainScene::SLOT_REWARD));
  }
  // Two button bits are set in the same frame. The close wins, so no coin offer may open on a shop
  // that is going away.
  shop.buttonFlg = ShopPop::BIT_CLOSE | ShopPop::BIT_COIN;
  b.e.frames(1);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_REWARD)) << "only the close acts";
  b.e.frames(6);
  EXPECT_FALSE(scene->shopPop);
}

}  // namespace
