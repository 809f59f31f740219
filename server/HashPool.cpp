#include "server/HashPool.h"

#include <sys/resource.h>
#include <unistd.h>

namespace server {

namespace {

// Below the workers: the kernel gives a thread of niceness 10 about a tenth of a core that a
// normal thread also wants.
constexpr int kNiceness = 10;

}  // namespace

HashPool::HashPool(unsigned threads) : maxWaiting_(threads * kWaitingPerThread) {
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { serve(); });
}

HashPool::~HashPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  queued_.notify_all();
  for (auto& t : threads_) t.join();
}

std::optional<std::string> HashPool::run(std::function<std::string()> hash) {
  std::packaged_task<std::string()> job(std::move(hash));
  auto result = job.get_future();
  {
    std::lock_guard lock(mutex_);
    if (jobs_.size() >= maxWaiting_) return std::nullopt;
    jobs_.push_back(std::move(job));
  }
  queued_.notify_one();
  return result.get();
}

void HashPool::serve() {
  // Linux keeps a niceness per thread; a failure leaves the thread at the normal one.
  if (setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness) != 0) {
  }
  for (;;) {
    std::packaged_task<std::string()> job;
    {
      std::unique_lock lock(mutex_);
      queued_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace server
