/*
 * Hands both text conversions to Str, so the format they use is set there.
 */
#include "game/corvalt/utility/Color.h"

#include "game/corvalt/utility/Str.h"

namespace corvalt {

std::uint32_t Color::CodeToHex(const std::string& code) { return Str::colorToUint(code); }
std::string Color::HexToCode(std::uint32_t value) { return Str::uintToColor(value); }

}  // namespace corvalt
