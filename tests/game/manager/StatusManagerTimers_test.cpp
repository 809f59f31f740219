// Recharge timers rebuilt from their stamps on the server clock, the normal-ticket recharge with
// its tap boost, the idle-bonus clock, the game second and the scene-change interstitial guard.
#include <gtest/gtest.h>

#include "game/lib/SoundMaster.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/value/Errors.h"
#include "tests/game/manager/StateFixture.h"

namespace statetest {
namespace {

using game::StatusManager;

class TimersTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    login();
  }
  // A stamp the given milliseconds before the fixture's server time. A negative value gives a
  // stamp in the future. The server time must be set when this is called.
  rt::Date ago(double ms) const { return rt::Date(now->getTime() - ms); }

  // Counts of each ready callback.
  int chance = 0, kuji = 0, miniGame = 0, tickets = 0, seconds = 0, coins = 0;
  // One log shared by all the callbacks, so a test can check their sequence as well as the counts.
  std::vector<std::string> order;
  // Hooks the counters up to the current state. It counts from this call on, so a test does its
  // setup first when it wants only later announcements.
  void listen() {
    auto& s = sm();
    s.getChanceChargedCallback = [this] {
      ++chance;
      order.push_back("chance");
    };
    s.kujiChargeCallback = [this] {
      ++kuji;
      order.push_back("kuji");
    };
    s.miniGameChargedCallback = [this] {
      ++miniGame;
      order.push_back("miniGame");
    };
    s.normalCookingTicketChargeCallback = [this] {
      ++tickets;
      order.push_back("tickets");
    };
    s.coinChangedCallback = [this] {
      ++coins;
      order.push_back("coins");
    };
    s.timeUpdateCallBack = [this] {
      ++seconds;
      order.push_back("second");
    };
  }
};

TEST_F(TimersTest, CountdownsAreRebuiltFromTheirStampsOnTheServerClock) {
  // Pointers to members let one loop drive different timers: each row names the stamp to set and
  // the countdown that refreshTimers() must derive from it.
  struct Case {
    const char* what;
    std::optional<rt::Date> StatusManager::*stamp;
    std::int32_t StatusManager::*countdown;
    double agoMs;
    std::int32_t remaining;
  };
  // Countdowns are cut to whole seconds: 7.5 s into 28800 leaves 28792.5, read as 28792, and 0.6 s
  // left reads as ready. A future stamp gives the full wait, never more. The idle clock counts up
  // instead, from 0 to at most 7200.
  const Case cases[] = {
      {"coin chance, 600 ms short of its hour", &StatusManager::lastCoinChanceUsedAt,
       &StatusManager::coinChanceChargeRemainingSec, 3600 * 1000 - 600, 0},
      {"coin chance, a second ago", &StatusManager::lastCoinChanceUsedAt,
       &StatusManager::coinChanceChargeRemainingSec, 1000, 3599},
      {"coin chance, 10 s in the future", &StatusManager::lastCoinChanceUsedAt,
       &StatusManager::coinChanceChargeRemainingSec, -10000, 3600},
      {"triple chance, 10 h ago", &StatusManager::lastCoinTripleChanceUsedAt,
       &StatusManager::coinTripleChanceChargeRemainingSec, 10 * 3600 * 1000.0, 8 * 3600},
      {"happy-coin chance, long ago", &StatusManager::lasPointChanceUsedAt,
       &StatusManager::pointChanceChargeRemainingSec, 1e9, 0},
      {"jewel chance 2, 1 h ago", &StatusManager::lasJewelChance2UsedAt,
       &StatusManager::jewelChanceChargeRemainingSec2, 3600 * 1000.0, 7 * 3600},
      {"jewel chance 3, 7.5 s ago", &StatusManager::lasJewelChance3UsedAt,
       &StatusManager::jewelChanceChargeRemainingSec3, 7500, 28792},
      {"mini-game, 30 min ago", &StatusManager::lastMiniGamePlayAt,
       &StatusManager::miniGameChargeRemainingSec, 1800 * 1000.0, 1800},
      {"idle clock, 3 h ago (capped)", &StatusManager::lastPlayTimeBonusGetAt,
       &StatusManager::playTimeBonusElapsedSec, 3 * 3600 * 1000.0, 7200},
      {"idle clock, 100.9 s ago", &StatusManager::lastPlayTimeBonusGetAt,
       &StatusManager::playTimeBonusElapsedSec, 100900, 100},
      {"idle clock, in the future", &StatusManager::lastPlayTimeBonusGetAt,
       &StatusManager::playTimeBonusElapsedSec, -5000, 0},
  };
  for (const auto& c : cases) {
    auto& s = sm();
    s.*c.stamp = ago(c.agoMs);
    s.refreshTimers();
    EXPECT_EQ(s.*c.countdown, c.remaining) << c.what;
  }
  // The lottery cuts to whole seconds: 299.5 s after a turn it is ready.
  auto& s = sm();
  // 300 less 299.5 leaves half a second, which is cut to 0.
  s.lastKujiPlayAt = ago(299500);
  s.refreshTimers();
  EXPECT_EQ(s.kujiRemainingSec(), 0);
  s.lastKujiPlayAt = ago(200000);
  s.refreshTimers();
  EXPECT_EQ(s.kujiRemainingSec(), 100);
  // The result is a fraction from 0 to 1, not a number out of 100.
  EXPECT_DOUBLE_EQ(s.kujiRemainingPercentage(), 100 / 300.0);
}

