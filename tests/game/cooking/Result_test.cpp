// The end of a cooking visit on the headless driver: the result's buttons and badge, the
// doubling by ad-skip ticket and by video through the reward offer and the ad manager's stub
// (with the rectangle ad), the gold and rainbow offers of the start popup and the notices of
// their tickets, the play-log row after each video's reward, the detail grid, the close back to
// the cafe, the ticket recharge's taps and ticket, late video results and the exit confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/select/ResultMealElement.h"
#include "game/corvalt/debug/LogViewer.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Debug/BalanceDebugger.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/master/UniformData.h"
#include "game/master/UniformDataMaster.h"
#include "game/pop/CookingResultDetailPop.h"
#include "game/pop/CookingResultPop.h"
#include "game/pop/CookingStartPop.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/NoAdPop.h"
#include "game/pop/RewardPop.h"
#include "game/pop/TicketChargePop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/SceneController.h"
#include "runtime/display/TextField.h"
#include "tests/game/cooking/CookingSceneFixture.h"
#include "tests/support/AdEnv.h"

namespace {

using CT = game::ConstantTag;
using game::CookingResultPop;
using game::CookingScene;

// Plays out the end of a cooking visit on a real scene. result() writes the visit's totals into
// the scene and raises its end button's bit, the scene opens the result popup on the next frame,
// and from there rewards arrive either directly through rewardPopDone() or by way of an offer and
// a stub video. Taps and raised bits take effect only when a frame is advanced, and popups are
// used once their opening has ended. restart() drops the scene but keeps the player state, so
// counters and stocks carry over within a test.
struct CookingResultTest : cookingtest::CookingSceneTest {
  void SetUp() override {
    CookingSceneTest::SetUp();
    e.env.registerScene("MainScene");
    e.sm().isFinishedOpTutorial = true;
    // Stage 1 comes with a new game (and lists the first uniforms).
    e.sm().changeStageStat(1, 1);
    e.sm().changeStageStat(1, 2);
  }
  // The result of a visit that won these meals (at places 1..n of the stage) and happy coins,
  // once its buttons show.
  CookingResultPop& result(int meals, int points) {
    // A scene already started is reused, so a test can prepare it first; one that wants a fresh
    // visit calls restart() before.
    if (!scene) start();
    scene->isPlayed = true;
    scene->totalCookingNum = meals;
    scene->totalPointNum = points;
    // A stage has six places, so more than six meals raise the total but no further flags.
    for (int i = 1; i <= meals && i <= 6; ++i) scene->resultMealIsDisp[i] = true;
    scene->buttonFlg |= 1;
    e.env.driver.advanceFrames(1);
    EXPECT_TRUE(scene->cookingResultPop);
    // The buttons come only at the end of the result's animation, so tests would otherwise tap or
    // read parts that are not up yet.
    EXPECT_GE(e.env.framesUntil([&] {
      return scene->cookingResultPop->animStat == CookingResultPop::ANIM_BUTTONS;
    }),
              0);
    return *scene->cookingResultPop;
  }
  // Takes the scene off the display before deleting it, and skips both for a scene that no longer
  // has its main. It leaves scene null, which makes the next result() start a new one.
  void restart() {
    if (scene && scene->main) {
      scene->_remove();
      scene->_delete();
    }
    scene.reset();
  }
  void giveAdSkipTickets(int n) {
    // Raises the maximum along with the stock, so that the tickets added have room.
    e.sm().addPaidAdSkipTicketMax(n);
    e.sm().addPaidAdSkipTicketStock(n);
  }
  // Waits until a popup's opening has ended at its frame.
  template <class Pop>
  void opened(const std::shared_ptr<Pop>& pop, int frame) {
    // A missing popup is reported here before the wait reads its frame. As with any assertion in a
    // helper, a failure returns to the calling test, which goes on.
    ASSERT_TRUE(pop);
    ASSERT_GE(e.env.framesUntil([&] { return pop->currentFrame() == frame; }), 0);
  }
  // The reward offer the result's video button opens, once open.
  game::RewardPop& offerFromResult() {
    // Needs a result whose video button shows, that is one with happy coins. The reference
    // returned is good only while the scene holds the offer.
    tap(scene->cookingResultPop->adButton);
    e.env.driver.advanceFrames(1);
    EXPECT_TRUE(scene->rewardPop);
    opened(scene->rewardPop, 7);
    return *scene->rewardPop;
  }
};

TEST_F(CookingResultTest, ButtonsShowByWhatTheVisitWon) {
  struct Row {
    int meals, points;
    bool shareAndDetail, video;
  };
  // The rows separate the two conditions: meals alone bring share and detail, and happy coins
  // bring the video button. Close shows in each row.
  for (const Row r : {Row{0, 0, false, false}, Row{2, 0, true, false}, Row{3, 6, true, true}}) {
    restart();
    auto& pop = result(r.meals, r.points);
    EXPECT_TRUE(pop.closeButton->visible()) << r.meals;
    EXPECT_EQ(pop.shareButton->visible(), r.shareAndDetail) << r.meals;
    EXPECT_EQ(pop.detailButton->visible(), r.shareAndDetail) << r.meals;
    EXPECT_EQ(pop.adButton->visible(), r.video) << r.points;
    EXPECT_EQ(pop.mealText->text(), std::to_string(r.meals));
    EXPECT_EQ(pop.pointText->text(), "×" + std::to_string(r.points));
    e.shot("result-" + std::to_string(r.meals) + "-meals-" + std::to_string(r.points) + "-points");
  }
}

TEST_F(CookingResultTest, BadgeShowsWhenOnlyTheDoublingReachesTheNextUniform) {
  // Happy coins 300 with 100 of them won now.
  struct Row {
    int price;
    bool badge;
  };
  // Doubling would add the 100 once more and give 400. So 350 and 400 come within reach, 450 stays
  // too dear, and 300 can be bought already.
  for (const Row r : {Row{350, true}, Row{400, true}, Row{450, false}, Row{300, false}})
    EXPECT_EQ(CookingResultPop::recommendsDoubling(r.price, 300, 100), r.badge) << r.price;

  // On the screen: the lowest listed uniform not bought sets the price.
  start();
  // Passes over uniforms that are bought or not listed. With none left, u ends one above the
  // maximum, which the assertion below catches.
  int u = 1;
  while (u <= CT::UNIFORM_POINT_MAX &&
         (e.sm().isBoughtEpron(u) || !e.sm().checkUniformDispCondition(u)))
    ++u;
  ASSERT_LE(u, CT::UNIFORM_POINT_MAX);
  const int price = e.env.main->dataTables->uniformDataMaster->getData(u)->pointCost();
  ASSERT_GE(price, 1);
  // addPoint() takes a difference, so this sets the balance to exactly price - 1. The one happy
  // coin of the result is then just what the doubling adds to reach the price.
  e.sm().addPoint(price - 1 - e.sm().point());
  auto& pop = result(1, 1);
  EXPECT_TRUE(pop.rewardRecommendIcon->visible());
  // Once doubled the badge goes with the video button.
  scene->rewardPopDone(CT::REWARD_TAG_COOKING_POINT_DOUBLE, false);
  EXPECT_FALSE(pop.rewardRecommendIcon->visible());
  EXPECT_FALSE(pop.adButton->visible());

  restart();
  // Now the balance equals the price, so the doubling is not what makes the uniform affordable.
  e.sm().addPoint(price - e.sm().point());
  EXPECT_FALSE(result(1, 1).rewardRecommendIcon->visible()) << "affordable without the doubling";
}

TEST_F(CookingResultTest, DoublingByTicketCountsNoVideoAndByVideoCountsOneAndGuards) {
  // The video pass runs first and leaves its ticket unspent; the ticket pass then uses that one.
  // This is why one ticket is expected after the first pass and none after the second.
  for (const bool byTicket : {false, true}) {
    restart();
    if (e.sm().totalAdSkipTicket() == 0) giveAdSkipTickets(1);
    // Set back before each pass, because the video pass leaves it raised and the ticket pass must
    // be seen not to raise it.
    e.env.main->pro->isGurdInterStatial = false;
    const int counter = e.sm().totalCookingPointDoubleRewardCount;
    auto& pop = result(2, 30);
    // Read after the result has opened, so that the difference below is the reward alone: 30 more
    // on the balance, while the result's text goes from ×30 to ×60.
    const int points = e.sm().point();
    scene->rewardPopDone(CT::REWARD_TAG_COOKING_POINT_DOUBLE, byTicket);
    EXPECT_EQ(e.sm().point(), points + 30);
    EXPECT_EQ(pop.pointText->text(), "×60");
    EXPECT_FALSE(pop.adButton->visible());
    EXPECT_EQ(e.sm().totalAdSkipTicket(), byTicket ? 0 : 1);
    EXPECT_EQ(e.sm().totalCookingPointDoubleRewardCount, counter + (byTicket ? 0 : 1));
    EXPECT_EQ(e.env.main->pro->isGurdInterStatial, !byTicket);
  }
  // No ticket left: nothing is granted.
  const int points = e.sm().point();
  // The loop has used up the last ticket, so a reward claimed by ticket must fail and leave the
  // balance alone.
  scene->rewardPopDone(CT::REWARD_TAG_COOKING_POINT_DOUBLE, true);
  EXPECT_EQ(e.sm().point(), points);
}

TEST_F(CookingResultTest, GoldAndRainbowRewardsFillTheStockAndTheStartPopup) {
  start();
  const int gold = e.sm().goldCookingTicketStock();
  scene->rewardPopDone(CT::REWARD_TAG_GOLD_TICKET, false);
  // A gold reward brings two tickets and a rainbow reward one; the scene's stock text has to
  // follow at once.
  EXPECT_EQ(e.sm().goldCookingTicketStock(), gold + 2);
  EXPECT_EQ(scene->goldStockText->text(), "×" + std::to_string(gold + 2));
  const int rainbow = e.sm().rainbowCookingTicketStock();
  const int counted = e.sm().totalRainbowTicketChargeRewardCount;
  scene->rewardPopDone(CT::REWARD_TAG_RAINBOW_TICKET, false);
  EXPECT_EQ(e.sm().rainbowCookingTicketStock(), rainbow + 1);
  EXPECT_EQ(e.sm().totalRainbowTicketChargeRewardCount, counted + 1);
}

// Adds an ad manager with a stub behind it and waits until a rewarded video is loaded. The manager
// belongs to Main, and ads only points at it, so the pointer is dead once TearDown() resets it.
// The scene is torn down before the manager, in that order.
struct CookingVideoTest : CookingResultTest {
  game::AdManager* ads = nullptr;
  void SetUp() override {
    CookingResultTest::SetUp();
    ads = &toffil_test::makeAdManager(*e.env.main);
    toffil_test::startAds(*ads);
    ASSERT_GE(e.env.framesUntil([&] { return ads->isReadyRewardedAd(); }), 0);
  }
  void TearDown() override {
    CookingResultTest::TearDown();
    e.env.main->adManager.reset();
  }
  // Taps the offer's video button and ends the video on the stub's tester button.
  void video(const char* button) {
    // The next video may still be loading after an earlier one, so readiness is checked again
    // before each.
    ASSERT_GE(e.env.framesUntil([&] { return ads->isReadyRewardedAd(); }), 0);
    tap(scene->rewardPop->adButton);
    e.env.driver.advanceFrames(1);
    ASSERT_TRUE(ads->isPlayingVideoAd());
    // Watched for 2 s: short of the 15 s after which any close counts as watched.
    e.env.driver.advanceMs(2000);
    ASSERT_TRUE(toffil_test::tapVideoButton(*ads, button));
    // Gives the stub time to report its end, then the scene a frame to act on it.
    e.env.driver.advanceMs(1000);
    e.env.driver.advanceFrames(1);
  }
};

TEST_F(CookingVideoTest, EachVideoResultOfTheDoubling) {
  struct Row {
    const char* button;
    bool granted, noAdNotice;
  };
  // A reward grants, a cancel just returns to the offer, and a failure returns to it with the
  // no-video notice on top.
  for (const Row r : {Row{"rewardButton", true, false}, Row{"cancelButton", false, false},
                      Row{"failButton", false, true}}) {
    SCOPED_TRACE(r.button);
    restart();
    e.env.main->pro->isGurdInterStatial = false;
    const int counter = e.sm().totalCookingPointDoubleRewardCount;
    auto& pop = result(1, 10);
    ASSERT_TRUE(ads->isShownRectan()) << "the rectangle shows once the result has opened";
    // The offer covers the result, so the rectangle ad has to be away from here until the offer is
    // closed again.
    auto& offer = offerFromResult();
    EXPECT_EQ(offer.rewardTag(), CT::REWARD_TAG_COOKING_POINT_DOUBLE);
    EXPECT_FALSE(ads->isShownRectan()) << "the offer covers the result";
    const int points = e.sm().point();
    video(r.button);
    EXPECT_EQ(e.sm().point(), points + (r.granted ? 10 : 0));
    EXPECT_EQ(e.sm().totalCookingPointDoubleRewardCount, counter + (r.granted ? 1 : 0));
    // Only a video watched to its reward raises the guard; after a cancel or a failure it stays as
    // it was reset above.
    EXPECT_EQ(e.env.main->pro->isGurdInterStatial, r.granted);
    EXPECT_EQ(pop.adButton->visible(), !r.granted);
    EXPECT_EQ(pop.pointText->text(), r.granted ? "×20" : "×10");
    EXPECT_EQ(scene->noAdPop != nullptr, r.noAdNotice);
    EXPECT_FALSE(scene->itemGetPop) << "the doubling shows on the result, not in a notice";
    EXPECT_FALSE(ads->isShownRectan());
    if (r.granted) {
      // The offer closes itself, and the rectangle stays away behind the doubled result.
      EXPECT_GE(e.env.framesUntil([&] { return scene->rewardPop == nullptr; }), 0);
      e.env.driver.advanceFrames(5);
      EXPECT_FALSE(ads->isShownRectan());
      continue;
    }
    if (r.noAdNotice) {
      opened(scene->noAdPop, 5);
      // The notice is closed first, as it was opened over the offer whose close button is tapped
      // next.
      tap(scene->noAdPop->closeButton);
      ASSERT_GE(e.env.framesUntil([&] { return scene->noAdPop == nullptr; }), 0);
    }
    // The offer is still up with its buttons back; its close brings the rectangle back.
    ASSERT_TRUE(scene->rewardPop);
    EXPECT_FALSE(ads->isShownRectan());
    tap(scene->rewardPop->closeButton);
    ASSERT_GE(e.env.framesUntil([&] { return scene->rewardPop == nullptr; }), 0);
    // An undoubled result gets its rectangle back, unlike the granted case above, and closing the
    // offer grants nothing.
    EXPECT_TRUE(ads->isShownRectan());
    EXPECT_EQ(e.sm().point(), points);
  }
}

TEST_F(CookingVideoTest, GoldAndRainbowChargesOfferAVideoAndTheNoticeAnnouncesTheTickets) {
  start();
  struct Row {
    int mode, tag, item, amount;
  };
  auto& sm = e.sm();
  auto& start = *scene->cookingStartPop;
  for (const Row r :
       {Row{CT::COOKING_PLAY_MODE_GOLD, CT::REWARD_TAG_GOLD_TICKET, CT::ITEM_GOLD_TICKET_NO, 2},
        Row{CT::COOKING_PLAY_MODE_RAINBOW, CT::REWARD_TAG_RAINBOW_TICKET,
            CT::ITEM_RAINBOW_TICKET_NO, 1}}) {
    SCOPED_TRACE(r.tag);
    // The two kinds run through the same steps; this flag picks the stock, counter and button that
    // belong to the row.
    const bool gold = r.tag == CT::REWARD_TAG_GOLD_TICKET;
    auto stock = [&] {
      return gold ? sm.goldCookingTicketStock() : sm.rainbowCookingTicketStock();
    };
    auto counter = [&] {
      return gold ? sm.totalGoldTicketChargeRewardCount : sm.totalRainbowTicketChargeRewardCount;
    };
    while (stock() > 0) gold ? sm.goldHeartUsed() : sm.rainbowHeartUsed();
    // Moves on one kind per tap. The frame in between is needed for the scene to take the tap and
    // change playBetMode.
    while (scene->playBetMode != r.mode) {
      tap(start.rightButton);
      e.env.driver.advanceFrames(1);
    }
    const auto charge = gold ? start.goldChargeButton : start.rainbowChargeButton;
    // The emptied stock must show as a charge button in place of Start; without this there would
    // be no offer to tap.
    ASSERT_TRUE(charge->visible());
    ASSERT_FALSE(start.startButton->visible());
    // The charge button takes no order while its appearance still plays.
    ASSERT_GE(e.env.framesUntil([&] { return !charge->isPlaying(); }), 0);
    tap(charge);
    e.env.driver.advanceFrames(1);
    opened(scene->rewardPop, 7);
    EXPECT_EQ(scene->rewardPop->rewardTag(), r.tag);
    EXPECT_TRUE(scene->rewardPop->adButton->visible());
    e.shot(std::string("reward-offer-") + (gold ? "gold" : "rainbow"));
    const int counted = counter();
    video("rewardButton");
    // The stock was emptied first, so it now equals the granted amount itself.
    EXPECT_EQ(stock(), r.amount);
    EXPECT_EQ(counter(), counted + 1);
    EXPECT_TRUE(start.startButton->visible()) << "the granted tickets can be played at once";
    ASSERT_TRUE(scene->itemGetPop);
    EXPECT_EQ(scene->itemGetPop->rewardTag(), r.tag);
    EXPECT_EQ(scene->itemGetPop->itemTag(), r.item);
    EXPECT_EQ(scene->itemGetPop->get<rt::TextField>("mc_dialog.itemPrmText")->text(),
              "×" + std::to_string(r.amount));
    // The offer closes by itself after the grant; the notice is used only after that, once its own
    // opening has ended.
    EXPECT_GE(e.env.framesUntil([&] { return scene->rewardPop == nullptr; }), 0);
    opened(scene->itemGetPop, 7);
    e.shot(std::string("item-get-") + (gold ? "gold" : "rainbow"));
    tap(scene->itemGetPop->closeButton);
    ASSERT_GE(e.env.framesUntil([&] { return scene->itemGetPop == nullptr; }), 0);
  }
}

TEST_F(CookingResultTest, AnOfferTakenByAdSkipTicketSpendsOneAndCountsNoVideo) {
  start();
  giveAdSkipTickets(1);
  while (e.sm().goldCookingTicketStock() > 0) e.sm().goldHeartUsed();
  scene->showRewardPop(CT::REWARD_TAG_GOLD_TICKET);
  opened(scene->rewardPop, 7);
  // With an ad-skip ticket in hand the offer shows the ticket button instead of the video button,
  // so the ticket is given before the offer opens.
  EXPECT_FALSE(scene->rewardPop->adButton->visible());
  ASSERT_TRUE(scene->rewardPop->adSkipButton->visible());
  e.shot("reward-offer-ticket");
  const int counted = e.sm().totalGoldTicketChargeRewardCount;
  tap(scene->rewardPop->adSkipButton);
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(e.sm().goldCookingTicketStock(), 2);
  EXPECT_EQ(e.sm().totalAdSkipTicket(), 0);
  // The gold tickets arrive just as they do by video, but the counter of videos stays put.
  EXPECT_EQ(e.sm().totalGoldTicketChargeRewardCount, counted);
  EXPECT_TRUE(scene->itemGetPop);
  EXPECT_GE(e.env.framesUntil([&] { return scene->rewardPop == nullptr; }), 0);
}

TEST_F(CookingResultTest, NoVideoAtAllTimesOutIntoTheNoVideoNotice) {
  // An ad manager whose SDK never starts: no video ever loads.
  toffil_test::makeAdManager(*e.env.main);
  result(1, 10);
  auto& offer = offerFromResult();
  tap(offer.adButton);
  e.env.driver.advanceFrames(1);
  const int points = e.sm().point();
  // With no video to load, the offer waits until its time runs out; 30 s is long enough for that,
  // and the two frames let the scene open the notice.
  e.env.driver.advanceMs(30000);
  e.env.driver.advanceFrames(2);
  EXPECT_TRUE(scene->noAdPop);
  EXPECT_EQ(e.sm().point(), points);
  EXPECT_TRUE(scene->rewardPop) << "the offer stays for another try";
  // The scene goes before the ad manager it uses. This fixture's TearDown() does not reset the
  // manager, so the test does it.
  restart();
  e.env.main->adManager.reset();
}

TEST_F(CookingResultTest, EveryRewardByVideoWritesOnePlayLogRowAfterItsCount) {
  e.env.main->DEBUG_MODE = true;
  // Debug mode is switched on just before, and the log is fetched before the scene starts, so the
  // rows of all four rewards land in it.
  game::Debug::useBalanceDebugger();
  auto* log = game::Debug::balanceDebugger();
  ASSERT_TRUE(log);
  start();
  // Gives the doubling reward some happy coins to double.
  scene->totalPointNum = 4;
  auto cells = [](const std::string& row) {
    std::vector<std::string> out;
    std::size_t at = 0;
    // A cell is taken only when a tab ends it: "a", tab, "b", tab gives two cells, and text after
    // the last tab would be left out.
    for (std::size_t tab; (tab = row.find('\t', at)) != std::string::npos; at = tab + 1)
      out.push_back(row.substr(at, tab - at));
    return out;
  };
  // The column of each counter, by the log's header.
  const auto header = cells(log->logs().front());
  auto column = [&](const char* name) {
    // A name missing from the header gives the header's size, an index past its last cell, which
    // the bounds check on the row is there to catch.
    return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
  };
  struct Row {
    const char* name;
    std::function<void()> reward;
    // A pointer, so that the counter is read after the reward has run and not when the table is
    // built.
    const std::int32_t* counter;
  };
  auto& sm = e.sm();
  const Row rows[] = {
      {"ノーマルチケットRV", [&] { scene->ticketChargePopAdCallback(false); },
       &sm.totalNormalTicketChargeRewardCount},
      {"金のチケットRV", [&] { scene->rewardPopDone(CT::REWARD_TAG_GOLD_TICKET); },
       &sm.totalGoldTicketChargeRewardCount},
      {"虹のチケットRV", [&] { scene->rewardPopDone(CT::REWARD_TAG_RAINBOW_TICKET); },
       &sm.totalRainbowTicketChargeRewardCount},
      {"クッキングリザルトRV", [&] { scene->rewardPopDone(CT::REWARD_TAG_COOKING_POINT_DOUBLE); },
       &sm.totalCookingPointDoubleRewardCount},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto before = log->logs().size();
    r.reward();
    // Exactly one row per reward. As its cell already reads 1, the counter must have been raised
    // before the row was written.
    ASSERT_EQ(log->logs().size(), before + 1);
    const auto row = cells(log->logs().back());
    ASSERT_LT(column(r.name), row.size());
    EXPECT_EQ(*r.counter, 1);
    EXPECT_EQ(row[column(r.name)], "1");
  }
  // A reward taken by ticket counts no video and logs nothing.
  giveAdSkipTickets(2);
  const auto before = log->logs().size();
  // Two rewards by ticket use up the two tickets given above, one each, and the log keeps its
  // length.
  scene->rewardPopDone(CT::REWARD_TAG_GOLD_TICKET, true);
  scene->ticketChargePopAdCallback(true);
  EXPECT_EQ(log->logs().size(), before);
  EXPECT_EQ(e.sm().totalAdSkipTicket(), 0);
  // The debug switches and the log reach beyond this scene, so they are put back once the scene is
  // gone.
  restart();
  e.env.main->balanceDebugger.reset();
  corvalt::LogViewer::setDebugBuild(false);
  e.env.main->DEBUG_MODE = false;
}

TEST_F(CookingVideoTest, AVideoThatEndsAfterTheSceneIsGoneGrantsNothing) {
  result(1, 10);
  auto& offer = offerFromResult();
  ASSERT_GE(e.env.framesUntil([&] { return ads->isReadyRewardedAd(); }), 0);
  tap(offer.adButton);
  e.env.driver.advanceFrames(1);
  ASSERT_TRUE(ads->isPlayingVideoAd());
  const int points = e.sm().point();
  const int counter = e.sm().totalCookingPointDoubleRewardCount;
  // The scene is deleted while the video still plays; the ad manager stays and will report the
  // result later.
  restart();
  // Past the 15 s after which a video counts as watched, so the result that arrives late is a
  // genuine reward and still must change nothing.
  e.env.driver.advanceMs(16000);
  ASSERT_TRUE(toffil_test::tapVideoButton(*ads, "rewardButton"));
  e.env.driver.advanceMs(1000);
  EXPECT_EQ(e.sm().point(), points);
  EXPECT_EQ(e.sm().totalCookingPointDoubleRewardCount, counter);
}

TEST_F(CookingVideoTest, TicketChargeVideoRefillsAndALateOneDoesNothing) {
  start();
  while (e.sm().normalCookingTicketStock() > 0) e.sm().normalCookingTicketUsed();
  scene->showTicketChargePop();
  ASSERT_GE(e.env.framesUntil([&] { return scene->ticketChargePop->currentFrame() == 8; }), 0);
  // Raises the bit that the popup's video button would raise; the scene reads it on the next
  // frame.
  scene->ticketChargePop->buttonFlg |= 4;
  e.env.driver.advanceFrames(1);
  ASSERT_TRUE(ads->isPlayingVideoAd());
  e.env.driver.advanceMs(16000);
  ASSERT_TRUE(toffil_test::tapVideoButton(*ads, "rewardButton"));
  e.env.driver.advanceMs(1000);
  EXPECT_EQ(e.sm().normalCookingTicketStock(), 5);
  // A refill by video raises the same guard as the doubling does.
  EXPECT_EQ(e.env.main->pro->isGurdInterStatial, true);
  // The five tickets are announced.
  ASSERT_TRUE(scene->itemGetPop);
  EXPECT_EQ(scene->itemGetPop->rewardTag(), CT::REWARD_TAG_NORMAL_TICKET);
  EXPECT_EQ(scene->itemGetPop->itemTag(), CT::ITEM_NORMAL_COOKING_TICKET_NO);
  EXPECT_EQ(scene->itemGetPop->get<rt::TextField>("mc_dialog.itemPrmText")->text(), "×5");
  opened(scene->itemGetPop, 7);
  e.shot("item-get-normal");
  tap(scene->itemGetPop->closeButton);
  ASSERT_GE(e.env.framesUntil([&] { return scene->itemGetPop == nullptr; }), 0);

  // The same with the popup gone before the video ends.
  while (e.sm().normalCookingTicketStock() > 0) e.sm().normalCookingTicketUsed();
  // The second round needs both a newly loaded video and the first charge popup gone, or the wait
  // below could read the old popup.
  ASSERT_GE(e.env.framesUntil([&] { return ads->isReadyRewardedAd() && !scene->ticketChargePop; }),
            0);
  scene->showTicketChargePop();
  ASSERT_GE(e.env.framesUntil([&] { return scene->ticketChargePop->currentFrame() == 8; }), 0);
  scene->ticketChargePop->buttonFlg |= 4;
  e.env.driver.advanceFrames(1);
  ASSERT_TRUE(ads->isPlayingVideoAd());
  // Deletes the scene together with its charge popup in the middle of the video.
  restart();
  e.env.driver.advanceMs(16000);
  ASSERT_TRUE(toffil_test::tapVideoButton(*ads, "rewardButton"));
  e.env.driver.advanceMs(1000);
  EXPECT_EQ(e.sm().normalCookingTicketStock(), 0);
  // Nor does a refill of the state's own reach the deleted scene.
  EXPECT_FALSE(e.sm().normalCookingTicketChargeCallback);
  e.sm().normalTicketChargeNow();
  EXPECT_EQ(e.sm().normalCookingTicketStock(), 5);
}

TEST_F(CookingResultTest, DetailPlacesTheWonMealsTwoToARow) {
  start();
  // Meals 2 and 5 leave gaps between the places; the grid closes them, so the won meals fill cells
  // 0 and 1.
  scene->resultMealIsDisp[2] = true;
  scene->resultMealIsDisp[5] = true;
  e.sm().changeMealUnlock(2);
  e.sm().addMealStock(2);
  scene->showCookingResultDetailPop();
  auto& cells = scene->cookingResultDetailPop->cells;
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->mealId, 2);
  EXPECT_EQ(cells[1]->mealId, 5);
  EXPECT_EQ(cells[0]->x(), 22);
  // One column is 286 px wide, so the second cell stands at 22 + 286 = 308 in the same row.
  EXPECT_EQ(cells[1]->x(), 22 + 286);
  EXPECT_EQ(cells[0]->y(), cells[1]->y());
  // Meal 2 is unlocked and shows its rate, whereas meal 5 was won but is still locked and keeps
  // its name hidden.
  EXPECT_NE(cells[0]->specText->text().find("/秒"), std::string::npos);
  EXPECT_EQ(cells[1]->nameText->text(), "？？？") << "meal 5 is still locked";
  EXPECT_EQ(cells[1]->numText->text(), "0");
  ASSERT_GE(e.env.framesUntil([&] { return scene->cookingResultDetailPop->currentFrame() == 9; }),
            0);
  e.shot("result-detail");
}

