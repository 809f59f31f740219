#pragma once
// UTF-8 decoding shared by the text rules and JSON (internal to runtime/value).
#include <cstddef>
#include <string>
#include <string_view>

namespace rt::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;

struct Decoded {
  char32_t cp;       // the code point, or kReplacement for a malformed byte
  std::size_t size;  // bytes consumed (1 for a malformed byte)
  bool valid;
};

// Decodes the character at text[pos] (pos < text.size()). Overlong forms, encoded
// surrogates and code points above U+10FFFF are malformed.
Decoded decode(std::string_view text, std::size_t pos);

void append(std::string& out, char32_t cp);

}  // namespace rt::utf8
