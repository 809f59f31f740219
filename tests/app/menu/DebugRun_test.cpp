// The toffil binary of a debug build (--debug), headless, against toffil-server in process: the
// title's test buttons run the balance simulator, reset its log and write a manual row, the
// title's test panel applies its presets, and the main screen's test panel changes the state;
// each run is read back from the save it left.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "game/manager/StatusManager.h"
#include "game/system/MySqlLite.h"
#include "runtime/render/BitmapData.h"
#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;

struct DebugRun : toffil_test::AppRun {
  DebugRun() : AppRun("toffil_debug_", "debug-run-key") {}

  // The stored play log, one text per row, header first.
  std::vector<std::string> playLog() {
    std::vector<std::string> rows;
    withSave([&](game::MySqlLite& store) {
      if (const rt::Value* logs = store.data.get("DEBUG.logs"); logs && logs->isList())
        for (const rt::Value& row : logs->list()) rows.push_back(row.toString());
    });
    return rows;
  }
  int storedInt(const std::string& key) {
    int n = -1;
    withSave([&](game::MySqlLite& store) {
      if (const rt::Value* v = store.data.get(key)) n = v->toInt32();
    });
    return n;
  }
  // A save whose terms are agreed and whose tutorials are done.
  void seed() {
    editSave([](game::StatusManager& sm) {
      pastTutorials(sm);
      sm.checkKiyakuDoui();
    });
  }
};

std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::stringstream in(row);
  for (std::string cell; std::getline(in, cell, '\t');) out.push_back(cell);
  // getline drops the empty cell after the trailing tab.
  if (!row.empty() && row.back() == '\t') out.emplace_back();
  return out;
}

// Before a login the title has no server time, so its tools wait: into the main screen
// (kToMainScreen), then the main screen's way back to the title at 11 s.
constexpr const char* kBackToTitle = R"({"atMs": 11000, "type": "tap", "x": 50, "y": 700},)";

// Back on the title: the panel button at 14 s opens the title's test panel: one more stage at
// 15 s and at 15.5 s, the stage-8 preset at 16 s, closed at 17 s. Then three simulated plays at
// 18 s and a manual row at 19 s.
constexpr const char* kTitleTools = R"({"atMs": 14000, "type": "tap", "x": 70, "y": 650},
                                       {"atMs": 15000, "type": "tap", "x": 460, "y": 200},
                                       {"atMs": 15500, "type": "tap", "x": 460, "y": 200},
                                       {"atMs": 16000, "type": "tap", "x": 460, "y": 536},
                                       {"atMs": 17000, "type": "tap", "x": 180, "y": 200},
                                       {"atMs": 18000, "type": "tap", "x": 195, "y": 650},
                                       {"atMs": 19000, "type": "tap", "x": 570, "y": 650}])";

TEST_F(DebugRun, TheTitlesToolsWriteThePlayLogAndThePanelsPresetsReachTheSave) {
  seed();
  const fs::path panelShot = dir / "panel.png";
  ASSERT_EQ(
      toffil(
          "--debug --frames 600 --input " +
          script("title.json", std::string(kToMainScreen) + kBackToTitle + kTitleTools).string() +
          " --at-frame 495 --screenshot " + panelShot.string()),
      0)
      << file("stderr.txt");
  keep(panelShot, "DebugRun-titlePanel");

  const auto rows = playLog();
  ASSERT_EQ(rows.size(), 5u) << log();
  for (const auto& row : rows) {
    SCOPED_TRACE(row);
    EXPECT_EQ(cells(row).size(), 51u);
    EXPECT_EQ(row.back(), '\t');
  }
  EXPECT_EQ(cells(rows[0])[0], "操作");
  // Operation, plays so far, day and plays on that day.
  const struct {
    const char* kind;
    const char* plays;
    const char* day;
    const char* today;
  } expected[] = {{"自動", "1", "1", "1"},
                  {"自動", "2", "1", "2"},
                  {"自動", "3", "1", "3"},
                  {"手動", "4", "2", "1"}};
  for (std::size_t i = 0; i < 4; ++i) {
    const auto c = cells(rows[i + 1]);
    SCOPED_TRACE(rows[i + 1]);
    EXPECT_EQ(c[0], expected[i].kind);
    EXPECT_EQ(c[1], expected[i].plays);
    EXPECT_EQ(c[5], expected[i].day);
    EXPECT_EQ(c[6], expected[i].today);
  }
  // Each simulated play counts eleven cooking plays, one delivery run and one get chance.
  for (std::size_t i = 2; i <= 3; ++i) {
    EXPECT_EQ(std::stoi(cells(rows[i])[10]) - std::stoi(cells(rows[i - 1])[10]), 11);
    EXPECT_EQ(std::stoi(cells(rows[i])[11]) - std::stoi(cells(rows[i - 1])[11]), 1);
  }
  EXPECT_EQ(storedInt("DEBUG.totalPlayCount"), 4);
  EXPECT_EQ(storedInt("DEBUG.currentDays"), 2);
  EXPECT_EQ(storedInt("DEBUG.currentDaysPlayCount"), 1);

  // The panel's stage-8 preset, then the simulated plays buy on from there: the save holds the
  // state the last row describes.
  const auto last = cells(rows.back());
  int stages = 0, cooking = 0;
  editSave([&](game::StatusManager& sm) {
    while (stages < 18 && sm.isUnlockedStage(stages + 1)) ++stages;
    cooking = sm.totalCookingCount;
  });
  EXPECT_GE(stages, 8);
  EXPECT_EQ(std::to_string(stages), last[18]);
  EXPECT_EQ(std::to_string(cooking), last[10]);

  // A reset starts a new log on the state after the tutorials; a manual row is day 1, play 1.
  // Back on the title after a login: the reset at 14 s, a manual row at 15 s, the log panel's
  // dot at 15.5 s opens the panel.
  const fs::path resetShot = dir / "reset.png";
  ASSERT_EQ(toffil("--debug --frames 480 --input " +
                   script("reset.json", std::string(kToMainScreen) + kBackToTitle + R"(
                              {"atMs": 14000, "type": "tap", "x": 445, "y": 650},
                              {"atMs": 15000, "type": "tap", "x": 570, "y": 650},
                              {"atMs": 15500, "type": "tap", "x": 10, "y": 10}])")
                       .string() +
                   " --screenshot " + resetShot.string()),
            0)
      << file("stderr.txt");
  keep(resetShot, "DebugRun-reset");
  // The log panel's fuchsia dot is on top of the title.
  auto png = loadStage(resetShot);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->getPixel32(10, 10) & 0xFFFFFF, 0xFF00FFu);
  const auto again = playLog();
  ASSERT_EQ(again.size(), 2u) << log();
  EXPECT_EQ(again[0], rows[0]);
  const auto row = cells(again[1]);
  EXPECT_EQ(row[0], "手動");
  EXPECT_EQ(row[1], "1");
  EXPECT_EQ(row[5], "1");
  EXPECT_EQ(row[6], "1");
  EXPECT_EQ(row[18], "1");
  editSave([&](game::StatusManager& sm) {
    EXPECT_FALSE(sm.isUnlockedStage(2));
    EXPECT_TRUE(sm.isFinishedOpTutorial);
  });
}

