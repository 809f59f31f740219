/*
 * Hands the current run loop a copy of the stored task and keeps the original for later loops.
 */
#include "runtime/stage/CurrentLoopPoller.h"

namespace rt {

void CurrentLoopPoller::ensure() {
  RunLoop& loop = RunLoop::current();
  if (!token_.expired() && loop_ == &loop) return;
  auto token = std::make_shared<int>(0);
  token_ = token;
  loop_ = &loop;
  loop.addPoller([token, &loop, fn = fn_] {
    if (&RunLoop::current() == &loop) fn();
  });
}

}  // namespace rt