TEST_F(TimersTest, ARebuildAnnouncesEveryReadyTimerEachTimeItRuns) {
  listen();
  auto& s = sm();
  // After the first login every stamp is the never instant: all ready.
  s.refreshTimers();
  // Six chance timers share one callback: coin, triple coin, happy coin and the three jewel
  // chances.
  EXPECT_EQ(chance, 6);
  EXPECT_EQ(kuji, 1);
  EXPECT_EQ(miniGame, 1);
  EXPECT_EQ(tickets, 0);  // no recharge was running
  EXPECT_TRUE(s.isChargedCoinChance() && s.isChargedCoinTripleChance() &&
              s.isChargedPointChance() && s.isChargedJewelChance1() && s.isChargedJewelChance2() &&
              s.isChargedJewelChance3() && s.isChargedMiniGame());
  s.coinChanceUsed();
  s.kujiPlayed();
  EXPECT_EQ(s.kujiRemainingSec(), 300);
  EXPECT_DOUBLE_EQ(s.kujiRemainingPercentage(), 1);
  EXPECT_EQ(s.coinChanceChargeRemainingSec, 3600);
  EXPECT_EQ(s.todayGetChanceCount, 1);
  EXPECT_EQ(s.todayKujiPlayCount, 1);
  chance = kuji = miniGame = 0;
  s.refreshTimers();
  // The coin chance is now waiting, so five of the six announce. The mini-game was ready before
  // and is announced again, since a rebuild reports the ready state and not the change to it.
  EXPECT_EQ(chance, 5);
  EXPECT_EQ(kuji, 0);
  EXPECT_EQ(miniGame, 1);
}

TEST_F(TimersTest, WithoutAServerTimeTheRebuildFailsAndChangesNothing) {
  auto& s = sm();
  // Used while the server time is still there, so that a running countdown of 3600 exists for the
  // failed rebuild to leave alone.
  s.coinChanceUsed();
  setNow(std::nullopt);
  EXPECT_THROW(s.refreshTimers(), rt::Error);
  EXPECT_EQ(s.coinChanceChargeRemainingSec, 3600);
}

