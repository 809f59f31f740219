#pragma once
// A few threads of low priority for the password hashes (PBKDF2, tens of milliseconds each). A
// flood of guesses queues here, and the hashing yields the cores to the other calls, so it
// slows them little; the workers that wait for a hash only sleep.
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

class HashPool {
 public:
  explicit HashPool(unsigned threads);
  ~HashPool();
  HashPool(const HashPool&) = delete;
  HashPool& operator=(const HashPool&) = delete;

  // Runs the hash on one of the pool's threads and waits for it (a throw is passed on).
  std::string run(std::function<std::string()> hash);

 private:
  void serve();

  std::mutex mutex_;
  std::condition_variable queued_;
  std::deque<std::packaged_task<std::string()>> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace server