TEST_F(CookingResultTest, DetailOpensOverTheResultAndClosingBringsTheRectangleBack) {
  // Two meals without happy coins are enough for the detail button to show.
  auto& pop = result(2, 0);
  tap(pop.detailButton);
  e.env.driver.advanceFrames(1);
  ASSERT_TRUE(scene->cookingResultDetailPop);
  ASSERT_GE(e.env.framesUntil([&] { return scene->cookingResultDetailPop->currentFrame() == 9; }),
            0);
  tap(scene->cookingResultDetailPop->closeButton);
  EXPECT_GE(e.env.framesUntil([&] { return scene->cookingResultDetailPop == nullptr; }), 0);
}

TEST_F(CookingResultTest, CloseSavesAndGoesToTheCafe) {
  // The scene comes from boot() and is held apart from the fixture's own, so result() cannot be
  // used and its steps are repeated here.
  auto booted = boot();
  ASSERT_TRUE(booted);
  booted->isPlayed = true;
  booted->buttonFlg |= 1;
  e.env.driver.advanceFrames(1);
  ASSERT_TRUE(booted->cookingResultPop);
  ASSERT_GE(e.env.framesUntil([&] {
    return booted->cookingResultPop->animStat == CookingResultPop::ANIM_BUTTONS;
  }),
            0);
  // Changes the state right before the close, so that the flush flag read below tells of a save
  // made by the close.
  e.sm().addCoin(123);
  tap(booted->cookingResultPop->closeButton);
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(e.sm().soFlushFlg, 0) << "saved before the switch";
  const auto& calls = e.env.calls;
  // The registered MainScene logs its calls by name, so its start shows up in the list once the
  // switch is done.
  EXPECT_GE(e.env.framesUntil([&] {
    return std::find(calls.begin(), calls.end(), "MainScene._start") != calls.end();
  }),
            0);
}

