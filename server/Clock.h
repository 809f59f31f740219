#pragma once
// The server's clock in Unix seconds: the machine's, or one a test has set and moves by hand.
// Server days, series terms and token expiry all read this clock. Thread-safe.
#include <cstdint>
#include <mutex>

namespace server {

class Clock {
 public:
  std::int64_t now() const;
  // Stops the clock at epochSec; it moves only through advance() until useReal().
  void set(std::int64_t epochSec);
  // Moves the clock on (or back, with a negative step), stopped or not.
  void advance(std::int64_t seconds);
  // Back to the machine's clock, with no offset.
  void useReal();
  bool stopped() const;

 private:
  mutable std::mutex mutex_;
  bool stopped_ = false;
  std::int64_t fixed_ = 0;
  std::int64_t offset_ = 0;
};

}  // namespace server
