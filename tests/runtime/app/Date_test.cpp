/*
 * Checks rt::Date against the date rules of ECMAScript-like languages: parts, setters,
 * construction, invalid values, text and parsing. Most tests run in Tokyo, which is nine hours
 * ahead of UTC with no daylight time in the cases used, so expected values can be worked out by
 * hand. Separate tests cover a zone change, New York's daylight time and the run loop's clock. An
 * instant is a count of milliseconds since 1970 in UTC, and the zone matters only when local parts
 * are read or given.
 */
#include "runtime/app/Date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "TimeZoneFixture.h"
#include "runtime/app/DateTimeFormatter.h"
#include "runtime/stage/RunLoop.h"

namespace {

using rt::Date;

class DateInTokyo : public ::testing::Test {
 protected:
  PinnedTimeZone tz{kTokyo};
};

// Writes the local parts as one comparable string, adding 1 to the month, which counts from zero.
// Pass valid dates only: an invalid one has NaN parts, and casting NaN to int is undefined.
std::string localText(const Date& d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d",
                static_cast<int>(d.getFullYear()), static_cast<int>(d.getMonth()) + 1,
                static_cast<int>(d.getDate()), static_cast<int>(d.getHours()),
                static_cast<int>(d.getMinutes()), static_cast<int>(d.getSeconds()),
                static_cast<int>(d.getMilliseconds()));
  return buf;
}

TEST_F(DateInTokyo, LocalAndUtcPartsOfOneInstant) {
  const Date epoch(0.0);
  EXPECT_EQ(localText(epoch), "1970-01-01 09:00:00.000");
  EXPECT_EQ(epoch.getUTCHours(), 0);
  EXPECT_EQ(epoch.getDay(), 4);  // Thursday
  // The offset is UTC minus local time in minutes, so zones east of Greenwich are negative: -9 *
  // 60 = -540.
  EXPECT_EQ(epoch.getTimezoneOffset(), -540);

  // The never instant: 1 January 2000, 00:00 local.
  const Date never(2000, 0, 1);
  EXPECT_EQ(never.getTime(), 946652400000.0);
  EXPECT_EQ(never.getUTCFullYear(), 1999);
  EXPECT_EQ(never.getUTCDate(), 31);
  EXPECT_EQ(never.getUTCHours(), 15);

  // Negative times must round down, not toward zero: -1 ms is the last millisecond of 1969 in UTC.
  const Date beforeEpoch(-1.0);
  EXPECT_EQ(localText(beforeEpoch), "1970-01-01 08:59:59.999");
  EXPECT_EQ(beforeEpoch.getUTCFullYear(), 1969);
}

TEST_F(DateInTokyo, SettersCarryOverflowLikeTheLanguage) {
  struct Case {
    const char* what;
    std::function<void(Date&)> change;
    const char* expected;
  };
  // Each change starts from 2024-01-15 12:30:15.250 local time, and parts not named are kept.
  // February 30 in a leap year is one day past the 29th, hence March 1. The UTC setters work on
  // 03:30 UTC: hour 0 makes it 00:30 UTC, which is 09:30 in Tokyo.
  const Case cases[] = {
      {"setDate(32) in January", [](Date& d) { d.setDate(32); }, "2024-02-01 12:30:15.250"},
      {"setDate(0) is the last day before", [](Date& d) { d.setDate(0); },
       "2023-12-31 12:30:15.250"},
      {"setDate(-1)", [](Date& d) { d.setDate(-1); }, "2023-12-30 12:30:15.250"},
      {"setMonth(12)", [](Date& d) { d.setMonth(12); }, "2025-01-15 12:30:15.250"},
      {"setMonth(-1)", [](Date& d) { d.setMonth(-1); }, "2023-12-15 12:30:15.250"},
      {"setMonth(1, 30) in a leap year", [](Date& d) { d.setMonth(1, 30); },
       "2024-03-01 12:30:15.250"},
      {"setHours(-1)", [](Date& d) { d.setHours(-1); }, "2024-01-14 23:30:15.250"},
      {"setHours(24, 0, 0, 0)", [](Date& d) { d.setHours(24, 0, 0, 0); },
       "2024-01-16 00:00:00.000"},
      {"setMinutes(24 * 60)", [](Date& d) { d.setMinutes(24 * 60); }, "2024-01-16 12:00:15.250"},
      {"setSeconds(-1)", [](Date& d) { d.setSeconds(-1); }, "2024-01-15 12:29:59.250"},
      {"setMilliseconds(1000)", [](Date& d) { d.setMilliseconds(1000); },
       "2024-01-15 12:30:16.000"},
      {"setFullYear(2023, 1, 29)", [](Date& d) { d.setFullYear(2023, 1, 29); },
       "2023-03-01 12:30:15.250"},
      {"setDate(15.9) cuts toward zero", [](Date& d) { d.setDate(15.9); },
       "2024-01-15 12:30:15.250"},
      {"setTime", [](Date& d) { d.setTime(0); }, "1970-01-01 09:00:00.000"},
      {"setUTCHours(0)", [](Date& d) { d.setUTCHours(0); }, "2024-01-15 09:30:15.250"},
      {"setUTCDate(32)", [](Date& d) { d.setUTCDate(32); }, "2024-02-01 12:30:15.250"},
  };
  for (const auto& c : cases) {
    Date d(2024, 0, 15, 12, 30, 15, 250);
    c.change(d);
    EXPECT_EQ(localText(d), c.expected) << c.what;
  }
}

