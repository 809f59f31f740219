// The rewarded-video offer: its texts and pictures by tag, the one button it shows, each video
// result, and the main screen's grants of the coin and happy-coin get-chances.
#include <gtest/gtest.h>

#include "game/MainScene.h"
#include "game/manager/StatusManager.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/RewardPop.h"
#include "runtime/display/TextField.h"
#include "tests/game/bonus/BonusEnv.h"

namespace {

using game::ItemGetPop;
using game::MainScene;
using game::RewardPop;

TEST(RewardOffer, TextsAndPicturesByTag) {
  const std::string blue = "<font color=\"#1DBFFF\">";
  const std::string pink = "<font color=\"#F74865\">";
  const std::string end = "</font>";
  // The expected html is compared whole, so the spaces around the coloured parts count too.
  struct Row {
    int tag;
    std::string html, picture;
  };
  // One hour of 1.5 a second is 5400: "  5" "40" "B".
  const Row rows[] = {
      {2, blue + " 金のチケット" + end + "が" + blue + " 2枚" + end + " もらえるよ！",
       "rewardImageGold"},
      {3, blue + " 虹のチケット" + end + "が" + blue + " 1枚" + end + " もらえるよ！",
       "rewardImageRainbow"},
      {4, "コインが  5.40" + pink + "B" + end + "もらえるよ！", "rewardImageGetChanceCoin"},
      {5, "コインが 16.20" + pink + "B" + end + "もらえるよ！", "rewardImageGetChanceCoinTriple"},
      {6, "ハッピーコインが" + blue + " 75個" + end + " もらえるよ！", "rewardImageGetChancePoint"},
      {7, "ダイヤが" + blue + " 50個" + end + " もらえるよ！", "rewardImageGetChanceJewel"},
      {8, "ハッピーコインが" + blue + " 2倍" + end + " もらえるよ！", "rewardImageCookingResult"},
      {1, "", "rewardImageCommon"},
      {10, "", "rewardImageCommon"},
  };
  for (const auto& r : rows) {
    // 1.5 is the income per second and 3 the highest stage. Tag 5 pays three hours, 1.5 * 3600 * 3
    // = 16200, shown as " 16.20B", and tag 6 pays 25 per stage, 3 * 25 = 75. Tags 1 and 10 have no
    // text and use the common picture.
    const auto offer = RewardPop::offerFor(r.tag, 1.5, 3);
    EXPECT_EQ(offer.html, r.html) << r.tag;
    EXPECT_EQ(offer.picture, r.picture) << r.tag;
  }
  // With no income and stage 1 the offer is still 25, so happy coins depend on the stage alone.
  EXPECT_EQ(RewardPop::offerFor(6, 0, 1).html,
            "ハッピーコインが" + blue + " 25個" + end + " もらえるよ！");
}

struct OfferTest : ::testing::Test {
  bonustest::BonusEnv b;
  MainScene* scene = nullptr;
  // scene must be set from startEarning before this is called. The frames let the offer finish
  // opening, so that its buttons take taps.
  RewardPop& open(int tag) {
    scene->showRewardPop(tag);
    b.e.frames(8);
    return static_cast<RewardPop&>(*scene->pop(MainScene::SLOT_REWARD));
  }
  // Gives null both for an empty slot and for a pop of another type, so the tests use it to check
  // that a notice is there as well as to read it.
  ItemGetPop* notice() {
    return dynamic_cast<ItemGetPop*>(scene->pop(MainScene::SLOT_ITEM_GET).get());
  }
};

TEST_F(OfferTest, ATicketTakesTheCoinsAtOnceSpendsOneTicketAndStartsTheRecharge) {
  scene = &b.startEarning();
  b.sm().addPaidAdSkipTicketMax(2);
  // Two tickets, so that the count after the grant shows that one was spent and one is left.
  b.sm().addPaidAdSkipTicketStock(2);
  ASSERT_TRUE(b.sm().isChargedCoinChance());
  auto& offer = open(4);
  EXPECT_FALSE(offer.adButton->visible());
  EXPECT_TRUE(offer.adSkipButton->visible());
  EXPECT_EQ(offer.get<rt::TextField>("mc_dialog.adSkipButton.okText")->text(), "チケットでGET!");
  b.e.shot("rewardPopTicket");
  // Read just before the tap, because income keeps coming in and an earlier reading would drift
  // from the expected sum.
  const double coins = b.sm().money();
  const double spec = b.sm().spec();
  const int videos = b.sm().totalCoinChanceRewardCount;
  b.e.tapOn(offer.adSkipButton);
  b.e.frames(1);
  // The grant is one hour of income. The tolerance of two seconds' worth covers what is earned in
  // the frames around the tap.
  EXPECT_NEAR(b.sm().money(), coins + spec * 3600, spec * 2);
  EXPECT_EQ(b.sm().totalAdSkipTicket(), 1);
  // This counter is for watched videos, so a grant by ticket must leave it alone.
  EXPECT_EQ(b.sm().totalCoinChanceRewardCount, videos);
  EXPECT_FALSE(b.sm().isChargedCoinChance());
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->rewardTag(), 4);
  EXPECT_EQ(notice()->itemTag(), 10009);
  b.e.frames(8);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_REWARD)) << "the offer closes after the grant";
}

