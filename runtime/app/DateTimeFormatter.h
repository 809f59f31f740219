#pragma once
// Formats dates by a locale and a Unicode date pattern ("yyyy-MM-dd HH:mm:ss",
// "yyyy年M月d日"), through ICU. format() uses the process time zone, with the
// same offset rt::Date uses for its local parts, so the two always agree.
#include <memory>
#include <string>

#include "runtime/app/Date.h"

namespace rt {

struct DateTimeStyle {
  static constexpr const char* LONG = "long";
  static constexpr const char* MEDIUM = "medium";
  static constexpr const char* SHORT = "short";
  static constexpr const char* NONE = "none";
  static constexpr const char* CUSTOM = "custom";
};

class DateTimeFormatter {
 public:
  // A locale id such as "ja-JP"; an unknown one falls back to ICU's root locale.
  explicit DateTimeFormatter(std::string requestedLocaleIDName,
                             std::string dateStyle = DateTimeStyle::LONG,
                             std::string timeStyle = DateTimeStyle::LONG);
  ~DateTimeFormatter();
  DateTimeFormatter(const DateTimeFormatter&) = delete;
  DateTimeFormatter& operator=(const DateTimeFormatter&) = delete;

  void setDateTimePattern(const std::string& pattern);
  std::string getDateTimePattern() const;

  // In local time; "" for an invalid date.
  std::string format(const Date& date) const;
  std::string formatUTC(const Date& date) const;

  const std::string& requestedLocaleIDName() const { return requested_; }
  std::string actualLocaleIDName() const;

 private:
  struct Impl;
  std::string requested_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
