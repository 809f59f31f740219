// The toffil binary, headless, against toffil-server in process, on a save past the tutorials
// that has been away three hours: the idle bonus doubled by a video, a daily challenge's prize,
// and the shop's happy-coin get-chance by a video, all by taps on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "game/manager/StatusManager.h"
#include "runtime/app/Date.h"
#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;

struct BonusRun : toffil_test::AppRun {
  BonusRun() : AppRun("toffil_bonus_", "bonus-run-key") {}
};

double nowMs() {
  using namespace std::chrono;
  return static_cast<double>(
      duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

// Back from the title the idle bonus opens by itself; with no next unlock on this save its
// buttons sit 100 px lower, the video button at (320, 890). That button at 12 s, the ad stub's
// reward button at 13.5 s, the doubled notice's OK at 15 s. The challenge button at 16.5 s,
// the delivery daily's receive button (row 3, its list risen to the mask's top) at 18 s, the
// notice's OK at 19.5 s, the list's close at 21 s. The shop button at 22.5 s, the happy-coin block
// at 24 s, the offer's video button at 25.5 s, the stub's reward button at 27 s, the notice's OK
// at 28.5 s.
std::string bonusScript() {
  return R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
    {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
    {"atMs": 12000, "type": "tap", "x": 320, "y": 890},
    {"atMs": 13500, "type": "tap", "x": 185, "y": 605},
    {"atMs": 15000, "type": "tap", "x": 320, "y": 700},
    )" + toffil_test::AppRun::tapHeader(16500, "headerUI.challengeButton") +
         R"(
    {"atMs": 18000, "type": "tap", "x": 500, "y": 652},
    {"atMs": 19500, "type": "tap", "x": 320, "y": 700},
    {"atMs": 21000, "type": "tap", "x": 320, "y": 940},
    )" + toffil_test::AppRun::tapHeader(22500, "headerUI.shopButton") +
         R"(
    {"atMs": 24000, "type": "tap", "x": 170, "y": 610},
    {"atMs": 25500, "type": "tap", "x": 320, "y": 670},
    {"atMs": 27000, "type": "tap", "x": 185, "y": 605},
    {"atMs": 28500, "type": "tap", "x": 320, "y": 700}])";
}

TEST_F(BonusRun, TheIdleBonusAChallengeAndAGetChancePayByTapsAndVideos) {
  ASSERT_NO_FATAL_FAILURE(firstLogin());

  struct Before {
    std::int32_t points = 0, houchiVideos = 0, pointVideos = 0;
  } before;
  editSave([&](game::StatusManager& sm) {
    pastTutorials(sm);
    sm.isFinishedReview = true;
    // Today's stamp is already taken, so the idle bonus is the first thing the screen offers.
    const rt::Date now(nowMs());
    sm.logInBonusGetAt = now;
    sm.logInBonusGetNo = 1;
    sm.lastPlayTimeBonusGetAt = rt::Date(nowMs() - 3 * 3600 * 1000.0);
    // Today's dailies with one delivery run made: its coin prize waits in row 3.
    sm.dailyAt = now;
    sm.todayDailyNos = {1, 2, 3, 4, 5, 7};
    sm.todayDailyReceivedNos.clear();
    sm.todayMiniGameCount = 1;
    // A cafe that earns.
    if (!sm.isUnlockedMeal(1)) sm.changeMealUnlock(1);
    sm.changeMealChecked(1);
    sm.addMealStock(1);
    while (sm.totalAdSkipTicket() > 0) sm.useAdSkipTicket();
    before.points = sm.point();
    before.houchiVideos = sm.totalHouchiRewardCount;
    before.pointVideos = sm.totalPointChanceRewardCount;
  });

  const fs::path script = dir / "bonus.json";
  std::ofstream(script) << bonusScript();
  const fs::path shot = dir / "bonus.png";
  ASSERT_EQ(
      toffil("--seed 7 --frames 930 --input " + script.string() + " --screenshot " + shot.string()),
      0)
      << file("stderr.txt");
  keep(shot, "BonusRun-end");

  editSave([&](game::StatusManager& sm) {
    // The idle bonus was doubled by the video and its clock restarted.
    EXPECT_EQ(sm.totalHouchiRewardCount, before.houchiVideos + 1) << log();
    ASSERT_TRUE(sm.lastPlayTimeBonusGetAt);
    EXPECT_GT(sm.lastPlayTimeBonusGetAt->getTime(), nowMs() - 60 * 1000.0);
    // The delivery daily was received.
    const auto& got = sm.todayDailyReceivedNos;
    EXPECT_NE(std::find(got.begin(), got.end(), 3), got.end());
    // The happy-coin get-chance was taken by its video and is recharging.
    EXPECT_EQ(sm.totalPointChanceRewardCount, before.pointVideos + 1);
    EXPECT_GE(sm.point(), before.points + 25);
    EXPECT_EQ(sm.todayGetChanceCount, 1);
  });
}

}  // namespace
