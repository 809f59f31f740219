#pragma once
// The language's rules for numbers, texts and equality.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class Value;

// ECMAScript Number::toString: the shortest text that reads back as the same double; whole
// numbers without a point; exponent form from 1e21 up and below 1e-6; "-0" prints "0";
// "NaN", "Infinity", "-Infinity".
std::string numberToString(double d);

// ECMAScript StringToNumber: surrounding white space ignored, "" is 0, "0x"/"0X" hex,
// "Infinity" with an optional sign, decimal and exponent forms; anything else is NaN.
double toNumber(std::string_view text);

// Cut toward zero and wrap modulo 2^32; NaN and infinities give 0.
std::int32_t toInt32(double d);
std::uint32_t toUint32(double d);

// The language's ==. Lists, objects and bytes carry reference identity in the language;
// with value semantics two of them are loosely equal when strictly equal (Value::operator==).
// Against a primitive, such a value compares by its text, as the language does.
bool looseEquals(const Value& a, const Value& b);

// UTF-16 code units of UTF-8 text (a character beyond U+FFFF counts 2; a malformed byte 1).
std::size_t u16len(std::string_view utf8);

// The code units [start, start + count) of UTF-8 text, as UTF-8. A surrogate pair cut by
// either end is dropped whole, so the result is always valid UTF-8; malformed input bytes
// come out as U+FFFD.
inline constexpr std::size_t npos = static_cast<std::size_t>(-1);
std::string u16substr(std::string_view utf8, std::size_t start, std::size_t count = npos);

// Conversions between UTF-8 and UTF-16 (malformed input and lone surrogates become U+FFFD).
std::u16string toUtf16(std::string_view utf8);
std::string fromUtf16(std::u16string_view utf16);

}  // namespace rt
