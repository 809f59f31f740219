/*
 * Keeps an instant as milliseconds since 1970-01-01 UTC, with NaN for an invalid date, and
 * converts between it and calendar fields. Reading goes through parts(), which shifts by the local
 * offset if asked and splits the result with civilFromDays. Writing goes the other way, through
 * makeDay, makeTime and makeDate, then localToUtc for local fields, and ends in timeClip. A setter
 * reads all parts, replaces some and rebuilds the instant, so a field out of range carries into
 * its neighbours, whereas parse refuses it. Local results follow the process time zone.
 */
#include "runtime/app/Date.h"

#include <strings.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <regex>

#include "runtime/stage/RunLoop.h"

namespace rt {
namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Days from 1970-01-01 to a proleptic Gregorian date (month 1-12).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  // The year is counted from March, which puts the leap day at its very end; January and February
  // belong to the year before.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. The shift by 399 makes the division round down for
  // negative years: -1 falls in era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0: 1 March gives 0 and 1 April (153 + 2) / 5 = 31.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 is year 1969 here: era 4, year 369 of it, day 306, so doe is 135080 and 4 * 146097
  // + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil, giving month 1-12 through the reference arguments.
void civilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. Day 0 has doe 135080: (135080 - 92 + 3 - 0) /
  // 365 = 369, which leads back to 1970 once the era and the January step are added.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

bool finite(double a) { return std::isfinite(a); }

// Day number of a date whose month counts from 0 and may lie outside 0-11: month 14 of 2023 is
// March 2024, month -1 is December of the year before.
double makeDay(double year, double month, double date) {
  if (!finite(year) || !finite(month) || !finite(date)) return kNaN;
  const double y = std::trunc(year), m = std::trunc(month), dt = std::trunc(date);
  const double ym = y + std::floor(m / 12);
  double mn = std::fmod(m, 12);
  // fmod keeps the sign of its first operand, and a negative month would break daysFromCivil.
  if (mn < 0) mn += 12;
  // Far outside the representable range: TimeClip would refuse it anyway.
  if (std::fabs(ym) > 400000 || std::fabs(dt) > 1e9) return kNaN;
  // Counts to the first of the month and adds the date as a plain number of days, so date 0 is the
  // last day of the previous month and 31 April is 1 May.
  return static_cast<double>(
             daysFromCivil(static_cast<std::int64_t>(ym), static_cast<int>(mn) + 1, 1)) +
         dt - 1;
}

// Fields are not limited to their usual ranges: 25 hours is simply a day and an hour, which
// makeDate adds on to the day.
double makeTime(double h, double m, double s, double ms) {
  if (!finite(h) || !finite(m) || !finite(s) || !finite(ms)) return kNaN;
  return std::trunc(h) * 3600000.0 + std::trunc(m) * 60000.0 + std::trunc(s) * 1000.0 +
         std::trunc(ms);
}

double makeDate(double day, double time) {
  if (!finite(day) || !finite(time)) return kNaN;
  return day * kMsPerDay + time;
}

// The last step for each stored instant. The limit is 100,000,000 days on either side of 1970;
// beyond it the date is invalid.
double timeClip(double t) {
  if (!finite(t) || std::fabs(t) > 8.64e15) return kNaN;
  // Adding 0.0 turns a negative zero, such as trunc(-0.5) gives, into plain zero.
  return std::trunc(t) + 0.0;
}

// Two-digit years mean the 1900s: 70 becomes 1970, while 100 stays 100. Only the field constructor
// and UTC() apply this.
double fullYearOf(double year) {
  if (std::isnan(year)) return year;
  const double y = std::trunc(year);
  return (y >= 0 && y <= 99) ? 1900 + y : year;
}

// A local time value (local parts laid out as if UTC) to the instant, by the
// process time zone; in a gap or an overlap the C library's choice stands.
double localToUtc(double local) {
  // A day wider than timeClip's limit, because the zone offset can still bring the value back into
  // range; the callers clip the result.
  if (!finite(local) || std::fabs(local) > 8.64e15 + kMsPerDay) return kNaN;
  // Floor, not truncation, keeps the time of day positive before 1970: -1 ms is day -1 with
  // 86399999 ms in it.
  const double day = std::floor(local / kMsPerDay);
  const double within = local - day * kMsPerDay;
  std::int64_t y;
  int m, d;
  civilFromDays(static_cast<std::int64_t>(day), y, m, d);
  std::tm parts{};
  parts.tm_year = static_cast<int>(y - 1900);
  parts.tm_mon = m - 1;
  parts.tm_mday = d;
  const double secondsOfDay = std::floor(within / 1000);
  parts.tm_hour = static_cast<int>(secondsOfDay / 3600);
  parts.tm_min = static_cast<int>(std::fmod(secondsOfDay, 3600) / 60);
  parts.tm_sec = static_cast<int>(std::fmod(secondsOfDay, 60));
  // A negative value asks mktime to work out whether daylight saving time applies.
  parts.tm_isdst = -1;
  tzset();
  // mktime returns -1 both on failure and for the second before 1970 UTC. Only errno tells them
  // apart, so it must be zero beforehand.
  errno = 0;
  const std::time_t s = std::mktime(&parts);
  if (s == static_cast<std::time_t>(-1) && errno != 0) return local - Date::localOffsetMs(local);
  // std::tm has no milliseconds, so those left over from the whole seconds are added back.
  return static_cast<double>(s) * 1000.0 + (within - secondsOfDay * 1000);
}

// The month must be 1-12, as it indexes the table; 1900 is no leap year, 2000 is.
int daysInMonth(std::int64_t y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

// Index from 0, ignoring case, or -1: the patterns in parse let through three letters of any kind.
int monthIndex(const std::string& name) {
  for (int i = 0; i < 12; ++i)
    if (strcasecmp(name.c_str(), kMonths[i]) == 0) return i;
  return -1;
}

// Checked parts (month 1-12) to a time value; local unless an offset is given.
double fromFields(std::int64_t y, int mo, int d, int h, int mi, int s, int ms, bool local,
                  double offsetMs = 0) {
  // The month is tested first because daysInMonth indexes with it. The time fields have no lower
  // test, as the patterns in parse supply digits without a sign.
  if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59)
    return kNaN;
  // An explicit offset is subtracted: 09:00 at +0900 is 00:00 UTC.
  const double tv = makeDate(makeDay(static_cast<double>(y), mo - 1, d), makeTime(h, mi, s, ms));
  return timeClip(local ? localToUtc(tv) : tv - offsetMs);
}

// An optional group that did not take part in the match gives the fallback; the patterns limit the
// digits, so stoi cannot overflow.
int num(const std::ssub_match& m, int fallback = 0) {
  return m.matched ? std::stoi(m.str()) : fallback;
}

std::string twoDigits(double v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(v));
  return buf;
}