TEST_F(DebugRun, TheMainScreensPanelChangesTheStateAndAsksTheServerForJewels) {
  seed();
  int duplicates = 0, capsules = 0, cooking = 0;
  editSave([&](game::StatusManager& sm) {
    duplicates = sm.duplicateTicket();
    capsules = sm.capsuleTicket();
    cooking = sm.totalCookingCount;
  });
  // Into the main screen (kToMainScreen); the header's test button at 11 s; on the panel: coins
  // at 12 s, duplicate tickets at 12.5 s, capsule tickets at 13 s, cooking plays at 13.5 s, the
  // furniture series at 14 s, closed at 15 s; opened again at 16 s, jewels at 17 s (the
  // connecting overlay covers the panel while the server answers), closed at 18.5 s.
  const auto input = script("main.json", std::string(kToMainScreen) +
                                             tapHeader(11000, "headerUI.testPrmButton") + R"(
                              {"atMs": 12000, "type": "tap", "x": 460, "y": 200},
                              {"atMs": 12500, "type": "tap", "x": 180, "y": 368},
                              {"atMs": 13000, "type": "tap", "x": 460, "y": 368},
                              {"atMs": 13500, "type": "tap", "x": 460, "y": 452},
                              {"atMs": 14000, "type": "tap", "x": 180, "y": 452},
                              {"atMs": 15000, "type": "tap", "x": 180, "y": 200},)" +
                                             tapHeader(16000, "headerUI.testPrmButton") + R"(
                              {"atMs": 17000, "type": "tap", "x": 460, "y": 284},
                              {"atMs": 18500, "type": "tap", "x": 180, "y": 200}])");
  const fs::path shot = dir / "mainPanel.png";
  ASSERT_EQ(toffil("--debug --frames 600 --input " + input.string() +
                   " --at-frame 435 --screenshot " + shot.string()),
            0)
      << file("stderr.txt");
  keep(shot, "DebugRun-mainPanel");
  // The day's login bonus, then the panel's jewels.
  const auto grants = srv->requests("/api/v1/user/dia");
  ASSERT_EQ(grants.size(), 2u) << log();
  EXPECT_NE(grants[1].rawQuery.find("dia_id=100"), std::string::npos) << grants[1].rawQuery;
  EXPECT_NE(grants[1].answer.find("\"code\":200"), std::string::npos) << grants[1].answer;

  editSave([&](game::StatusManager& sm) {
    EXPECT_DOUBLE_EQ(sm.money(), game::StatusManager::COIN_MAX);
    EXPECT_EQ(sm.duplicateTicket(), duplicates + 100);
    EXPECT_EQ(sm.capsuleTicket(), capsules + 5);
    EXPECT_EQ(sm.totalCookingCount, cooking + 10);
    // The first press of the furniture button: series 1, cafe items 9 to 16.
    for (int id = 9; id <= 16; ++id) EXPECT_TRUE(sm.hasKisekaeCafeItem(id)) << id;
  });
}

}  // namespace
