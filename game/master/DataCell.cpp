/*
 * Reads table cells as text or numbers, with every indexed read going through the bounds check in
 * text.
 */
#include "game/master/DataCell.h"

#include "runtime/value/Language.h"

namespace game {

std::string DataCell::text(const Row& row, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= row.size()) return "";
  return row[static_cast<std::size_t>(index)];
}

// Parses as a real number first, then converts to 32 bits.
std::int32_t DataCell::toInt(const std::string& cell) { return rt::toInt32(rt::toNumber(cell)); }

std::int32_t DataCell::intAt(const Row& row, std::int32_t index) { return toInt(text(row, index)); }

double DataCell::toReal(const std::string& cell) { return rt::toNumber(cell); }

double DataCell::realAt(const Row& row, std::int32_t index) { return toReal(text(row, index)); }

// Tests the real value, so 0.5 counts as true.
bool DataCell::flagAt(const Row& row, std::int32_t index) { return realAt(row, index) > 0; }

}  // namespace game
