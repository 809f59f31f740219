// The delivery result dialog and the scene's side of it: the presentation up to the buttons and
// the bonus gauge, the second payment by ticket or by each video result through the desktop ad
// stub, the recommend hint, sharing and the way back to the cafe. Played on the headless driver
// up to a real time-out; the dialog is worked by tapping its controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Debug/BalanceDebugger.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/MiniGameResultPop.h"
#include "game/pop/NoAdPop.h"
#include "game/pop/SharePop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MainShori.h"
#include "game/system/MyShare.h"
#include "runtime/display/TextField.h"
#include "runtime/ext/ShareSheet.h"
#include "tests/game/minigame/MiniGameEnv.h"
#include "tests/support/AdEnv.h"

namespace {

using game::MiniGameResultPop;
using game::MiniGameScene;
using minigametest::MiniGameEnv;
using CT = game::ConstantTag;

struct Hits {
  int normal = 0, pastel = 0, rainbow = 0;
};

// One delivery run to its result; a fresh one per case.
struct ResultRun {
  ResultRun() {
    // Tickets would put the ticket button in the video's place.
    while (e.sm().totalAdSkipTicket() > 0) e.sm().useAdSkipTicket();
    // An income, so a minute of play is worth coins.
    auto& sm = e.sm();
    if (!sm.isUnlockedMeal(1)) sm.changeMealUnlock(1);
    sm.addMealStock(1);
    sm.calculateSpec();
  }
  // The coins line as the player reads it.
  static std::string coinsShown(double value) {
    const auto parts = game::Tutility::convertMoneyStyle(value, true);
    return parts[0] + "." + parts[1] + parts[2];
  }

  // Plays a level to its time-out with these hits; the dialog is then open.
  MiniGameResultPop& playTo(int level, Hits hits) {
    auto& scene = e.start(level);
    e.untilPlay();
    scene.isCreateNG = true;
    for (int i = 0; i < hits.normal; ++i) scene.addPoint(CT::ENEMY_NORMAL_CLOUD);
    for (int i = 0; i < hits.pastel; ++i) scene.addPoint(CT::ENEMY_PASTEL_CLOUD);
    for (int i = 0; i < hits.rainbow; ++i) scene.addPoint(CT::ENEMY_RAINBOW_CLOUD);
    scene.passedTime = MiniGameScene::TIME_LIMIT - 1;
    e.frames(e.env.main->fps);
    EXPECT_TRUE(scene.isTimeOut);
    EXPECT_TRUE(scene.miniGameResultPop);
    return *scene.miniGameResultPop;
  }
  // Frames until the dialog waits for the player (or the bonus notice is up).
  void untilButtons(MiniGameResultPop& pop) {
    ASSERT_GE(e.env.framesUntil([&] {
      return pop.animStat == MiniGameResultPop::ANIM_TAIKI || e.scene->itemGetPop;
    }),
              0);
  }
  std::string text(MiniGameResultPop& pop, const std::string& path) {
    return pop.get<rt::TextField>("mc_dialog." + path)->text();
  }
  double gaugeShare(MiniGameResultPop& pop) {
    return pop.gaugeMeter->width() / pop.defaultGaugeWidth;
  }
  void videoReady() {
    e.env.main->adManager->setHouchiOn(false);
    toffil_test::startAds(*e.env.main->adManager);
    ASSERT_GE(e.env.framesUntil([&] { return e.env.main->adManager->isReadyRewardedAd(); }), 0);
  }

