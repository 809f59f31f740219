#pragma once
// Pins the process time zone for a test and restores it afterwards. POSIX TZ
// rules ("JST-9", "EST5EDT,M3.2.0,M11.1.0") need no zone database on the machine.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

class PinnedTimeZone {
 public:
  explicit PinnedTimeZone(const char* tz) {
    if (const char* old = getenv("TZ")) previous_ = old;
    set(tz);
  }
  ~PinnedTimeZone() {
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static void set(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> previous_;
};

constexpr const char* kTokyo = "JST-9";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
