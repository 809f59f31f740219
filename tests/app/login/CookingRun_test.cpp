// The toffil binary, headless, from the main screen's cooking button through the stage select,
// one cooking turn and its result, doubled by a video of the ad stub, back to the main screen,
// driven by an input script. The player is one past every tutorial: a first run logs in, then
// the save gets those marks and stage 1 with its first meal through the game's own state, as the
// tutorials would leave them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/lib/ConstantTag.h"
#include "runtime/render/BitmapData.h"
#include "runtime/sql/Connection.h"
#include "runtime/sql/Result.h"
#include "runtime/sql/Statement.h"
#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;
struct CookingRun : toffil_test::AppRun {
  CookingRun() : AppRun("toffil_cooking_", "cooking-run-key") {}
};

// The title's house ad and Start; the day's login stamp, its item notice and tomorrow's
// preview closed at 8.5, 9.2 and 10 s; the cooking button at 14 s, stage 1's card at 17 s, Start of
// the turn at 21 s, Stop at 23 s on the ordered meal, the new meal's presentation closed at 29 s,
// Back at 31 s (the result opens); its video button at 35 s, the offer's video button at 36.5 s,
// the ad stub's "watched to the end" at 40 s; the doubled result's close at 44 s.
std::string cookingScript() {
  return std::string(R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                                     {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
                                     {"atMs": 8500, "type": "tap", "x": 260, "y": 810},
                                     {"atMs": 9200, "type": "tap", "x": 320, "y": 700},
                                     {"atMs": 10000, "type": "tap", "x": 320, "y": 700},
                                     )") +
         toffil_test::AppRun::tapFooter(14000, "cookingButton") + R"(
                                     {"atMs": 17000, "type": "tap", "x": 180, "y": 330},
                                     {"atMs": 21000, "type": "tap", "x": 320, "y": 550},
                                     {"atMs": 23000, "type": "tap", "x": 320, "y": 1045},
                                     {"atMs": 29000, "type": "tap", "x": 440, "y": 880},
                                     )" +
         toffil_test::AppRun::tapOn(31000, "CookingScene", "backButton",
                                    toffil_test::AppRun::kAdjY) +
         R"(
                                     {"atMs": 35000, "type": "tap", "x": 320, "y": 920},
                                     {"atMs": 36500, "type": "tap", "x": 320, "y": 670},
                                     {"atMs": 40000, "type": "tap", "x": 185, "y": 605},
                                     {"atMs": 44000, "type": "tap", "x": 460, "y": 1020}])";
}

// A value of the save, as text; empty when the key is missing.
std::string saved(const fs::path& db, const std::string& key) {
  rt::sql::Connection c;
  c.open(db.string(), rt::sql::OpenMode::Read);
  rt::sql::Statement get(c, "SELECT value FROM etc_data_toffil WHERE key = :key");
  get.setParameter(":key", rt::Value(key));
  const auto& rows = get.execute().data;
  std::string out;
  if (!rows.empty())
    if (const rt::Value* v = rows[0].get("value")) out = v->toString();
  c.close();
  return out;
}

TEST_F(CookingRun, FromTheCookingButtonThroughATurnAndItsResultDoubledByVideoAndBack) {
  const fs::path cooking = dir / "cooking.json";
  std::ofstream(cooking) << cookingScript();
  ASSERT_NO_FATAL_FAILURE(firstLogin("--seed 3 "));
  // Stage 1 and its first meal, announced, as the opening tutorial leaves them.
  editSave([&](game::StatusManager& sm) {
    pastTutorials(sm);
    if (!sm.isUnlockedStage(1)) {
      sm.changeStageStat(1, game::ConstantTag::STEP_STAGE_BUYABLE);
      sm.changeStageStat(1, game::ConstantTag::STEP_STAGE_KAIHO);
    }
    if (!sm.isUnlockedMeal(1)) sm.changeMealUnlock(1);
    sm.changeMealChecked(1);
  });

  // The doubled result, before its close.
  const fs::path result = dir / "result.png";
  ASSERT_EQ(toffil("--frames 1400 --seed 3 --input " + cooking.string() + " --at-frame 1290 " +
                   "--screenshot " + result.string()),
            0);
  keep(result, "CookingRun-result");
  auto shot = toffil_test::AppRun::loadStage(result);
  ASSERT_TRUE(shot);
  // The result's title band is pink.
  EXPECT_EQ(shot->getPixel32(320, 80) & 0xFFFFFF, 0xF74865u);
  const std::string first = log();
  EXPECT_NE(first.find("リワード再生開始。Event:pointDouble"), std::string::npos);
  // Main screen, stage select, cooking and back to the main screen, in that order.
  int at = 0;
  for (const char* scene : {"次のシーン: MainScene", "次のシーン: SelectScene",
                            "次のシーン: CookingScene", "次のシーン: MainScene"}) {
    const auto found = first.find(scene, at);
    ASSERT_NE(found, std::string::npos) << scene;
    at = static_cast<int>(found) + 1;
  }
  // The turn's coins were saved on the way out.
  EXPECT_GT(std::stod('0' + saved(dir / "save" / "toffilDB.db", "money")), 0);
  // The doubling by video was counted and saved.
  editSave([&](game::StatusManager& sm) {
    EXPECT_EQ(sm.totalCookingPointDoubleRewardCount, 1);
    EXPECT_TRUE(sm.isUnlockedMeal(1));
  });
}

}  // namespace
