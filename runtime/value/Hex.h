#pragma once
// Hexadecimal digits: as every text the programs write spells them (lower case unless a format
// asks for upper: percent-encoding), and read back in either case.
#include <string>

namespace rt {

// The digit of v's low four bits.
constexpr char hexDigit(unsigned v, bool upper = false) {
  v &= 0xF;
  return static_cast<char>(v < 10 ? '0' + v : (upper ? 'A' : 'a') + v - 10);
}

// Appends a byte as its two digits, high first.
inline void appendHexByte(std::string& out, unsigned char byte, bool upper = false) {
  out += hexDigit(byte >> 4, upper);
  out += hexDigit(byte, upper);
}

// The value of a digit in either case; -1 for any other character.
constexpr int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace rt
