#pragma once
// Comparison of dotted version texts ("major.minor.patch").
#include <cstdint>
#include <string>

namespace corvalt {

class Ver {
 public:
  static constexpr const char* VERSION = "1.0.0";

  // 1 when ver1 is newer, -1 when ver2 is newer, 0 when equal. Parts are read as integers (what
  // cannot be read counts 0); parts after the third are ignored.
  static std::int32_t compare(const std::string& ver1, const std::string& ver2);
};

}  // namespace corvalt
