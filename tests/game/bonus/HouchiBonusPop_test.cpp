// The idle bonus: its offer, gauge and next-unlock board, and the main screen's take, doubling
// by video or ticket, video failures and the one-dialog rule.
#include <gtest/gtest.h>

#include "game/MainScene.h"
#include "game/lib/Debug/BalanceDebugger.h"
#include "game/lib/Debug/Debug.h"
#include "game/manager/StatusManager.h"
#include "game/pop/HouchiBonusPop.h"
#include "game/pop/ItemGetPop.h"
#include "runtime/display/TextField.h"
#include "tests/game/bonus/BonusEnv.h"

namespace {

using game::HouchiBonusPop;
using game::ItemGetPop;
using game::MainScene;

TEST(HouchiBonusRules, TheNextUnlockIsTheCheaperOneWithTiesToTheFacility) {
  struct Row {
    double facility, area;
    int target;
  };
  // -1 means that there is no such unlock, so {-1, 100} picks the area instead of treating -1 as
  // the lower price; with both at -1 the target is 0.
  const Row rows[] = {
      {100, -1, HouchiBonusPop::TARGET_FACILITY},   {-1, 100, HouchiBonusPop::TARGET_ADVERTISE},
      {100, 100, HouchiBonusPop::TARGET_FACILITY},  {100, 200, HouchiBonusPop::TARGET_FACILITY},
      {200, 100, HouchiBonusPop::TARGET_ADVERTISE}, {-1, -1, 0},
  };
  for (const auto& r : rows)
    EXPECT_EQ(HouchiBonusPop::targetOf(r.facility, r.area), r.target)
        << r.facility << " " << r.area;
}

TEST(HouchiBonusRules, OnlyWhatTheDoubledBonusReachesIsRecommended) {
  // coins 100, offer 50: 150 is reached by the single bonus, 151..200 only by the doubled one.
  EXPECT_FALSE(HouchiBonusPop::recommends(150, 100, 50));
  // 100 + 50 = 150 and 100 + 2 × 50 = 200 bound the range, the lower end excluded and the upper
  // one included. A price of 80 fails because the coins already cover it.
  EXPECT_TRUE(HouchiBonusPop::recommends(151, 100, 50));
  EXPECT_TRUE(HouchiBonusPop::recommends(200, 100, 50));
  EXPECT_FALSE(HouchiBonusPop::recommends(201, 100, 50));
  EXPECT_FALSE(HouchiBonusPop::recommends(80, 100, 50));
}

struct HouchiTest : ::testing::Test {
  bonustest::BonusEnv b;
  MainScene* scene = nullptr;

  // Away for `seconds`, then the footer's idle-bonus button.
  HouchiBonusPop& open(int seconds) {
    scene = &b.startEarning();
    auto& s = b.sm();
    // The timestamp and the counter are set together so that they agree. The counter is capped at
    // 7200 seconds: three hours are 10800 and become 7200, the full 120 minutes.
    s.lastPlayTimeBonusGetAt = rt::Date(b.e.now()->getTime() - seconds * 1000.0);
    s.playTimeBonusElapsedSec = std::min(seconds, 7200);
    scene->buttonFlg = MainScene::BUTTON_HOUCHI_BONUS;
    b.e.frames(10);
    auto* pop = dynamic_cast<HouchiBonusPop*>(scene->pop(MainScene::SLOT_HOUCHI_BONUS).get());
    // Thrown, because the ASSERT macros return void and cannot be used in a function that returns
    // a reference; googletest reports the exception as a failure.
    if (!pop) throw std::logic_error("no idle bonus");
    return *pop;
  }
  std::string text(HouchiBonusPop& pop, const char* path) {
    return pop.get<rt::TextField>(std::string("mc_dialog.") + path)->text();
  }
  ItemGetPop* notice() {
    return dynamic_cast<ItemGetPop*>(scene->pop(MainScene::SLOT_ITEM_GET).get());
  }
  // A debug build's play log, which gets a row for each reward a video earned.
  const std::vector<std::string>& playLog() {
    // The list is handed out by reference and keeps growing, so the tests note its size first and
    // compare against that.
    b.e.env.main->DEBUG_MODE = true;
    game::Debug::useBalanceDebugger();
    return game::Debug::balanceDebugger()->logs();
  }
};

TEST_F(HouchiTest, TwoHoursAwayOfferTwoHoursOfIncomeAndTheTakePaysWhatWasShown) {
  auto& pop = open(3 * 3600);
  const double spec = b.sm().spec();
  ASSERT_GT(spec, 0);
  EXPECT_DOUBLE_EQ(pop.unReceivePrice, 7200 * spec);
  EXPECT_EQ(text(pop, "base.gauge.timeText"), "120分 / 120分");
  b.e.shot("houchiBonusPop");
  // The offer does not grow while the dialog stays open.
  b.e.frames(40);
  const double coins = b.sm().money();
  b.e.tapOn(pop.okButton);
  b.e.frames(1);
  EXPECT_NEAR(b.sm().money(), coins + 7200 * spec, spec * 3);
  EXPECT_EQ(b.sm().playTimeBonusElapsedSec, 0);
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->itemTag(), 10001);
  EXPECT_EQ(notice()->rewardTag(), 0);
  // The dialog stays open but hidden behind its notice; closing the notice is what empties both
  // slots at the end.
  EXPECT_TRUE(pop.isOpen());
  EXPECT_FALSE(pop.visible());
  EXPECT_TRUE(b.played("se_money"));
  EXPECT_FALSE(b.played("se_happy"));
  b.e.frames(8);
  b.e.tapOn(notice()->closeButton);
  b.e.frames(2);
  EXPECT_FALSE(scene->pop(MainScene::SLOT_ITEM_GET));
  EXPECT_FALSE(scene->pop(MainScene::SLOT_HOUCHI_BONUS));
}

