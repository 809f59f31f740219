#pragma once
// JSON as the language's JSON.parse / JSON.stringify.
#include <string>
#include <string_view>

#include "runtime/value/Value.h"

namespace rt::json {

// Objects keep their key order (a repeated key keeps its first position and its last value).
// Every number becomes a Number (double), integral ones included. Malformed input, or nesting
// deeper than kMaxDepth, throws rt::SyntaxError.
inline constexpr int kMaxDepth = 512;
Value parse(std::string_view text);

// Compact JSON: key order kept, numbers by numberToString (so 12 stays "12"), NaN and
// infinities as null, undefined members left out and undefined list elements as null,
// non-ASCII text kept as UTF-8 (malformed bytes become U+FFFD). Undefined alone, and bytes,
// have no JSON form: they give "null" and "{}".
std::string stringify(const Value& v);

}  // namespace rt::json
