/*
 * Decides whether a row may be filed and tells the report what is wrong with it; empty rows and
 * ids out of range are refused, while short or misordered rows are reported yet still accepted.
 */
#include "game/master/DataRowCheck.h"

namespace game {

DataRowCheck::DataRowCheck(DataFileReport* report, std::string fileName)
    : report_(report), fileName_(std::move(fileName)) {}

void DataRowCheck::report(std::int32_t rowIndex, const std::string& message) {
  if (report_) report_->add(fileName_, rowIndex, message);
}

bool DataRowCheck::accept(const Row& row, std::int32_t rowIndex, std::int32_t id, std::int32_t lo,
                          std::int32_t hi, std::size_t minCells, std::int32_t sequence) {
  if (row.empty()) {
    report(rowIndex, "空の行を読み飛ばしました");
    return false;
  }
  if (id < lo || id > hi) {
    report(rowIndex, "id " + std::to_string(id) + " は範囲 " + std::to_string(lo) + "〜" +
                         std::to_string(hi) + " の外なので読み飛ばしました");
    return false;
  }
  if (row.size() < minCells) {
    report(rowIndex, "列が " + std::to_string(row.size()) + " 個しかありません（" +
                         std::to_string(minCells) + " 個必要）");
  }
  auto last = lastIds_.find(sequence);
  // An equal id counts as out of order too, so a duplicate is reported here and still accepted; a
  // refused row does not reach this point and leaves the last id unchanged.
  if (last != lastIds_.end() && id <= last->second) {
    report(rowIndex, "id " + std::to_string(id) + " が昇順に並んでいません（前の行は id " +
                         std::to_string(last->second) + "）");
  }
  lastIds_[sequence] = id;
  return true;
}

void DataRowCheck::reportMissing(const std::vector<bool>& filled, std::int32_t lo, std::int32_t hi,
                                 std::int32_t offset) {
  for (std::int32_t i = lo; i <= hi; ++i) {
    // Slots outside filled count as missing. With offset 1000 an empty slot 5 is reported as id
    // 1005.
    if (i < 0 || static_cast<std::size_t>(i) >= filled.size() || !filled[std::size_t(i)]) {
      report(-1, "id " + std::to_string(i + offset) + " の行がありません");
    }
  }
}

}  // namespace game