TEST_F(DateInTokyo, ConstructionFromLocalParts) {
  EXPECT_EQ(localText(Date(2024, 1, 30)), "2024-03-01 00:00:00.000");
  EXPECT_EQ(localText(Date(2024, 12, 1)), "2025-01-01 00:00:00.000");
  EXPECT_EQ(localText(Date(2024, 0, 1, 0, 0, 0, -1)), "2023-12-31 23:59:59.999");
  EXPECT_EQ(Date(99, 0).getFullYear(), 1999);  // a two-digit year means 19xx
  EXPECT_EQ(Date(100, 0).getFullYear(), 100);
  EXPECT_EQ(Date::UTC(2000, 0, 1), 946684800000.0);
  // Local midnight in Tokyo comes nine hours before midnight UTC, so its time value is smaller.
  EXPECT_EQ(Date(2000, 0, 1).getTime(), Date::UTC(2000, 0, 1) - 9 * 3600000.0);
}

TEST_F(DateInTokyo, InvalidDates) {
  const double nan = std::nan("");
  Date bad(nan);
  EXPECT_FALSE(bad.isValid());
  EXPECT_TRUE(std::isnan(bad.getFullYear()));
  EXPECT_TRUE(std::isnan(bad.getTimezoneOffset()));
  EXPECT_EQ(bad.toString(), "Invalid Date");
  bad.setDate(3);  // stays invalid
  EXPECT_FALSE(bad.isValid());
  // Time 0 is taken here as a local time, which is why the result is midnight and not 09:00.
  bad.setFullYear(2001);  // starts from time 0 instead
  EXPECT_EQ(localText(bad), "2001-01-01 00:00:00.000");

  // The range ends at 8.64e15 ms, which is 100 million days from 1970, and the end itself still
  // counts as valid.
  EXPECT_FALSE(Date(8.64e15 + 1).isValid());
  EXPECT_TRUE(Date(8.64e15).isValid());
  EXPECT_FALSE(Date(2000, nan).isValid());
  Date d(2000, 0, 1);
  d.setHours(nan);
  EXPECT_FALSE(d.isValid());
  EXPECT_FALSE(Date(2000, 0, 1) == Date(nan));
  // An invalid date holds NaN, so it equals nothing, not even another invalid date.
  EXPECT_FALSE(Date(nan) == Date(nan));
}

TEST_F(DateInTokyo, TextsOfTheLanguage) {
  const Date d(2000, 0, 1);
  EXPECT_EQ(d.toString(), "Sat Jan 1 00:00:00 GMT+0900 2000");
  EXPECT_EQ(d.toUTCString(), "Fri Dec 31 15:00:00 1999 UTC");
  EXPECT_EQ(d.toDateString(), "Sat Jan 1 2000");
  EXPECT_EQ(d.toTimeString(), "00:00:00 GMT+0900");
  EXPECT_EQ(Date(2024, 6, 19, 9, 7, 3).toString(), "Fri Jul 19 09:07:03 GMT+0900 2024");
}

