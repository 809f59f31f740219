/*
 * Checks how rt::DateTimeFormatter turns an instant into text, by an explicit pattern or by the
 * locale's own style. The results depend on the process time zone, so each test pins one before it
 * formats.
 */
#include "runtime/app/DateTimeFormatter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TimeZoneFixture.h"

namespace {

using rt::Date;
using rt::DateTimeFormatter;

TEST(DateTimeFormatter, JapanesePatternsInTheLocalTimeZone) {
  PinnedTimeZone tz(kTokyo);
  DateTimeFormatter f("ja-JP");
  // Months count from zero, so 2 is March.
  const Date d(Date::UTC(2024, 2, 5, 0, 7, 3));  // 09:07:03 in Tokyo
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // A doubled letter pads to two digits and a single one does not: March is 03 under MM and 3
  // under M. Quoted text such as 'T' is copied without its quotes, and the Japanese characters
  // pass through as they are.
  const Case cases[] = {
      {"yyyy-MM-dd HH:mm:ss", "2024-03-05 09:07:03"},
      {"MM/dd HH:mm:ss", "03/05 09:07:03"},
      {"yyyy/MM/dd HH:mm:ss", "2024/03/05 09:07:03"},
      {"yyyy年M月d日 H時m分s秒", "2024年3月5日 9時7分3秒"},
      {"yyyy-MM-dd'T'HH:mm", "2024-03-05T09:07"},
      {"yyyy-MM-dd", "2024-03-05"},
  };
  for (const auto& c : cases) {
    f.setDateTimePattern(c.pattern);
    EXPECT_EQ(f.getDateTimePattern(), c.pattern);
    EXPECT_EQ(f.format(d), c.expected) << c.pattern;
  }
  f.setDateTimePattern("yyyy-MM-dd HH:mm:ss");
  EXPECT_EQ(f.formatUTC(d), "2024-03-05 00:07:03");
  EXPECT_EQ(f.format(Date(std::nan(""))), "");
  EXPECT_EQ(f.requestedLocaleIDName(), "ja-JP");
  EXPECT_EQ(f.actualLocaleIDName(), "ja-JP");
}

TEST(DateTimeFormatter, AgreesWithDateAcrossZonesAndDaylightTime) {
  DateTimeFormatter f("ja-JP");
  f.setDateTimePattern("yyyy-MM-dd HH:mm:ss");
  PinnedTimeZone tz(kNewYork);
  // One second apart in UTC, either side of the spring change: 06:59:59 less five hours is
  // 01:59:59, and 07:00:00 less four hours is 03:00:00.
  EXPECT_EQ(f.format(Date(Date::UTC(2024, 2, 10, 6, 59, 59))), "2024-03-10 01:59:59");
  EXPECT_EQ(f.format(Date(Date::UTC(2024, 2, 10, 7, 0, 0))), "2024-03-10 03:00:00");
  // The same formatter must follow the new zone, so it may not keep the one it first saw.
  PinnedTimeZone::set(kTokyo);
  EXPECT_EQ(f.format(Date(0.0)), "1970-01-01 09:00:00");
  PinnedTimeZone::set("UTC0");
  EXPECT_EQ(f.format(Date(0.0)), "1970-01-01 00:00:00");
}

TEST(DateTimeFormatter, StartsFromTheLocaleStylePattern) {
  PinnedTimeZone tz(kTokyo);
  // SHORT for the date and NONE for the time leave only the date part, without any pattern being
  // set.
  DateTimeFormatter f("ja-JP", rt::DateTimeStyle::SHORT, rt::DateTimeStyle::NONE);
  EXPECT_EQ(f.format(Date(2024, 2, 5)), "2024/03/05");
}

}  // namespace
