#pragma once
// Failed attempts per key (a backup id, a user) in a sliding window, in memory: enough to slow
// down guessing of transfer passwords without a write to the store for every guess.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>

namespace server {

class Attempts {
 public:
  Attempts(int allowed, std::int64_t windowSec) : allowed_(allowed), windowSec_(windowSec) {}
  // Whether any of the keys has used up its attempts of the window ending at now.
  bool exhausted(std::initializer_list<std::string> keys, std::int64_t now);
  void add(std::initializer_list<std::string> keys, std::int64_t now);
  // Forgets what lies outside the window, so keys tried once do not stay.
  void prune(std::int64_t now);

 private:
  void expire(std::deque<std::int64_t>& times, std::int64_t now) const;

  const int allowed_;
  const std::int64_t windowSec_;
  std::mutex mutex_;
  std::map<std::string, std::deque<std::int64_t>> times_;
};

}  // namespace server