TEST_F(DateInTokyo, ParsesTheFormsTheGameStores) {
  const double never = Date(2000, 0, 1).getTime();
  const double stamp = Date(2024, 6, 19, 9, 7, 3).getTime();
  struct Case {
    const char* text;
    double expected;
  };
  // Text that names no zone is read as local time. This includes the bare 2000-01-01, which
  // ECMAScript itself would read as UTC. A named offset is taken off: 10:00 at GMT-0500 is 15:00
  // UTC, the same instant as midnight in Tokyo. Left-out seconds count as zero, so 09:07 is 3000
  // ms before stamp.
  const Case cases[] = {
      {"Sat Jan 1 00:00:00 GMT+0900 2000", never},
      {"sat jan 1 00:00:00 gmt+0900 2000", never},
      {"Fri Dec 31 15:00:00 GMT 1999", never},
      {"Fri Dec 31 10:00:00 GMT-0500 1999", never},
      {"Fri Dec 31 15:00:00 1999 UTC", never},
      {"2000/01/01 00:00:00", never},
      {"2000-01-01 00:00:00", never},
      {"2000-01-01", never},
      {"2000/1/1", never},
      {"2000-01-01T00:00:00", never},
      {"1999-12-31T15:00:00Z", never},
      {"2000-01-01T00:00:00+09:00", never},
      {"2000-01-01T00:00:00.000+0900", never},
      {"01/01/2000", never},
      {"  2024-07-19 09:07:03  ", stamp},
      {"2024/07/19 09:07", stamp - 3000},
      {"2024-07-19 09:07:03.5", stamp + 500},
      {"07/19/2024 09:07:03", stamp},
  };
  for (const auto& c : cases) EXPECT_EQ(Date::parse(c.text), c.expected) << c.text;

  // Parsing is stricter than construction: February 30 is refused here instead of carried into
  // March. Mixed separators and plain numbers are refused as well.
  for (const char* bad :
       {"", "yesterday", "2000-13-01", "2000-02-30", "2000-01-01 25:00:00", "2000-01-01 10:60",
        "Sat Foo 1 00:00:00 GMT+0900 2000", "2000/01-01", "1e12", "20000101"})
    EXPECT_TRUE(std::isnan(Date::parse(bad))) << bad;
}

TEST_F(DateInTokyo, TextsReadBackToTheSameInstant) {
  // Whole seconds survive both the language's text and the stored local text.
  rt::DateTimeFormatter stored("ja-JP");
  stored.setDateTimePattern("yyyy-MM-dd HH:mm:ss");
  // The instants reach from 1900 to 2100, with times before 1970 and one on a leap day, February
  // 29, 2024.
  for (double t : {0.0, -1000.0, 946652400000.0, 1721347623000.0, 4102444800000.0, -2208988800000.0,
                   1709168399000.0}) {
    const Date d(t);
    EXPECT_EQ(Date::parse(d.toString()), t) << d.toString();
    EXPECT_EQ(Date::parse(d.toUTCString()), t) << d.toUTCString();
    EXPECT_EQ(Date::parse(stored.format(d)), t) << stored.format(d);
  }
  // Milliseconds are dropped by the stored text.
  const Date withMs(1721347623456.0);
  EXPECT_EQ(Date::parse(stored.format(withMs)), 1721347623000.0);
}

TEST(DateTimeZone, ATimeZoneChangeTakesEffectAtOnce) {
  PinnedTimeZone tz(kTokyo);
  const Date d(0.0);
  EXPECT_EQ(d.getHours(), 9);
  setenv("TZ", "UTC0", 1);  // no tzset(): the date re-reads the zone itself
  // The Date object is the same one as before, so its local parts must be worked out at each call,
  // not stored.
  EXPECT_EQ(d.getHours(), 0);
  EXPECT_EQ(d.toString(), "Thu Jan 1 00:00:00 GMT+0000 1970");
}

TEST(DateTimeZone, DaylightSavingTime) {
  PinnedTimeZone tz(kNewYork);
  // Noon on the day before the spring change, moved on a calendar day.
  Date d(2024, 2, 9, 12);
  EXPECT_EQ(d.getTimezoneOffset(), 300);
  const double before = d.getTime();
  // The calendar day moves and the clock time stays. Since the clocks skip an hour that night,
  // only 23 hours pass; adding 24 hours would have given 13:00.
  d.setDate(d.getDate() + 1);
  EXPECT_EQ(d.getHours(), 12);
  EXPECT_EQ(d.getTimezoneOffset(), 240);
  EXPECT_EQ(d.getTime() - before, 23 * 3600000.0);
  EXPECT_EQ(d.toString(), "Sun Mar 10 12:00:00 GMT-0400 2024");
  EXPECT_EQ(Date::parse(d.toString()), d.getTime());
  EXPECT_EQ(Date::parse("2024-03-10 12:00:00"), d.getTime());
  // 02:30 does not exist that day: it reads as 03:30 daylight time.
  EXPECT_EQ(Date(2024, 2, 10, 2, 30).getHours(), 3);
}

TEST(DateClock, NowComesFromTheRunLoopClock) {
  auto clock = std::make_shared<rt::VirtualClock>(1767225600000.0);
  rt::RunLoop loop(clock);
  clock->advanceBy(1500.25);
  // The loop is built only so that Date() finds this clock. The clock stands at 1767225601500.25,
  // and the fraction is cut because a Date holds whole milliseconds.
  EXPECT_EQ(Date().getTime(), 1767225601500.0);
  EXPECT_EQ(Date::now().getTime(), 1767225601500.0);
}

}  // namespace
