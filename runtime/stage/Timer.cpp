#include "runtime/stage/Timer.h"

namespace rt {

Timer::~Timer() {
  *alive_ = false;
  stop();
}

void Timer::start() {
  if (running()) return;
  scheduled_ = RunLoop::current().schedule(delay, [this] { fire(); });
}

void Timer::stop() {
  if (!scheduled_) return;
  RunLoop::current().cancel(scheduled_);
  scheduled_ = 0;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::fire() {
  scheduled_ = 0;
  ++count_;
  const bool last = repeatCount > 0 && count_ >= repeatCount;
  // Schedule the next pass before the handlers run, so a handler's stop() wins.
  if (!last) scheduled_ = RunLoop::current().schedule(delay, [this] { fire(); });
  auto alive = alive_;
  dispatchEvent(std::make_shared<TimerEvent>(TimerEvent::TIMER));
  // A handler may have destroyed the timer.
  if (last && *alive) dispatchEvent(std::make_shared<TimerEvent>(TimerEvent::TIMER_COMPLETE));
}

}  // namespace rt
