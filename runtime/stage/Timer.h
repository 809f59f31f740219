#pragma once
// A repeating timer on the run loop: TIMER after each delay, TIMER_COMPLETE after the last.
#include <memory>
#include <string>

#include "runtime/events/Event.h"
#include "runtime/stage/RunLoop.h"

namespace rt {

class TimerEvent : public Event {
 public:
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";
  using Event::Event;
};

class Timer : public EventDispatcher {
 public:
  // repeatCount 0 repeats for ever.
  explicit Timer(double delayMs, int repeatCount = 0) : delay(delayMs), repeatCount(repeatCount) {}
  ~Timer() override;

  void start();
  void stop();
  // Stops and sets currentCount back to 0.
  void reset();
  bool running() const { return scheduled_ != 0; }
  int currentCount() const { return count_; }

  double delay;
  int repeatCount;

 private:
  void fire();
  RunLoop::Id scheduled_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int count_ = 0;
};

}  // namespace rt
