#pragma once
// One delayed call, optionally a step of a chain: a step with a predecessor does not count until
// the predecessor has run. Chains are built with make_shared and chain():
//   auto last = std::make_shared<DelayProcess>(2, a)->chain(3, b)->chain(0, c);
#include <cstdint>
#include <functional>
#include <memory>

namespace corvalt {

class DelayProcess : public std::enable_shared_from_this<DelayProcess> {
 public:
  using Callback = std::function<void()>;

  // A requested wait of 0 is stored as 1.
  DelayProcess(std::uint32_t waitingFrame, Callback callback);

  // Links a new step after this one (replacing any earlier successor) and returns it.
  std::shared_ptr<DelayProcess> chain(std::uint32_t waitingFrame, Callback callback);

 private:
  friend class Delay;
  std::uint32_t id;
  std::uint32_t wait;
  Callback func;
  // The later step keeps its predecessor alive; the forward link is weak so a chain is no cycle.
  std::shared_ptr<DelayProcess> prev;
  std::weak_ptr<DelayProcess> next;
  // Finished or removed: no longer counts as present in its runner.
  bool gone = false;
};

}  // namespace corvalt