TEST_F(TimersTest, TheLastNormalTicketStartsTheRechargeAndTapBoostsEndIt) {
  listen();
  auto& s = sm();
  s.normalCookingTicketUsed();
  s.normalCookingTicketUsed();
  EXPECT_EQ(s.normalCookingTicketStock(), 3);
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 0);  // not recharging with tickets left
  // With tickets left the login-charge stamp holds the current time. The use that empties the
  // stock puts it back to initDate and starts the 900-second recharge.
  EXPECT_EQ(s.lastNormalCookingLoginChargeAt->getTime(), now->getTime());
  for (int i = 0; i < 3; ++i) s.normalCookingTicketUsed();
  EXPECT_EQ(s.normalCookingTicketStock(), 0);
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 900);
  EXPECT_EQ(s.lastNormalCookingLoginChargeAt->getTime(), s.initDate.getTime());
  s.normalCookingTicketUsed();  // nothing to spend
  EXPECT_EQ(s.normalCookingTicketStock(), 0);

  // 900 s less 4.5 s is 895.5, cut to 895.
  s.amiChargeBoost(4500);  // milliseconds, whatever the field's name says
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 895);
  // Ends the running recharge and refills the stock, which is why five more uses are needed below
  // to start another. The refill is announced, so the counter is cleared after it.
  s.normalTicketChargeNow();
  tickets = 0;
  for (int i = 0; i < 5; ++i) s.normalCookingTicketUsed();
  advanceMs(870 * 1000);
  s.refreshTimers();
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 30);
  // Nine boosts of 3 s take 27 of the 30 seconds left. The tenth reaches 0 and does the refill
  // itself, without waiting for a rebuild or a game second.
  for (int i = 0; i < 9; ++i) s.amiChargeBoost(3000);
  EXPECT_EQ(tickets, 0);
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 3);
  s.amiChargeBoost(3000);
  EXPECT_EQ(tickets, 1);
  EXPECT_EQ(s.normalCookingTicketStock(), 5);
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 0);
  EXPECT_EQ(s.lastNormalCookingTicketUsedAt->getTime(), s.initDate.getTime());
  s.amiChargeBoost(3000);  // nothing is recharging any more
  EXPECT_EQ(tickets, 1);
}

TEST_F(TimersTest, ARechargeThatEndedWhileAwayRefillsOnTheRebuild) {
  listen();
  auto& s = sm();
  for (int i = 0; i < 5; ++i) s.normalCookingTicketUsed();
  // One second short of the 900, the rebuild must leave the stock empty and stay silent.
  advanceMs(899 * 1000);
  s.refreshTimers();
  EXPECT_EQ(tickets, 0);
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 1);
  advanceMs(1000);
  s.refreshTimers();
  EXPECT_EQ(tickets, 1);
  EXPECT_EQ(s.normalCookingTicketStock(), 5);
  // Unlike the chances, a finished recharge is announced once: the refill ends it, so a second
  // rebuild finds nothing to report.
  s.refreshTimers();
  EXPECT_EQ(tickets, 1);

  for (int i = 0; i < 5; ++i) s.normalCookingTicketUsed();
  s.normalTicketChargeNow();
  EXPECT_EQ(tickets, 2);
  EXPECT_EQ(s.normalCookingTicketStock(), 5);
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 0);
}

TEST_F(TimersTest, TheGameSecondCountsDownAndFiresEachCallbackOnce) {
  auto& s = sm();
  s.changeMealUnlock(1);
  s.addMealStock(1);  // 1 coin a second
  // Countdowns are set directly, not through stamps, because timeUpdate() counts them down itself
  // and the server clock stands still here. Two reach 0 in the first second and the mini-game in
  // the second. In the third all are at 0 and stay silent.
  s.coinChanceChargeRemainingSec = 1;
  s.pointChanceChargeRemainingSec = 1;
  s.miniGameChargeRemainingSec = 2;
  listen();
  s.timeUpdate();
  // Mini-game first, then the chances in table order, the income, and the end of the second.
  EXPECT_EQ(order, (std::vector<std::string>{"chance", "chance", "coins", "second"}));
  EXPECT_EQ(s.money(), 1);
  order.clear();
  s.timeUpdate();
  EXPECT_EQ(order, (std::vector<std::string>{"miniGame", "coins", "second"}));
  order.clear();
  s.timeUpdate();
  EXPECT_EQ(order, (std::vector<std::string>{"coins", "second"}));
  EXPECT_EQ(s.totalElapsedSec, 3);
  EXPECT_EQ(s.playTimeBonusElapsedSec, 7200);  // a never stamp rebuilt it full; it stays there
}

