/*
 * Plays the game's economy forward without a player and keeps a spreadsheet-style log, one
 * tab-separated row per play. Both entry points, the automatic run and the manual record, pass
 * through canPlay, then startPlay, writeRow and save, in that order. Rows go to logs_ and the
 * on-screen viewer together through addRow, while the counters and the stored list live under
 * their own keys in the shared store. The constructor restores them, so a log continues across
 * sessions.
 */
#include "game/lib/Debug/BalanceDebugger.h"

#include <cmath>
#include <cstdio>

#include "game/Main.h"
#include "game/corvalt/debug/LogViewer.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/SysUtil.h"
#include "runtime/app/Trace.h"
#include "runtime/value/Value.h"

namespace game {
namespace {

using CT = ConstantTag;

// Both load and save go through these keys. Renaming one makes existing data unreachable: a
// counter falls back to its default, and a missing list starts again with just the header row.
constexpr const char* kLogs = "DEBUG.logs";
constexpr const char* kTotalPlayCount = "DEBUG.totalPlayCount";
constexpr const char* kCurrentDays = "DEBUG.currentDays";
constexpr const char* kCurrentDaysPlayCount = "DEBUG.currentDaysPlayCount";
constexpr const char* kTotalHouchiCount = "DEBUG.totalHouchiCount";
constexpr const char* kTotalCookingCount = "DEBUG.totalCookingCount";
constexpr const char* kTotalMiniGameCount = "DEBUG.totalMiniGameCount";
constexpr const char* kTotalGetChanceCount = "DEBUG.totalGetChanceCount";

// The order here is the order in which writeRow pushes its cells. The static_assert ties only this
// table to Columns, so a new column needs its cell added at the same position in writeRow.
constexpr const char* kHeaders[] = {
    "操作",
    "総プレイ回数",
    "総プレイ時間",
    "IS",
    "RV",
    "日数",
    "当日プレイ回数",
    "スキップ日数",
    "スキップ回数",
    "合計放置ボーナス回数",
    "合計クッキング回数",
    "合計ミニゲーム回数",
    "合計ゲットチャンス回数",
    "所持コイン",
    "所持ハッピーコイン",
    "稼ぎ/秒コイン",
    "稼ぎ/1プレイ",
    "放置ボーナス",
    "設備解放",
    "制服解放",
    "宣伝解放",
    "1.オーブンレンジ",
    "2.ポット",
    "3.ねり機",
    "4.冷蔵庫",
    "5.鍋",
    "6.プレス機",
    "7.ミキサー",
    "8.アイスメーカー",
    "9.絞り機",
    "10.チョコ溶かし機",
    "11.餅つき機",
    "12.フライパン",
    "13.フルーツカッター",
    "14.シェイカー",
    "15.デッキオーブン",
    "16.蒸し器",
    "17.ジューサー",
    "18.フライヤー",
    "ノーマルチケットRV",
    "金のチケットRV",
    "虹のチケットRV",
    "ミニゲームリザルトRV",
    "クッキングリザルトRV",
    "放置2倍RV",
    "ラッキーフワポンRV",
    "GETコイン1hRV",
    "GETコイン3hRV",
    "GETハピコRV",
    "GETダイヤRV",
    "",
};
static_assert(std::size(kHeaders) == BalanceDebugger::Columns);

// Cells joined by tabs; the empty last cell leaves every line ending in a tab.
std::string joinCells(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i) out += '\t';
    out += cells[i];
  }
  return out;
}

// The store gives scalars back as their text; a key missing or not a number takes the default.
std::int32_t storedInt(const BaseSharedObject& so, const char* key, std::int32_t fallback) {
  const rt::Value* v = so.data.get(key);
  if (!v || v->isNullish() || v->isList()) return fallback;
  const double n = v->toNumber();
  // NaN and infinities stop here rather than reaching toInt32, so the caller's default is used;
  // for the day counter that is 1, not 0.
  if (!std::isfinite(n)) return fallback;
  return v->toInt32();
}

}  // namespace

std::string BalanceDebugger::headerRow() {
  return joinCells(std::vector<std::string>(std::begin(kHeaders), std::end(kHeaders)));
}

std::string BalanceDebugger::coinCell(double coins) {
  // Indexes three parts, so convertMoneyStyle has to return at least that many.
  const auto parts = Tutility::convertMoneyStyle(coins, true);
  return parts[0] + "." + parts[1] + parts[2];
}

std::string BalanceDebugger::playTimeCell(std::int32_t seconds) {
  // Negative times are shown as 00:00. Hours are not wrapped into days, and leftover seconds are
  // dropped: 3725 gives 3725 / 3600 = 1 and 125 / 60 = 2, printed as 01:02.
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 3600, seconds % 3600 / 60);
  return buf;
}

BalanceDebugger::BalanceDebugger(Main* main) : main_(main) {
  // The viewer must exist before startValues and load run, since the first clears it and the
  // second adds rows to it.
  viewer_ = std::make_shared<corvalt::LogViewer>(main_, 0, 0, 600, 800);
  viewer_->setBufferSize(PanelRecords);
  viewer_->setDotColor(0xFF00FF);
  viewer_->enableSpreadSheetMode();
  viewer_->close();
  startValues();
  load();
  if (logs_.empty()) addRow(headerRow());
}

