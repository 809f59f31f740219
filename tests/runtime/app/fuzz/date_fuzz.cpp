// Any text parses to NaN or to a valid instant whose own texts (the language's
// local and UTC forms) read back to that instant, cut to the whole second.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "runtime/app/Date.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool pinned = [] {
    setenv("TZ", "JST-9", 1);
    tzset();
    return true;
  }();
  (void)pinned;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double t = rt::Date::parse(text);
  if (std::isnan(t)) return 0;
  const rt::Date d(t);
  if (!d.isValid() || d.getTime() != t) std::abort();
  const double second = std::floor(t / 1000) * 1000;
  if (rt::Date::parse(d.toString()) != second) std::abort();
  if (rt::Date::parse(d.toUTCString()) != second) std::abort();
  return 0;
}