TEST_F(HouchiTest, AFinishedVideoDoublesAndCountsAndAFailureOrCancelGrantsNothing) {
  const auto& log = playLog();
  // 359 seconds are 5 minutes and 59 seconds; the gauge shows whole minutes only, hence 5.
  auto& pop = open(359);
  const std::size_t rows = log.size();
  EXPECT_EQ(text(pop, "base.gauge.timeText"), "5分 / 120分");
  EXPECT_TRUE(pop.adButton->visible());
  EXPECT_FALSE(pop.adSkipButton->visible());
  b.videoReady();
  const double offer = pop.unReceivePrice;
  const double coins = b.sm().money();
  const int videos = b.sm().totalHouchiRewardCount;

  b.e.tapOn(pop.adButton);
  b.e.frames(1);
  ASSERT_TRUE(b.e.ads().isPlayingVideoAd());
  b.endVideo("failButton", 500);
  EXPECT_TRUE(scene->pop(MainScene::SLOT_NO_AD)) << "a failed video opens the no-video notice";
  EXPECT_FALSE(notice());
  // The notice is closed here so that the check after the cancel can only find a new one.
  scene->pop(MainScene::SLOT_NO_AD)->quickClose();
  b.e.frames(2);

  b.videoReady();
  b.e.tapOn(pop.adButton);
  b.e.frames(1);
  b.endVideo("cancelButton");
  EXPECT_FALSE(scene->pop(MainScene::SLOT_NO_AD));
  EXPECT_FALSE(notice());
  // The allowance is one whole offer, 359 seconds of income, and covers what the cafe earns during
  // the waits. A bonus paid on top of those earnings would exceed it.
  EXPECT_NEAR(b.sm().money(), coins, offer);
  EXPECT_EQ(log.size(), rows) << "no reward, no play-log row";

  b.videoReady();
  b.e.tapOn(pop.adButton);  // the buttons work again after the cancel
  b.e.frames(1);
  ASSERT_TRUE(b.e.ads().isPlayingVideoAd());
  b.endVideo("rewardButton");
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->rewardTag(), 10);
  EXPECT_EQ(notice()->itemTag(), 10009);
  EXPECT_EQ(b.sm().totalHouchiRewardCount, videos + 1);
  EXPECT_EQ(log.size(), rows + 1);
  // This is a lower bound because the running income comes on top; the doubled bonus itself is 2 ×
  // 359 seconds of income.
  EXPECT_GE(b.sm().money(), coins + 2 * offer);
  EXPECT_FALSE(pop.visible());
  b.e.shot("houchiBonusDoubled");
}