  MiniGameEnv e;
};

TEST(MiniGameResultTest, RowsPointsCoinsAndTheGaugeUpToTheButtons) {
  const struct {
    const char* name;
    int stock;
    Hits hits;
    int total;
    int gaugeTo;    // 300ths of the bar once the buttons show
    int remaining;  // the text then
    bool bonus;
  } rows[] = {
      {"no hit counts as one point", 0, {}, 1, 1, 299, false},
      {"below a bonus", 250, {5, 5, 0}, 30, 280, 20, false},
      {"one bonus and the rest carried", 290, {0, 2, 31}, 320, 299, 1, true},
      {"exactly one bonus", 200, {0, 0, 10}, 100, 0, 300, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ResultRun r;
    auto& e = r.e;
    e.sm().miniGameNextBonusType = 1;
    e.sm().miniGameStockPoint = row.stock;
    e.sm().setMiniGameHeighScore(2, 1000);
    auto& pop = r.playTo(2, row.hits);
    EXPECT_EQ(r.text(pop, "normalScore.scoreText"), std::to_string(row.hits.normal));
    EXPECT_EQ(r.text(pop, "normalScore.pointText"), std::to_string(row.hits.normal));
    EXPECT_EQ(r.text(pop, "pastelScore.scoreText"), std::to_string(row.hits.pastel));
    EXPECT_EQ(r.text(pop, "pastelScore.pointText"), std::to_string(row.hits.pastel * 5));
    EXPECT_EQ(r.text(pop, "rainbowScore.scoreText"), std::to_string(row.hits.rainbow));
    EXPECT_EQ(r.text(pop, "rainbowScore.pointText"), std::to_string(row.hits.rainbow * 10));
    EXPECT_EQ(r.text(pop, "totalScore.pointText"), std::to_string(row.total));
    EXPECT_EQ(pop.beforeBonusPoint, row.stock) << "the stock before this play";
    EXPECT_NEAR(r.gaugeShare(pop), row.stock / 300.0, 1e-9);
    EXPECT_EQ(r.text(pop, "bonusMC.remainingText"), std::to_string(300 - row.stock));
    // No button before the presentation has run.
    for (const auto& b : {pop.closeButton, pop.adButton, pop.adSkipButton})
      EXPECT_FALSE(b->visible());
    EXPECT_FALSE(pop.shareButton->visible());

    r.untilButtons(pop);
    if (row.bonus) {
      auto notice = e.scene->itemGetPop;
      ASSERT_TRUE(notice);
      EXPECT_EQ(notice->itemTag(), pop.bonusItemNo);
      EXPECT_NEAR(r.gaugeShare(pop), 1, 1e-6) << "full before the notice";
      EXPECT_EQ(r.text(pop, "bonusMC.remainingText"), "0");
      EXPECT_EQ(pop.animStat, MiniGameResultPop::ANIM_GAUGE) << "waits for the notice";
      e.frames(30);
      EXPECT_FALSE(pop.closeButton->visible());
      e.tapOn(notice->closeButton);
      ASSERT_GE(e.env.framesUntil([&] {
        return pop.animStat == MiniGameResultPop::ANIM_TAIKI && !e.scene->itemGetPop;
      }),
                0);
      EXPECT_FALSE(e.scene->itemGetPop);
      // The cell moved on to the next bonus kind.
      EXPECT_EQ(pop.bonusItemNo, MiniGameResultPop::getItemNo(2));
    }
    EXPECT_NEAR(r.gaugeShare(pop), row.gaugeTo / 300.0, 1e-3);
    EXPECT_EQ(r.text(pop, "bonusMC.remainingText"), std::to_string(row.remaining));
    EXPECT_TRUE(pop.closeButton->visible());
    EXPECT_TRUE(pop.adButton->visible());
    EXPECT_FALSE(pop.adSkipButton->visible());
    EXPECT_TRUE(pop.shareButton->visible());
  }
}

TEST(MiniGameResultTest, ABonusTicketPastTheCapIsLostButTheStockStillFalls) {
  ResultRun r;
  auto& e = r.e;
  auto& sm = e.sm();
  sm.addGoldTicketStock(99 - sm.goldCookingTicketStock());
  sm.miniGameNextBonusType = 1;
  sm.miniGameStockPoint = 280;
  auto& pop = r.playTo(1, {30, 0, 0});
  EXPECT_EQ(pop.bonusItemNo, CT::ITEM_GOLD_TICKET_NO);
  EXPECT_EQ(sm.goldCookingTicketStock(), 99);
  EXPECT_EQ(sm.miniGameStockPoint, 10);
  EXPECT_EQ(sm.miniGameNextBonusType, 2);
  // The notice still tells of the item.
  r.untilButtons(pop);
  ASSERT_TRUE(e.scene->itemGetPop);
  EXPECT_EQ(e.scene->itemGetPop->itemTag(), CT::ITEM_GOLD_TICKET_NO);
}

TEST(MiniGameResultTest, TheCoinsLineAndTheNewRecordMark) {
  for (const bool record : {false, true}) {
    SCOPED_TRACE(record);
    ResultRun r;
    auto& e = r.e;
    e.sm().setMiniGameHeighScore(4, record ? 10 : 45);
    auto& pop = r.playTo(4, {45, 0, 0});
    const double coins = 45 * e.sm().spec() * 60;
    EXPECT_DOUBLE_EQ(pop.rewardCoin, coins);
    ASSERT_GT(coins, 0);
    EXPECT_EQ(pop.coinText->text(), ResultRun::coinsShown(coins));
    r.untilButtons(pop);
    EXPECT_EQ(pop.newRecord->currentFrame() >= 3, record);
    EXPECT_EQ(pop.newRecord->visible(), record);
  }
}

TEST(MiniGameResultTest, ATicketPaysOnceWithoutTheInterstitialGuard) {
  ResultRun r;
  auto& e = r.e;
  // The day's paid ticket: the ticket button stands in the video's place.
  e.sm().addPaidAdSkipTicketMax(1);
  e.sm().addPaidAdSkipTicketStock(1);
  ASSERT_EQ(e.sm().totalAdSkipTicket(), 1);
  auto& pop = r.playTo(1, {10, 0, 0});
  r.untilButtons(pop);
  EXPECT_TRUE(pop.adSkipButton->visible());
  EXPECT_FALSE(pop.adButton->visible());
  const double coins = e.sm().money();
  e.env.main->pro->isGurdInterStatial = false;
  e.tapOn(pop.adSkipButton);
  e.frames(1);
  EXPECT_DOUBLE_EQ(e.sm().money(), coins + pop.rewardCoin);
  EXPECT_EQ(e.sm().totalAdSkipTicket(), 0);
  EXPECT_EQ(e.sm().totalMiniGameResultRewardCount, 0);
  EXPECT_FALSE(e.env.main->pro->isGurdInterStatial);
  EXPECT_FALSE(pop.adSkipButton->visible());
  EXPECT_FALSE(pop.adButton->visible());
  EXPECT_EQ(pop.coinText->text(), ResultRun::coinsShown(2 * pop.rewardCoin));
  // The bit once more (no ticket left) pays nothing.
  pop.buttonFlg |= 4;
  e.frames(1);
  EXPECT_DOUBLE_EQ(e.sm().money(), coins + pop.rewardCoin);
}

TEST(MiniGameResultTest, EachVideoResultThroughTheAdStub) {
  const struct {
    const char* button;
    bool paid, notice;
  } rows[] = {
      {"cancelButton", false, false}, {"failButton", false, true}, {"rewardButton", true, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button);
    ResultRun r;
    auto& e = r.e;
    // A debug build with the balance simulator writes a play-log row for a watched video.
    e.env.main->DEBUG_MODE = true;
    game::Debug::useBalanceDebugger();
    ASSERT_TRUE(game::Debug::balanceDebugger());
    auto& pop = r.playTo(1, {10, 0, 0});
    r.videoReady();
    r.untilButtons(pop);
    const double coins = e.sm().money();
    const int count = e.sm().totalMiniGameResultRewardCount;
    const int logged = game::Debug::balanceDebugger()->totalPlayCount;
    e.env.main->pro->isGurdInterStatial = false;
    e.tapOn(pop.adButton);
    e.frames(1);
    ASSERT_GE(e.env.framesUntil([&] { return e.env.main->adManager->isPlayingVideoAd(); }), 0);
    // While the video runs the dialog takes no taps.
    EXPECT_FALSE(pop.closeButton->mouseEnabled());
    e.env.driver.advanceMs(row.paid ? 2000 : 1000);
    ASSERT_TRUE(toffil_test::tapVideoButton(*e.env.main->adManager, row.button));
    e.env.driver.advanceMs(1000);
    e.frames(2);
    // The cafe's income goes on through the few seconds of the video.
    EXPECT_NEAR(e.sm().money(), coins + (row.paid ? pop.rewardCoin : 0), 5 * e.sm().spec());
    EXPECT_EQ(e.sm().totalMiniGameResultRewardCount, count + (row.paid ? 1 : 0));
    EXPECT_EQ(game::Debug::balanceDebugger()->totalPlayCount, logged + (row.paid ? 1 : 0));
    EXPECT_EQ(e.env.main->pro->isGurdInterStatial, row.paid);
    EXPECT_EQ(pop.adButton->visible(), !row.paid) << "the video is offered again unless paid";
    EXPECT_EQ(pop.coinText->text(), ResultRun::coinsShown((row.paid ? 2 : 1) * pop.rewardCoin));
    EXPECT_TRUE(pop.closeButton->mouseEnabled()) << "the buttons take taps again";
    EXPECT_EQ(bool(e.scene->noAdPop), row.notice);
    if (row.notice) {
      e.frames(10);
      e.shot("result-noAd");
      e.tapOn(e.scene->noAdPop->closeButton);
      ASSERT_GE(e.env.framesUntil([&] { return !e.scene->noAdPop; }), 0);
    }
    if (row.paid) e.shot("result-doubled");
  }
}

TEST(MiniGameResultTest, AVideoEndingAfterTheSceneHasGoneDoesNothing) {
  ResultRun r;
  auto& e = r.e;
  // No SDK: the request times out after 30 s; the scene is gone by then.
  auto& pop = r.playTo(1, {10, 0, 0});
  r.untilButtons(pop);
  e.tapOn(pop.adButton);
  e.frames(1);
  const double coins = e.sm().money();
  e.scene->_remove();
  e.scene->_delete();
  e.scene.reset();
  e.env.driver.advanceMs(31000);
  e.frames(2);
  EXPECT_DOUBLE_EQ(e.sm().money(), coins);
  EXPECT_EQ(e.sm().totalMiniGameResultRewardCount, 0);
}

TEST(MiniGameResultTest, TheHintMarksAnUnlockOnlyTheSecondPaymentReaches) {
  const struct {
    const char* name;
    double facilityOver, areaOver;  // the price minus the coins after the first payment, in
                                    // multiples of the payment; below 0: none
    bool shown;
  } rows[] = {{"facility within the second payment", 0.5, -1, true},
              {"area at the second payment", -1, 1.0, true},
              {"already affordable", 0, -1, false},
              {"beyond the second payment", 1.5, 2, false},
              {"nothing left to unlock", -1, -1, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ResultRun r;
    auto& e = r.e;
    auto& pop = r.playTo(2, {20, 0, 0});
    auto& sm = e.sm();
    auto price = [&](double over) { return over < 0 ? -1 : sm.money() + over * pop.rewardCoin; };
    sm.nextFacilityUnlockCoin = price(row.facilityOver);
    sm.nextAdvertiseUnlockCoin = price(row.areaOver);
    r.untilButtons(pop);
    EXPECT_EQ(pop.rewardRecommendIcon->visible(), row.shown);
  }
}

TEST(MiniGameResultTest, ShareNamesThePointsAndTheLevelAndGoesToTheSheet) {
  ResultRun r;
  auto& e = r.e;
  rt::ShareSheet::service().reset();
  e.env.main->mainShori = std::make_shared<game::MainShori>();
  e.env.main->mainShori->share = std::make_shared<game::MyShare>();
  auto& pop = r.playTo(2, {3, 1, 1});
  r.untilButtons(pop);
  // The button's bounce-in takes no tap.
  ASSERT_TRUE(pop.shareButton->isPlaying());
  e.tapOn(pop.shareButton);
  e.frames(1);
  EXPECT_FALSE(e.scene->sharePop);
  ASSERT_GE(e.env.framesUntil([&] { return !pop.shareButton->isPlaying(); }), 0);
  e.tapOn(pop.shareButton);
  e.frames(1);
  auto share = e.scene->sharePop;
  ASSERT_TRUE(share);
  EXPECT_NE(
      share->shareTextValue().find("デリバリーしたよ！【スコア】18ポイント（難易度：ふつう）"),
      std::string::npos)
      << share->shareTextValue();
  e.frames(15);
  e.shot("result-share");
  e.tapOn(share->shareButton);
  e.frames(1);
  ASSERT_EQ(rt::ShareSheet::service().requests().size(), 1u);
  EXPECT_EQ(rt::ShareSheet::service().requests()[0].text, share->shareTextValue());
  e.tapOn(share->closeButton);
  ASSERT_GE(e.env.framesUntil([&] { return !e.scene->sharePop; }), 0);
  EXPECT_TRUE(pop.isOpen()) << "the result stays";
}

TEST(MiniGameResultTest, PreRegistrationHidesShare) {
  ResultRun r;
  auto& e = r.e;
  e.sm().jizenYoyakuFlg = 1;
  auto& pop = r.playTo(1, {5, 0, 0});
  r.untilButtons(pop);
  EXPECT_FALSE(pop.shareButton->visible());
  EXPECT_EQ(pop.shareButton->x(), 2000);
}

TEST(MiniGameResultTest, CloseSavesAndGoesBackToTheCafe) {
  ResultRun r;
  auto& e = r.e;
  e.env.registerScene("MainScene");
  auto& pop = r.playTo(3, {10, 2, 1});
  r.untilButtons(pop);
  e.shot("result");
  e.sm().readyDataSave();
  const int flushes = e.env.store->flushes;
  e.tapOn(pop.closeButton);
  e.frames(1);
  EXPECT_GT(e.env.store->flushes, flushes) << "saved before the switch";
  EXPECT_EQ(e.sm().soFlushFlg, 0);
  EXPECT_TRUE(pop.isOpen()) << "the dialog is never closed, the scene goes";
  const auto& calls = e.env.calls;
  EXPECT_GE(e.env.framesUntil([&] {
    return std::find(calls.begin(), calls.end(), "MainScene._start") != calls.end();
  }),
            0);
}

}  // namespace
