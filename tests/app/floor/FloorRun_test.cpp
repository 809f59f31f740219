// The toffil binary, headless, against toffil-server in process, on a save past the tutorials:
// the player taps the waiting bubble and a waiter on the cafe floor; in another run opens the
// management list, levels up facility 1 and opens advertising area 1; in a third buys a uniform
// with happy coins on the list's uniform tab and has everyone wear it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "runtime/fs/File.h"
#include "runtime/render/BitmapData.h"
#include "tests/app/AppRun.h"
#include "tests/support/ShellEnv.h"

namespace {

namespace fs = std::filesystem;

// A save past the tutorials has never taken a login bonus, so the day's bonus opens on the main
// screen: its OK at 8.5 s, the item notice's OK at 9.2 s, the next day's notice closed at 10 s.
constexpr const char* kLoginBonusCloses = R"({"atMs": 8500, "type": "tap", "x": 260, "y": 810},
                               {"atMs": 9200, "type": "tap", "x": 320, "y": 700},
                               {"atMs": 10000, "type": "tap", "x": 320, "y": 700},)";

struct FloorRun : toffil_test::AppRun {
  FloorRun() : AppRun("toffil_floor_", "floor-run-key") {}

  // From the title to the main screen past the day's login bonus (kLoginBonusCloses), then the
  // taps of the management list (JSON objects, from 11 s on); the screenshot at frame 520 is
  // kept as "FloorRun-" + name.
  void runOnMainScreen(const std::string& name, const std::string& taps) {
    const fs::path script = dir / (name + ".json");
    std::ofstream(script) << R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                                 {"atMs": 3500, "type": "tap", "x": 320, "y": 820},)"
                          << kLoginBonusCloses << taps << "]";
    const fs::path shot = dir / (name + ".png");
    ASSERT_EQ(toffil("--seed 7 --frames 540 --input " + script.string() +
                     " --at-frame 520 --screenshot " + shot.string()),
              0)
        << file("stderr.txt");
    keep(shot, "FloorRun-" + name);
  }
};

TEST_F(FloorRun, TheBubbleAndAWaiterAnswerTaps) {
  ASSERT_NO_FATAL_FAILURE(firstLogin());
  ASSERT_NE(file("stdout.txt").find("MainScene"), std::string::npos) << file("stdout.txt");

  editSave([&](game::StatusManager& sm) {
    pastTutorials(sm);
    sm.setPointCafeTrue(3);
  });

  // Back on the main screen (the terms are not asked again): the day's login bonus and its two
  // notices closed (kLoginBonusCloses), the bubble over seat 3 at 11 s, the desk waiter at its
  // post at 11.5 s.
  const fs::path script = dir / "floor.json";
  std::ofstream(script) << R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                               {"atMs": 3500, "type": "tap", "x": 320, "y": 820},)"
                        << kLoginBonusCloses << R"(
                               {"atMs": 11000, "type": "tap", "x": 400, "y": 636},
                               {"atMs": 11500, "type": "tap", "x": 280, "y": 545}])";
  const fs::path shot = dir / "floor.png";
  // 11.5 s plus three frames at 30 frames a second: the waiter's hop effect is showing.
  ASSERT_EQ(toffil("--seed 7 --frames 430 --input " + script.string() +
                   " --at-frame 348 --screenshot " + shot.string()),
            0)
      << file("stderr.txt");
  keep(shot, "FloorRun-taps");

  auto png = loadStage(shot);
  ASSERT_TRUE(png);
  const auto count = [&](std::uint32_t rgb, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const auto c = png->getPixel32(x, y);
        const auto near = [&](int shift) {
          return std::abs(static_cast<int>((c >> shift) & 0xFF) -
                          static_cast<int>((rgb >> shift) & 0xFF)) < 30;
        };
        if (near(16) && near(8) && near(0)) ++n;
      }
    return n;
  };
  // The bubble over seat 3 was taken: its yellow is gone and its pink "+" label rises.
  EXPECT_EQ(count(0xFFE070, 370, 606, 430, 666), 0);
  EXPECT_GT(count(0xF74865, 360, 560, 440, 640), 10);
  // The waiter hops: the hop effect's blue ring around it.
  EXPECT_GT(count(0x1DBFFF, 160, 440, 380, 640), 20);
}

