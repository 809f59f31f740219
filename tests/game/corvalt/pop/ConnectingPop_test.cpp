/*
 * Steps the connecting overlay frame by frame through its wait, fade-in, fade-out and close
 * callback. There is no stage: playLoop() is called by hand, one call per frame, so each
 * expectation names an exact frame. Most tests use a wait of three frames and a fade of three, and
 * look at what happens when show() and close() overlap.
 */
#include "game/corvalt/pop/ConnectingPop.h"

#include <gtest/gtest.h>

#include "Parts.h"
#include "runtime/app/Trace.h"

namespace {

using corvalt::ConnectingPop;

// The alphas set here, 0.8 and 0.5, are the levels the fades must return to, so they differ from 1
// on purpose. The "start" label sits on frame 3 to tell a jump there from a clip left on frame 1.
void build(rt::MovieClip& self) {
  auto t = std::make_shared<rt::Timeline>();
  self.setTimeline(t);
  auto pop = self.addChild(parts::clip("pop"));
  pop->setAlpha(0.8);
  pop->addChild(parts::clip("animation", 10, {{"start", 3}}));
  auto bg = self.addChild(parts::clip("bg"));
  bg->setAlpha(0.5);
}

struct Fixture : ::testing::Test {
  void SetUp() override { rt::setTraceToStdout(false); }
  void TearDown() override { rt::setTraceToStdout(true); }
  std::shared_ptr<ConnectingPop> make(int wait, int fade = 3) {
    c = parts::makeWith<ConnectingPop>(build, wait, fade, true);
    c->setCloseCallback([this] { ++closed; });
    pop = c->get<rt::MovieClip>("pop");
    bg = c->get<rt::MovieClip>("bg");
    anim = c->get<rt::MovieClip>("pop.animation");
    return c;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) c->playLoop();
  }
  rt::TraceCapture trace;
  std::shared_ptr<ConnectingPop> c;
  std::shared_ptr<rt::MovieClip> pop, bg, anim;
  int closed = 0;
};

using ConnectingPopTest = Fixture;

TEST_F(ConnectingPopTest, StartsHiddenAndTransparent) {
  make(3);
  EXPECT_TRUE(c->visible());
  EXPECT_FALSE(pop->visible());
  EXPECT_FALSE(bg->visible());
  EXPECT_EQ(pop->alpha(), 0);
  EXPECT_EQ(trace.lines().front(), "[ConnectingPop] Version 1.0.1");
}

TEST_F(ConnectingPopTest, ShowWaitsThenFadesInAndCloseFadesOut) {
  make(3);
  c->show();
  EXPECT_TRUE(pop->visible());
  EXPECT_EQ(anim->currentFrame(), 3);
  EXPECT_TRUE(anim->isPlaying());
  std::vector<double> alphas;
  for (int f = 1; f <= 6; ++f) {
    c->playLoop();
    alphas.push_back(pop->alpha());
  }
  EXPECT_EQ(alphas[2], 0);  // frame 3 starts the fade-in
  // One of three fade frames is done. The fade eases out: 1 - (2/3)^2 = 5/9 of the full 0.8.
  EXPECT_NEAR(alphas[3], 0.8 * 5 / 9, 1e-12);
  EXPECT_EQ(alphas[5], 0.8);
  EXPECT_EQ(bg->alpha(), 0.5);

  c->close();
  // Three frames bring the alpha to 0. Hiding, stopping the animation and the callback follow on
  // the fourth.
  frames(3);
  EXPECT_EQ(pop->alpha(), 0);
  EXPECT_TRUE(pop->visible());
  EXPECT_EQ(closed, 0);
  frames(1);
  EXPECT_FALSE(pop->visible());
  EXPECT_FALSE(bg->visible());
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(closed, 1);
  frames(5);
  EXPECT_EQ(closed, 1);
}

TEST_F(ConnectingPopTest, CloseWithinTheWaitNeverFadesIn) {
  make(3);
  c->show();
  frames(1);
  c->close();
  EXPECT_TRUE(trace.contains("close() @ 待機中の処理があるので削除 => "));
  // Ten frames would cover the wait and the whole fade, had the waiting process not been removed.
  frames(10);
  EXPECT_FALSE(trace.contains("フェードイン開始"));
  EXPECT_FALSE(pop->visible());
  EXPECT_EQ(closed, 1);
}

TEST_F(ConnectingPopTest, ASecondShowDuringOneShowingChangesNothing) {
  make(3);
  c->show();
  frames(10);
  // Frame 7 serves as a marker: a show that restarted the overlay would send the animation back to
  // frame 3.
  anim->gotoAndStop(7);
  c->show();
  EXPECT_EQ(anim->currentFrame(), 7);
  EXPECT_TRUE(trace.contains("show() @ 既に待機中の処理があるためスキップ。"));
  frames(5);
  EXPECT_EQ(pop->alpha(), 0.8);
  c->close();
  frames(4);
  EXPECT_EQ(closed, 1);
}

TEST_F(ConnectingPopTest, WithoutAWaitEveryShowRestarts) {
  make(0);
  // With no wait the fade-in begins inside show(), so three frames are enough to reach 0.8.
  c->show();
  EXPECT_EQ(pop->alpha(), 0);
  frames(3);
  EXPECT_EQ(pop->alpha(), 0.8);
  anim->gotoAndStop(8);
  c->show();
  EXPECT_EQ(anim->currentFrame(), 3);
  EXPECT_EQ(pop->alpha(), 0);
}

TEST_F(ConnectingPopTest, ShowDuringTheFadeOutKeepsItUp) {
  make(3);
  c->show();
  frames(6);
  c->close();
  frames(2);
  c->show();
  // Two frames before the second show and two after it make the four a fade-out needs. The overlay
  // is wanted again by then, so it stays visible and the close callback is held back.
  frames(2);  // the fade-out ends while shown
  EXPECT_TRUE(trace.contains("popFadeOutedCallback() @ 表示を継続。"));
  EXPECT_TRUE(pop->visible());
  frames(1);  // the wait ends: fade-in from transparent
  EXPECT_EQ(pop->alpha(), 0);
  frames(3);
  EXPECT_EQ(pop->alpha(), 0.8);
  EXPECT_EQ(closed, 0);
  c->close();
  frames(4);
  EXPECT_EQ(closed, 1);  // the stored callback served the later close
}

TEST_F(ConnectingPopTest, ASecondCloseCallsBackAtOnceAndOnlyOnce) {
  make(0);
  c->show();
  frames(3);
  c->close();
  frames(1);
  // The first close is still fading. The second ends it inside the call, and no later frame may
  // report it again.
  c->close();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(pop->visible());
  frames(5);
  EXPECT_EQ(closed, 1);
}

TEST_F(ConnectingPopTest, BackgroundColourAndDispose) {
  make(0);
  // Adds the colour as a child of bg and replaces 0.5 as the level its fade ends on.
  c->setBgColor(0x112233, 0.25);
  EXPECT_EQ(bg->numChildren(), 1);
  c->show();
  frames(3);
  EXPECT_EQ(bg->alpha(), 0.25);
  c->dispose();
  c->close();  // the fade runner is disposed: nothing fades, nothing calls back
  frames(5);
  EXPECT_EQ(closed, 0);
  // With a wait, a show after dispose meets the disposed delay runner.
  auto d = parts::makeWith<ConnectingPop>(build, 2, 3, false);
  d->dispose();
  EXPECT_THROW(d->show(), std::logic_error);
}

}  // namespace
