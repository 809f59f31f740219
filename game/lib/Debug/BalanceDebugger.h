#pragma once
// The balance simulator of debug builds: plays the idle economy forward without the screens,
// play after play by fixed rules, and writes one tab-separated row per play into the play log.
// Real play writes the same row after its important actions, so both land in one table that
// pastes into a spreadsheet. The log shows in a log panel over the application and is kept in
// the save store under "DEBUG." keys, so it survives restarts and a save transfer.
//
// Made once by `Debug::useBalanceDebugger` (only while the debug switch is on) and reached only
// through `Debug`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvalt {
class LogViewer;
}

namespace game {

class Main;
class StatusManager;

class BalanceDebugger {
 public:
  // Plays that make one simulated day.
  static constexpr std::int32_t PlayPerDay = 3;
  // The panel keeps this many records; the stored log keeps them all.
  static constexpr std::uint32_t PanelRecords = 2000;
  // Cells of a row, the last one always empty.
  static constexpr int Columns = 51;

  explicit BalanceDebugger(Main* main);
  ~BalanceDebugger();
  BalanceDebugger(const BalanceDebugger&) = delete;
  BalanceDebugger& operator=(const BalanceDebugger&) = delete;

  void setUp() { isCompletedSetup = true; }
  // Simulates `plays` plays (three make a day).
  void autoPlay(std::int32_t plays);
  // A new log: the counters back to their start, the header row alone stored.
  void resetPlayData();
  // Counts one play of real play and writes its row.
  void loggingPlayData();
  // The panel's records as copy lines, to the share sheet.
  void sharePlayLogs();

  // The header row's text (51 cells, ending in a tab).
  static std::string headerRow();
  // A coin amount as the play log writes it: "  1.23B".
  static std::string coinCell(double coins);
  // A play time in seconds as hours ":" minutes, two digits at least each.
  static std::string playTimeCell(std::int32_t seconds);

  const std::vector<std::string>& logs() const { return logs_; }
  corvalt::LogViewer* viewer() const { return viewer_.get(); }

  bool isCompletedSetup = false;
  std::int32_t totalPlayCount = 0;
  std::int32_t currentDays = 1;
  std::int32_t currentDaysPlayCount = 0;
  std::int32_t totalHouchiCount = 0;
  std::int32_t totalCookingCount = 0;
  std::int32_t totalMiniGameCount = 0;
  std::int32_t totalGetChanceCount = 0;

 private:
  StatusManager* sm() const;
  bool canPlay() const;
  void startValues();
  void load();
  // Puts the simulator's keys in the store, and flushes it unless the caller's save will.
  void save(bool flush = true);
  void startPlay();
  void simulatePlay(std::int32_t index);
  void writeRow(const char* kind, double coins);
  void addRow(const std::string& row);

  Main* main_;
  std::shared_ptr<corvalt::LogViewer> viewer_;
  std::vector<std::string> logs_;
  // Rows of logs_ in the store's list since the last save; 0 before the first.
  std::size_t storedRows_ = 0;
};

}  // namespace game
