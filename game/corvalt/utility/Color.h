/*
 * Holds 24-bit 0xRRGGBB constants and the shifts that pack and unpack their red, green and blue
 * parts, with no alpha and no state. Text codes are converted in the source file.
 */
#pragma once
// Named colours and conversions between parts, 24-bit values and "#rrggbb" codes.
#include <cstdint>
#include <string>

namespace corvalt {

class Color {
 public:
  static constexpr const char* VERSION = "1.0.0";

  static constexpr std::uint32_t WHITE = 0xFFFFFF;
  static constexpr std::uint32_t GRAY = 0x808080;
  static constexpr std::uint32_t OLIVE = 0x808000;
  static constexpr std::uint32_t BLUE = 0x0000FF;
  static constexpr std::uint32_t YELLOW = 0xFFFF00;
  static constexpr std::uint32_t GREEN = 0x008000;
  static constexpr std::uint32_t FUCHSIA = 0xFF00FF;
  static constexpr std::uint32_t PURPLE = 0x800080;
  static constexpr std::uint32_t SILVER = 0xC0C0C0;
  static constexpr std::uint32_t BLACK = 0x000000;
  static constexpr std::uint32_t AQUA = 0x00FFFF;
  static constexpr std::uint32_t NAVY = 0x000080;
  static constexpr std::uint32_t LIME = 0x00FF00;
  static constexpr std::uint32_t TEAL = 0x008080;
  static constexpr std::uint32_t RED = 0xFF0000;
  static constexpr std::uint32_t MAROON = 0x800000;

  // One value per part, compared member by member; HexToRGB() fills each with 0..255.
  struct RGB {
    std::uint32_t r, g, b;
    bool operator==(const RGB&) const = default;
  };

  // The parts are not masked: each is expected in 0..255.
  static std::uint32_t RGBToHex(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    // 0x12, 0x34, 0x56 give 0x123456; a g of 256 would spill into the lowest bit of red.
    return (r << 16) | (g << 8) | b;
  }
  // The top byte is ignored.
  static RGB HexToRGB(std::uint32_t value) {
    // 0xFF808000 gives 128, 128, 0, the same as 0x808000.
    return {(value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF};
  }
  static std::uint32_t CodeToHex(const std::string& code);
  static std::string HexToCode(std::uint32_t value);
};

}  // namespace corvalt
