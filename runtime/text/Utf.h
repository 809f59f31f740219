#pragma once
// UTF-8 helpers for text fields: the field keeps UTF-8 and counts in UTF-16 code
// units (as the game does), so positions are converted at the edges. The fields keep their
// text sanitized, so the positions below are those of valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt::text {

// Replaces malformed sequences by U+FFFD and drops NUL characters, so that text from
// anywhere can go to Pango.
std::string sanitizeUtf8(std::string_view in);

// Line breaks as a text field keeps them: "\r\n", "\n" and "\r" each become "\r".
std::string normalizeBreaks(std::string_view in);

// Decodes the code point at byte i (i < s.size()) and advances i past it, through the runtime's
// one decoder (runtime/value/Utf8.h): a malformed byte is U+FFFD and one byte long.
std::uint32_t nextCodePoint(std::string_view s, std::size_t& i);

// Lengths in UTF-16 code units are rt::u16len's (runtime/value/Language.h).
// Byte offset of UTF-16 position pos (clamped to the text; a position inside a
// surrogate pair rounds up to the end of that character).
std::size_t byteOffsetOfUtf16(std::string_view s, std::size_t pos);
// UTF-16 position of a byte offset that lies on a character boundary.
std::size_t utf16OffsetOfByte(std::string_view s, std::size_t byte);

}  // namespace rt::text