TEST_F(TimersTest, TheGameSecondAtItsLimits) {
  listen();
  auto& s = sm();
  // The play time starts at its limit, and a further second must not carry it past.
  s.totalElapsedSec = StatusManager::PLAY_TIME_MAX;
  s.timeUpdate();
  EXPECT_EQ(s.totalElapsedSec, StatusManager::PLAY_TIME_MAX);
  EXPECT_EQ(coins, 0);  // no income: no coin change
  EXPECT_EQ(seconds, 1);

  s.changeMealUnlock(1);
  s.addMealStock(1);
  // Fills the purse to its cap. The next second's income can't raise it, but the coin callback
  // still fires. The counter and the save flag are cleared first so that only that second is
  // measured.
  s.addCoin(StatusManager::COIN_MAX);
  coins = 0;
  s.soFlushFlg = 0;
  s.timeUpdate();
  EXPECT_EQ(s.money(), StatusManager::COIN_MAX);
  EXPECT_EQ(coins, 1);
  EXPECT_EQ(s.soFlushFlg, 0);  // the second itself asks for no save

  // The lottery's and the normal tickets' countdowns run in the second too.
  s.kujiPlayed();
  for (int i = 0; i < 5; ++i) s.normalCookingTicketUsed();
  kuji = tickets = 0;
  // The lottery's 300 seconds run out while the tickets go from 900 to 600. The next 600 seconds
  // then bring the refill.
  for (int i = 0; i < 300; ++i) s.timeUpdate();
  EXPECT_EQ(kuji, 1);
  EXPECT_EQ(s.normalCookingTicketChargeRemainingSec(), 600);
  for (int i = 0; i < 600; ++i) s.timeUpdate();
  EXPECT_EQ(tickets, 1);
  EXPECT_EQ(s.normalCookingTicketStock(), 5);
}

TEST_F(TimersTest, TheIdleBonusStartsWithTheCapsuleTutorial) {
  auto& s = sm();
  s.changeMealUnlock(1);
  s.addMealStock(1);
  s.refreshTimers();
  EXPECT_EQ(s.playTimeBonusElapsedSec, 7200);  // the never stamp reads as long ago
  // There is income and a full idle clock, yet the bonus is 0 until the capsule tutorial is
  // finished. Finishing it restarts the clock from 0.
  EXPECT_EQ(s.calcuratePlayTimeBonusValue(), 0);
  EXPECT_FALSE(s.needsShowPlayTimeBonusPop());

  s.setFinishedGachaTutorial();
  EXPECT_EQ(s.playTimeBonusElapsedSec, 0);
  advanceMs(301 * 1000);
  s.refreshTimers();
  EXPECT_TRUE(s.needsShowPlayTimeBonusPop());
  // 301 s is cut to 5 whole minutes, while the bonus pays for every second: 301 s at 1 coin each.
  EXPECT_EQ(s.playTimeBonusAtMinute(), 5);
  // Despite the name, this is the share of the 7200 seconds already elapsed.
  EXPECT_DOUBLE_EQ(s.playTimeRemainingPercentage(), 301 / 7200.0);
  EXPECT_EQ(s.calcuratePlayTimeBonusValue(), 301);
  s.playTimeBonusGet();
  EXPECT_FALSE(s.needsShowPlayTimeBonusPop());
}

