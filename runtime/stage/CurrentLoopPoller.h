#pragma once
// A poller kept on whichever run loop is current, for services that outlive loops (each
// test makes its own loop, the window driver makes another).
#include <memory>
#include <utility>

#include "runtime/stage/RunLoop.h"

namespace rt {

class CurrentLoopPoller {
 public:
  explicit CurrentLoopPoller(RunLoop::Task fn) : fn_(std::move(fn)) {}

  // Adds the poller to the current loop unless it is there already, and adds it again once
  // that loop is gone or another one is current. It runs only while its loop is the current
  // one, so a loop left behind does no work and the current one does it all.
  void ensure();

 private:
  RunLoop::Task fn_;
  // The loop's poller holds the only reference, so an expired token means that loop is
  // gone (and a new one may stand at the same address).
  std::weak_ptr<int> token_;
  RunLoop* loop_ = nullptr;
};

}  // namespace rt
