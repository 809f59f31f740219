#pragma once
// The row checks every master makes while it files its rows by id: a row without cells, a row
// shorter than the record reads, an id outside the table (skipped, so nothing is written past a
// table's end) and an id not above the previous one of its sequence are reported.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/master/DataFileReport.h"

namespace game {

class DataRowCheck {
 public:
  using Row = std::vector<std::string>;

  // report may be null: then nothing is reported and the checks still decide.
  DataRowCheck(DataFileReport* report, std::string fileName);

  // True when the row may be filed under id, which must lie in [lo, hi]. sequence keeps the
  // order checks of several id series apart (the challenge kinds, heads and bodies).
  bool accept(const Row& row, std::int32_t rowIndex, std::int32_t id, std::int32_t lo,
              std::int32_t hi, std::size_t minCells, std::int32_t sequence = 0);
  // Reports every id of [lo, hi] for which filled is false.
  void reportMissing(const std::vector<bool>& filled, std::int32_t lo, std::int32_t hi,
                     std::int32_t offset = 0);
  void report(std::int32_t rowIndex, const std::string& message);

 private:
  DataFileReport* report_;
  std::string fileName_;
  std::map<std::int32_t, std::int32_t> lastIds_;
};

}  // namespace game