std::string yearText(double y) { return std::to_string(static_cast<long long>(y)); }

}  // namespace

Date::Date() : t_(timeClip(nowEpochMs())) {}
Date::Date(double epochMs) : t_(timeClip(epochMs)) {}

Date::Date(double year, double month, double date, double hours, double minutes, double seconds,
           double ms)
    : t_(timeClip(localToUtc(makeDate(makeDay(fullYearOf(year), month, date),
                                      makeTime(hours, minutes, seconds, ms))))) {}

Date Date::now() { return Date(nowEpochMs()); }

// Same fields as the constructor but read as UTC, and the result is the bare time value, not a
// Date.
double Date::UTC(double year, double month, double date, double hours, double minutes,
                 double seconds, double ms) {
  return timeClip(
      makeDate(makeDay(fullYearOf(year), month, date), makeTime(hours, minutes, seconds, ms)));
}

// Milliseconds to add to UTC to get local time at that instant, daylight saving included: 32400000
// for UTC+9. An unusable instant gives 0.
double Date::localOffsetMs(double epochMs) {
  if (!finite(epochMs)) return 0;
  tzset();
  // Rounds down so that -1 ms belongs to second -1 rather than second 0.
  const auto s = static_cast<std::time_t>(std::floor(epochMs / 1000));
  std::tm out{};
  if (!localtime_r(&s, &out)) return 0;
  return static_cast<double>(out.tm_gmtoff) * 1000.0;
}