BalanceDebugger::~BalanceDebugger() {
  // Ownership is shared, so releasing the pointer alone need not end the viewer; it is disposed
  // explicitly.
  if (viewer_) viewer_->dispose();
}

StatusManager* BalanceDebugger::sm() const {
  return main_ && main_->pro ? main_->pro->statusManager.get() : nullptr;
}

void BalanceDebugger::startValues() {
  totalPlayCount = 0;
  currentDays = 1;
  currentDaysPlayCount = 0;
  totalHouchiCount = totalCookingCount = totalMiniGameCount = totalGetChanceCount = 0;
  logs_.clear();
  viewer_->clear();
}

void BalanceDebugger::load() {
  // Without a store the values set by startValues stay in place.
  if (!main_ || !main_->so) return;
  const BaseSharedObject& so = *main_->so;
  if (const rt::Value* rows = so.data.get(kLogs); rows && rows->isList()) {
    for (std::size_t i = 0; i < rows->size(); ++i) {
      const rt::Value& row = (*rows)[i];
      // Entries that are not strings are dropped, so logs_ can end up shorter than the stored
      // list.
      if (row.isString()) addRow(row.asString());
    }
  }
  totalPlayCount = storedInt(so, kTotalPlayCount, 0);
  currentDays = storedInt(so, kCurrentDays, 1);
  currentDaysPlayCount = storedInt(so, kCurrentDaysPlayCount, 0);
  totalHouchiCount = storedInt(so, kTotalHouchiCount, 0);
  totalCookingCount = storedInt(so, kTotalCookingCount, 0);
  totalMiniGameCount = storedInt(so, kTotalMiniGameCount, 0);
  totalGetChanceCount = storedInt(so, kTotalGetChanceCount, 0);
}

void BalanceDebugger::save(bool flush) {
  if (!main_ || !main_->so) return;
  BaseSharedObject& so = *main_->so;
  // The stored list grows by the new rows only while it is still the one this simulator last
  // wrote (its length and last row as they were); after a reset, or a save import that put
  // another list there, it is written whole.
  rt::Value* stored = so.data.get(kLogs);
  // The checks run in this order so that storedRows_ - 1 is a valid index in both lists before
  // either is read. After a reset, for example, logs_ holds 1 row while storedRows_ may still be
  // 5, and the whole list is rewritten.
  const bool appendable = stored && stored->isArray() && storedRows_ > 0 &&
                          stored->size() == storedRows_ && storedRows_ <= logs_.size() &&
                          (*stored)[storedRows_ - 1].isString() &&
                          (*stored)[storedRows_ - 1].asString() == logs_[storedRows_ - 1];
  if (appendable) {
    for (std::size_t i = storedRows_; i < logs_.size(); ++i) stored->push(rt::Value(logs_[i]));
  } else {
    rt::Array rows;
    rows.reserve(logs_.size());
    for (const auto& row : logs_) rows.emplace_back(row);
    so.data.set(kLogs, rt::Value(std::move(rows)));
  }
  // Set after either branch, so the next save can append from here.
  storedRows_ = logs_.size();
  so.data.set(kTotalPlayCount, totalPlayCount);
  so.data.set(kCurrentDays, currentDays);
  so.data.set(kCurrentDaysPlayCount, currentDaysPlayCount);
  so.data.set(kTotalHouchiCount, totalHouchiCount);
  so.data.set(kTotalCookingCount, totalCookingCount);
  so.data.set(kTotalMiniGameCount, totalMiniGameCount);
  so.data.set(kTotalGetChanceCount, totalGetChanceCount);
  if (flush) so.flush();
}

void BalanceDebugger::addRow(const std::string& row) {
  logs_.push_back(row);
  viewer_->debug(row);
}

void BalanceDebugger::startPlay() {
  ++totalPlayCount;
  if (auto* s = sm()) s->initialize();
  // The count is raised before the test, so a day holds exactly PlayPerDay plays and the one after
  // it becomes play 1 of the next day.
  if (++currentDaysPlayCount > PlayPerDay) {
    ++currentDays;
    currentDaysPlayCount = 1;
  }
}

// A true result also means sm() is not null, which autoPlay and simulatePlay rely on when they
// dereference it.
bool BalanceDebugger::canPlay() const {
  // A play starts with the state's login step, which needs the server clock: before the first
  // login of a run there is nothing to play on.
  if (!sm() || !SysUtil::serverTime(main_)) {
    rt::trace("BalanceDebugger: no server time yet, the play is not counted");
    return false;
  }
  return true;
}

void BalanceDebugger::autoPlay(std::int32_t plays) {
  if (!canPlay()) return;
  StatusManager* s = sm();
  if (!s->isFinishedOpTutorial) s->testTutorialEnd();
  // The index restarts at 0 on each call; zero or negative plays simulate nothing.
  for (std::int32_t i = 0; i < plays; ++i) simulatePlay(i);
}

