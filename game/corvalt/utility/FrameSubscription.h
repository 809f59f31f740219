#pragma once
// A per-frame callback on the run loop that ends with its owner: it does not keep the owner
// alive, and it ends on reset() or destruction.
#include <functional>
#include <memory>

#include "runtime/stage/RunLoop.h"

namespace corvalt {

class FrameSubscription {
 public:
  FrameSubscription() = default;
  ~FrameSubscription() { reset(); }
  FrameSubscription(const FrameSubscription&) = delete;
  FrameSubscription& operator=(const FrameSubscription&) = delete;

  // Subscribes to the current run loop, ending any earlier subscription.
  void start(std::function<void()> onFrame);
  bool active() const { return alive_ != nullptr; }
  void reset();

 private:
  rt::RunLoop* loop_ = nullptr;
  rt::RunLoop::Id id_ = 0;
  // Cleared on reset, so a callback the loop still holds does nothing.
  std::shared_ptr<bool> alive_;
};

}  // namespace corvalt
