#pragma once
// The runtime's one UTF-8 decoder and encoder: the text rules, JSON, text fields and
// the web view's title all read and write UTF-8 through it.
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

// The UTF-16 code units of cp: 2 beyond U+FFFF (a surrogate pair), else 1.
constexpr std::size_t utf16Units(char32_t cp) { return cp >= 0x10000 ? 2 : 1; }

// Appends the UTF-8 form of cp; a surrogate or a value above U+10FFFF, which have no
// UTF-8 form, is written as kReplacement.
void append(std::string& out, char32_t cp);

}  // namespace rt::utf8
