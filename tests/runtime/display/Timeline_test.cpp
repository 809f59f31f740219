// Timeline rules: scripts on entry by advance and by jump, the jump to the current frame,
// wrapping, labels, frame 1 at creation and at attachment, self-removal, off-tree play.
#include <gtest/gtest.h>

#include "runtime/display/FrameStep.h"
#include "runtime/display/MovieClip.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/value/Errors.h"

namespace {

using rt::MovieClip;

// Returns the timeline through a mutable pointer, so a test can still add ops or tracks before it
// builds a clip from it. Both lists start empty here.
std::shared_ptr<rt::Timeline> frames(int n, std::vector<rt::FrameLabel> labels = {}) {
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = n;
  t->labels = std::move(labels);
  return t;
}

// A clip that logs "<name><frame>" from every frame's script.
class LoggingClip : public MovieClip {
 public:
  // The log is held by pointer and must outlive every later script run. The tag tells clips apart
  // when several share one log.
  LoggingClip(std::shared_ptr<const rt::Timeline> t, std::string* log, std::string tag = "")
      : MovieClip(std::move(t)) {
    // Scripts are registered in the constructor body, so the one for frame 1 is in place before
    // rt::make starts the clip.
    for (int f = 1; f <= totalFrames(); ++f)
      addFrameScript(f, [this, log, tag, f] { *log += tag + std::to_string(f) + " "; });
  }
};

struct TimelineTest : ::testing::Test {
  rt::HeadlessDriver d;
  std::string log;
};

TEST_F(TimelineTest, FrameOneRunsWhenMakeReturnsAndAdvancesRunScriptsAndWrap) {
  auto c = rt::make<LoggingClip>(frames(3), &log);
  EXPECT_EQ(log, "1 ");
  EXPECT_TRUE(c->isPlaying());
  d.stage().addChild(c);
  // Four advances from frame 1 of 3 land on 2, 3, 1 and 2. Adding the started clip to the stage
  // does not run frame 1 again, or the log would open with two 1s.
  d.advanceFrames(4);
  EXPECT_EQ(log, "1 2 3 1 2 ");
  EXPECT_EQ(c->currentFrame(), 2);
}

TEST_F(TimelineTest, JumpsRunTheDestinationScriptBeforeReturning) {
  struct Case {
    const char* name;
    std::function<void(MovieClip&)> act;
    const char* logAfter;
    int frame;
    bool playing;
  };
  const std::vector<Case> cases = {
      {"gotoAndStop", [](MovieClip& c) { c.gotoAndStop(3); }, "3 ", 3, false},
      {"gotoAndPlay", [](MovieClip& c) { c.gotoAndPlay(2); }, "2 ", 2, true},
      {"by label", [](MovieClip& c) { c.gotoAndStop("close"); }, "4 ", 4, false},
      {"to the current frame: no script", [](MovieClip& c) { c.gotoAndStop(1); }, "", 1, false},
      {"current frame sets playing only", [](MovieClip& c) { c.gotoAndPlay(1); }, "", 1, true},
      {"clamped high", [](MovieClip& c) { c.gotoAndStop(99); }, "5 ", 5, false},
      {"clamped low", [](MovieClip& c) { c.gotoAndStop(-3); }, "", 1, false},
      {"nextFrame", [](MovieClip& c) { c.nextFrame(); }, "2 ", 2, false},
      {"prevFrame at 1 stays", [](MovieClip& c) { c.prevFrame(); }, "", 1, false},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::string l;
    auto c = rt::make<LoggingClip>(frames(5, {{"open", 2}, {"close", 4}}), &l);
    // Each case starts from a stopped clip on frame 1 with an empty log, so whatever is logged
    // comes from the jump, and a true playing flag can only have been set by it.
    c->stop();
    l.clear();
    tc.act(*c);
    EXPECT_EQ(l, tc.logAfter);
    EXPECT_EQ(c->currentFrame(), tc.frame);
    EXPECT_EQ(c->isPlaying(), tc.playing);
  }
}

TEST_F(TimelineTest, LabelIsReportedOnlyOnItsFrame) {
  auto c = rt::make<LoggingClip>(frames(5, {{"open", 2}, {"close", 4}}), &log);
  const std::vector<std::pair<int, std::string>> want = {
      {1, ""}, {2, "open"}, {3, ""}, {4, "close"}, {5, ""}};
  for (const auto& [frame, label] : want) {
    c->gotoAndStop(frame);
    EXPECT_EQ(c->currentFrameLabel(), label) << "frame " << frame;
  }
  // Frame 3 has no label of its own, so currentFrameLabel is empty there, while currentLabel still
  // reports "open" from frame 2, the nearest label behind it.
  c->gotoAndStop(3);
  EXPECT_EQ(c->currentLabel(), "open");
  EXPECT_EQ(c->frameOfLabel("close"), 4);
  // Frames count from 1, so 0 can stand for an unknown label.
  EXPECT_EQ(c->frameOfLabel("nope"), 0);
}

TEST_F(TimelineTest, UnknownLabelThrowsArgumentErrorAndLeavesTheClip) {
  auto c = rt::make<LoggingClip>(frames(3, {{"open", 2}}), &log);
  // Stopping on frame 2 first makes a half-done jump visible: a changed frame, or a playing flag
  // set by gotoAndPlay before the label lookup failed.
  c->gotoAndStop(2);
  EXPECT_THROW(c->gotoAndStop("missing"), rt::ArgumentError);
  EXPECT_THROW(c->gotoAndPlay("missing"), rt::ArgumentError);
  EXPECT_EQ(c->currentFrame(), 2);
  EXPECT_FALSE(c->isPlaying());
}

TEST_F(TimelineTest, LibraryChildRunsFrameOneJustAfterAttachment) {
  auto parent = rt::make<rt::Sprite>();
  // makeUnstarted leaves frame 1 pending. The ADDED listener writes to the same log, which shows
  // that the notice goes out before the frame 1 script, both inside addChild.
  auto child = rt::makeUnstarted<LoggingClip>(frames(2), &log);
  EXPECT_EQ(log, "");
  child->addEventListener(rt::Event::ADDED, [&](rt::Event&) { log += "added "; });
  parent->addChild(child);
  EXPECT_EQ(log, "added 1 ");
  parent->removeChild(child);
  parent->addChild(child);
  EXPECT_EQ(log, "added 1 added ");  // only the first attachment starts it
}

TEST_F(TimelineTest, FrameOneMayTakeTheClipOutOfItsParent) {
  auto parent = rt::make<rt::Sprite>();
  d.stage().addChild(parent);
  std::weak_ptr<MovieClip> weak;
  {
    auto t = frames(1);
    // ops is indexed from zero, so this first entry belongs to frame 1. It is a list holding a
    // single op.
    t->ops.push_back({[](MovieClip& c) {
      c.setVisible(false);
      if (c.parent()) c.parent()->removeChild(&c);
    }});
    auto dummy = rt::makeUnstarted<MovieClip>(t);
    weak = dummy;
    // The move leaves the parent with the only strong reference. Frame 1 then runs inside addChild
    // and removes the clip, so addChild has to cope with its child leaving midway, and the clip is
    // gone by the time the weak pointer is checked.
    parent->addChild(std::move(dummy));
  }
  EXPECT_EQ(parent->numChildren(), 0);
  EXPECT_TRUE(weak.expired());
  // Two more frames must pass without the loop reaching for the destroyed clip.
  d.advanceFrames(2);
}

TEST_F(TimelineTest, ScriptRemovingItsClipDuringAdvanceIsSafe) {
  auto c = rt::make<MovieClip>(frames(3));
  std::weak_ptr<MovieClip> weak = c;
  // The script captures a raw pointer because a shared one would make the clip own itself through
  // its script, and the weak pointer would then never expire.
  c->addFrameScript(2, [raw = c.get()] { raw->parent()->removeChild(raw); });
  // After this move the stage holds the last strong reference, so the removal in frame 2 releases
  // the clip while the advance is still working on it.
  d.stage().addChild(std::move(c));
  d.advanceFrames(1);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(d.stage().numChildren(), 0);
}

TEST_F(TimelineTest, ClipsOffTheTreeKeepPlaying) {
  auto c = rt::make<LoggingClip>(frames(3), &log);
  // The clip has no parent at any point. Three advances from frame 1 give 2, 3 and the wrap to 1,
  // and after stop() two more leave it there.
  d.advanceFrames(3);
  EXPECT_EQ(log, "1 2 3 1 ");
  c->stop();
  d.advanceFrames(2);
  EXPECT_EQ(c->currentFrame(), 1);
}

TEST_F(TimelineTest, OneFrameClipNeverAdvances) {
  auto c = rt::make<LoggingClip>(frames(1), &log);
  d.stage().addChild(c);
  // The only frame to wrap to is the current one, so its script does not run again. The clip still
  // counts as playing.
  d.advanceFrames(3);
  EXPECT_EQ(log, "1 ");
  EXPECT_TRUE(c->isPlaying());
}

TEST_F(TimelineTest, ClipsAdvanceInTreePreOrderThenOffTreeInStartOrder) {
  auto outer = rt::make<LoggingClip>(frames(3), &log, "P");
  auto inner = rt::make<LoggingClip>(frames(3), &log, "C");
  auto sibling = rt::make<LoggingClip>(frames(3), &log, "S");
  outer->addChild(inner);
  d.stage().addChild(outer);
  d.stage().addChild(sibling);
  auto x = rt::make<LoggingClip>(frames(3), &log, "X");
  auto y = rt::make<LoggingClip>(frames(3), &log, "Y");
  // x was created before y, but stopping both and playing y first puts y ahead. The expected Y2 X2
  // therefore shows that off-tree order follows the latest start and not creation.
  x->stop();
  y->stop();
  y->play();
  x->play();
  log.clear();
  d.advanceFrames(1);
  EXPECT_EQ(log, "P2 C2 S2 Y2 X2 ");
}

TEST_F(TimelineTest, ClipCreatedOrJumpedInATickDoesNotAlsoAdvance) {
  d.loop().setFrameRate(10);  // frames on whole milliseconds, so a timer can share their tick
  std::shared_ptr<LoggingClip> made;
  auto jumped = rt::make<LoggingClip>(frames(5), &log, "J");
  jumped->stop();
  d.stage().addChild(jumped);
  d.advanceFrames(1);
  // Both happen in the tick that runs the next frame.
  const double due = d.loop().nextWakeMs();
  // The delay is the gap between now and the next frame's due time, so the timer falls in the same
  // tick as that frame.
  d.loop().schedule(due - d.loop().now(), [&] {
    made = rt::make<LoggingClip>(frames(5), &log, "M");
    jumped->gotoAndPlay(3);
  });
  log.clear();
  d.advanceFrames(1);
  // Both clips are playing when the frame step comes, yet M2 and J4 are absent: a clip that has
  // already landed on a frame in this tick is left out of the advance.
  EXPECT_EQ(log, "M1 J3 ");
  EXPECT_EQ(made->currentFrame(), 1);
  EXPECT_EQ(jumped->currentFrame(), 3);
  // From the following frame on, both move by one as usual.
  d.advanceFrames(1);
  EXPECT_EQ(made->currentFrame(), 2);
  EXPECT_EQ(jumped->currentFrame(), 4);
}

TEST_F(TimelineTest, CyclicJumpsStopAtTheDepthGuard) {
  auto c = rt::make<MovieClip>(frames(2));
  c->addFrameScript(1, [raw = c.get()] { raw->gotoAndStop(2); });
  c->addFrameScript(2, [raw = c.get()] { raw->gotoAndStop(1); });
  // A jump runs the destination script before it returns, so 2 to 1 to 2 would nest without end.
  // The guard has to break the chain, let this call return and leave a trace message.
  c->gotoAndStop(2);
  EXPECT_TRUE(d.traceCapture().contains("jump too deep"));
}

TEST_F(TimelineTest, AddFrameScriptReplacesAndOpsRunBeforeTheScript) {
  auto t = frames(3);
  // One op list per frame: index 1 is frame 2.
  t->ops.resize(3);
  t->ops[1].push_back([&](MovieClip&) { log += "op2 "; });
  auto c = rt::make<MovieClip>(t);
  c->addFrameScript(2, [&] { log += "first "; });
  c->addFrameScript(2, [&] { log += "second "; });
  d.stage().addChild(c);
  d.advanceFrames(1);
  EXPECT_EQ(log, "op2 second ");
  // The detour through frame 1 is needed, as a jump to the current frame would run neither the op
  // nor the script.
  c->gotoAndStop(1);
  c->gotoAndStop(2);
  EXPECT_EQ(log, "op2 second op2 second ");
}

TEST_F(TimelineTest, TracksShowSpansAndTweenKeyframesOnEveryLanding) {
  auto t = frames(5);
  rt::ChildTrack track;
  // The track finds its child by name, so the sprite has to carry this name before the clip
  // starts.
  track.child = "ball";
  track.firstFrame = 2;
  track.lastFrame = 4;
  rt::Keyframe k1, k2;
  k1.frame = 1;
  k1.x = 0;
  k1.alpha = 1;
  k2.frame = 5;
  k2.x = 40;
  k2.alpha = 0;
  // The keys reach beyond the visible span of 2 to 4. Between them x is 40 * (frame - 1) / 4, so
  // frame 2 gives 10, frame 3 gives 20 and frame 4 gives 30.
  track.keys = {k1, k2};
  t->tracks.push_back(track);
  // Left unstarted so that the ball can be added and named before the first landing applies the
  // track.
  auto c = rt::makeUnstarted<MovieClip>(t);
  auto ball = c->addChild(rt::make<rt::Sprite>());
  ball->setName("ball");
  // Starting lands on frame 1, which is before the span, so the ball is hidden at once.
  rt::start(*c);
  EXPECT_FALSE(ball->visible());
  struct Step {
    int frame;
    bool visible;
    double x;
  };
  // Jumps go forward and back, so each position must be worked out from the frame itself and not
  // from the previous one. On frame 5 the ball is hidden but still moved to 40.
  for (const Step s :
       {Step{2, true, 10}, Step{4, true, 30}, Step{5, false, 40}, Step{3, true, 20}}) {
    c->gotoAndStop(s.frame);
    EXPECT_EQ(ball->visible(), s.visible) << "frame " << s.frame;
    EXPECT_DOUBLE_EQ(ball->x(), s.x) << "frame " << s.frame;
  }
  // Inside the span, the game's own hiding holds until the span is left.
  ball->setVisible(false);
  c->gotoAndStop(2);
  EXPECT_FALSE(ball->visible());
  // Frame 5 is outside the span, so coming back to frame 2 counts as a new entry and shows the
  // ball again.
  c->gotoAndStop(5);
  c->gotoAndStop(2);
  EXPECT_TRUE(ball->visible());
}

TEST_F(TimelineTest, LibraryBuilderFillsABoundClassBeforeItsConstructorBody) {
  struct Bound : MovieClip {
    std::shared_ptr<rt::DisplayObject> seen;
    // Looks the child up in the constructor body, which finds it only if the builder ran in the
    // MovieClip base constructor.
    Bound() { seen = getChildByName("label"); }
  };
  // The builder waits for the next MovieClip to be constructed. The Sprite made inside it does not
  // take it.
  MovieClip::setPendingBuilder([](MovieClip& c) {
    c.setTimeline(frames(4));
    auto label = rt::make<rt::Sprite>();
    label->setName("label");
    c.addChild(label);
  });
  auto b = rt::make<Bound>();
  EXPECT_TRUE(b->seen);
  EXPECT_EQ(b->totalFrames(), 4);
  auto plain = rt::make<MovieClip>();
  EXPECT_EQ(plain->numChildren(), 0);  // the builder is taken once
}

}  // namespace