void BalanceDebugger::simulatePlay(std::int32_t index) {
  startPlay();
  StatusManager& s = *sm();
  s.updateNextFacilityLevelUpMinCoin();
  s.updateNextFacilityUnlodkMinCoin();
  s.updateNextAdverTiseCoin();
  s.updateNextUniformPoint();
  s.balanceTestHouchiBonus();
  // Read after the first bonus and before any unlock check, so the coin cell shows this moment
  // while the row's other state cells are read at the end of the play.
  const double coins = s.money();
  s.balanceTestCheckUnlock();
  s.balanceTestCooking();
  s.balanceTestMiniGamePlay();
  s.balanceTestCheckUnlock();
  s.balanceTestGetChanceCoin();
  // Runs on the first play of a batch and every third after it: a batch of 7 hits indices 0, 3 and
  // 6.
  if (index % 3 == 0) {
    s.balanceTestGetChancePoint();
    ++totalGetChanceCount;
    ++s.totalPointChanceRewardCount;
  }
  s.balanceTestCheckUnlock();
  s.balanceTestGetPointAtCafe();
  ++totalHouchiCount;
  s.totalCookingCount += 11;
  s.totalGetChanceCount += 1;
  s.totalMiniGameCount += 1;
  s.totalCoinChanceRewardCount += 1;
  // Comes after the counters are raised, so the row includes this play, and before save, so the
  // row is stored with it.
  writeRow("自動", coins);
  // The state's save flushes the whole store: the simulator's keys go with it, one write a play.
  save(false);
  s.balanceTestDataSave();
}

void BalanceDebugger::loggingPlayData() {
  if (!canPlay()) return;
  startPlay();
  writeRow("手動", sm() ? sm()->money() : 0);
  save();
}

void BalanceDebugger::resetPlayData() {
  // Clears only the simulator's own counters and rows; the StatusManager totals are left alone.
  // The header has to be added again because the log is now empty.
  startValues();
  addRow(headerRow());
  save();
}

void BalanceDebugger::sharePlayLogs() {
  std::string text;
  // The text comes from the viewer's lines, not from logs_.
  for (const auto& line : viewer_->getLogs()) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  SysUtil::openShare(text);
}

void BalanceDebugger::writeRow(const char* kind, double coins) {
  const StatusManager* s = sm();
  if (!s) return;
  std::vector<std::string> cells;
  cells.reserve(Columns);
  auto num = [&](std::int64_t v) { cells.push_back(std::to_string(v)); };
  cells.emplace_back(kind);
  num(totalPlayCount);
  cells.push_back(playTimeCell(SysUtil::getPlayTimeSec()));
  num(SysUtil::getISViewsCount());
  num(SysUtil::getRVViewsCount());
  num(currentDays);
  num(currentDaysPlayCount);
  // Division by 3 rounded up: 0 skips give 0, 1 to 3 give 1, and 4 gives 2.
  num((s->totalSkipCount + 2) / 3);
  num(s->totalSkipCount);
  num(totalHouchiCount);
  num(s->totalCookingCount);
  num(s->totalMiniGameCount);
  num(s->totalGetChanceCount);
  cells.push_back(coinCell(coins));
  num(s->point());
  cells.push_back(coinCell(s->spec()));
  // Both this cell and the next scale spec(): a value of 5 gives 3000 here and 5 * 14400 = 72000
  // below.
  cells.push_back(coinCell(s->spec() * 600));
  cells.push_back(coinCell(s->spec() * 60 * 120 * 2));
  num(s->stageSearchMaxId());
  // Ends as the highest bought id, not the number bought: owning 1 and 3 gives 3, owning none
  // gives 0.
  std::int32_t uniform = 0;
  for (std::int32_t i = 1; i <= CT::UNIFORM_POINT_MAX; ++i)
    if (s->isBoughtEpron(i)) uniform = i;
  num(uniform);
  num(s->advetizeSearchMaxLevel());
  // Ids start at 1, so slot 0 is skipped. A level missing from the vector is written as 0, which
  // keeps the later columns in place.
  for (std::int32_t i = 1; i <= CT::STAGE_MAX; ++i)
    num(i < std::int32_t(s->facilityLevels.size()) ? s->facilityLevels[std::size_t(i)] : 0);
  // The order follows the last eleven named headers.
  for (std::int32_t v : {s->totalNormalTicketChargeRewardCount, s->totalGoldTicketChargeRewardCount,
                         s->totalRainbowTicketChargeRewardCount, s->totalMiniGameResultRewardCount,
                         s->totalCookingPointDoubleRewardCount, s->totalHouchiRewardCount,
                         s->totalLuckeyKujiRewardCount, s->totalCoinChanceRewardCount,
                         s->totalCoinTripleChanceRewardCount, s->totalPointChanceRewardCount,
                         s->totalJewelChanceRewardCount})
    num(v);
  cells.emplace_back();
  addRow(joinCells(cells));
}

}  // namespace game
