// Any text parses without failing, every cell is non-empty and holds neither a tab nor a CR,
// and the rows written back (cells joined by tabs, a row without cells as a lone tab, a tab after
// a last cell that ends in a space or LF so that the line's trim keeps it, rows joined by CR LF or
// by CR alone) parse to the same rows. The feed's quick count of rows agrees with the parser.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/Tables.h"

namespace {

std::string write(const game::Tables::Rows& rows, const std::string& lineEnd) {
  std::string out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r > 0) out += lineEnd;
    if (rows[r].empty()) {
      out += '\t';
      continue;
    }
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (c > 0) out += '\t';
      out += rows[r][c];
    }
    const char last = rows[r].back().back();
    if (last == ' ' || last == '\n') out += '\t';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto rows = game::Tables::textToArrayArray(text, "\t", 0, 0);
  for (const auto& row : rows) {
    for (const auto& cell : row) {
      if (cell.empty() || cell.find('\t') != std::string::npos ||
          cell.find('\r') != std::string::npos) {
        std::abort();
      }
    }
  }
  using Count = game::Tables::RecordRows;
  const Count expected = rows.empty()       ? Count::NoLine
                         : rows.size() == 1 ? Count::HeaderOnly
                                            : Count::Some;
  if (game::Tables::recordRows(text) != expected) std::abort();
  if (game::Tables::textToArrayArray(write(rows, "\r\n"), "\t", 0, 0) != rows) std::abort();
  if (game::Tables::textToArrayArray(write(rows, "\r"), "\t", 0, 0) != rows) std::abort();
  return 0;
}
