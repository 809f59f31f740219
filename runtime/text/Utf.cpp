/*
 * Cleans text for a field and converts between its byte offsets and UTF-16 positions, walking from
 * the start one decoded character at a time, so a conversion takes longer the further in the
 * position lies.
 */
#include "runtime/text/Utf.h"

#include "runtime/value/Utf8.h"

namespace rt::text {

std::string sanitizeUtf8(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    if (in[i] == '\0') {
      ++i;
      continue;
    }
    const auto d = utf8::decode(in, i);
    if (d.valid) {
      out.append(in.substr(i, d.size));
      i += d.size;
    } else {
      utf8::append(out, utf8::kReplacement);
      // E2 82 followed by 'A' gives one U+FFFD and then 'A': the whole broken run shares a single
      // replacement.
      ++i;
      // Skip the continuation bytes of the broken sequence.
      while (i < in.size() && (static_cast<unsigned char>(in[i]) & 0xC0) == 0x80) ++i;
    }
  }
  return out;
}

std::string normalizeBreaks(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '\r') {
      out += '\r';
      // Consume the '\n' of a pair here, or the next turn would write a second break: "a\r\n\nb"
      // gives "a\r\rb".
      if (i + 1 < in.size() && in[i + 1] == '\n') ++i;
    } else if (in[i] == '\n') {
      out += '\r';
    } else {
      out += in[i];
    }
  }
  return out;
}

std::uint32_t nextCodePoint(std::string_view s, std::size_t& i) {
  const auto d = utf8::decode(s, i);
  i += d.size;
  return d.cp;
}

namespace {
// The code units of the character at byte i, and i moved past it.
std::size_t nextUnits(std::string_view s, std::size_t& i) {
  return utf8::utf16Units(nextCodePoint(s, i));
}
}  // namespace

// For 'a', U+1F600, 'b' and pos 2, u goes 0, 1, 3 while i goes 0, 1, 5, so the result is 5, the
// end of the pair.
std::size_t byteOffsetOfUtf16(std::string_view s, std::size_t pos) {
  std::size_t u = 0, i = 0;
  while (i < s.size() && u < pos) u += nextUnits(s, i);
  return i;
}

std::size_t utf16OffsetOfByte(std::string_view s, std::size_t byte) {
  std::size_t u = 0;
  for (std::size_t i = 0; i < byte && i < s.size();) u += nextUnits(s, i);
  return u;
}

}  // namespace rt::text
