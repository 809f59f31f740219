#pragma once
// Ids, tokens and password hashes from the kernel's cryptographic source, and the masking that
// keeps secrets out of trace lines.
#include <cstddef>
#include <string>
#include <string_view>

namespace server {

inline constexpr std::string_view kLettersAndDigits =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
inline constexpr std::string_view kUpperAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// `length` characters, each drawn uniformly from the alphabet.
std::string randomText(std::string_view alphabet, std::size_t length);
// SHA-256 of the text, in lower-case hexadecimal (tokens are kept only so).
std::string sha256Hex(std::string_view text);
// PBKDF2-HMAC-SHA256, 32 bytes.
std::string pbkdf2(std::string_view password, std::string_view salt, int iterations);
// Compares without leaking where two texts first differ.
bool constantTimeEquals(std::string_view a, std::string_view b);

// The query with the value of every secret name (passwords, transfer ids and keys, tokens,
// player ids, uploaded files) replaced by "***".
std::string maskQuery(std::string_view rawQuery);

}  // namespace server
