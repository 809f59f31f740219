#pragma once
// The game language's Date: a time value in milliseconds since the Unix epoch
// (NaN when invalid), read and set through local or UTC parts with the language's
// rules: months count from 0, setters carry overflow into the next unit
// (setDate(32) in January is 1 February, setHours(-1) is 23:00 the day before),
// and a two-digit year given to the constructor means 19xx. Local time is the
// process time zone (TZ), re-read on every use so a changed TZ takes effect at once.
//
// Texts:
//   toString()    "Sat Jan 1 00:00:00 GMT+0900 2000" (the language's form)
//   toUTCString() "Sat Jan 1 00:00:00 2000 UTC"
//   parse() reads those two forms and the plain local date-time forms the game
//   stores and receives: "2000/01/01 00:00:00", "2000-01-01 00:00:00" (seconds and
//   the time part optional, ".mmm" allowed), ISO "2000-01-01T00:00:00[.mmm][Z|+09:00]"
//   (local without an offset), and "01/31/2000[ 00:00:00]". Anything else is NaN.
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class Date {
 public:
  // Now on the run loop's clock (the virtual clock in headless runs).
  Date();
  explicit Date(double epochMs);
  // From local parts, month 0-11; out-of-range parts carry over.
  Date(double year, double month, double date = 1, double hours = 0, double minutes = 0,
       double seconds = 0, double ms = 0);

  static Date now();
  // Milliseconds since the epoch of a text, NaN when unreadable (see above).
  static double parse(std::string_view text);
  // The time value of UTC parts (month 0-11).
  static double UTC(double year, double month, double date = 1, double hours = 0,
                    double minutes = 0, double seconds = 0, double ms = 0);
  // Local time minus UTC at an instant, in milliseconds (+9 h in Tokyo).
  static double localOffsetMs(double epochMs);

  double getTime() const { return t_; }
  double valueOf() const { return t_; }
  double setTime(double epochMs);
  bool isValid() const;

  double getFullYear() const;
  double getMonth() const;
  double getDate() const;
  double getDay() const;  // 0 = Sunday
  double getHours() const;
  double getMinutes() const;
  double getSeconds() const;
  double getMilliseconds() const;
  double getUTCFullYear() const;
  double getUTCMonth() const;
  double getUTCDate() const;
  double getUTCDay() const;
  double getUTCHours() const;
  double getUTCMinutes() const;
  double getUTCSeconds() const;
  double getUTCMilliseconds() const;
  // Minutes UTC is ahead of local time (-540 in Tokyo), as the language has it.
  double getTimezoneOffset() const;

  // Setters return the new time value; omitted parts keep their current value.
  using Part = std::optional<double>;
  double setFullYear(double year, Part month = {}, Part date = {});
  double setMonth(double month, Part date = {});
  double setDate(double date);
  double setHours(double hours, Part minutes = {}, Part seconds = {}, Part ms = {});
  double setMinutes(double minutes, Part seconds = {}, Part ms = {});
  double setSeconds(double seconds, Part ms = {});
  double setMilliseconds(double ms);
  double setUTCFullYear(double year, Part month = {}, Part date = {});
  double setUTCMonth(double month, Part date = {});
  double setUTCDate(double date);
  double setUTCHours(double hours, Part minutes = {}, Part seconds = {}, Part ms = {});
  double setUTCMinutes(double minutes, Part seconds = {}, Part ms = {});
  double setUTCSeconds(double seconds, Part ms = {});
  double setUTCMilliseconds(double ms);

  std::string toString() const;
  std::string toDateString() const;
  std::string toTimeString() const;
  std::string toUTCString() const;

  // Same time value (invalid dates are equal to nothing).
  bool operator==(const Date& other) const { return t_ == other.t_; }

 private:
  struct Parts {
    double year, month, date, hours, minutes, seconds, ms, day;
  };
  Parts parts(bool local) const;
  double setParts(bool local, const Parts& p);

  double t_;
};

}  // namespace rt
