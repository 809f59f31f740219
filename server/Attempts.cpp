#include "server/Attempts.h"

namespace server {

void Attempts::expire(std::deque<std::int64_t>& times, std::int64_t now) const {
  while (!times.empty() && times.front() <= now - windowSec_) times.pop_front();
}

bool Attempts::exhausted(std::initializer_list<std::string> keys, std::int64_t now) {
  std::lock_guard lock(mutex_);
  for (const auto& key : keys) {
    const auto it = times_.find(key);
    if (it == times_.end()) continue;
    expire(it->second, now);
    if (static_cast<int>(it->second.size()) >= allowed_) return true;
  }
  return false;
}

void Attempts::add(std::initializer_list<std::string> keys, std::int64_t now) {
  std::lock_guard lock(mutex_);
  for (const auto& key : keys) {
    auto& times = times_[key];
    expire(times, now);
    times.push_back(now);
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