TEST_F(FloorRun, TheListLevelsUpFacilityOneAndOpensAreaOne) {
  ASSERT_NO_FATAL_FAILURE(firstLogin());
  editSave([&](game::StatusManager& sm) {
    pastTutorials(sm);
    sm.isFinishedReview = true;
    if (!sm.isUnlockedStage(1)) {
      sm.changeStageStat(1, game::ConstantTag::STEP_STAGE_BUYABLE);
      sm.changeStageStat(1, game::ConstantTag::STEP_STAGE_KAIHO);
    }
    if (!sm.isUnlockedStage(2) && !sm.isBuyableStage(2))
      sm.changeStageStat(2, game::ConstantTag::STEP_STAGE_BUYABLE);
    // A level-up needs a meal in stock.
    if (!sm.isUnlockedMeal(1)) sm.changeMealUnlock(1);
    // Already announced, so the new-menu notice does not open over the floor.
    sm.changeMealChecked(1);
    sm.addMealStock(1);
    sm.addCoin(1e12);
  });
  int levelBefore = 0;
  editSave([&](game::StatusManager& sm) { levelBefore = sm.getFacilityLevel(1); });

  // The footer's list button at 11 s, facility 1's level-up at 12 s, the advertising tab at
  // 13 s, area 1's advertise button at 14 s and the confirmation's buy at 15 s.
  ASSERT_NO_FATAL_FAILURE(runOnMainScreen("list", tapFooter(11000, "listButton") + R"(
                               {"atMs": 12000, "type": "tap", "x": 493, "y": 338},
                               {"atMs": 13000, "type": "tap", "x": 320, "y": 138},
                               {"atMs": 14000, "type": "tap", "x": 490, "y": 320},
                               {"atMs": 15000, "type": "tap", "x": 450, "y": 810})"));

  editSave([&](game::StatusManager& sm) {
    EXPECT_EQ(sm.getFacilityLevel(1), levelBefore + 1);
    EXPECT_TRUE(sm.isUnlockedAdvertizeArea(1));
    EXPECT_FALSE(sm.isUnlockedAdvertizeArea(2));
  });
}

TEST_F(FloorRun, TheUniformTabBuysAUniformWithHappyCoinsAndEveryoneWearsIt) {
  ASSERT_NO_FATAL_FAILURE(firstLogin());
  int pointsBefore = 0;
  std::int32_t uniformHead = 0, uniformBody = 0;
  editSave([&](game::StatusManager& sm) {
    pastTutorials(sm);
    sm.isFinishedReview = true;
    // Facilities 1 and 2 owned and 3 next: uniforms 1 and 2 offered, 3 behind its facility.
    for (int n = 1; n <= 3; ++n) {
      if (!sm.isUnlockedStage(n) && !sm.isBuyableStage(n))
        sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_BUYABLE);
      if (n <= 2 && !sm.isUnlockedStage(n))
        sm.changeStageStat(n, game::ConstantTag::STEP_STAGE_KAIHO);
    }
    sm.updateStageSearchMaxId();
    // The first uniform came with the tutorials and is worn.
    if (!sm.isBoughtEpron(1)) sm.changeUniformUnlocked(1);
    sm.setUniformSelectedId(1);
    sm.addPoint(500);
    pointsBefore = sm.point();
    auto data = game::Main::getInstance()->dataTables->uniformDataMaster->getData(2);
    uniformHead = data->getKisekaeID(1, game::ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD) -
                  game::ConstantTag::KISEKAE_SKIN_CATEGORY_HEAD_START_NO;
    uniformBody = data->getKisekaeID(1, game::ConstantTag::KISEKAE_SKIN_CATEGORY_BODY) -
                  game::ConstantTag::KISEKAE_SKIN_CATEGORY_BODY_START_NO;
  });

  // The list button at 11 s, the uniform tab at 12 s, uniform 2's unlock button (its row second
  // under the heading) at 13 s, the confirmation's unlock at 14 s and its OK at 15 s, then
  // "everyone" in the choice that follows at 16 s.
  ASSERT_NO_FATAL_FAILURE(runOnMainScreen("uniform", tapFooter(11000, "listButton") + R"(
                               {"atMs": 12000, "type": "tap", "x": 510, "y": 138},
                               {"atMs": 13000, "type": "tap", "x": 504, "y": 777},
                               {"atMs": 14000, "type": "tap", "x": 450, "y": 810},
                               {"atMs": 15000, "type": "tap", "x": 320, "y": 810},
                               {"atMs": 16000, "type": "tap", "x": 320, "y": 640})"));

  editSave([&](game::StatusManager& sm) {
    EXPECT_TRUE(sm.isBoughtEpron(2));
    EXPECT_FALSE(sm.isBoughtEpron(3));
    EXPECT_EQ(sm.point(), pointsBefore - 100);
    EXPECT_EQ(sm.uniformSelectedId(), 2);
    // Everyone: the main character wears the uniform's own items, the other layers emptied.
    EXPECT_EQ(sm.kisekaeSkinHeadSelectedList[1], uniformHead);
    EXPECT_EQ(sm.kisekaeSkinHeadSelectedList[2], 0);
    EXPECT_EQ(sm.kisekaeSkinBodySelectedList[1], uniformBody);
  });
}

}  // namespace
