#pragma once
// Text helpers: replacement, trimming, line breaks, padding, thousands separators, durations,
// letter-unit numbers, colour texts, numbered placeholders and full-width forms. Lengths and
// pad widths count UTF-16 code units; numbers are written by the language's number rule.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app/Date.h"
#include "runtime/value/Value.h"

namespace corvalt {

class Str {
 public:
  static constexpr const char* VERSION = "1.1.0";

  // Plain-text search, left to right, no overlaps; the replacement is never searched again.
  // An empty search text changes nothing.
  static std::string replaceAll(const std::string& str, const std::string& search,
                                const std::string& replace);
  static std::string repeat(const std::string& str, std::uint32_t count);
  // Removes blanks, tabs, line breaks, "|" and U+3000 at the start and end of every line (a blank
  // line goes with the line feed before it); with all, every such character anywhere.
  static std::string trim(const std::string& str, bool all = false);
  static std::vector<std::string> splitAndTrim(const std::string& str,
                                               const std::string& delimiter = ",",
                                               bool all = false);
  // CR LF, LF CR, CR and LF, in that order, each become replace.
  static std::string normalizeCRLF(const std::string& str, const std::string& replace = "\n");
  // Removes blanks, U+3000, LF and CR at the very start and end of the text.
  static std::string trimLineBreaks(const std::string& str);
  static std::string halfToFull(const std::string& src);
  // Puts pad in front while the text is shorter than digit (an empty pad changes nothing).
  static std::string padding(const std::string& str, std::uint32_t digit,
                             const std::string& pad = " ");
  static std::string zeroPadding(double val, std::uint32_t digit);
  // 1000000 -> "1,000,000"; every run of digits is grouped from its own end.
  static std::string numberFormat(double val);
  // The date in local time through the shared "ja-JP" formatter and a Unicode date pattern
  // (yyyy, MM, dd, HH, mm, ss; other characters are copied).
  static std::string dateFormat(const rt::Date& date,
                                const std::string& format = "yyyy-MM-dd HH:mm:ss");
  // "hh:mm:ss"; hours are not wrapped at 24.
  static std::string secToTimeString(std::uint32_t sec, const std::string& delimiter = ":",
                                     bool useHour = true, bool useSec = true);
  // Two decimals and a letter unit per factor 1000: 1500 -> "1.50B". "Z" is the last unit.
  static std::string numToAlphabetFormat(double value);
  // "#ff0000" -> 0xFF0000 (the text after "#" read as hex; a text that is no number gives 0).
  static std::uint32_t colorToUint(const std::string& code);
  // 255 -> "#0000ff".
  static std::string uintToColor(std::uint32_t val);
  // Replaces "{0}", "{1}", ... by the texts of the parameters, in index order.
  static std::string format(const std::optional<std::string>& str,
                            const std::vector<rt::Value>& parameters);
  template <class... Params>
  static std::string format(const std::optional<std::string>& str, const Params&... parameters) {
    return format(str, std::vector<rt::Value>{rt::Value(parameters)...});
  }
  static std::optional<std::string> emptyToNull(const std::optional<std::string>& str);
  static std::string nullToEmpty(const std::optional<std::string>& str);
  // True for an absent or empty text.
  static bool isNullOrEmpty(const std::optional<std::string>& str);
};

}  // namespace corvalt
