/*
 * Builds new texts from old ones and from numbers, leaving its arguments unchanged. Plain
 * replacement and left padding are the base: line-break and placeholder handling go through
 * replaceAll, while zero padding, durations and colour texts go through padding. Work on single
 * characters converts to UTF-16 first and back at the end. The date formatter is the only object
 * kept between calls.
 */
#include "game/corvalt/utility/Str.h"

#include <cmath>

#include "runtime/app/DateTimeFormatter.h"
#include "runtime/value/Hex.h"
#include "runtime/value/Language.h"

namespace corvalt {
namespace {

bool isTrimChar(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' ||
         c == u'|' || c == u'\u3000';
}

// Narrower than isTrimChar: tabs and "|" are not in it, so trimLineBreaks keeps them.
bool isEdgeChar(char16_t c) { return c == u' ' || c == u'\u3000' || c == u'\n' || c == u'\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string Str::replaceAll(const std::string& str, const std::string& search,
                            const std::string& replace) {
  // An empty search text would match at the same position for ever, and the loop below would not
  // end.
  if (search.empty()) return str;
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = str.find(search); at != std::string::npos; at = str.find(search, from)) {
    out.append(str, from, at - from);
    out += replace;
    // Continues behind the match in the source text, which is why inserted text is not searched.
    from = at + search.size();
  }
  out.append(str, from, std::string::npos);
  return out;
}

std::string Str::repeat(const std::string& str, std::uint32_t count) {
  std::string out;
  out.reserve(str.size() * count);
  for (std::uint32_t i = 0; i < count; ++i) out += str;
  return out;
}

std::string Str::trim(const std::string& str, bool all) {
  // In UTF-16 the wide blank U+3000 is one unit; in UTF-8 it would be three bytes and could not be
  // tested as one character.
  const std::u16string in = rt::toUtf16(str);
  std::u16string out;
  const std::size_t n = in.size();
  if (all) {
    for (char16_t c : in) {
      if (!isTrimChar(c)) out += c;
    }
    return rt::fromUtf16(out);
  }
  // Line starts and ends are judged on the input text.
  auto lineStart = [&](std::size_t i) { return i == 0 || in[i - 1] == u'\n'; };
  auto lineEnd = [&](std::size_t i) { return i == n || in[i] == u'\n'; };
  std::size_t i = 0;
  while (i < n) {
    if (!isTrimChar(in[i])) {
      out += in[i++];
      continue;
    }
    // A run may span several lines, because line feeds are trim characters too. In "a \n b" it
    // covers the blank, the line feed and the second blank.
    std::size_t run = i;
    while (run < n && isTrimChar(in[run])) ++run;
    // At a line start the whole run goes, including line feeds inside it.
    if (lineStart(i)) {
      i = run;
      continue;
    }
    std::size_t longest = 0;
    // Looks for the last point in the run that is a line end. In "a \n b" that is just before the
    // line feed, so only the first blank is dropped here.
    for (std::size_t end = i + 1; end <= run; ++end) {
      if (lineEnd(end)) longest = end;
    }
    if (longest != 0) {
      i = longest;
    } else {
      // Keeps one character and looks again, since the rest of the run may now stand at a line
      // start. In "a \n b" the line feed is kept, then the blank after it is dropped, giving
      // "a\nb". A blank inside "a b" is kept this way.
      out += in[i++];
    }
  }
  return rt::fromUtf16(out);
}

std::vector<std::string> Str::splitAndTrim(const std::string& str, const std::string& delimiter,
                                           bool all) {
  std::vector<std::string> pieces;
  // An empty delimiter gives the whole text as one piece.
  if (delimiter.empty()) {
    pieces.push_back(trim(str, all));
    return pieces;
  }
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = str.find(delimiter, from);
    // Empty pieces are kept: "a,,b" gives three and an empty text gives one. Splitting comes
    // before trimming, so a delimiter made of trim characters still works.
    pieces.push_back(
        trim(str.substr(from, at == std::string::npos ? std::string::npos : at - from), all));
    if (at == std::string::npos) return pieces;
    from = at + delimiter.size();
  }
}

std::string Str::normalizeCRLF(const std::string& str, const std::string& replace) {
  // The two-character breaks go first so that each gives one replacement; with "\r" first, "\r\n"
  // would give two.
  std::string s = replaceAll(str, "\r\n", replace);
  s = replaceAll(s, "\n\r", replace);
  s = replaceAll(s, "\r", replace);
  return replaceAll(s, "\n", replace);
}

std::string Str::trimLineBreaks(const std::string& str) {
  const std::u16string in = rt::toUtf16(str);
  std::size_t begin = 0;
  std::size_t end = in.size();
  while (begin < end && isEdgeChar(in[begin])) ++begin;
  while (end > begin && isEdgeChar(in[end - 1])) --end;
  return rt::fromUtf16(in.substr(begin, end - begin));
}

std::string Str::halfToFull(const std::string& src) {
  std::u16string s = rt::toUtf16(src);
  for (char16_t& c : s) {
    // These characters are handled before the range test, as the quotes and the backslash lie
    // inside that range and would otherwise be shifted.
    if (c == u'\'') {
      c = u'\u2019';
    } else if (c == u'"') {
      c = u'\u201D';
    } else if (c == u' ') {
      c = u'\u3000';
    } else if (c == u'~') {
      c = u'\uFFE3';
    } else if (c == u'\\') {
      c = u'\uFFE5';
    } else if (c >= u'!' && c <= u'}' && c != u'.') {
      // Moves the character by a fixed distance to its full-width form: 'A' (0x41) becomes 0xFF21.
      // The dot is left as it is.
      c = static_cast<char16_t>(c + 0xFEE0);
    }
  }
  return rt::fromUtf16(s);
}

