// The order inside a frame: clips advance, then per-frame callbacks, then the scripts of the
// frames entered. An owner polling a closing popup sees it on the frame its close ends,
// still open, before that frame's script closes it.
#include <gtest/gtest.h>

#include "runtime/display/MovieClip.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

// The popup timeline: 1 goes to 2, 2 rests, "open" 3..5 (5 ends the opening),
// "close" 6..8 (8 ends the close).
class Popup : public rt::MovieClip {
 public:
  Popup() : MovieClip(timeline()) {
    addFrameScript(1, [this] { gotoAndStop(2); });
    addFrameScript(2, [this] { stop(); });
    addFrameScript(5, [this] { stop(); });
    addFrameScript(8, [this] {
      stop();
      stat = 0;
    });
  }
  static std::shared_ptr<const rt::Timeline> timeline() {
    auto t = std::make_shared<rt::Timeline>();
    t->totalFrames = 8;
    t->labels = {{"open", 3}, {"close", 6}};
    return t;
  }
  int stat = 0;
};

TEST(FrameOrder, OwnerSeesTheCloseEndFrameBeforeItsScriptRuns) {
  rt::HeadlessDriver d;
  auto owner = d.boot<rt::Sprite>();
  auto pop = rt::make<Popup>();
  EXPECT_EQ(pop->currentFrame(), 2);
  EXPECT_FALSE(pop->isPlaying());
  owner->addChild(pop);
  pop->stat = 1;
  pop->gotoAndPlay("open");
  d.advanceFrames(3);
  ASSERT_EQ(pop->currentFrame(), 5);
  ASSERT_FALSE(pop->isPlaying());

  std::vector<std::string> seen;
  owner->addEventListener(rt::Event::ENTER_FRAME, [&](rt::Event&) {
    if (!pop) return;
    seen.push_back(std::to_string(pop->currentFrame()) + (pop->stat ? " open" : " closed"));
    if (pop->stat == 0) {
      owner->removeChild(pop);
      pop.reset();
    }
  });
  pop->gotoAndPlay("close");
  d.advanceFrames(4);
  const std::vector<std::string> want = {"7 open", "8 open", "8 closed"};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(owner->numChildren(), 0);
}

TEST(FrameOrder, ScriptOfAnAdvancedFrameIsSkippedWhenTheClipMovedDuringCallbacks) {
  rt::HeadlessDriver d;
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = 4;
  auto clip = rt::make<rt::MovieClip>(t);
  d.stage().addChild(clip);
  std::string log;
  for (int f = 1; f <= 4; ++f) clip->addFrameScript(f, [&log, f] { log += std::to_string(f); });
  const auto id = d.loop().addFrameCallback([&] {
    if (clip->currentFrame() == 2) clip->gotoAndStop(4);
  });
  d.advanceFrames(1);
  EXPECT_EQ(log, "4");  // frame 2 was entered but left before its script's turn
  d.loop().removeFrameCallback(id);
}

TEST(FrameOrder, FrameScriptsRunAfterEveryClipHasAdvanced) {
  rt::HeadlessDriver d;
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = 3;
  auto a = rt::make<rt::MovieClip>(t);
  auto b = rt::make<rt::MovieClip>(t);
  d.stage().addChild(a);
  d.stage().addChild(b);
  int bFrameSeenByA = 0;
  a->addFrameScript(2, [&] { bFrameSeenByA = b->currentFrame(); });
  d.advanceFrames(1);
  EXPECT_EQ(bFrameSeenByA, 2);
}

}  // namespace
