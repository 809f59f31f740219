#pragma once
// Failed attempts per key (a backup id, a user, all downloads) in a sliding window, in memory:
// enough to slow down guessing of transfer passwords without a write to the store for every
// guess.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace server {

class Attempts {
 public:
  // A key and the attempts it allows in each window.
  struct Allowance {
    std::string key;
    int allowed;
  };

  explicit Attempts(std::int64_t windowSec) : windowSec_(windowSec) {}
  // Takes one attempt of the window ending at now for every key, unless one of them has used
  // up its attempts (then takes nothing and answers false). Checking and taking are one step,
  // so calls arriving together cannot all pass before any of them counts: a guess reserves
  // its attempt before the hash, and at most `allowed` hashes run per key and window.
  bool reserve(const std::vector<Allowance>& keys, std::int64_t now);
  // Gives back what reserve() took at `at` (a guess that proved right, or was never hashed,
  // does not count).
  void release(const std::vector<Allowance>& keys, std::int64_t at);
  // Forgets what lies outside the window, so keys tried once do not stay.
  void prune(std::int64_t now);

 private:
  void expire(std::deque<std::int64_t>& times, std::int64_t now) const;

  const std::int64_t windowSec_;
  std::mutex mutex_;
  std::map<std::string, std::deque<std::int64_t>> times_;
};

}  // namespace server
