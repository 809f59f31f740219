/*
 * Turns an rt::Date into text through one ICU SimpleDateFormat that the constructor builds and the
 * object then keeps. The locale and the two styles only supply the starting pattern, which
 * setDateTimePattern can replace at any time. format and formatUTC share that formatter and differ
 * only in the zone they set on it before each use, so neither depends on the zone the other left
 * behind, though both change it despite being const.
 */
#include "runtime/app/DateTimeFormatter.h"

#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <cmath>

namespace rt {
namespace {

// Any other word, NONE and CUSTOM included, gives kNone, which asks ICU for no such part.
icu::DateFormat::EStyle styleOf(const std::string& s) {
  if (s == DateTimeStyle::LONG) return icu::DateFormat::kLong;
  if (s == DateTimeStyle::MEDIUM) return icu::DateFormat::kMedium;
  if (s == DateTimeStyle::SHORT) return icu::DateFormat::kShort;
  return icu::DateFormat::kNone;
}

std::string utf8(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace

struct DateTimeFormatter::Impl {
  icu::Locale locale;
  std::unique_ptr<icu::SimpleDateFormat> format;
};

DateTimeFormatter::DateTimeFormatter(std::string requestedLocaleIDName, std::string dateStyle,
                                     std::string timeStyle)
    : requested_(std::move(requestedLocaleIDName)), impl_(std::make_unique<Impl>()) {
  UErrorCode status = U_ZERO_ERROR;
  impl_->locale = icu::Locale::forLanguageTag(requested_, status);
  if (U_FAILURE(status) || impl_->locale.isBogus()) impl_->locale = icu::Locale::getRoot();

  // The style's pattern for the locale, as the starting pattern.
  icu::UnicodeString pattern;
  std::unique_ptr<icu::DateFormat> styled(icu::DateFormat::createDateTimeInstance(
      styleOf(dateStyle), styleOf(timeStyle), impl_->locale));
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(styled.get())) simple->toPattern(pattern);
  // Reached when ICU gave no SimpleDateFormat to read a pattern from; the formatter built below
  // still needs one.
  if (pattern.isEmpty()) pattern = icu::UnicodeString(u"yyyy-MM-dd HH:mm:ss");
  // ICU calls do nothing when handed a failed status, so a failure from the locale lookup must be
  // cleared first.
  status = U_ZERO_ERROR;
  impl_->format = std::make_unique<icu::SimpleDateFormat>(pattern, impl_->locale, status);
}

DateTimeFormatter::~DateTimeFormatter() = default;

void DateTimeFormatter::setDateTimePattern(const std::string& pattern) {
  impl_->format->applyPattern(icu::UnicodeString::fromUTF8(pattern));
}

std::string DateTimeFormatter::getDateTimePattern() const {
  icu::UnicodeString pattern;
  impl_->format->toPattern(pattern);
  return utf8(pattern);
}

std::string DateTimeFormatter::format(const Date& date) const {
  if (!date.isValid()) return "";
  // A fixed zone at this instant's offset: the parts are exactly rt::Date's local parts.
  const double offset = Date::localOffsetMs(date.getTime());
  // Set anew for each date because the offset can differ between instants, as with summer time.
  // Tokyo's +9 h is 32400000 ms here.
  impl_->format->setTimeZone(
      icu::SimpleTimeZone(static_cast<int32_t>(offset), icu::UnicodeString(u"local")));
  icu::UnicodeString out;
  impl_->format->format(static_cast<UDate>(date.getTime()), out);
  return utf8(out);
}

std::string DateTimeFormatter::formatUTC(const Date& date) const {
  if (!date.isValid()) return "";
  impl_->format->setTimeZone(icu::SimpleTimeZone(0, icu::UnicodeString(u"UTC")));
  icu::UnicodeString out;
  impl_->format->format(static_cast<UDate>(date.getTime()), out);
  return utf8(out);
}

// Names the locale in use, which differs from the requested one after the fallback to root.
std::string DateTimeFormatter::actualLocaleIDName() const {
  UErrorCode status = U_ZERO_ERROR;
  const std::string tag = impl_->locale.toLanguageTag<std::string>(status);
  return U_SUCCESS(status) ? tag : "";
}

}  // namespace rt
