#include "game/corvalt/utility/Fade.h"

#include <gtest/gtest.h>

#include "runtime/app/Trace.h"
#include "runtime/display/Sprite.h"

namespace {

using corvalt::Fade;

std::shared_ptr<rt::Sprite> sprite(const std::string& name) {
  auto s = rt::make<rt::Sprite>();
  s->setName(name);
  return s;
}

TEST(Fade, OpacityStepsFollowTheQuadraticEaseOut) {
  struct Case {
    bool out;
    std::uint32_t steps;
    double from, to;
    std::vector<double> alphas;  // after each pass
  };
  const Case cases[] = {
      {false, 4, 0, 1, {0.4375, 0.75, 0.9375, 1}},
      {false, 3, 0, 1, {5.0 / 9, 8.0 / 9, 1}},
      {true, 4, 1, 0, {0.5625, 0.25, 0.0625, 0}},
      {true, 2, 0.7, 0.1, {0.7 - 0.75 * 0.6, 0.1}},
      {false, 1, 0.2, 0.6, {0.6}},
  };
  for (const auto& k : cases) {
    Fade fade(false);
    auto obj = sprite("s");
    obj->setAlpha(0.33);
    int calls = 0;
    const auto cb = [&] { ++calls; };
    const auto id = k.out ? fade.fadeOut(obj, k.steps, k.from, k.to, cb)
                          : fade.fadeIn(obj, k.steps, k.from, k.to, cb);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(obj->alpha(), k.from);  // set at once, whatever it was before
    for (double a : k.alphas) {
      fade.playLoop();
      EXPECT_NEAR(obj->alpha(), a, 1e-12);
      EXPECT_EQ(calls, 0);
    }
    fade.playLoop();
    EXPECT_EQ(calls, 1);
    fade.playLoop();
    EXPECT_EQ(calls, 1);
  }
}

TEST(Fade, ZeroDurationCompletesAtOnce) {
  Fade fade(false);
  auto obj = sprite("s");
  bool called = false;
  EXPECT_EQ(fade.fadeIn(obj, 0, 0, 1, [&] { called = true; }), 0u);
  EXPECT_EQ(obj->alpha(), 1);
  EXPECT_TRUE(called);
}

TEST(Fade, ANewFadeEndsTheRunningOneFirst) {
  rt::setTraceToStdout(false);
  rt::TraceCapture trace;
  Fade fade(false, true);
  auto obj = sprite("pop");
  std::vector<std::string> events;
  const auto inId = fade.fadeIn(obj, 4, 0, 1, [&] { events.push_back("in-done"); });
  fade.playLoop();
  fade.fadeOut(obj, 3, 0.7, 0, [&] { events.push_back("out-done"); });
  EXPECT_EQ(events, (std::vector<std::string>{"in-done"}));
  EXPECT_EQ(obj->alpha(), 0.7);
  EXPECT_TRUE(
      trace.contains("[Fade] [" + std::to_string(inId) + "] pop => フェード後の処理を強制実行"));
  for (int i = 0; i < 4; ++i) fade.playLoop();
  EXPECT_EQ(events, (std::vector<std::string>{"in-done", "out-done"}));
  EXPECT_EQ(obj->alpha(), 0);
  rt::setTraceToStdout(true);
}

TEST(Fade, ACallbackThatFadesTheSameObjectAgainRunsOnce) {
  Fade fade(false);
  auto obj = sprite("s");
  int first = 0, second = 0;
  fade.fadeIn(obj, 1, 0, 1, [&] {
    ++first;
    fade.fadeOut(obj, 2, 1, 0, [&] { ++second; });
  });
  fade.playLoop();  // step 1 of 1
  fade.playLoop();  // first callback; the new fade is counted in this same pass
  EXPECT_EQ(first, 1);
  EXPECT_EQ(obj->alpha(), 0.25);
  fade.playLoop();
  EXPECT_EQ(obj->alpha(), 0);
  fade.playLoop();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(Fade, SeparateObjectsFadeSideBySide) {
  Fade fade(false);
  auto a = sprite("a"), b = sprite("b");
  fade.fadeIn(a, 2);
  fade.fadeOut(b, 2);
  fade.playLoop();
  EXPECT_EQ(a->alpha(), 0.75);
  EXPECT_EQ(b->alpha(), 0.25);
}

TEST(Fade, DisposedRunnerDoesNothing) {
  Fade fade(false);
  auto obj = sprite("s");
  bool called = false;
  fade.fadeIn(obj, 3, 0, 1, [&] { called = true; });
  fade.dispose();
  obj->setAlpha(0.5);
  fade.playLoop();
  EXPECT_EQ(fade.fadeOut(obj, 0, 1, 0, [&] { called = true; }), 0u);
  EXPECT_EQ(fade.fadeIn(obj, 4, 0, 1, [&] { called = true; }), 0u);
  EXPECT_EQ(obj->alpha(), 0.5);
  EXPECT_FALSE(called);
  fade.dispose();
}

TEST(Fade, DebugLines) {
  rt::setTraceToStdout(false);
  rt::TraceCapture trace;
  Fade fade(false, true);
  auto obj = sprite("bg");
  const auto id = std::to_string(fade.fadeIn(obj, 2, 0, 1));
  fade.playLoop();
  fade.playLoop();
  fade.playLoop();
  fade.fadeOut(obj, 0);
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{
                               "[Fade] [" + id + "] 生成 @ bg => フェードイン",
                               "[Fade] [" + id + "] bg => フェードイン(1/2), alpha: 0.75 (0 > 1)",
                               "[Fade] [" + id + "] bg => フェードイン(2/2), alpha: 1 (0 > 1)",
                               "[Fade] [" + id + "] bg => フェード後の処理を実行",
                               "[Fade] [0] bg => duration が 0 なので即時完了を実行。"}));
  rt::setTraceToStdout(true);
}

}  // namespace

