#include "game/corvalt/utility/Ver.h"

#include <array>
#include <cctype>

namespace corvalt {
namespace {

// Reads a piece as parseInt does: leading white space, an optional sign, the digits after it;
// whatever follows is ignored and a piece without digits counts 0.
double readPart(const std::string& piece) {
  std::size_t i = 0;
  while (i < piece.size() && std::isspace(static_cast<unsigned char>(piece[i]))) ++i;
  double sign = 1;
  if (i < piece.size() && (piece[i] == '+' || piece[i] == '-')) {
    if (piece[i] == '-') sign = -1;
    ++i;
  }
  double value = 0;
  bool any = false;
  for (; i < piece.size() && piece[i] >= '0' && piece[i] <= '9'; ++i) {
    value = value * 10 + (piece[i] - '0');
    any = true;
  }
  return any ? sign * value : 0;
}

std::array<double, 3> parse(const std::string& ver) {
  std::array<double, 3> parts{0, 0, 0};
  std::size_t start = 0;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const std::size_t dot = ver.find('.', start);
    parts[k] =
        readPart(ver.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace

std::int32_t Ver::compare(const std::string& ver1, const std::string& ver2) {
  const auto a = parse(ver1);
  const auto b = parse(ver2);
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k] > b[k]) return 1;
    if (a[k] < b[k]) return -1;
  }
  return 0;
}

}  // namespace corvalt
