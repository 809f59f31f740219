// The toffil binary, headless, against toffil-server in process, on a save past the tutorials:
// the player opens the delivery start dialog from the footer, pages to level 2, starts, flies
// thirty seconds of presses, doubles the coins by a rewarded video on the desktop ad stub
// (pressing its tester button) and goes back to the cafe; the save holds the doubled coins.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "game/lib/ConstantTag.h"
#include "game/manager/StatusManager.h"
#include "tests/app/AppRun.h"

namespace {

struct MiniGameRun : toffil_test::AppRun {
  MiniGameRun() : AppRun("toffil_minigame_", "minigame-run-key") {}
};

std::string tap(int atMs, int x, int y) {
  return R"({"atMs": )" + std::to_string(atMs) + R"(, "type": "tap", "x": )" + std::to_string(x) +
         R"(, "y": )" + std::to_string(y) + "}";
}

TEST_F(MiniGameRun, ADeliveryFromTheFooterDoubledByVideoAndBackToTheCafe) {
  ASSERT_NO_FATAL_FAILURE(firstLogin());
  editSave([&](game::StatusManager& sm) {
    pastTutorials(sm);
    sm.isFinishedReview = true;
    // The footer shows the delivery button from the first uniform on; area 1 open leaves no
    // pointing finger over the list button.
    sm.changeUniformUnlocked(1);
    sm.changeAdvertizeAreaUnlocked(1);
    // An income, so each point of the run is worth a minute of it.
    if (!sm.isUnlockedStage(1)) {
      sm.changeStageStat(1, game::ConstantTag::STEP_STAGE_BUYABLE);
      sm.changeStageStat(1, game::ConstantTag::STEP_STAGE_KAIHO);
    }
    if (!sm.isUnlockedMeal(1)) sm.changeMealUnlock(1);
    sm.changeMealChecked(1);
    sm.addMealStock(1);
    sm.changeMiniGameLevelUnlock(1);
    sm.changeMiniGameLevelUnlock(2);
    sm.setMiniGameSelectLevel(1);
    sm.miniGameChargeRemainingSec = 0;
    while (sm.totalAdSkipTicket() > 0) sm.useAdSkipTicket();
  });
  double coinsBefore = 0;
  editSave([&](game::StatusManager& sm) { coinsBefore = sm.money(); });

  // The day's login bonus and its two notices closed (8.5 s to 10 s); the footer's delivery
  // button at 11 s, the right arrow to level 2 at 12 s, start at 13 s; presses every 400 ms
  // from 15 s to 50 s (those before play and after the time-out fall on nothing that takes
  // them); the result's video button at 57 s, the ad stub's "watched to the end" at 60 s, the
  // result's back-to-the-cafe at 63 s.
  std::ostringstream s;
  s << "[" << tap(3000, 550, 310) << "," << tap(3500, 320, 820) << "," << tap(8500, 260, 810) << ","
    << tap(9200, 320, 700) << "," << tap(10000, 320, 700) << ","
    << tapFooter(11000, "miniGameButton") << tap(12000, 550, 470) << "," << tap(13000, 320, 670);
  for (int ms = 15000; ms <= 50000; ms += 400) s << "," << tap(ms, 100, 420);
  s << "," << tap(57000, 320, 740) << "," << tap(60000, 185, 605) << "," << tap(63000, 455, 870)
    << "]";
  const auto run = script("delivery.json", s.str());
  // At 62 s: the result after the video, the coins line doubled and no more offer.
  const auto shot = dir / "delivery.png";
  ASSERT_EQ(toffil("--seed 5 --frames 2040 --input " + run.string() +
                   " --at-frame 1860 --screenshot " + shot.string()),
            0)
      << file("stderr.txt");
  keep(shot, "MiniGameRun-doubled");
  const std::string out = log();
  const auto into = out.find("次のシーン: MiniGameScene");
  ASSERT_NE(into, std::string::npos) << out;
  EXPECT_NE(out.find("リワード再生開始。Event:minigameCoin", into), std::string::npos);
  EXPECT_NE(out.find("Result: finished", into), std::string::npos);
  EXPECT_NE(out.find("次のシーン: MainScene", into), std::string::npos) << "back to the cafe";
  // The watched video keeps the interstitial off the way back: one full-screen ad only.
  std::size_t videos = 0;
  for (auto at = out.find("VIDEO AD START"); at != std::string::npos;
       at = out.find("VIDEO AD START", at + 1))
    ++videos;
  EXPECT_EQ(videos, 1u);

  editSave([&](game::StatusManager& sm) {
    const int points = sm.getMiniGameHeighScore(2);
    EXPECT_GT(points, 0);
    EXPECT_EQ(sm.miniGameStockPoint, points) << "the points went to the bonus stock";
    EXPECT_EQ(sm.totalMiniGameResultRewardCount, 1);
    // The play is stamped with the server's time, so the hour's recharge runs from it.
    EXPECT_TRUE(sm.lastMiniGamePlayAt.has_value()) << "the hour's recharge runs";
    EXPECT_TRUE(sm.isFinishedMiniGameFirstPlay);
    // Paid twice, besides the cafe's own income through the run.
    EXPECT_GE(sm.money(), coinsBefore + 2 * points * sm.spec() * 60);
  });
}

}  // namespace