TEST_F(CookingResultTest, EveryTapOnTheChargePictureTakesThreeSecondsOff) {
  start();
  while (e.sm().normalCookingTicketStock() > 0) e.sm().normalCookingTicketUsed();
  scene->showTicketChargePop();
  ASSERT_GE(e.env.framesUntil([&] { return scene->ticketChargePop->currentFrame() == 8; }), 0);
  // The remaining 900 s (less the frames spent) fall with the taps; the last tap refills.
  int taps = 0;
  // The limit of 400 ends the loop if taps have no effect. At 3 s a tap, 900 s take at most 300
  // taps, and the time passing meanwhile saves a few, hence the lower bound of 290.
  while (e.sm().normalCookingTicketStock() == 0 && taps < 400) {
    scene->ticketChargePop->buttonFlg |= 2;
    e.env.driver.advanceFrames(1);
    ++taps;
  }
  EXPECT_EQ(e.sm().normalCookingTicketStock(), 5);
  EXPECT_GE(taps, 290);
  EXPECT_LE(taps, 300);
  EXPECT_GE(e.env.framesUntil([&] { return scene->ticketChargePop == nullptr; }), 0)
      << "the refill closes the charge popup";
  EXPECT_FALSE(scene->itemGetPop) << "tickets won back by tapping come with no notice";
}