TEST_F(HouchiTest, ATicketDoublesAtOnceAndATicketTapWithoutTicketsDoesNothing) {
  const auto& log = playLog();
  auto& pop = open(7200);
  const std::size_t rows = log.size();
  // Without tickets the ticket bit is ignored.
  pop.buttonFlg = 8;
  // The bit was set by hand because the ticket button is hidden without tickets; this frame gives
  // the scene its chance to act on it.
  b.e.frames(1);
  EXPECT_FALSE(notice());
  b.sm().addPaidAdSkipTicketMax(1);
  b.sm().addPaidAdSkipTicketStock(1);
  ASSERT_EQ(b.sm().totalAdSkipTicket(), 1);
  const int videos = b.sm().totalHouchiRewardCount;
  pop.buttonFlg = 8;
  b.e.frames(1);
  ASSERT_TRUE(notice());
  EXPECT_EQ(notice()->rewardTag(), 10);
  EXPECT_EQ(b.sm().totalAdSkipTicket(), 0);
  // The ticket brings the same reward tag 10 as a finished video but leaves the count of videos
  // alone, so the two ways stay apart in the state.
  EXPECT_EQ(b.sm().totalHouchiRewardCount, videos);
  EXPECT_EQ(log.size(), rows) << "a ticket's reward writes no play-log row";
}

TEST_F(HouchiTest, WithATicketOnlyTheTicketButtonShowsAndASecondOpenMakesNoSecondDialog) {
  // open() is not used here: the tickets have to be added after startEarning(), which uses up the
  // existing ones, and before the dialog is built.
  scene = &b.startEarning();
  b.sm().addPaidAdSkipTicketMax(1);
  b.sm().addPaidAdSkipTicketStock(1);
  b.sm().lastPlayTimeBonusGetAt = rt::Date(b.e.now()->getTime() - 3600 * 1000.0);
  b.sm().playTimeBonusElapsedSec = 3600;
  scene->showHouchiBonusPop();
  auto first = scene->pop(MainScene::SLOT_HOUCHI_BONUS);
  int closed = 0;
  first->setCallBackFunction([&] { ++closed; });
  // If this call put a new dialog in the slot, the callback set on the first one could be lost and
  // whoever waits on it would wait forever.
  scene->showHouchiBonusPop();
  EXPECT_EQ(scene->pop(MainScene::SLOT_HOUCHI_BONUS), first);
  auto& pop = static_cast<HouchiBonusPop&>(*first);
  EXPECT_FALSE(pop.adButton->visible());
  EXPECT_TRUE(pop.adSkipButton->visible());
  b.e.frames(10);
  b.e.tapOn(pop.closeButton);
  b.e.frames(8);
  EXPECT_EQ(closed, 1) << "the first dialog's close callback still runs";
}

TEST_F(HouchiTest, AVideoResultAfterTheDialogWasDeletedDoesNothing) {
  auto& pop = open(7200);
  b.videoReady();
  b.e.tapOn(pop.adButton);
  b.e.frames(1);
  ASSERT_TRUE(b.e.ads().isPlayingVideoAd());
  // The dialog goes (the scene is left) while the video plays.
  scene->pop(MainScene::SLOT_HOUCHI_BONUS)->quickClose();
  // The slot is emptied here, so the dialog reference taken at the top must not be read again.
  b.e.frames(2);
  ASSERT_FALSE(scene->pop(MainScene::SLOT_HOUCHI_BONUS));
  const double coins = b.sm().money();
  b.endVideo("rewardButton");
  EXPECT_FALSE(notice());
  // The lost offer is worth 7200 seconds of income, far outside the three seconds allowed here, so
  // a payment could not hide in the tolerance.
  EXPECT_NEAR(b.sm().money(), coins, b.sm().spec() * 3);
}

}  // namespace

namespace {

TEST_F(HouchiTest, AReturnFromTheBackgroundClosesTheOfferAtOnceButNotOverItsNotice) {
  auto& pop = open(7200);
  int closed = 0;
  pop.setCallBackFunction([&] { ++closed; });
  // The suspend and the resume of the started scene.
  scene->_chudan();
  scene->_active();
  b.e.frames(1);
  EXPECT_EQ(closed, 1) << "the entry chain waiting on it goes on";
  EXPECT_FALSE(scene->pop(MainScene::SLOT_HOUCHI_BONUS));

  // Taken: hidden behind its notice, it stays.
  scene->showHouchiBonusPop();
  // The offer that the resume closed was never taken, so a dialog can be opened for it again.
  b.e.frames(10);
  auto held = scene->pop(MainScene::SLOT_HOUCHI_BONUS);
  ASSERT_TRUE(held);
  // Bit 2 takes the offer; the dialog then hides, still open, until its notice is closed.
  held->buttonFlg = 2;
  b.e.frames(1);
  scene->_chudan();
  scene->_active();
  b.e.frames(1);
  EXPECT_EQ(scene->pop(MainScene::SLOT_HOUCHI_BONUS), held);
  EXPECT_TRUE(held->isOpen());
}

}  // namespace
