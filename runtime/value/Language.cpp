/*
 * Implements the language's conversions between numbers and text, its 32-bit integer wrapping, its
 * loose equality and its UTF-16 view of UTF-8 text. Number conversions rely on to_chars and
 * from_chars for the digits, with code around them for the layout and for the forms the language
 * accepts or refuses. The UTF-16 functions that read UTF-8 step through it with utf8::decode and
 * advance by the size it reports, so they agree on how malformed bytes count.
 */
#include "runtime/value/Language.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "runtime/value/Hex.h"
#include "runtime/value/Utf8.h"
#include "runtime/value/Value.h"

namespace rt {

// ---------------------------------------------------------------------------------------------
// Number → text

std::string numberToString(double d) {
  // These three cases must leave first: the code below needs a finite, nonzero value that has
  // digits and an exponent.
  if (std::isnan(d)) return "NaN";
  if (d == 0) return "0";  // -0 too
  if (std::isinf(d)) return d < 0 ? "-Infinity" : "Infinity";

  std::string out;
  if (d < 0) {
    out += '-';
    d = -d;
  }
  // The shortest round-trip digits, as "d.ddde±x".
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exp10 = 0;
  // from_chars accepts a minus sign but no plus, so a '+' is stepped over.
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
  // value = 0.digits × 10^n, with k digits.
  const int k = static_cast<int>(digits.size());
  // 1234.5 is "1.2345e+03": digits "12345", k = 5, exp10 = 3 and n = 4, so the point goes after
  // the fourth digit.
  const int n = exp10 + 1;

  // A whole number, filled up with zeros: 120 has digits "12" and n = 3, so one '0' is added.
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out.append(digits, 0, static_cast<std::size_t>(n));
    out += '.';
    out.append(digits, static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    // Exponent form, with the point after the first digit: 1e21 has n = 22 and gives "1e+21";
    // 1.5e-7 has n = -6 and gives "1.5e-7".
    out += digits[0];
    if (k > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'e';
    out += n - 1 < 0 ? '-' : '+';
    out += std::to_string(std::abs(n - 1));
  }
  return out;
}

// ---------------------------------------------------------------------------------------------
// Text → number

namespace {

bool isSpace(char32_t cp) {
  switch (cp) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return cp >= 0x2000 && cp <= 0x200A;
  }
}

// Trims in one forward pass: begin is set at the first character that is not a space, and end
// moves past every such character, so inner spaces stay. " a b " gives begin 1 and end 4. The
// result is a view into text, and empty if there are only spaces.
std::string_view trimSpace(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = 0;
  bool seen = false;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto d = utf8::decode(text, pos);
    if (!d.valid || !isSpace(d.cp)) {
      if (!seen) begin = pos;
      seen = true;
      end = pos + d.size;
    }
    pos += d.size;
  }
  return seen ? text.substr(begin, end - begin) : std::string_view();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Digits [.digits] [e[±]digits], or .digits [...]; the whole text must match.
bool isDecimalLiteral(std::string_view s) {
  std::size_t i = 0;
  std::size_t intDigits = 0;
  std::size_t fracDigits = 0;
  while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

// from_chars leaves the value alone when it is out of range: decide between an infinity and
// zero from the decimal magnitude of the literal.
double outOfRange(std::string_view s) {
  long long magnitude = 0;  // the position of the first significant digit, as a power of 10
  std::size_t i = 0;
  long long intDigits = 0;
  long long leadingFracZeros = 0;
  bool significant = false;
  while (i < s.size() && isDigit(s[i])) {
    if (s[i] != '0') significant = true;
    // Leading zeros do not count: "0012" has two integer digits.
    if (significant) ++intDigits;
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && isDigit(s[i])) {
      if (!significant && s[i] == '0') ++leadingFracZeros;
      if (s[i] != '0') significant = true;
      ++i;
    }
  }
  if (!significant) return 0;
  magnitude = intDigits > 0 ? intDigits : -leadingFracZeros;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool neg = false;
    if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';
    long long e = 0;
    // The cap keeps a very long exponent from overflowing e.
    for (; i < s.size(); ++i) e = std::min<long long>(e * 10 + (s[i] - '0'), 1'000'000'000);
    magnitude += neg ? -e : e;
  }
  return magnitude > 0 ? kInf : 0;
}

}  // namespace

double toNumber(std::string_view text) {
  std::string_view s = trimSpace(text);
  if (s.empty()) return 0;
  // A sign in front of "0x" misses this branch and ends as NaN, as does "0x" with no digits.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    const std::string_view hex = s.substr(2);
    // Checked digit by digit because from_chars in hex format also takes a minus sign, a point and
    // a 'p' exponent. Reading into a double lets the text exceed 64 bits.
    for (char c : hex) {
      if (hexValue(c) < 0) return kNaN;
    }
    double v = 0;
    const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), v, std::chars_format::hex);
    if (r.ec == std::errc::result_out_of_range) return kInf;
    return r.ec == std::errc() ? v : kNaN;
  }
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  double v;
  if (s == "Infinity") {
    v = kInf;
  } else if (isDecimalLiteral(s)) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // v has not been written in this case, so it must be set here.
    if (r.ec == std::errc::result_out_of_range) {
      v = outOfRange(s);
    } else if (r.ec != std::errc() || r.ptr != s.data() + s.size()) {
      return kNaN;
    }
  } else {
    return kNaN;
  }
  // The sign is applied last, so "-0" gives negative zero and an overflowing negative literal
  // gives -Infinity.
  return negative ? -v : v;
}

