#include "game/corvalt/utility/FrameSubscription.h"

namespace corvalt {

void FrameSubscription::start(std::function<void()> onFrame) {
  reset();
  loop_ = &rt::RunLoop::current();
  alive_ = std::make_shared<bool>(true);
  id_ = loop_->addFrameCallback([alive = std::weak_ptr<bool>(alive_), fn = std::move(onFrame)] {
    if (auto a = alive.lock(); a && *a) fn();
  });
}

void FrameSubscription::reset() {
  if (!alive_) return;
  *alive_ = false;
  alive_.reset();
  // Only the loop we subscribed to knows our id; a loop that has gone took the callback with it.
  if (rt::RunLoop::exists() && &rt::RunLoop::current() == loop_) loop_->removeFrameCallback(id_);
  loop_ = nullptr;
}

}  // namespace corvalt
