#pragma once
// The one clock behind getTimer(), Date now, timers, frames and sound positions.
#include <chrono>
#include <cstdint>

namespace rt {

// The longest run the clock can count: getTimer() gives the ms since the start as an int.
inline constexpr double kMaxRunMs = 2147483647.0;
// Start times farther than this from 1970 would carry a run's dates out of the range a Date can
// show (8.64e15 ms either way).
inline constexpr double kMaxStartEpochMs = 8.64e15 - kMaxRunMs;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the run started (fractional on the virtual clock).
  virtual double elapsedMs() const = 0;
  // Milliseconds since the Unix epoch, moving with elapsedMs().
  virtual double epochMs() const = 0;
};

// Wall-clock time; elapsed time comes from a steady clock so it never runs backwards.
class RealClock : public Clock {
 public:
  RealClock();
  double elapsedMs() const override;
  double epochMs() const override;

 private:
  std::chrono::steady_clock::time_point start_;
  double startEpochMs_;
};

// Time that moves only when told to: runs repeat exactly.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(double startEpochMs = 1767225600000.0 /* 2026-01-01T00:00:00Z */)
      : startEpochMs_(startEpochMs) {}
  double elapsedMs() const override { return elapsed_; }
  double epochMs() const override { return startEpochMs_ + elapsed_; }
  void advanceTo(double elapsedMs) {
    if (elapsedMs > elapsed_) elapsed_ = elapsedMs;
  }
  void advanceBy(double ms) { advanceTo(elapsed_ + ms); }
  void setEpoch(double startEpochMs) { startEpochMs_ = startEpochMs; }

 private:
  double startEpochMs_;
  double elapsed_ = 0;
};

}  // namespace rt
