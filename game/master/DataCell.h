#pragma once
// The data files' cell rules, shared by the grids of Tables and the master records: cells are
// converted where they are read; a cell the row does not have reads as the empty text.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class DataCell {
 public:
  using Row = std::vector<std::string>;

  DataCell() = delete;

  // The cell's text, or "" when the row has no such cell.
  static std::string text(const Row& row, std::int32_t index);
  // The whole-number part of the cell (fraction cut toward zero); 0 for a cell that is no number
  // and for a missing cell.
  static std::int32_t toInt(const std::string& cell);
  static std::int32_t intAt(const Row& row, std::int32_t index);
  // The cell as a real; not-a-number for a cell that is no number, 0 for a missing cell (the
  // language reads the empty text as 0).
  static double toReal(const std::string& cell);
  static double realAt(const Row& row, std::int32_t index);
  // True when the cell's number is greater than 0.
  static bool flagAt(const Row& row, std::int32_t index);
};

}  // namespace game
