#include "server/Clock.h"

#include <chrono>

namespace server {

std::int64_t Clock::now() const {
  std::lock_guard lock(mutex_);
  if (stopped_) return fixed_;
  const auto real = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
  return real + offset_;
}

void Clock::set(std::int64_t epochSec) {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  fixed_ = epochSec;
}

void Clock::advance(std::int64_t seconds) {
  std::lock_guard lock(mutex_);
  if (stopped_)
    fixed_ += seconds;
  else
    offset_ += seconds;
}

void Clock::useReal() {
  std::lock_guard lock(mutex_);
  stopped_ = false;
  offset_ = 0;
}

bool Clock::stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

}  // namespace server
