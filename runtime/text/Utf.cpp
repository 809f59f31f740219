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
  const unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80) {
    ++i;
    return c;
  }
  int len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  std::uint32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
  i += len;
  return cp;
}

namespace {
inline std::size_t units(unsigned char lead) { return (lead & 0xF8) == 0xF0 ? 2 : 1; }
inline bool isLead(unsigned char c) { return (c & 0xC0) != 0x80; }
}  // namespace

std::size_t utf16Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    if (isLead(c)) n += units(c);
  }
  return n;
}

std::size_t byteOffsetOfUtf16(std::string_view s, std::size_t pos) {
  std::size_t u = 0, i = 0;
  while (i < s.size() && u < pos) {
    u += units(static_cast<unsigned char>(s[i]));
    ++i;
    while (i < s.size() && !isLead(static_cast<unsigned char>(s[i]))) ++i;
  }
  return i;
}

std::size_t utf16OffsetOfByte(std::string_view s, std::size_t byte) {
  std::size_t u = 0;
  for (std::size_t i = 0; i < byte && i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (isLead(c)) u += units(c);
  }
  return u;
}

}  // namespace rt::text