// ---------------------------------------------------------------------------------------------
// Integer conversions

std::uint32_t toUint32(double d) {
  if (!std::isfinite(d)) return 0;
  double m = std::fmod(std::trunc(d), 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<std::uint32_t>(m);
}

// The same 32 bits read as signed: 3000000000 gives -1294967296.
std::int32_t toInt32(double d) { return static_cast<std::int32_t>(toUint32(d)); }

// ---------------------------------------------------------------------------------------------
// Loose equality

namespace {
bool isCompound(const Value& v) { return v.isList() || v.isObject() || v.isBytes(); }
}  // namespace

// The order of the tests matters. Null and undefined equal each other and nothing else, so they
// leave before any conversion. Each recursive call replaces a Boolean by a number or a compound
// value by its text, so the recursion ends.
bool looseEquals(const Value& a, const Value& b) {
  if (a.isNullish() || b.isNullish()) return a.isNullish() && b.isNullish();
  if (isCompound(a) && isCompound(b)) return a == b;
  // A Boolean counts as 1 or 0.
  if (a.isBool()) return looseEquals(Value(a.asBool() ? 1 : 0), b);
  if (b.isBool()) return looseEquals(a, Value(b.asBool() ? 1 : 0));
  // A list, object or bytes against a number or text compares by its text.
  if (isCompound(a)) return looseEquals(Value(a.toString()), b);
  if (isCompound(b)) return looseEquals(a, Value(b.toString()));
  // Two texts compare as texts, never as numbers: "1" and "1.0" differ, though each equals the
  // number 1.
  if (a.isString() && b.isString()) return a.asString() == b.asString();
  // Numbers with numbers, or a number with a text read as a number ("" is 0).
  return a.toNumber() == b.toNumber();
}

// ---------------------------------------------------------------------------------------------
// UTF-16 counting

std::size_t u16len(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const auto d = utf8::decode(text, pos);
    n += utf8::utf16Units(d.cp);
    pos += d.size;
  }
  return n;
}

std::string u16substr(std::string_view text, std::size_t start, std::size_t count) {
  // Avoids wrapping when start + count passes the largest size, as it does with the default count
  // and a nonzero start.
  const std::size_t end = count > npos - start ? npos : start + count;
  std::string out;
  std::size_t unit = 0;  // the code unit at which the current character starts
  for (std::size_t pos = 0; pos < text.size() && unit < end;) {
    const auto d = utf8::decode(text, pos);
    const std::size_t units = utf8::utf16Units(d.cp);
    // Only characters wholly inside [start, end) are kept: half a pair is dropped.
    if (unit >= start && unit + units <= end) {
      if (d.valid) {
        out.append(text, pos, d.size);
      } else {
        utf8::append(out, utf8::kReplacement);
      }
    }
    unit += units;
    pos += d.size;
  }
  return out;
}

std::u16string toUtf16(std::string_view text) {
  std::u16string out;
  // Enough for any input, since no character has more UTF-16 units than UTF-8 bytes.
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    const auto d = utf8::decode(text, pos);
    if (d.cp >= 0x10000) {
      // For U+1F600, v is F600: the upper ten bits give D83D and the lower ten DE00.
      const char32_t v = d.cp - 0x10000;
      out += static_cast<char16_t>(0xD800 + (v >> 10));
      out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      out += static_cast<char16_t>(d.cp);
    }
    pos += d.size;
  }
  return out;
}

std::string fromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // A high surrogate counts only with a low one right after it; the bounds test must come before
    // text[i + 1]. D83D DE00 gives 10000 + F400 + 200 = 1F600 in hex.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      utf8::append(out,
                   0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      // The low half has been used; without this step it would come out again as a lone surrogate.
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      utf8::append(out, utf8::kReplacement);
    } else {
      utf8::append(out, u);
    }
  }
  return out;
}

}  // namespace rt
