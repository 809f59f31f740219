#pragma once
// A few threads of low priority for the password hashes (PBKDF2, tens of milliseconds each).
// The hashing yields the cores to the other calls, so it slows them little; the workers that
// wait for a hash only sleep. The queue is short: past a few waiting hashes per thread a call
// is refused at once, so a flood of guesses cannot hold every worker waiting for a hash.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace server {

class HashPool {
 public:
  // Hashes wait for a thread while fewer than threads × kWaitingPerThread wait already.
  static constexpr std::size_t kWaitingPerThread = 4;

  explicit HashPool(unsigned threads);
  ~HashPool();
  HashPool(const HashPool&) = delete;
  HashPool& operator=(const HashPool&) = delete;

  // Runs the hash on one of the pool's threads and waits for it (a throw is passed on);
  // nullopt at once, without hashing, when the queue is full.
  std::optional<std::string> run(std::function<std::string()> hash);

 private:
  void serve();

  const std::size_t maxWaiting_;
  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::packaged_task<std::string()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace server