double Date::setTime(double epochMs) { return t_ = timeClip(epochMs); }

bool Date::isValid() const { return !std::isnan(t_); }

// Splits the instant as if it were UTC, after shifting it for local time: instant 0 at UTC+9
// becomes 32400000, which reads as 9 hours on day 0. The braced list is positional and must keep
// the field order of Parts.
Date::Parts Date::parts(bool local) const {
  if (std::isnan(t_)) return {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN};
  const double t = local ? t_ + localOffsetMs(t_) : t_;
  const double day = std::floor(t / kMsPerDay);
  const double within = t - day * kMsPerDay;
  std::int64_t y;
  int m, d;
  civilFromDays(static_cast<std::int64_t>(day), y, m, d);
  double weekday = std::fmod(day + 4, 7);  // 1970-01-01 was a Thursday
  // Days before 1970 can give a negative remainder: day -5 gives -1, which becomes 6, Saturday.
  if (weekday < 0) weekday += 7;
  return {static_cast<double>(y),
          static_cast<double>(m - 1),
          static_cast<double>(d),
          std::floor(within / 3600000),
          std::fmod(std::floor(within / 60000), 60),
          std::fmod(std::floor(within / 1000), 60),
          std::fmod(within, 1000),
          weekday};
}

// The weekday in p is ignored, since the other fields determine it. One NaN field makes the whole
// date invalid.
double Date::setParts(bool local, const Parts& p) {
  const double tv =
      makeDate(makeDay(p.year, p.month, p.date), makeTime(p.hours, p.minutes, p.seconds, p.ms));
  return t_ = timeClip(local ? localToUtc(tv) : tv);
}

// Each getter splits the instant again and returns NaN for an invalid date; months and weekdays
// count from 0.
double Date::getFullYear() const { return parts(true).year; }
double Date::getMonth() const { return parts(true).month; }
double Date::getDate() const { return parts(true).date; }
double Date::getDay() const { return parts(true).day; }
double Date::getHours() const { return parts(true).hours; }
double Date::getMinutes() const { return parts(true).minutes; }
double Date::getSeconds() const { return parts(true).seconds; }
double Date::getMilliseconds() const { return parts(true).ms; }
double Date::getUTCFullYear() const { return parts(false).year; }
double Date::getUTCMonth() const { return parts(false).month; }
double Date::getUTCDate() const { return parts(false).date; }
double Date::getUTCDay() const { return parts(false).day; }
double Date::getUTCHours() const { return parts(false).hours; }
double Date::getUTCMinutes() const { return parts(false).minutes; }
double Date::getUTCSeconds() const { return parts(false).seconds; }
double Date::getUTCMilliseconds() const { return parts(false).ms; }

// The sign is the reverse of the usual notation: UTC+9 gives -540.
double Date::getTimezoneOffset() const {
  if (std::isnan(t_)) return kNaN;
  return -localOffsetMs(t_) / 60000;
}

// The setters follow the language: an invalid date stays invalid, except that
// setFullYear starts from time 0.
double Date::setFullYear(double year, Part month, Part date) {
  // The UTC parts of time 0 are then taken as local ones, so an invalid date starts from local
  // midnight on 1 January 1970.
  Parts p = std::isnan(t_) ? Date(0.0).parts(false) : parts(true);
  // Taken as it stands, without the two-digit rule: 70 is the year 70.
  p.year = year;
  if (month) p.month = *month;
  if (date) p.date = *date;
  return setParts(true, p);
}

double Date::setUTCFullYear(double year, Part month, Part date) {
  Parts p = std::isnan(t_) ? Date(0.0).parts(false) : parts(false);
  p.year = year;
  if (month) p.month = *month;
  if (date) p.date = *date;
  return setParts(false, p);
}

