/*
 * Turns bytes into Base64 text and back. Both public encoders hand a pointer and a length to one
 * private routine, which packs three bytes into 24 bits and cuts them into four sextets. Decoding
 * runs the other way through an accumulator, and settles a short last group only after the whole
 * text has been read.
 */
#include "runtime/value/Base64.h"

#include "runtime/value/Errors.h"

namespace rt {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string encode(const std::uint8_t* p, std::size_t n) {
  std::string out;
  // Rounds up to whole groups, so the size is exact: 4 bytes give 6 / 3 * 4 = 8 characters.
  out.reserve((n + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8) | p[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  // A single byte left over fills two sextets, the second padded with zero bits: 4D gives 19 and
  // 16, "TQ==".
  if (n - i == 1) {
    const std::uint32_t v = p[i] << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (n - i == 2) {
    const std::uint32_t v = (p[i] << 16) | (p[i + 1] << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}
}  // namespace

std::string base64Encode(const Bytes& bytes) { return encode(bytes.data(), bytes.size()); }

std::string base64Encode(std::string_view bytes) {
  return encode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

Bytes base64Decode(std::string_view text) {
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t acc = 0;
  int have = 0;     // sextets in the current group
  int padding = 0;  // '=' seen; only white space and more '=' may follow
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') continue;
    if (c == '=') {
      ++padding;
      // Padding is only counted here; whether it fits the group is decided after the loop.
      continue;
    }
    const int s = sextet(c);
    if (s < 0) throw ArgumentError(std::string("invalid Base64 character '") + c + "'");
    if (padding) throw ArgumentError("Base64 data after padding");
    acc = (acc << 6) | static_cast<std::uint32_t>(s);
    if (++have == 4) {
      out.push_back(static_cast<std::uint8_t>(acc >> 16));
      out.push_back(static_cast<std::uint8_t>(acc >> 8));
      out.push_back(static_cast<std::uint8_t>(acc));
      // Clear the group, so that acc holds at most 24 bits and the tail below sees only the
      // sextets of an unfinished group.
      acc = 0;
      have = 0;
    }
  }
  // One sextet is 6 bits, too few for a byte.
  if (have == 1) throw ArgumentError("truncated Base64 data");
  // Padding must complete a group that has begun: "TQ=" (2 + 1) and "AAAA=" (nothing to complete)
  // are refused, while "TQ" without padding passes.
  if (padding && (have == 0 || have + padding != 4))
    throw ArgumentError("misplaced Base64 padding");
  // Two sextets hold 12 bits, so the low 4 are dropped: "TQ" gives 1232 >> 4 = 4D. Three hold 18,
  // and the low 2 are dropped.
  if (have == 2) {
    out.push_back(static_cast<std::uint8_t>(acc >> 4));
  } else if (have == 3) {
    out.push_back(static_cast<std::uint8_t>(acc >> 10));
    out.push_back(static_cast<std::uint8_t>(acc >> 2));
  }
  return out;
}

}  // namespace rt
