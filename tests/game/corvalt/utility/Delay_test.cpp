/*
 * Exercises the pass-counted callback runner. `Passes` holds a runner that moves only when the
 * test calls `playLoop`, and logs the pass in which a callback ran, so timing is compared as plain
 * lists. `Frames` instead drives a virtual clock and run loop for the runner that ticks itself.
 * The cases go from single entries and chains to removal, list changes in mid-pass, disposal and
 * debug lines.
 */
#include "game/corvalt/utility/Delay.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/app/Trace.h"
#include "runtime/stage/RunLoop.h"

namespace {

using corvalt::Delay;
using corvalt::DelayProcess;

// An owner-ticked runner with a pass counter; callbacks note the pass they ran in.
struct Passes {
  Delay delay{false};
  int pass = 0;
  std::vector<std::pair<std::string, int>> ran;
  std::function<void()> note(const std::string& what) {
    // The lambda keeps `this`, so a Passes object must stay in place and outlive the entries it
    // notes.
    return [this, what] { ran.emplace_back(what, pass); };
  }
  void run(int n) {
    for (int i = 0; i < n; ++i) {
      // Counted before the loop runs, so callbacks of the first pass record 1.
      ++pass;
      delay.playLoop();
    }
  }
};

using Ran = std::vector<std::pair<std::string, int>>;

TEST(Delay, TimingOfEntriesMadeBetweenAndDuringPasses) {
  Passes p;
  bool now = false;
  // A zero delay calls back before returning and leaves nothing to remove, hence id 0.
  EXPECT_EQ(p.delay.newProcess(0, [&] { now = true; }), 0u);
  EXPECT_TRUE(now);
  EXPECT_NE(p.delay.newProcess(1, p.note("one")), 0u);
  p.delay.newProcess(3, [&] {
    p.ran.emplace_back("three", p.pass);
    p.delay.newProcess(1, p.note("inner1"));    // same pass
    p.delay.newProcess(10, p.note("inner10"));  // counted once now: 9 passes later
  });
  p.delay.newProcess(3, p.note("three-b"));
  p.run(13);
  EXPECT_EQ(p.ran, (Ran{{"one", 1}, {"three", 3}, {"three-b", 3}, {"inner1", 3}, {"inner10", 12}}));
}

TEST(Delay, ChainsRunStepAfterStep) {
  Passes p;
  auto last =
      std::make_shared<DelayProcess>(2, p.note("a"))->chain(3, p.note("b"))->chain(0, p.note("c"));
  const auto ids = p.delay.pushProcess(last);
  ASSERT_EQ(ids.size(), 3u);
  p.run(8);
  // b counts from the pass after a, 2 + 3 = 5. c has a delay of 0 but still waits for the next
  // pass, 6.
  EXPECT_EQ(p.ran, (Ran{{"a", 2}, {"b", 5}, {"c", 6}}));

  // Given the first step only, the later steps never enter.
  Passes q;
  auto first = std::make_shared<DelayProcess>(1, q.note("first"));
  first->chain(1, q.note("second"));
  // pushProcess() enters the given step and those before it. chain() returns the step it adds, so
  // a whole chain is handed over by its last step.
  EXPECT_EQ(q.delay.pushProcess(first).size(), 1u);
  q.run(5);
  EXPECT_EQ(q.ran, (Ran{{"first", 1}}));
}

TEST(Delay, PushProcessReturnsIdsLastStepFirst) {
  rt::setTraceToStdout(false);
  rt::TraceCapture trace;
  Delay d(false, true);
  auto last = std::make_shared<DelayProcess>(1, nullptr)->chain(1, nullptr);
  const auto ids = d.pushProcess(last);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(trace.lines()[0], "[Delay] [" + std::to_string(ids[0]) + "] 生成 pushProcess()");
  d.playLoop();
  EXPECT_TRUE(trace.contains("[Delay] [" + std::to_string(ids[1]) + "] 処理実行"));
  EXPECT_TRUE(trace.contains("[Delay] [" + std::to_string(ids[1]) + "] 次の処理 => " +
                             std::to_string(ids[0])));
  rt::setTraceToStdout(true);
}

TEST(Delay, RemovingStepsOfAChain) {
  Passes p;
  auto last = std::make_shared<DelayProcess>(7, p.note("a"))->chain(3, p.note("b"));
  const auto ids = p.delay.pushProcess(last);
  p.run(2);  // a has 5 passes left
  // ids[1] is a, as the last step comes first. With a gone, b starts its own count of 3 after pass
  // 2 and runs in pass 5, without waiting out a's remaining 5.
  p.delay.removeProcesses({ids[1]});
  p.run(4);
  EXPECT_EQ(p.ran, (Ran{{"b", 5}}));

  // Not present, or nothing listed: no change.
  Passes q;
  q.delay.newProcess(2, q.note("x"));
  q.delay.removeProcesses({12345});
  q.delay.removeProcesses({});
  q.run(2);
  EXPECT_EQ(q.ran, (Ran{{"x", 2}}));

  // A whole chain goes when all of its ids are passed, in any order.
  Passes r;
  auto chain = std::make_shared<DelayProcess>(1, r.note("1"))->chain(1, r.note("2"));
  auto chainIds = r.delay.pushProcess(chain);
  std::swap(chainIds[0], chainIds[1]);
  r.delay.removeProcesses(chainIds);
  r.run(4);
  EXPECT_TRUE(r.ran.empty());
}

TEST(Delay, CallbacksThatChangeTheListMidPassNeitherSkipNorDoubleStep) {
  Passes p;
  std::uint32_t later = 0, earlier = 0;
  earlier = p.delay.newProcess(2, p.note("earlier"));
  p.delay.newProcess(1, [&] {
    p.ran.emplace_back("remover", p.pass);
    // Takes out one entry ahead of the remover and one behind it. The ids are captured by
    // reference because `later` is assigned only afterwards. `later` was due in this very pass and
    // must not run, while `after` must.
    p.delay.removeProcesses({later, earlier});
  });
  later = p.delay.newProcess(1, p.note("later"));
  p.delay.newProcess(1, p.note("after"));
  p.run(3);
  EXPECT_EQ(p.ran, (Ran{{"remover", 1}, {"after", 1}}));

  // An earlier entry removed and a new one added: the next entry still steps exactly once.
  Passes q;
  std::uint32_t first = q.delay.newProcess(5, q.note("first"));
  q.delay.newProcess(1, [&] {
    q.delay.removeProcesses({first});
    q.delay.newProcess(2, q.note("added"));
  });
  q.delay.newProcess(2, q.note("next"));
  q.run(3);
  // `added` is counted once in pass 1, where it was made, so its 2 passes end in pass 2; it
  // follows `next` because it joined the list later.
  EXPECT_EQ(q.ran, (Ran{{"next", 2}, {"added", 2}}));
}

TEST(Delay, DisposeStopsEverything) {
  Passes p;
  p.delay.newProcess(2, p.note("never"));
  p.delay.newProcess(1, [&] { p.delay.dispose(); });
  p.delay.newProcess(1, p.note("after-dispose"));
  p.run(3);
  EXPECT_TRUE(p.ran.empty());
  p.delay.removeProcesses({1});
  p.delay.dispose();
  try {
    p.delay.newProcess(5, nullptr);
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "newProcess() @ おそらく DelayProvider はすでに dispose されている。");
  }
  // The disposed check also applies to a zero delay, which would otherwise call back at once.
  EXPECT_THROW(p.delay.newProcess(0, nullptr), std::logic_error);
  EXPECT_THROW(p.delay.pushProcess(std::make_shared<DelayProcess>(1, nullptr)), std::logic_error);
}