// Defines the remaining setters once for both time systems. An optional argument left unset keeps
// the current field, and the rebuilt date may roll over: setMonth(1) on 31 January 2023 asks for
// 31 February and gives 3 March. The parts of an invalid date are all NaN, so replacing some
// cannot make it valid.
#define TOFFIL_DATE_SETTERS(Prefix, local)                                             \
  double Date::set##Prefix##Month(double month, Part date) {                           \
    Parts p = parts(local);                                                            \
    p.month = month;                                                                   \
    if (date) p.date = *date;                                                          \
    return setParts(local, p);                                                         \
  }                                                                                    \
  double Date::set##Prefix##Date(double date) {                                        \
    Parts p = parts(local);                                                            \
    p.date = date;                                                                     \
    return setParts(local, p);                                                         \
  }                                                                                    \
  double Date::set##Prefix##Hours(double hours, Part minutes, Part seconds, Part ms) { \
    Parts p = parts(local);                                                            \
    p.hours = hours;                                                                   \
    if (minutes) p.minutes = *minutes;                                                 \
    if (seconds) p.seconds = *seconds;                                                 \
    if (ms) p.ms = *ms;                                                                \
    return setParts(local, p);                                                         \
  }                                                                                    \
  double Date::set##Prefix##Minutes(double minutes, Part seconds, Part ms) {           \
    Parts p = parts(local);                                                            \
    p.minutes = minutes;                                                               \
    if (seconds) p.seconds = *seconds;                                                 \
    if (ms) p.ms = *ms;                                                                \
    return setParts(local, p);                                                         \
  }                                                                                    \
  double Date::set##Prefix##Seconds(double seconds, Part ms) {                         \
    Parts p = parts(local);                                                            \
    p.seconds = seconds;                                                               \
    if (ms) p.ms = *ms;                                                                \
    return setParts(local, p);                                                         \
  }                                                                                    \
  double Date::set##Prefix##Milliseconds(double ms) {                                  \
    Parts p = parts(local);                                                            \
    p.ms = ms;                                                                         \
    return setParts(local, p);                                                         \
  }

// An empty prefix pastes to names like setMonth, working on local parts; UTC gives setUTCMonth and
// its kind.
TOFFIL_DATE_SETTERS(, true)
TOFFIL_DATE_SETTERS(UTC, false)
#undef TOFFIL_DATE_SETTERS

std::string Date::toDateString() const {
  // Must come before the names are looked up, as a NaN cannot be converted to an array index.
  if (std::isnan(t_)) return "Invalid Date";
  const Parts p = parts(true);
  return std::string(kDays[static_cast<int>(p.day)]) + " " + kMonths[static_cast<int>(p.month)] +
         " " + std::to_string(static_cast<int>(p.date)) + " " + yearText(p.year);
}

std::string Date::toTimeString() const {
  if (std::isnan(t_)) return "Invalid Date";
  const Parts p = parts(true);
  const double offsetMin = localOffsetMs(t_) / 60000;
  // The sign is printed apart and the digits come from the absolute value: -210 minutes gives
  // "-0330".
  const double a = std::fabs(offsetMin);
  return twoDigits(p.hours) + ":" + twoDigits(p.minutes) + ":" + twoDigits(p.seconds) + " GMT" +
         (offsetMin < 0 ? "-" : "+") + twoDigits(std::floor(a / 60)) + twoDigits(std::fmod(a, 60));
}

// At UTC+9 instant 0 reads "Thu Jan 1 09:00:00 GMT+0900 1970". parse takes this form back, without
// the milliseconds.
std::string Date::toString() const {
  if (std::isnan(t_)) return "Invalid Date";
  const Parts p = parts(true);
  const double offsetMin = localOffsetMs(t_) / 60000;
  const double a = std::fabs(offsetMin);
  return std::string(kDays[static_cast<int>(p.day)]) + " " + kMonths[static_cast<int>(p.month)] +
         " " + std::to_string(static_cast<int>(p.date)) + " " + twoDigits(p.hours) + ":" +
         twoDigits(p.minutes) + ":" + twoDigits(p.seconds) + " GMT" + (offsetMin < 0 ? "-" : "+") +
         twoDigits(std::floor(a / 60)) + twoDigits(std::fmod(a, 60)) + " " + yearText(p.year);
}

// Instant 0 reads "Thu Jan 1 00:00:00 1970 UTC", which parse matches with its utcForm.
std::string Date::toUTCString() const {
  if (std::isnan(t_)) return "Invalid Date";
  const Parts p = parts(false);
  return std::string(kDays[static_cast<int>(p.day)]) + " " + kMonths[static_cast<int>(p.month)] +
         " " + std::to_string(static_cast<int>(p.date)) + " " + twoDigits(p.hours) + ":" +
         twoDigits(p.minutes) + ":" + twoDigits(p.seconds) + " " + yearText(p.year) + " UTC";
}

