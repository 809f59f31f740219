// The toffil binary, headless, against toffil-server in process: a player past the tutorials
// opens the capsule gacha screen, asks for a single jewel draw and confirms it; the server
// charges it and the presentation plays.
#include <gtest/gtest.h>

#include <string>

#include "game/manager/StatusManager.h"
#include "tests/app/AppRun.h"

namespace {

struct GachaRun : toffil_test::AppRun {
  GachaRun() : AppRun("toffil_gacha_", "gacha-run-key") {}
};

TEST_F(GachaRun, APlayerPastTheTutorialsDrawsOnceWithJewels) {
  ASSERT_NO_FATAL_FAILURE(firstLogin("--seed 3 "));
  ASSERT_EQ(srv->requests("/api/v1/user/login").size(), 1u) << log();
  // The tutorials are done in the save, as after a player's first sessions.
  editSave([](game::StatusManager& sm) { pastTutorials(sm); });
  // The house ad at 3 s, Start at 3.5 s; at the main screen the day's login bonus (its GET at
  // 11 s, the item-get notice's OK at 14 s, the card's OK at 17 s, the next day's preview
  // closed at 21 s), then the gacha button at 24 s, the single draw at 27 s, the confirmation's
  // use button at 29 s, a tap on the machine at 33 s and on the revealed prize at 38 s.
  const auto draw = script("draw.json", R"([
      {"atMs": 3000, "type": "tap", "x": 550, "y": 310},
      {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
      {"atMs": 11000, "type": "tap", "x": 260, "y": 810},
      {"atMs": 14000, "type": "tap", "x": 320, "y": 700},
      {"atMs": 17000, "type": "tap", "x": 260, "y": 810},
      {"atMs": 21000, "type": "tap", "x": 320, "y": 700},)" +
                                            tapHeader(24000, "headerUI.gachaButton") + R"(
      {"atMs": 27000, "type": "tap", "x": 320, "y": 1065},
      {"atMs": 29000, "type": "tap", "x": 440, "y": 700},
      {"atMs": 33000, "type": "tap", "x": 320, "y": 640},
      {"atMs": 38000, "type": "tap", "x": 320, "y": 640}])");
  const auto shot = dir / "draw.png";
  ASSERT_EQ(
      toffil("--seed 3 --frames 1260 --input " + draw.string() + " --screenshot " + shot.string()),
      0)
      << log();
  keep(shot, "GachaRun-result");
  const auto draws = srv->requests("/api/v1/user/gacha");
  ASSERT_EQ(draws.size(), 1u) << log();
  EXPECT_NE(draws[0].rawQuery.find("dia_id=1&gacha_count_type=once"), std::string::npos);
  EXPECT_NE(draws[0].answer.find("\"code\":200"), std::string::npos) << draws[0].answer;
}

}  // namespace