std::string Str::padding(const std::string& str, std::uint32_t digit, const std::string& pad) {
  // An empty pad never lengthens the text, so the loop below would not end. A longer pad is added
  // whole and may overshoot: "a" with width 4 and pad "xy" becomes "xyxya".
  if (pad.empty()) return str;
  std::string s = str;
  while (rt::u16len(s) < digit) s = pad + s;
  return s;
}

std::string Str::zeroPadding(double val, std::uint32_t digit) {
  return padding(rt::numberToString(val), digit, "0");
}

std::string Str::numberFormat(double val) {
  const std::string text = rt::numberToString(val);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (!isDigit(text[i])) {
      out += text[i++];
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && isDigit(text[end])) ++end;
    for (std::size_t k = i; k < end; ++k) {
      out += text[k];
      // Counts the digits still to come in this run. In "12345" three remain after the 2, so the
      // comma goes there: "12,345".
      const std::size_t after = end - 1 - k;
      if (after > 0 && after % 3 == 0) out += ',';
    }
    i = end;
  }
  return out;
}

std::string Str::dateFormat(const rt::Date& date, const std::string& format) {
  // Built once and shared; each call sets its own pattern.
  static rt::DateTimeFormatter formatter("ja-JP");
  // Set on every call, because the shared formatter still holds the pattern of the call before.
  formatter.setDateTimePattern(format);
  return formatter.format(date);
}

std::string Str::secToTimeString(std::uint32_t sec, const std::string& delimiter, bool useHour,
                                 bool useSec) {
  // 3725 seconds give 62 minutes and 5 seconds, then 1 hour and 2 minutes: "01:02:05". Without
  // useHour the hours are left out and not added to the minutes, so the text is "02:05".
  std::uint32_t minutes = sec / 60;
  const std::uint32_t seconds = sec - 60 * minutes;
  const std::uint32_t hours = minutes / 60;
  minutes -= 60 * hours;
  auto two = [](std::uint32_t v) { return zeroPadding(v, 2); };
  std::string s;
  if (useHour) s += two(hours) + delimiter;
  s += two(minutes);
  if (useSec) s += delimiter + two(seconds);
  return s;
}

std::string Str::numToAlphabetFormat(double value) {
  // The units end at "Z" (25 divisions); larger values show the cap "999.99Z" rather than
  // reading past the last letter.
  constexpr int kLastUnit = 25;
  int k = 0;
  double v = value;
  while (v / 1000 >= 1 && k < kLastUnit) {
    v /= 1000;
    ++k;
  }
  // Cuts to two decimals instead of rounding: 1999 is 1.999 after one division and shows as
  // "1.99B".
  v = std::floor(v * 100) / 100;
  std::string whole, fraction = "99";
  if (v > 999) {
    whole = "999";
  } else {
    const std::string text = rt::numberToString(v);
    // The number text has no trailing zeros, so they are added here: "1.5" becomes "1.50" and "2"
    // becomes "2.00".
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos) {
      whole = text;
      fraction = "00";
    } else {
      whole = text.substr(0, dot);
      fraction = text.substr(dot + 1);
      while (rt::u16len(fraction) < 2) fraction += "0";
    }
  }
  return whole + "." + fraction + static_cast<char>('A' + k);
}

std::uint32_t Str::colorToUint(const std::string& code) {
  std::string s = code;
  const std::size_t hash = s.find('#');
  // The "0x" prefix makes the number conversion read hex. A text without "#" is converted as it
  // stands.
  if (hash != std::string::npos) s.replace(hash, 1, "0x");
  return rt::toUint32(rt::toNumber(s));
}

std::string Str::uintToColor(std::uint32_t val) {
  std::string hex;
  do {
    // Takes the lowest four bits each round and puts the digit in front, so the highest digit ends
    // up first.
    hex.insert(hex.begin(), rt::hexDigit(val));
    val >>= 4;
  } while (val != 0);
  // Six digits is a minimum: 0 gives "#000000", while 0x12345678 keeps all eight digits.
  return '#' + padding(hex, 6, "0");
}

std::string Str::format(const std::optional<std::string>& str,
                        const std::vector<rt::Value>& parameters) {
  if (!str) return "";
  std::string s = *str;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // Replaces every occurrence of this index. A placeholder without a parameter stays in the
    // text, and a "{1}" brought in by parameter 0 is replaced in the next round.
    s = replaceAll(s, '{' + std::to_string(i) + '}', parameters[i].toString());
  }
  return s;
}

// Any text with characters passes unchanged; an absent one stays absent.
std::optional<std::string> Str::emptyToNull(const std::optional<std::string>& str) {
  if (str && str->empty()) return std::nullopt;
  return str;
}

// Absent and empty can no longer be told apart afterwards.
std::string Str::nullToEmpty(const std::optional<std::string>& str) { return str.value_or(""); }

bool Str::isNullOrEmpty(const std::optional<std::string>& str) { return !str || str->empty(); }

}  // namespace corvalt