// Tries each form against the whole text and gives NaN when none fits. The patterns are static, so
// they are compiled only once.
double Date::parse(std::string_view input) {
  using std::regex;
  // Groups: month name, day, three time fields, offset sign, hours and minutes, year. The weekday
  // must be a real name but is not compared with the date.
  static const regex languageForm(
      R"(^\s*(?:sun|mon|tue|wed|thu|fri|sat)\s+([a-z]{3})\s+(\d{1,2})\s+(\d{1,2}):(\d{2}):(\d{2})\s+(?:gmt|utc)(?:([+-])(\d{2})(\d{2}))?\s+(-?\d{1,6})\s*$)",
      regex::icase);
  static const regex utcForm(
      R"(^\s*(?:sun|mon|tue|wed|thu|fri|sat)\s+([a-z]{3})\s+(\d{1,2})\s+(\d{1,2}):(\d{2}):(\d{2})\s+(-?\d{1,6})\s+utc\s*$)",
      regex::icase);
  // The \2 demands the same separator twice, so "2020/01-02" is refused. Time, fraction and zone
  // are each optional.
  static const regex yearFirst(
      R"(^\s*(\d{4})([/-])(\d{1,2})\2(\d{1,2})(?:(?:\s+|T)(\d{1,2}):(\d{2})(?::(\d{2})(?:\.(\d{1,3}))?)?)?\s*(Z|[+-]\d{2}:?\d{2})?\s*$)",
      regex::icase);
  static const regex monthFirst(
      R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)");

  // Every accepted form is short; a long text is refused before the regular
  // expressions (whose matcher recurses per character) ever see it.
  if (input.size() > 64) return kNaN;
  const std::string text(input);
  std::smatch m;
  if (std::regex_match(text, m, languageForm)) {
    const int mo = monthIndex(m[1].str());
    if (mo < 0) return kNaN;
    double offset = 0;
    if (m[6].matched)
      offset = (m[6].str() == "-" ? -1 : 1) * (num(m[7]) * 60 + num(m[8])) * 60000.0;
    return fromFields(std::stoll(m[9].str()), mo + 1, num(m[2]), num(m[3]), num(m[4]), num(m[5]), 0,
                      false, offset);
  }
  if (std::regex_match(text, m, utcForm)) {
    const int mo = monthIndex(m[1].str());
    if (mo < 0) return kNaN;
    return fromFields(std::stoll(m[6].str()), mo + 1, num(m[2]), num(m[3]), num(m[4]), num(m[5]), 0,
                      false);
  }
  if (std::regex_match(text, m, yearFirst)) {
    int ms = 0;
    if (m[8].matched) {
      std::string frac = m[8].str();
      // Pads the fraction on the right to make milliseconds: ".5" is 500 and ".05" is 50.
      frac.resize(3, '0');
      ms = std::stoi(frac);
    }
    // A text without a zone is local time, even when it holds only a date.
    bool local = true;
    double offset = 0;
    if (m[9].matched) {
      local = false;
      const std::string z = m[9].str();
      if (z != "Z" && z != "z") {
        // Hours follow the sign and minutes are the last two characters, so "+0900" and "+09:00"
        // read alike.
        const int hh = std::stoi(z.substr(1, 2));
        const int mm = std::stoi(z.substr(z.size() - 2));
        offset = (z[0] == '-' ? -1 : 1) * (hh * 60 + mm) * 60000.0;
      }
    }
    return fromFields(std::stoll(m[1].str()), num(m[3]), num(m[4]), num(m[5]), num(m[6]), num(m[7]),
                      ms, local, offset);
  }
  if (std::regex_match(text, m, monthFirst)) {
    // The month comes first: "3/4/2020" is 4 March, at local midnight when no time follows.
    return fromFields(std::stoll(m[3].str()), num(m[1]), num(m[2]), num(m[4]), num(m[5]), num(m[6]),
                      0, true);
  }
  return kNaN;
}

}  // namespace rt
