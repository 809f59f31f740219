/*
 * Reads the system clock once, at construction, and counts on from there with the steady clock, so
 * changing the system time during a run moves neither elapsedMs() nor epochMs().
 */
#include "runtime/stage/Clock.h"

namespace rt {

RealClock::RealClock()
    : start_(std::chrono::steady_clock::now()),
      startEpochMs_(static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::system_clock::now().time_since_epoch())
                                            .count())) {}

double RealClock::elapsedMs() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
      .count();
}

double RealClock::epochMs() const { return startEpochMs_ + elapsedMs(); }

}  // namespace rt