TEST_F(TimersTest, TheInterstitialGuardDecidesInItsOrder) {
  struct Case {
    const char* what;
    bool oneShot;
    std::int32_t interSec, rewardSec;
    bool stage2;
    bool guarded;
  };
  // Apart from the first row, a guarded row fails on just one condition, so each rule is tested
  // alone. The limits themselves, 120 s and 30 s, let the interstitial through.
  const Case cases[] = {
      {"one-shot guard first, whatever else", true, 1000, 1000, true, true},
      {"an interstitial 119 s ago", false, 119, 1000, true, true},
      {"120 s is long enough", false, 120, 1000, true, false},
      {"a rewarded video 29 s ago", false, 1000, 29, true, true},
      {"30 s is long enough", false, 1000, 30, true, false},
      {"stage 2 still locked", false, 1000, 1000, false, true},
  };
  for (const auto& c : cases) {
    // A new state for each row, so the flags set by the one-shot row can't carry over into the
    // next.
    auto& s = reboot();
    s.initialize();
    if (c.stage2) {
      s.changeStageStat(2, 1);
      s.changeStageStat(2, 2);
    }
    pro().isGurdInterStatial = c.oneShot;
    setAdClocks(c.interSec, c.rewardSec);
    EXPECT_EQ(s.isGuardInterStatial(), c.guarded) << c.what;
    EXPECT_FALSE(pro().isGurdInterStatial) << c.what;  // consumed
    // The first-time mark is set only when the one-shot guard made the decision.
    EXPECT_EQ(pro().isFinishedFirstTimeInterstitial, c.oneShot) << c.what;
  }
  // The one-shot guard holds for one scene change only.
  auto& s = sm();
  // The last row left stage 2 locked, which would guard the second call as well. Opening it leaves
  // the one-shot flag as the only reason to guard.
  s.changeStageStat(2, 1);
  s.changeStageStat(2, 2);
  pro().isGurdInterStatial = true;
  setAdClocks(1000, 1000);
  EXPECT_TRUE(s.isGuardInterStatial());
  EXPECT_FALSE(s.isGuardInterStatial());
}

TEST_F(TimersTest, SoundSettingsApplyBeforeTheMainMusicStarts) {
  // The sound library is one shared instance, so it is emptied before and after the test. The
  // placeholders go in before the sound master is built on them.
  auto& lib = rt::SoundLibrary::instance();
  lib.clear();
  for (const char* name : {"bgm_main1", "bgm_main2", "bgm_main3", "se_button"})
    lib.registerPlaceholder(name, 2000);
  main->soundMaster = std::make_shared<game::SoundMaster>(main.get());
  game::MySoundManager& mixer = *main->soundMaster->sm;
  struct Case {
    std::int32_t bgmNo, ngBGM, ngSE;
    const char* playing;
  };
  // The rows run in sequence on one mixer: tracks 0 and 4 don't exist, so bgm_main2 from the third
  // row goes on playing. The switches still take effect in those rows.
  const Case cases[] = {
      {1, 0, 0, "bgm_main1"}, {3, 1, 0, "bgm_main3"}, {2, 0, 1, "bgm_main2"},
      {0, 1, 1, "bgm_main2"},  // no track of that number: the one playing stays
      {4, 0, 0, "bgm_main2"},
  };
  auto& s = sm();
  for (const auto& c : cases) {
    s.bgmNo = c.bgmNo;
    s.soundNgBGM = c.ngBGM;
    s.soundNgSE = c.ngSE;
    s.bgmUpdate();
    EXPECT_EQ(mixer.currentBGM(), c.playing) << c.bgmNo;
    // Asked of track 1 in every row, even when another is playing: the music switch must reach
    // tracks that are not running too.
    EXPECT_EQ(mixer.bgm("bgm_main1")->isVolumeOff(), c.ngBGM > 0) << c.bgmNo;
    EXPECT_EQ(mixer.se("se_button")->isVolumeOff(), c.ngSE > 0) << c.bgmNo;
  }
  main->soundMaster.reset();
  lib.clear();
}

}  // namespace
}  // namespace statetest
