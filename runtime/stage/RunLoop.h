#pragma once
// The single-threaded run loop. Each tick, in this order:
//   1. queued input, in arrival order;
//   2. timers due at or before now, in due order (ties in scheduling order);
//   3. pollers (HTTP, audio), then async completions in readiness order;
//   4. when the frame rate is above 0 and a frame is due: the frame hooks
//      (advance clips), per-frame callbacks in registration order, the frame
//      scripts of the frames entered, then render.
// Nothing throws out of a tick: failures are caught and traced.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/stage/Clock.h"

namespace rt {

// What the display layer plugs into the frame step.
class FrameHooks {
 public:
  virtual ~FrameHooks() = default;
  virtual void advanceClips() {}
  virtual void runFrameScripts() {}
  // Called each frame, and at frame rate 0 when something changed.
  virtual void render() {}
};

class RunLoop {
 public:
  using Task = std::function<void()>;
  using Id = std::uint64_t;

  explicit RunLoop(std::shared_ptr<Clock> clock, double frameRate = 30);
  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  // The loop in use. When none was made, a loop on a virtual clock is made on first use.
  static RunLoop& current();
  static bool exists();

  Clock& clock() { return *clock_; }
  const std::shared_ptr<Clock>& clockPtr() const { return clock_; }
  double now() const { return clock_->elapsedMs(); }

  // Timers: fn runs once at now + delayMs (a negative delay counts as 0).
  Id schedule(double delayMs, Task fn);
  bool cancel(Id id);
  bool isScheduled(Id id) const { return timers_.count(id) > 0; }

  // Input events, dispatched at the start of the next tick.
  void queueInput(Task fn);
  // Async completions, run in step 3 of the next tick.
  void post(Task fn);
  // Pollers run every tick before the completions (network, audio).
  Id addPoller(Task fn);
  void removePoller(Id id);

  // Per-frame callbacks. One added during the pass first runs next frame; one removed does not run.
  Id addFrameCallback(Task fn);
  void removeFrameCallback(Id id);

  void setFrameHooks(FrameHooks* hooks) { hooks_ = hooks; }
  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps);
  // Counts frames run since the loop started.
  std::uint64_t frameCount() const { return frameCount_; }
  // Counts ticks; the one in progress while a tick runs.
  std::uint64_t tickCount() const { return tickCount_; }
  // Asks for a redraw at frame rate 0.
  void invalidate() { dirty_ = true; }

  // Runs one tick at the clock's current time.
  void tick();
  // The elapsed time at which something next needs the loop (now when work is queued).
  double nextWakeMs() const;

 private:
  struct TimerEntry {
    double due;
    std::uint64_t seq;
    Task fn;
  };
  void runFrame();
  static void guarded(const char* what, const Task& fn);

  std::shared_ptr<Clock> clock_;
  double frameRate_;
  void restartFrames();
  double nextFrameDue() const;
  double frameOrigin_ = 0;
  std::uint64_t framesSinceOrigin_ = 0;
  std::uint64_t frameCount_ = 0;
  std::uint64_t tickCount_ = 0;
  bool dirty_ = true;
  FrameHooks* hooks_ = nullptr;

  Id nextId_ = 1;
  std::uint64_t seq_ = 0;
  std::map<Id, TimerEntry> timers_;
  std::vector<Task> input_;
  std::vector<Task> completions_;
  std::vector<std::pair<Id, Task>> pollers_;
  std::vector<std::pair<Id, std::shared_ptr<Task>>> frameCallbacks_;
};

// Milliseconds since the run started, as the game's getTimer() counts them.
int getTimer();
// Milliseconds since the Unix epoch on the loop's clock.
double nowEpochMs();

// Runs fn once after ms milliseconds; the loop keeps fn until it has run.
RunLoop::Id callLater(double ms, std::function<void()> fn);

}  // namespace rt
