/*
 * Pins the exact output of the Str text helpers: replacing, trimming, padding, number, time and
 * colour texts, placeholders and dates. Most tests run a table of input and expected text, and
 * several rows fix surprising results that callers may depend on. The date test also changes the
 * process time zone through PinnedZone, which restores it on leaving scope.
 */
#include "game/corvalt/utility/Str.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

using corvalt::Str;

struct Pair {
  std::string in, out;
};

TEST(Str, ReplaceAllIsPlainAndDoesNotOverlap) {
  EXPECT_EQ(Str::replaceAll("2024-01-31", "-", "/"), "2024/01/31");
  // The scan runs from the left: the first two letters become b and the single a left over stays.
  EXPECT_EQ(Str::replaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(Str::replaceAll("a.b.c", ".", ".."), "a..b..c");  // the insert is not searched again
  EXPECT_EQ(Str::replaceAll("(x)*", "(x)*", "y"), "y");       // not a pattern
  EXPECT_EQ(Str::replaceAll("abc", "", "z"), "abc");
  EXPECT_EQ(Str::repeat("ab", 3), "ababab");
  EXPECT_EQ(Str::repeat("ab", 0), "");
}

TEST(Str, TrimWorksLineByLine) {
  // Lines are trimmed one at a time, and bars count as trimmable at the ends. A single break
  // survives, but a run of breaks disappears whole, so "a\n\nb" becomes "ab".
  const Pair cases[] = {
      {"  a  ", "a"},   {"\u3000a\u3000", "a"},   {"ab \ncd", "ab\ncd"}, {"x\n\n\ny", "xy"},
      {"a\n\nb", "ab"}, {" a \n b ", "a\nb"},     {"|a|b|", "a|b"},      {"\t\n", ""},
      {"", ""},         {"日本 語　", "日本 語"},
  };
  for (const auto& k : cases) EXPECT_EQ(Str::trim(k.in), k.out) << k.in;
  // With true, blanks, bars and breaks go from inside the text as well.
  EXPECT_EQ(Str::trim(" a b|c\u3000\n", true), "abc");
  EXPECT_EQ(Str::splitAndTrim(" a , b ,c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Str::splitAndTrim(""), (std::vector<std::string>{""}));
  EXPECT_EQ(Str::splitAndTrim("a b;c", ";", true), (std::vector<std::string>{"ab", "c"}));
}

TEST(Str, LineBreaks) {
  // A return on either side of a line feed belongs to that feed, so "\r\n\r" is one break. In
  // "\r\r\n" the first return stands alone, which makes two.
  const Pair crlf[] = {
      {"a\r\nb", "a\nb"}, {"a\rb", "a\nb"},   {"a\n\rb", "a\nb"},
      {"\r\n\r", "\n"},   {"\r\r\n", "\n\n"}, {"a\nb", "a\nb"},
  };
  for (const auto& k : crlf) EXPECT_EQ(Str::normalizeCRLF(k.in), k.out);
  EXPECT_EQ(Str::normalizeCRLF("a\r\nb\nc", "<br>"), "a<br>b<br>c");
  // Just the outer ends are cut: the inner break and the space after it stay. The next check shows
  // that a leading tab isn't cut.
  EXPECT_EQ(Str::trimLineBreaks("\r\n  text\n more \u3000\n"), "text\n more");
  EXPECT_EQ(Str::trimLineBreaks("\tx "), "\tx");
}

TEST(Str, PaddingAndNumbers) {
  EXPECT_EQ(Str::zeroPadding(7, 3), "007");
  // The number is padded as text, so the sign counts towards the width and the zeros go in front
  // of it.
  EXPECT_EQ(Str::zeroPadding(-3, 3), "0-3");
  EXPECT_EQ(Str::zeroPadding(12345, 3), "12345");
  EXPECT_EQ(Str::zeroPadding(1.5, 4), "01.5");
  EXPECT_EQ(Str::padding("あ", 3), "  あ");  // counted in code units
  // The filler is added whole until the width is reached, so it can overshoot: "abx" has 3 units,
  // "ababx" has 5.
  EXPECT_EQ(Str::padding("x", 4, "ab"), "ababx");
  EXPECT_EQ(Str::padding("x", 4, ""), "x");
  // Grouping works on the number's text, so digits after the point are grouped too: 0.12345
  // becomes 0.12,345. From 1e21 on the text is in exponent form.
  const std::pair<double, const char*> formats[] = {
      {1000, "1,000"},
      {1000000, "1,000,000"},
      {-1000, "-1,000"},
      {999, "999"},
      {0, "0"},
      {1e21, "1e+21"},
      {1.2345e21, "1.2,345e+21"},
      {0.12345, "0.12,345"},
      {123456789012, "123,456,789,012"},
  };
  for (const auto& [v, text] : formats) EXPECT_EQ(Str::numberFormat(v), text) << v;
}

TEST(Str, SecToTimeString) {
  struct Case {
    std::uint32_t sec;
    const char* delim;
    bool hour, sec_;
    const char* out;
  };
  // Leaving out the hour drops it without carrying it into the minutes, so 3600 shows 00:00. Hours
  // may take more than two digits: 360000 / 3600 = 100.
  const Case cases[] = {
      {0, ":", true, true, "00:00:00"},        {3600, ":", true, true, "01:00:00"},
      {360000, ":", true, true, "100:00:00"},  {61, ":", false, true, "01:01"},
      {3600, ":", false, true, "00:00"},       {3600, ":", true, false, "01:00"},
      {86399, "：", true, true, "23：59：59"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(Str::secToTimeString(k.sec, k.delim, k.hour, k.sec_), k.out);
}

TEST(Str, AlphabetUnits) {
  // One letter stands for a factor of 1000. Decimals are cut, not rounded: 999999 / 1000 = 999.999
  // shows as 999.99B, not 1000.00B.
  const std::pair<double, const char*> cases[] = {
      {0, "0.00A"},       {999, "999.00A"},    {1000, "1.00B"},      {1500, "1.50B"},
      {1000000, "1.00C"}, {999999, "999.99B"}, {1234.5678, "1.23B"}, {0.5, "0.50A"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(Str::numToAlphabetFormat(v), text) << v;
  // Past the last letter the value is capped on "Z" instead of reading beyond the units.
  EXPECT_EQ(Str::numToAlphabetFormat(1.5e75), "1.50Z");
  // Z is 25 steps above A, that is 1000^25 = 1e75, so 1e78 would need 1000Z and is held at 999.99.
  EXPECT_EQ(Str::numToAlphabetFormat(1e78), "999.99Z");
  EXPECT_EQ(Str::numToAlphabetFormat(9.99999e155), "999.99Z");
}

TEST(Str, ColourTexts) {
  EXPECT_EQ(Str::uintToColor(255), "#0000ff");
  EXPECT_EQ(Str::uintToColor(0xF74865), "#f74865");
  EXPECT_EQ(Str::uintToColor(0), "#000000");
  // Six digits are a minimum width, not a mask: the bits above the 24 colour bits are printed too.
  EXPECT_EQ(Str::uintToColor(0x12345678), "#12345678");
  EXPECT_EQ(Str::colorToUint("#1C3C73"), 0x1C3C73u);
  // A short form is read as the plain hex number 0xABC and not widened to AABBCC. Without the hash
  // the text is decimal, and an unreadable one gives 0, the same as black.
  EXPECT_EQ(Str::colorToUint("#abc"), 0xABCu);
  EXPECT_EQ(Str::colorToUint("12"), 12u);
  EXPECT_EQ(Str::colorToUint("pink"), 0u);
}

TEST(Str, FormatAndAbsentTexts) {
  EXPECT_EQ(Str::format(std::string("{0} has {1}"), "x", 2), "x has 2");
  // Placeholders are filled one after the other over the whole text. After the first step it reads
  // "{1}-{1}", so the inserted one is filled as well.
  EXPECT_EQ(Str::format(std::string("{0}-{1}"), "{1}", "p"), "p-p");
  EXPECT_EQ(Str::format(std::string("{0} {2}"), 1.5), "1.5 {2}");
  EXPECT_EQ(Str::format(std::nullopt, 1), "");
  EXPECT_EQ(Str::emptyToNull(std::string("")), std::nullopt);
  EXPECT_EQ(Str::emptyToNull(std::string("a")), "a");
  EXPECT_EQ(Str::emptyToNull(std::nullopt), std::nullopt);
  EXPECT_EQ(Str::nullToEmpty(std::nullopt), "");
  EXPECT_TRUE(Str::isNullOrEmpty(std::nullopt));
  EXPECT_TRUE(Str::isNullOrEmpty(std::string("")));
  EXPECT_FALSE(Str::isNullOrEmpty(std::string("a")));
}

// Pins the process time zone (a POSIX rule needs no zone database) for one test.
struct PinnedZone {
  explicit PinnedZone(const char* tz) {
    // The old value is copied because setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TZ")) previous = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  // A variable that wasn't set before must be unset again, since an empty TZ isn't the same as
  // none. tzset makes the C library read the change.
  ~PinnedZone() {
    if (previous) {
      setenv("TZ", previous->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  std::optional<std::string> previous;
};

TEST(Str, DateFormatInTheLocalZone) {
  // POSIX zone texts give the hours to add to reach UTC, so JST-9 lies nine hours ahead of it. The
  // month argument below counts from 0, so 0 is January.
  PinnedZone tokyo("JST-9");
  const rt::Date d(rt::Date::UTC(2025, 0, 31, 15, 4, 5, 678));  // 2025-02-01 00:04:05 in Tokyo
  EXPECT_EQ(Str::dateFormat(d), "2025-02-01 00:04:05");
  EXPECT_EQ(Str::dateFormat(d, "MM/dd HH:mm:ss"), "02/01 00:04:05");
  EXPECT_EQ(Str::dateFormat(d, "yyyy/MM/dd HH:mm:ss"), "2025/02/01 00:04:05");
  EXPECT_EQ(Str::dateFormat(d, "yyyy年M月d日"), "2025年2月1日");
  // January is outside the summer time rule, so the offset is five hours: 15:04 becomes 10:04. The
  // two pins are undone in reverse order, so the zone from before the test comes back last.
  PinnedZone newYork("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(Str::dateFormat(d), "2025-01-31 10:04:05");
}

TEST(Str, HalfToFull) {
  // Letters and digits move up by 0xFEE0, for example 0x41 to 0xFF21. The space has its own
  // target, 0x3000.
  EXPECT_EQ(Str::halfToFull("A1 b"), "\uFF21\uFF11\u3000\uFF42");
  EXPECT_EQ(Str::halfToFull("."), ".");
  // The first four characters map to special targets outside that shift; the last two follow it.
  // The full stop above stays as it is.
  EXPECT_EQ(Str::halfToFull("\\~'\"!}"), "\uFFE5\uFFE3\u2019\u201D\uFF01\uFF5D");
  EXPECT_EQ(Str::halfToFull("あ\t"), "あ\t");
}

}  // namespace