namespace {

// A callback that replaces another object's running fade, or disposes the runner, in the middle
// of a pass: every other fade still takes exactly one step in that pass.
TEST(Fade, CallbacksThatChangeTheListMidPassNeitherSkipNorDoubleStep) {
  Fade fade(false);
  auto a = sprite("a"), b = sprite("b"), c = sprite("c");
  std::vector<std::string> events;
  fade.fadeIn(a, 1, 0, 1, [&] {
    events.push_back("a-done");
    // b's fade stands later in the list: it ends now and its replacement joins this pass.
    fade.fadeOut(b, 2, 1, 0, [&] { events.push_back("b2-done"); });
  });
  fade.fadeIn(b, 4, 0, 1, [&] { events.push_back("b1-done"); });
  fade.fadeIn(c, 4, 0, 1, [&] { events.push_back("c-done"); });
  fade.playLoop();
  EXPECT_EQ(c->alpha(), 0.4375);
  fade.playLoop();  // a calls back; b's first fade is replaced
  EXPECT_EQ(events, (std::vector<std::string>{"a-done", "b1-done"}));
  EXPECT_EQ(b->alpha(), 0.25);  // the new fade's first step, taken once
  EXPECT_EQ(c->alpha(), 0.75);  // one step, neither skipped nor repeated
  fade.playLoop();
  EXPECT_EQ(b->alpha(), 0);
  EXPECT_EQ(c->alpha(), 0.9375);
  fade.playLoop();
  fade.playLoop();
  EXPECT_EQ(events, (std::vector<std::string>{"a-done", "b1-done", "b2-done", "c-done"}));

  // A callback that disposes the runner ends the pass: later fades take no further step.
  Fade other(false);
  auto d = sprite("d"), e = sprite("e");
  other.fadeIn(d, 1, 0, 1, [&] { other.dispose(); });
  other.fadeIn(e, 4, 0, 1);
  other.playLoop();
  other.playLoop();
  EXPECT_EQ(e->alpha(), 0.4375);
  other.playLoop();
  EXPECT_EQ(e->alpha(), 0.4375);
}

}  // namespace