TEST_F(OfferTest, EachVideoResultAndTheHappyCoinGrant) {
  scene = &b.startEarning();
  auto& offer = open(6);
  EXPECT_TRUE(offer.adButton->visible());
  EXPECT_FALSE(offer.adSkipButton->visible());
  // Line breaks read back as "\r", as text fields keep them.
  EXPECT_EQ(offer.get<rt::TextField>("mc_dialog.adButton.okText")->text(), "広告動画\rをみてGET!");
  b.e.shot("rewardPopVideo");
  const int points = b.sm().point();
  b.videoReady();
  // Both endings leave the same offer open and usable: the loop taps its button twice, and the
  // rewarded video after the loop starts from it again.
  for (const char* button : {"failButton", "cancelButton"}) {
    SCOPED_TRACE(button);
    b.e.tapOn(offer.adButton);
    b.e.frames(1);
    ASSERT_TRUE(b.e.ads().isPlayingVideoAd());
    b.endVideo(button, 500);
    // Only a failed video opens the no-ad dialog. A cancelled one returns to the offer without a
    // message.
    EXPECT_EQ(static_cast<bool>(scene->pop(MainScene::SLOT_NO_AD)),
              std::string(button) == "failButton");
    EXPECT_FALSE(notice());
    EXPECT_EQ(b.sm().point(), points);
    // The dialog after a failure is closed here, so that it does not stand over the offer at the
    // next tap.
    if (auto& no = scene->pop(MainScene::SLOT_NO_AD)) no->quickClose();
    b.e.frames(2);
    b.videoReady();
  }
  const int videos = b.sm().totalPointChanceRewardCount;
  b.e.tapOn(offer.adButton);
  b.e.frames(1);
  ASSERT_TRUE(b.e.ads().isPlayingVideoAd());
  b.endVideo("rewardButton");
  // With stage 3 as the highest, for example, the video adds 75 points.
  EXPECT_EQ(b.sm().point(), points + b.sm().stageSearchMaxId() * 25);
  EXPECT_EQ(b.sm().totalPointChanceRewardCount, videos + 1);
  EXPECT_FALSE(b.sm().isChargedPointChance());
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->itemTag(), 10010);
}

TEST_F(OfferTest, AFinishedVideoAfterTheOfferWasDeletedGrantsNothing) {
  scene = &b.startEarning();
  auto& offer = open(4);
  b.videoReady();
  b.e.tapOn(offer.adButton);
  b.e.frames(1);
  ASSERT_TRUE(b.e.ads().isPlayingVideoAd());
  // The offer goes away while its video is still playing. The reference offer must not be used
  // from here on, since the slot's pop is deleted.
  scene->pop(MainScene::SLOT_REWARD)->quickClose();
  b.e.frames(2);
  ASSERT_FALSE(scene->pop(MainScene::SLOT_REWARD));
  b.endVideo("rewardButton");
  EXPECT_FALSE(notice());
  // The chance stays charged as well, so the player can still take it from a new offer.
  EXPECT_TRUE(b.sm().isChargedCoinChance());
}

}  // namespace
