/*
 * Checks the order and timing of timers, queued input, deferred calls and frame callbacks on a
 * virtual clock, so no test waits in real time. Each test builds a Loop, schedules work that
 * records itself in a string or counter, then moves time on and compares the record. A bare tick()
 * runs what is due at the current time, while advance() also moves the clock.
 */
#include "runtime/stage/RunLoop.h"

#include <gtest/gtest.h>

#include "runtime/stage/Timer.h"

namespace {

struct Loop {
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock, 30};
  // Steps the clock from wake-up to wake-up, as the headless driver does.
  void advance(double ms) {
    const double end = clock->elapsedMs() + ms;
    // The bound ends the loop even if work keeps coming due and the wake-up time never reaches the
    // end.
    for (int guard = 0; guard < 100000; ++guard) {
      // Capping at the end makes the last tick run exactly there, so work due at that moment still
      // fires.
      const double next = std::min(loop.nextWakeMs(), end);
      clock->advanceTo(next);
      loop.tick();
      if (next >= end) break;
    }
  }
};

TEST(RunLoop, TimersFireInDueOrderWithTiesInSchedulingOrder) {
  Loop l;
  std::string order;
  l.loop.schedule(5, [&] { order += "b"; });
  l.loop.schedule(2, [&] { order += "a"; });
  l.loop.schedule(5, [&] { order += "c"; });
  l.loop.schedule(5, [&] { order += "d"; });
  l.advance(10);
  EXPECT_EQ(order, "abcd");
}

TEST(RunLoop, OneMsDeferralRunsAfterTheNoticeThatCausedIt) {
  Loop l;
  std::string order;
  l.loop.queueInput([&] {
    order += "tap";
    rt::callLater(1, [&] { order += ">deferred@" + std::to_string(rt::getTimer()); });
  });
  l.loop.schedule(0, [&] { order += ">timer"; });
  l.loop.tick();
  // The clock still stands at 0, so the call deferred by 1 ms is not due yet.
  EXPECT_EQ(order, "tap>timer");
  l.advance(1);
  EXPECT_EQ(order, "tap>timer>deferred@1");
}

TEST(RunLoop, TimerCreatedInsideATimerWaitsForALaterPass) {
  Loop l;
  int runs = 0;
  l.loop.schedule(0, [&] { l.loop.schedule(0, [&] { ++runs; }); });
  l.loop.tick();
  EXPECT_EQ(runs, 0);
  l.loop.tick();
  EXPECT_EQ(runs, 1);
}

TEST(RunLoop, FrameCallbacksFollowRegistrationAndRemovalRules) {
  Loop l;
  std::string order;
  rt::RunLoop::Id second = 0;
  l.loop.addFrameCallback([&] {
    order += "1";
    l.loop.removeFrameCallback(second);
    l.loop.addFrameCallback([&] { order += "3"; });
  });
  second = l.loop.addFrameCallback([&] { order += "2"; });
  // One frame at 30 a second.
  l.advance(1000.0 / 30);
  EXPECT_EQ(order, "1");  // 2 was removed during the pass, 3 was added during it
  l.advance(1000.0 / 30);
  EXPECT_EQ(order, "113");
}

TEST(RunLoop, FrameRateZeroSkipsFramesButTimersStillFire) {
  Loop l;
  int frames = 0, fired = 0;
  l.loop.addFrameCallback([&] { ++frames; });
  l.loop.setFrameRate(0);
  rt::Timer timer(100, 3);
  timer.addEventListener(rt::TimerEvent::TIMER, [&](rt::Event&) { ++fired; });
  int completes = 0;
  timer.addEventListener(rt::TimerEvent::TIMER_COMPLETE, [&](rt::Event&) { ++completes; });
  // Due at 100, 200 and 300 ms, with the completion after the third; the remaining 700 ms must add
  // nothing.
  timer.start();
  l.advance(1000);
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(timer.running());
  l.loop.setFrameRate(30);
  l.advance(1000);
  EXPECT_EQ(frames, 30);
}

TEST(RunLoop, FramesArriveAtTheNominalRate) {
  Loop l;
  l.advance(1000);
  EXPECT_EQ(l.loop.frameCount(), 30u);
  // The count is cumulative: 3000 ms at 30 a second is 90, so the fractional frame length must not
  // drift.
  l.advance(2000);
  EXPECT_EQ(l.loop.frameCount(), 90u);
}

TEST(RunLoop, AnExceptionDoesNotLeaveTheTick) {
  Loop l;
  bool after = false;
  l.loop.schedule(0, [] { throw std::runtime_error("boom"); });
  l.loop.schedule(0, [&] { after = true; });
  EXPECT_NO_THROW(l.loop.tick());
  EXPECT_TRUE(after);
}

TEST(Timer, StopInsideHandlerAndResetCount) {
  Loop l;
  rt::Timer timer(10);
  timer.addEventListener(rt::TimerEvent::TIMER, [&](rt::Event&) {
    if (timer.currentCount() == 2) timer.stop();
  });
  timer.start();
  l.advance(100);
  EXPECT_EQ(timer.currentCount(), 2);
  timer.reset();
  EXPECT_EQ(timer.currentCount(), 0);
  EXPECT_FALSE(timer.running());
}

TEST(Clock, GetTimerAndEpochFollowTheVirtualClock) {
  Loop l;
  l.clock->setEpoch(1000000);
  l.advance(250);
  EXPECT_EQ(rt::getTimer(), 250);
  EXPECT_EQ(rt::nowEpochMs(), 1000250);
}

}  // namespace
