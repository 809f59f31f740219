// Any text parses (the parser never fails or hangs), and the rows written back with every
// field quoted parse to the same rows, for each separator.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/corvalt/utility/CSVUtil.h"

namespace {

using corvalt::CSVUtil;

std::string write(const CSVUtil::Rows& rows, const std::string& sep) {
  std::string out;
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += sep;
      out += '"';
      for (char c : row[i]) out += c == '"' ? std::string("\"\"") : std::string(1, c);
      out += '"';
    }
    out += '\n';
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const seps[] = {",", "\t", ";"};
  const std::string sep = seps[data[0] % 3];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto rows = CSVUtil::separatedValToArray(text, sep);
  for (const auto& row : rows) {
    for (const auto& field : row) {
      if (field.find('\r') != std::string::npos) std::abort();  // line breaks are normalised
    }
  }
  if (CSVUtil::separatedValToArray(write(rows, sep), sep) != rows) std::abort();
  return 0;
}
