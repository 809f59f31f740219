#pragma once
// Base64 with the standard alphabet and padding (RFC 4648 section 4).
#include <string>
#include <string_view>

#include "runtime/value/Value.h"

namespace rt {

std::string base64Encode(const Bytes& bytes);
std::string base64Encode(std::string_view bytes);
// Accepts missing padding and skips ASCII white space (line breaks); any other character
// outside the alphabet, or a length no encoder makes, throws rt::ArgumentError.
Bytes base64Decode(std::string_view text);

}  // namespace rt