TEST_F(CookingResultTest, TheAdSkipTicketRefillsOnlyWhileOneIsLeft) {
  start();
  while (e.sm().normalCookingTicketStock() > 0) e.sm().normalCookingTicketUsed();
  scene->showTicketChargePop();
  ASSERT_GE(e.env.framesUntil([&] { return scene->ticketChargePop->currentFrame() == 8; }), 0);
  // This bit asks for a refill by ticket. With none in hand the popup stays open and usable, so
  // the same bit works after a ticket is given.
  scene->ticketChargePop->buttonFlg |= 8;
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(e.sm().normalCookingTicketStock(), 0) << "no ticket, no refill";
  giveAdSkipTickets(1);
  const int counter = e.sm().totalNormalTicketChargeRewardCount;
  scene->ticketChargePop->buttonFlg |= 8;
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(e.sm().normalCookingTicketStock(), 5);
  EXPECT_EQ(e.sm().totalAdSkipTicket(), 0);
  // A refill by ticket is not a video, so the counter of videos does not move.
  EXPECT_EQ(e.sm().totalNormalTicketChargeRewardCount, counter);
  ASSERT_TRUE(scene->itemGetPop) << "a refill by ticket is announced as well";
  EXPECT_EQ(scene->itemGetPop->itemTag(), CT::ITEM_NORMAL_COOKING_TICKET_NO);
}

TEST_F(CookingResultTest, BackKeyAsksAndItsOkEndsTheAppWithCodeZero) {
  start();
  scene->onBackKey();
  // A second press while the confirmation is up must do no harm: one tap on close is enough to
  // make it go.
  scene->onBackKey();
  ASSERT_TRUE(scene->gameEndConfirmPop);
  // The last child is drawn on top, so the confirmation has to hold the highest index.
  EXPECT_EQ(scene->getChildIndex(scene->gameEndConfirmPop.get()), scene->numChildren() - 1);
  ASSERT_GE(e.env.framesUntil([&] { return scene->gameEndConfirmPop->currentFrame() == 7; }), 0);
  tap(scene->gameEndConfirmPop->closeBtn);
  EXPECT_GE(e.env.framesUntil([&] { return scene->gameEndConfirmPop == nullptr; }), 0);
  // Asks again after the first was closed, which shows that a refusal does not use the back key
  // up.
  scene->onBackKey();
  ASSERT_GE(e.env.framesUntil([&] { return scene->gameEndConfirmPop->currentFrame() == 7; }), 0);
  tap(scene->gameEndConfirmPop->okBtn);
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(e.env.driver.exitCode(), 0);
}

}  // namespace