struct Frames {
  // Declared before `loop`, which is built from it; members are initialised in this order.
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock, 30};
  void frame() {
    clock->advanceTo(loop.nextWakeMs());
    loop.tick();
  }
};

TEST(Delay, StandaloneRunnerTicksItselfAndEndsWithItsOwner) {
  Frames f;
  int done = -1;
  {
    Delay d;  // standalone
    int frame = 0;
    d.newProcess(40, [&] { done = frame; });
    // The owner also ticks it every frame: two passes a frame.
    auto owner = f.loop.addFrameCallback([&] { d.playLoop(); });
    // 40 passes at two a frame finish in frame 20.
    for (frame = 1; frame <= 25 && done < 0; ++frame) f.frame();
    f.loop.removeFrameCallback(owner);
    EXPECT_EQ(done, 20);
    // Left pending when `d` goes out of scope; had the runner kept ticking, `done` would become
    // 100.
    d.newProcess(1, [&] { done = 100; });
  }
  f.frame();  // the released runner no longer ticks
  EXPECT_EQ(done, 20);
}

TEST(Delay, DebugLinesWhenSwitchedOn) {
  rt::setTraceToStdout(false);
  rt::TraceCapture trace;
  Delay d(false, true);
  d.newProcess(0, nullptr);
  EXPECT_TRUE(trace.lines().empty());
  const auto id = std::to_string(d.newProcess(2, nullptr));
  d.playLoop();
  d.playLoop();
  d.dispose();
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{"[Delay] [" + id + "] 生成 @ newProcess()",
                                      "[Delay] [" + id + "] 待機中: @1",
                                      "[Delay] [" + id + "] 処理実行", "[Delay] dispose()"}));
  rt::setTraceToStdout(true);
}

}  // namespace
