/*
 * Does a run's work in tick(): input, due timers, pollers, completions, then at most one frame.
 * Callbacks go through guarded(), which traces an exception and lets the rest of the tick go on.
 * Time is only read from the clock here; the caller moves or awaits it, using nextWakeMs(). The
 * newest loop becomes current(), and a fallback on a virtual clock is made when there is none.
 */
#include "runtime/stage/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "runtime/app/Trace.h"

namespace rt {
namespace {
RunLoop* g_current = nullptr;
std::unique_ptr<RunLoop> g_fallback;
}  // namespace

RunLoop::RunLoop(std::shared_ptr<Clock> clock, double frameRate)
    : clock_(std::move(clock)), frameRate_(frameRate) {
  restartFrames();
  // A fallback that was current gives way to the real loop, and whatever was scheduled on it goes
  // with it.
  if (g_current == g_fallback.get()) g_fallback.reset();
  g_current = this;
}

RunLoop::~RunLoop() {
  // Destroying an older loop must not unset a newer one that has taken over.
  if (g_current == this) g_current = nullptr;
}

RunLoop& RunLoop::current() {
  if (!g_current) {
    g_fallback = std::make_unique<RunLoop>(std::make_shared<VirtualClock>());
    g_current = g_fallback.get();
  }
  return *g_current;
}

bool RunLoop::exists() { return g_current != nullptr; }

RunLoop::Id RunLoop::schedule(double delayMs, Task fn) {
  const Id id = nextId_++;
  // A negative delay counts as 0. The sequence number orders timers due at the same moment and
  // marks those added during a tick.
  timers_.emplace(id, TimerEntry{now() + std::max(0.0, delayMs), seq_++, std::move(fn)});
  return id;
}

bool RunLoop::cancel(Id id) { return timers_.erase(id) > 0; }

void RunLoop::queueInput(Task fn) { input_.push_back(std::move(fn)); }

void RunLoop::post(Task fn) { completions_.push_back(std::move(fn)); }

RunLoop::Id RunLoop::addPoller(Task fn) {
  const Id id = nextId_++;
  pollers_.emplace_back(id, std::move(fn));
  return id;
}

void RunLoop::removePoller(Id id) {
  std::erase_if(pollers_, [&](const auto& p) { return p.first == id; });
}

RunLoop::Id RunLoop::addFrameCallback(Task fn) {
  const Id id = nextId_++;
  frameCallbacks_.emplace_back(id, std::make_shared<Task>(std::move(fn)));
  return id;
}

void RunLoop::removeFrameCallback(Id id) {
  std::erase_if(frameCallbacks_, [&](const auto& p) { return p.first == id; });
}

void RunLoop::setFrameRate(double fps) {
  if (fps < 0 || std::isnan(fps)) fps = 0;
  // Setting the same rate keeps the pending frame's due time; a new rate counts a full interval
  // from now.
  if (fps == frameRate_) return;
  frameRate_ = fps;
  restartFrames();
}

void RunLoop::restartFrames() {
  frameOrigin_ = now();
  framesSinceOrigin_ = 0;
}

double RunLoop::nextFrameDue() const {
  // Needs a rate above 0, which callers check. At 30 fps from origin 0, the third frame is due at
  // 3 * 1000 / 30 = 100 ms.
  return frameOrigin_ + static_cast<double>(framesSinceOrigin_ + 1) * 1000.0 / frameRate_;
}

void RunLoop::guarded(const char* what, const Task& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    trace(std::string("[RunLoop] <ERROR> ") + what + ": " + e.what(), TraceLevel::Error);
  } catch (...) {
    trace(std::string("[RunLoop] <ERROR> ") + what + ": unknown exception", TraceLevel::Error);
  }
}

void RunLoop::tick() {
  ++tickCount_;
  // Read once, so every step of the tick judges by the same moment even on a real clock.
  const double t = now();

  // 1. Input present at the start of the tick; input queued by handlers waits.
  std::vector<Task> input;
  input.swap(input_);
  for (auto& fn : input) guarded("input", fn);

  // 2. Timers due by now that existed when this step began, in due order.
  const std::uint64_t seqLimit = seq_;
  // Searched anew after each timer, as a handler may cancel or add others. The sequence limit
  // holds back a 0 ms timer that reschedules itself, which could otherwise keep this loop from
  // ending.
  for (;;) {
    auto best = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      const auto& e = it->second;
      if (e.due > t || e.seq >= seqLimit) continue;
      if (best == timers_.end() || e.due < best->second.due ||
          (e.due == best->second.due && e.seq < best->second.seq))
        best = it;
    }
    if (best == timers_.end()) break;
    Task fn = std::move(best->second.fn);
    // Erased before it runs, so cancel() on its own id from inside the handler returns false.
    timers_.erase(best);
    guarded("timer", fn);
  }

  // 3. Pollers, then completions in readiness order.
  auto pollers = pollers_;
  for (auto& [id, fn] : pollers) {
    // A poller removed by an earlier one in this tick is skipped.
    if (std::any_of(pollers_.begin(), pollers_.end(),
                    [id = id](const auto& p) { return p.first == id; }))
      guarded("poller", fn);
  }
  std::vector<Task> done;
  // Taken after the pollers, so what they post runs in this tick; what a completion posts waits
  // for the next.
  done.swap(completions_);
  for (auto& fn : done) guarded("completion", fn);

  // 4. The frame.
  if (frameRate_ > 0) {
    // Frame k is due at origin + k / fps, computed afresh so no rounding builds up.
    if (t + 1e-6 >= nextFrameDue()) {
      // Counted first, so the check below looks at the following frame. At 30 fps the limit is 133
      // ms: a first frame run at 300 ms is 233 ms past the next due time, so counting restarts at
      // 300.
      ++framesSinceOrigin_;
      // A real clock that fell far behind skips frames rather than racing to catch up.
      if (t - nextFrameDue() > 4000.0 / frameRate_) restartFrames();
      runFrame();
    }
  } else if (dirty_ && hooks_) {
    dirty_ = false;
    guarded("render", [this] { hooks_->render(); });
  }
}

void RunLoop::runFrame() {
  ++frameCount_;
  if (hooks_) guarded("advance", [this] { hooks_->advanceClips(); });
  // The copy shares ownership of the tasks, so a callback that removes itself stays alive until it
  // returns.
  auto callbacks = frameCallbacks_;
  for (auto& [id, fn] : callbacks) {
    const bool live = std::any_of(frameCallbacks_.begin(), frameCallbacks_.end(),
                                  [id = id](const auto& p) { return p.first == id; });
    if (live) guarded("enterFrame", *fn);
  }
  if (hooks_) {
    guarded("frame scripts", [this] { hooks_->runFrameScripts(); });
    // Cleared before rendering, so a mark made during the render is kept.
    dirty_ = false;
    guarded("render", [this] { hooks_->render(); });
  }
}

double RunLoop::nextWakeMs() const {
  const double t = now();
  if (!input_.empty() || !completions_.empty()) return t;
  double next = frameRate_ > 0 ? nextFrameDue() : INFINITY;
  for (const auto& [id, e] : timers_) next = std::min(next, e.due);
  // Overdue work gives the current time, never an earlier one; with no frames, timers or queued
  // work the result is infinity.
  return std::max(next, t);
}

int getTimer() { return static_cast<int>(RunLoop::current().now()); }

double nowEpochMs() { return std::floor(RunLoop::current().clock().epochMs()); }

RunLoop::Id callLater(double ms, std::function<void()> fn) {
  return RunLoop::current().schedule(ms, std::move(fn));
}

}  // namespace rt
