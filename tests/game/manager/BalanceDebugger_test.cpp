// The balance simulator and its play log, on the real player state and save store: the rows it
// writes, the days it counts, the plays it simulates, what survives a restart and a save
// transfer, and that without the debug switch nothing of it exists.
#include "game/lib/Debug/BalanceDebugger.h"

#include <gtest/gtest.h>

#include "game/corvalt/debug/LogViewer.h"
#include "game/lib/Debug/Debug.h"
#include "game/system/SaveData/DataBackup.h"
#include "game/system/SaveData/Migration.h"
#include "tests/game/manager/StateFixture.h"

namespace statetest {
namespace {

using game::BalanceDebugger;
using game::Debug;

std::vector<std::string> cellsOf(const std::string& row) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = row.find('\t', start);
    cells.push_back(row.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return cells;
    start = tab + 1;
  }
}

class BalanceDebuggerTest : public StateFixture {
 protected:
  void SetUp() override {
    StateFixture::SetUp();
    login();
  }
  BalanceDebugger& make() {
    Debug::useBalanceDebugger();
    EXPECT_NE(Debug::balanceDebugger(), nullptr);
    return *Debug::balanceDebugger();
  }
  std::vector<std::string> lastRow() { return cellsOf(Debug::balanceDebugger()->logs().back()); }
  std::vector<std::string> storedRows() {
    std::vector<std::string> out;
    const rt::Value* v = data().get("DEBUG.logs");
    if (!v) return out;
    for (std::size_t i = 0; i < v->size(); ++i) out.push_back((*v)[i].asString());
    return out;
  }
  bool anyDebugKey() {
    for (const auto& [k, v] : data())
      if (k.rfind("DEBUG.", 0) == 0 && !v.isNullish()) return true;
    return false;
  }
};

TEST_F(BalanceDebuggerTest, CellsFormatCoinsAndPlayTimeAsTheSheetReadsThem) {
  struct Case {
    double coins;
    const char* want;
  };
  for (const Case& c : {Case{0, "  0.00A"}, Case{1234, "  1.23B"}, Case{999, "999.00A"},
                        Case{123456789, "123.45C"}})
    EXPECT_EQ(BalanceDebugger::coinCell(c.coins), c.want) << c.coins;
  EXPECT_EQ(BalanceDebugger::playTimeCell(3725), "01:02");
  EXPECT_EQ(BalanceDebugger::playTimeCell(0), "00:00");
  EXPECT_EQ(BalanceDebugger::playTimeCell(360000 + 59 * 60 + 59), "100:59");
}

TEST_F(BalanceDebuggerTest, AFreshLogHoldsTheHeaderAloneAndStoresNothingYet) {
  auto& d = make();
  ASSERT_EQ(d.logs().size(), 1u);
  const auto header = cellsOf(d.logs()[0]);
  ASSERT_EQ(header.size(), 51u);
  EXPECT_EQ(header[0], "操作");
  EXPECT_EQ(header[13], "所持コイン");
  EXPECT_EQ(header[38], "18.フライヤー");
  EXPECT_EQ(header[49], "GETダイヤRV");
  EXPECT_EQ(header[50], "");  // every line ends in a tab
  EXPECT_EQ(d.viewer()->bufferedCount(), 1u);
  EXPECT_FALSE(anyDebugKey());
  // A second call keeps the one simulator.
  Debug::useBalanceDebugger();
  EXPECT_EQ(Debug::balanceDebugger(), &d);
}

TEST_F(BalanceDebuggerTest, LoggedRowsCountDaysOfThreePlaysAndShowTheState) {
  auto& d = make();
  auto& s = sm();
  s.totalSkipCount = 5;
  s.addCoin(1234 - s.money());
  std::vector<std::pair<std::string, std::string>> dayAndPlay;
  for (int k = 0; k < 6; ++k) {
    Debug::loggingPlayData();
    const auto row = lastRow();
    ASSERT_EQ(row.size(), 51u);
    dayAndPlay.emplace_back(row[5], row[6]);
  }
  EXPECT_EQ(dayAndPlay,
            (std::vector<std::pair<std::string, std::string>>{
                {"1", "1"}, {"1", "2"}, {"1", "3"}, {"2", "1"}, {"2", "2"}, {"2", "3"}}));
  const auto row = lastRow();
  EXPECT_EQ(row[0], "手動");
  EXPECT_EQ(row[1], "6");
  EXPECT_EQ(row[7], "2");  // five skips make two skip days
  EXPECT_EQ(row[8], "5");
  EXPECT_EQ(row[13], BalanceDebugger::coinCell(s.money()));
  EXPECT_EQ(row[18], std::to_string(s.stageSearchMaxId()));
  EXPECT_EQ(row[19], "0");  // no point uniform bought
  EXPECT_EQ(row[21], std::to_string(s.facilityLevels[1]));
  EXPECT_EQ(row[50], "");
  // Each row is stored at once with the counters.
  EXPECT_EQ(storedRows(), d.logs());
  EXPECT_EQ(data().get("DEBUG.totalPlayCount")->asNumber(), 6);
  EXPECT_EQ(data().get("DEBUG.currentDays")->asNumber(), 2);
  EXPECT_EQ(d.viewer()->bufferedCount(), 7u);

  // With no income the three income cells read zero of unit A.
  s.addCoin(0);
  Debug::loggingPlayData();
  if (s.spec() == 0) {
    EXPECT_EQ(lastRow()[15], "  0.00A");
    EXPECT_EQ(lastRow()[17], "  0.00A");
  }
}

TEST_F(BalanceDebuggerTest, StoredRowsAndCountersComeBackAfterARestart) {
  make();
  for (int k = 0; k < 4; ++k) Debug::loggingPlayData();
  const auto rows = Debug::balanceDebugger()->logs();
  reboot();
  sm().initialize();
  auto& again = make();
  EXPECT_EQ(again.logs(), rows);
  EXPECT_EQ(again.viewer()->bufferedCount(), rows.size());
  EXPECT_EQ(again.totalPlayCount, 4);
  EXPECT_EQ(again.currentDays, 2);
  EXPECT_EQ(again.currentDaysPlayCount, 1);
  Debug::loggingPlayData();
  EXPECT_EQ(lastRow()[6], "2");
}

TEST_F(BalanceDebuggerTest, SimulatedPlaysRunTheEconomyThroughThePlayerState) {
  auto& d = make();
  auto& s = sm();
  s.testTutorialEnd();
  s.initialize();
  const double before = s.money(), spec = s.spec();
  const int cooking = s.totalCookingCount, pointChances = s.totalPointChanceRewardCount;
  Debug::autoPlay(1);
  // The coin cell is taken right after the idle bonus, before anything is bought.
  EXPECT_EQ(lastRow()[13], BalanceDebugger::coinCell(before + s.PLAY_TIME_BONUS_MAX_SEC * spec));
  EXPECT_EQ(lastRow()[0], "自動");

  Debug::autoPlay(3);
  EXPECT_EQ(d.logs().size(), 5u);
  EXPECT_EQ(d.totalPlayCount, 4);
  EXPECT_EQ(d.currentDays, 2);
  EXPECT_EQ(d.totalHouchiCount, 4);
  // The point chance comes on the first play of each call only.
  EXPECT_EQ(d.totalGetChanceCount, 2);
  EXPECT_EQ(s.totalPointChanceRewardCount, pointChances + 2);
  EXPECT_EQ(s.totalCookingCount, cooking + 44);
  EXPECT_GT(s.money() + s.spec(), before + spec);  // the economy moved on
  EXPECT_TRUE(s.isFinishedOpTutorial);
  EXPECT_EQ(storedRows(), d.logs());

  Debug::autoPlay(50);
  EXPECT_EQ(d.totalGetChanceCount, 2 + 17);
  EXPECT_EQ(d.totalPlayCount, 54);
  EXPECT_EQ(d.currentDays, 18);

  // A reset starts a new log with the header alone, stored at once.
  Debug::resetPlayData();
  EXPECT_EQ(d.logs(), std::vector<std::string>{BalanceDebugger::headerRow()});
  EXPECT_EQ(storedRows(), d.logs());
  EXPECT_EQ(d.totalPlayCount, 0);
  EXPECT_EQ(d.totalGetChanceCount, 0);
  EXPECT_EQ(data().get("DEBUG.currentDays")->asNumber(), 1);
}

TEST_F(BalanceDebuggerTest, ThePlayLogSurvivesSaveExportAndImport) {
  make();
  Debug::loggingPlayData();
  Debug::loggingPlayData();
  const auto rows = Debug::balanceDebugger()->logs();
  const auto exported = game::DataBackup::exportToJson(*store, "1.0.0", now->getTime());
  ASSERT_TRUE(exported);
  Debug::resetPlayData();
  ASSERT_EQ(storedRows().size(), 1u);
  game::Migration migration;
  ASSERT_TRUE(game::DataBackup::importFromJson(*store, migration, "1.0.0", *exported));
  EXPECT_EQ(storedRows(), rows);
  // And from the file, with the trailing tab of every row.
  reboot();
  sm().initialize();
  EXPECT_EQ(make().logs(), rows);
  EXPECT_EQ(Debug::balanceDebugger()->totalPlayCount, 2);
}

TEST_F(BalanceDebuggerTest, ADebugSkipWritesAPlayLogRow) {
  auto& d = make();
  sm().balanceSkip();
  ASSERT_EQ(d.logs().size(), 2u);
  EXPECT_EQ(lastRow()[0], "手動");
  EXPECT_EQ(lastRow()[8], "1");
}

TEST_F(BalanceDebuggerTest, WithoutTheDebugSwitchThereIsNoSimulatorAndNoCallDoesAnything) {
  main->DEBUG_MODE = false;
  const int children = main->numChildren();
  Debug::useBalanceDebugger();
  EXPECT_EQ(Debug::balanceDebugger(), nullptr);
  Debug::loggingPlayData();
  Debug::autoPlay(3);
  Debug::resetPlayData();
  Debug::setUp();
  Debug::sharePlayLogs();
  EXPECT_FALSE(anyDebugKey());
  EXPECT_EQ(main->numChildren(), children);  // no log panel either
}

}  // namespace
}  // namespace statetest
