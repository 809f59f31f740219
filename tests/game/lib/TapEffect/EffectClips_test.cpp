// The effect clips as the library declares them and their classes script them, played on the
// headless driver: resting on frame 1, shown from frame 2, ending hidden on frame 1 or on
// their stopping frame, restarted and reset by jumps.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/EffectCoin.h"
#include "game/EffectComment.h"
#include "game/EffectFacilityLevelUp.h"
#include "game/EffectFacilityRankup.h"
#include "game/EffectHeart.h"
#include "game/EffectJump.h"
#include "game/EffectTapButton.h"
#include "game/EffectThreeLine.h"
#include "game/EffectWow.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "tests/assets/library/ClipLibrary.h"

namespace {

using clips_test::ClipState;
using clips_test::stateOf;
using rt::MovieClip;

// One effect's expectations. namedChildren holds dotted paths from the effect itself, so
// "mc.starAnim.rankText" must be found three levels down.
struct EffectCase {
  const char* name;
  std::function<bool(const rt::DisplayObject&)> isItsClass;
  int stopFrame;  // 0: plays once and rests on frame 1 again
  std::vector<const char*> namedChildren;
};

// The cast works on a pointer, so an object of another class gives null and thus false instead of
// throwing.
template <class T>
bool is(const rt::DisplayObject& o) {
  return dynamic_cast<const T*>(&o) != nullptr;
}

const std::vector<EffectCase>& effects() {
  static const std::vector<EffectCase> cases{
      {"EffectCoin", is<game::EffectCoin>, 0, {"mc"}},
      {"EffectComment", is<game::EffectComment>, 0, {"mc", "mc.commentText"}},
      {"EffectFacilityLevelUp", is<game::EffectFacilityLevelUp>, 11, {"starAnim"}},
      {"EffectFacilityRankup",
       is<game::EffectFacilityRankup>,
       0,
       {"mc", "mc.bonusText", "mc.starAnim", "mc.starAnim.rankText"}},
      {"EffectHeart", is<game::EffectHeart>, 0, {}},
      {"EffectJump", is<game::EffectJump>, 0, {"mc"}},
      {"EffectTapButton", is<game::EffectTapButton>, 9, {"up"}},
      {"EffectThreeLine", is<game::EffectThreeLine>, 0, {}},
      {"EffectWow", is<game::EffectWow>, 0, {}},
  };
  return cases;
}

// Boots an empty root sprite on the driver that the effects are added to. Nothing takes them off
// again, so in the loops over effects() the earlier ones stay on the root and run through the
// later frames as well.
struct EffectClipsTest : clips_test::ClipLibraryTest {
  void SetUp() override {
    ClipLibraryTest::SetUp();
    root = driver.boot<rt::Sprite>();
  }
  // Made as a creator makes it: by name, added to itself, taps off.
  std::shared_ptr<MovieClip> make(const std::string& name) {
    // Asks only for a MovieClip, so the concrete class comes from the library's name and
    // EachNameGivesItsClassResting has something to prove.
    auto e = lib.create<MovieClip>(name);
    e->setMouseEnabled(false);
    e->setMouseChildren(false);
    root->addChild(e);
    return e;
  }
  std::shared_ptr<rt::Sprite> root;
};

// The order is current frame, playing, visible.
constexpr ClipState kResting{1, false, false};

TEST_F(EffectClipsTest, EachNameGivesItsClassResting) {
  for (const auto& c : effects()) {
    SCOPED_TRACE(c.name);
    auto e = make(c.name);
    EXPECT_TRUE(c.isItsClass(*e));
    for (const char* path : c.namedChildren) EXPECT_TRUE(e->find(path)) << path;
    EXPECT_EQ(stateOf(*e), kResting);
    frames(5);
    EXPECT_EQ(stateOf(*e), kResting) << "an effect stays still until it is started";
  }
}

TEST_F(EffectClipsTest, PlaysOnceFromFrameTwoAndEndsHidden) {
  for (const auto& c : effects()) {
    SCOPED_TRACE(c.name);
    auto e = make(c.name);
    // The frame on which the run ends: the stopping frame if there is one, otherwise the clip's
    // last frame.
    const int last = c.stopFrame ? c.stopFrame : e->totalFrames();
    e->gotoAndPlay(2);
    EXPECT_EQ(stateOf(*e), (ClipState{2, true, true}));
    // Checks the frames strictly between start and end. For EffectTapButton, which stops on 9,
    // these are 3 to 8, and the step after the loop lands on 9.
    for (int f = 3; f < last; ++f) {
      frames(1);
      ASSERT_EQ(stateOf(*e), (ClipState{f, true, true}));
    }
    frames(1);
    // A stopping effect is already hidden and still on its stopping frame. The others show their
    // last frame like any other and need one more step to wrap to frame 1, where they rest.
    if (c.stopFrame) {
      EXPECT_EQ(stateOf(*e), (ClipState{c.stopFrame, false, false}));
    } else {
      EXPECT_EQ(stateOf(*e), (ClipState{last, true, true}));
      frames(1);
      EXPECT_EQ(stateOf(*e), kResting) << "back on frame 1 after its last frame";
    }
    const ClipState ended = stateOf(*e);
    // The 3 extra frames matter: after exactly totalFrames() steps a clip that kept looping would
    // be back on the same frame number and look as if it had stopped.
    frames(e->totalFrames() + 3);
    EXPECT_EQ(stateOf(*e), ended) << "one start plays exactly once";
  }
}

TEST_F(EffectClipsTest, StartWhilePlayingRestartsAndFrameOneResetsAtOnce) {
  for (const auto& c : effects()) {
    SCOPED_TRACE(c.name);
    auto e = make(c.name);
    e->gotoAndPlay(2);
    // Four steps from frame 2 reach frame 6, which lies before both stopping frames, 9 and 11, so
    // each effect is still playing when it is restarted.
    frames(4);
    ASSERT_EQ(e->currentFrame(), 6);
    e->gotoAndPlay(2);
    EXPECT_EQ(stateOf(*e), (ClipState{2, true, true}));
    frames(1);
    EXPECT_EQ(e->currentFrame(), 3);
    // Although the call says play, arriving on frame 1 stops and hides the clip. The state is read
    // before another frame passes, so the reset must happen within the jump; the three frames
    // afterwards show that nothing starts it again.
    e->gotoAndPlay(1);  // the talk reset's jump
    EXPECT_EQ(stateOf(*e), kResting);
    frames(3);
    EXPECT_EQ(stateOf(*e), kResting);
  }
}

// The banner is a nested clip with a timeline of its own. It has to leave its resting frame as
// soon as the effect enters frame 2, then run in step with it and end hidden.
TEST_F(EffectClipsTest, RankupStartsItsBannerFromTheBannersFrameTwo) {
  auto e = make("EffectFacilityRankup");
  auto banner = e->get<MovieClip>("mc");
  EXPECT_EQ(stateOf(*banner), kResting);
  // The row fills the texts first.
  e->get<rt::TextField>("mc.bonusText")->setText("5倍");
  e->get<rt::TextField>("mc.starAnim.rankText")->setText("3");
  e->gotoAndPlay(2);
  EXPECT_EQ(stateOf(*banner), (ClipState{2, true, true}));
  frames(5);
  EXPECT_EQ(banner->currentFrame(), 7);
  // The effect stands on frame 7 like its banner. Reaching the last frame takes totalFrames() - 7
  // steps, and one more wraps it to frame 1.
  frames(e->totalFrames() - 6);
  EXPECT_EQ(stateOf(*e), kResting);
  EXPECT_FALSE(banner->visible());
  EXPECT_FALSE(banner->isPlaying());
  // The text set before the start survives the whole run.
  EXPECT_EQ(e->get<rt::TextField>("mc.bonusText")->text(), "5倍");
}

TEST_F(EffectClipsTest, CommentKeepsItsLookAndReportsPlayingUntilItEnds) {
  auto e = make("EffectComment");
  auto bubble = e->get<MovieClip>("mc");
  EXPECT_EQ(stateOf(*bubble), (ClipState{1, false, true})) << "look 1 until the creator picks";
  bubble->gotoAndStop(2);
  e->get<rt::TextField>("mc.commentText")->setText("いらっしゃいませ");
  e->gotoAndPlay(2);
  // The limit of 1000 keeps a clip that never ends from hanging the test.
  int playingFrames = 0;
  while (e->isPlaying() && playingFrames < 1000) {
    // A creator asking now would not restart the bubble.
    EXPECT_EQ(bubble->currentFrame(), 2);
    frames(1);
    ++playingFrames;
  }
  // Frames 2 to the last are playing frames: a clip of 20 frames would count 19.
  EXPECT_EQ(playingFrames, e->totalFrames() - 1);
  EXPECT_EQ(stateOf(*e), kResting);
}

// The symbol is a plain clip despite its similar name: it starts visible, and its timeline must
// not touch the visibility its owner sets.
TEST_F(EffectClipsTest, WowSymbolHasNoScripts) {
  auto mark = make("EffectWowSymbol");
  EXPECT_TRUE(mark->visible());
  EXPECT_FALSE(is<game::EffectWow>(*mark));
  mark->setVisible(false);  // the character shows and hides it itself
  // One step more than a full round takes it over the wrap to frame 1 and beyond, so a script on
  // any frame would have had its chance to show it.
  frames(mark->totalFrames() + 1);
  EXPECT_FALSE(mark->visible());
  mark->setVisible(true);
  frames(3);
  EXPECT_TRUE(mark->visible());
}

}  // namespace
