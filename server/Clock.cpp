/*
 * Gives the time either from a fixed second or from the machine's clock plus an offset, with
 * stopped_ choosing between them. Every method takes the same mutex, so a reader never sees a
 * half-made change of mode.
 */
#include "server/Clock.h"

#include <chrono>

namespace server {

namespace {

std::int64_t realMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Whole seconds, rounded down also before 1970.
std::int64_t floorSeconds(std::int64_t ms) { return ms >= 0 ? ms / 1000 : (ms - 999) / 1000; }

}  // namespace

std::int64_t Clock::now() const {
  std::lock_guard lock(mutex_);
  if (stopped_) return fixed_;
  return floorSeconds(realMs() + offsetMs_);
}

// The old offset may stay: runFrom() and useReal() both overwrite it when the clock runs again.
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
    offsetMs_ += seconds * 1000;
}

void Clock::runFrom(std::int64_t epochMs) {
  std::lock_guard lock(mutex_);
  stopped_ = false;
  // Kept in milliseconds, so the fraction of the given start is not lost.
  offsetMs_ = epochMs - realMs();
}

void Clock::useReal() {
  std::lock_guard lock(mutex_);
  stopped_ = false;
  offsetMs_ = 0;
}

bool Clock::stopped() const {
  std::lock_guard lock(mutex_);
  return stopped_;
}

}  // namespace server
