#pragma once
// The server's clock in Unix seconds: the machine's, one that runs on from a given start, or one
// a test has set and moves by hand. Server days, series terms and token expiry all read this
// clock. Thread-safe.
#include <cstdint>
#include <mutex>

namespace server {

class Clock {
 public:
  std::int64_t now() const;
  // Stops the clock at epochSec; it moves only through advance() until useReal() or runFrom().
  void set(std::int64_t epochSec);
  // Moves the clock on (or back, with a negative step), stopped or not.
  void advance(std::int64_t seconds);
  // Runs with the machine's clock from epochMs, now: a day replayed at a time of one's choice.
  void runFrom(std::int64_t epochMs);
  // Back to the machine's clock, with no offset.
  void useReal();
  bool stopped() const;

 private:
  mutable std::mutex mutex_;
  bool stopped_ = false;
  std::int64_t fixed_ = 0;     // seconds, while stopped
  std::int64_t offsetMs_ = 0;  // added to the machine's clock while running
};

}  // namespace server
