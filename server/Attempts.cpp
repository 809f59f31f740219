/*
 * Counts attempts per key in a sliding window and admits a new one only while every given key has
 * room. One mutex guards the map in all public operations.
 */
#include "server/Attempts.h"

#include <algorithm>

namespace server {

// Needs mutex_ held and the oldest time in front. With a window of 60 and now at 100, time 40 is
// dropped and 41 stays.
void Attempts::expire(std::deque<std::int64_t>& times, std::int64_t now) const {
  while (!times.empty() && times.front() <= now - windowSec_) times.pop_front();
}

bool Attempts::reserve(const std::vector<Allowance>& keys, std::int64_t now) {
  std::lock_guard lock(mutex_);
  for (const auto& [key, allowed] : keys) {
    const auto it = times_.find(key);
    if (it == times_.end()) {
      if (allowed <= 0) return false;
      continue;
    }
    expire(it->second, now);
    if (static_cast<int>(it->second.size()) >= allowed) return false;
  }
  // A separate pass, so a refusal by any key records nothing for the others.
  for (const auto& allowance : keys) times_[allowance.key].push_back(now);
  return true;
}

void Attempts::release(const std::vector<Allowance>& keys, std::int64_t at) {
  std::lock_guard lock(mutex_);
  for (const auto& allowance : keys) {
    const auto it = times_.find(allowance.key);
    if (it == times_.end()) continue;
    auto& times = it->second;
    const auto found = std::find(times.rbegin(), times.rend(), at);
    // A reverse iterator's base() lies one past its element, hence the step; the newest match is
    // removed.
    if (found != times.rend()) times.erase(std::next(found).base());
  }
}

void Attempts::prune(std::int64_t now) {
  std::lock_guard lock(mutex_);
  for (auto it = times_.begin(); it != times_.end();) {
    expire(it->second, now);
    it = it->second.empty() ? times_.erase(it) : std::next(it);
  }
}

}  // namespace server
