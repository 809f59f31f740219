#pragma once
// Text of a test parameter as it goes into the test's name: quoted, UTF-8 kept as it is, and
// control bytes written as escapes so that a name stays on one line.
#include <cstdio>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string printable(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '\r') {
      out += "\\r";
    } else if (ch == '\n') {
      out += "\\n";
    } else if (ch == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

}  // namespace testsupport
