// The timeline clips screens place as named children, played on the headless driver the way
// their users drive them: resting states once the parent is built, the frames they stop on,
// the labels the users read or play from, and the scripts that show, hide, jump, start or stop
// a child or remove the clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "game/corvalt/utility/McUtil.h"
#include "runtime/display/Sprite.h"
#include "tests/assets/library/ClipLibrary.h"

namespace {

using clips_test::ClipState;
using clips_test::stateOf;
using rt::MovieClip;

// A parent placing every clip under the name its user knows it by.
const char* kHolder = R"({"symbols": {"ClipHolder": {"children": [
  {"name": "garapon", "symbol": "GaraponMC"},
  {"name": "kiseki", "symbol": "KisekiMC"},
  {"name": "newFukidashi", "symbol": "NewFukidashiMC"},
  {"name": "checkBox", "symbol": "CheckBoxMC"},
  {"name": "startFuwan", "symbol": "StartFuwanMC"},
  {"name": "startCloud", "symbol": "StartCloudMC"},
  {"name": "mealAnim", "symbol": "MealAnimMC"},
  {"name": "pointMarkAnim", "symbol": "PointMarkAnimMC"},
  {"name": "houchiBonusButton", "symbol": "HouchiBonusButtonMC"},
  {"name": "normalRecipeFukidashi", "symbol": "NormalRecipeFukidashiMC"},
  {"name": "coin1", "symbol": "LaneCoinMC"},
  {"name": "powerUpEffect", "symbol": "PowerUpEffectMC"},
  {"name": "addPointAnim", "symbol": "AddPointAnimMC"},
  {"name": "cameraButton", "symbol": "CameraButtonMC"},
  {"name": "mc_tapedEffect", "symbol": "FacilityTapedEffectMC"},
  {"name": "rankup", "symbol": "FacilityRankupMC"},
  {"name": "ensyutuMC", "symbol": "FacilityUnlockEnsyutuMC"},
  {"name": "resultMC", "symbol": "FacilityUnlockResultMC"},
  {"name": "tapAnim", "symbol": "GachaTapAnimMC"},
  {"name": "gachaAnim2", "symbol": "GachaAnim2MC"},
  {"name": "backAnim", "symbol": "GachaBackAnimMC"},
  {"name": "adDummy", "symbol": "RectanDummyMC"},
  {"name": "alignDummy", "symbol": "AlignDummyMC"}
]}}})";

// Child names inside the backAnim clip. Tests join them as "backAnim." + name, so an entry that
// isn't a child there would break every loop over this list.
const std::vector<std::string> kCharacters{"fuwan",  "rareFuwan", "pupuru", "rarePupuru",
                                           "ririne", "kobbel",    "pepuri", "garnel"};

// Builds one ClipHolder on a booted stage for each test, so every test starts from untouched clips
// and addresses them by the names given in kHolder.
struct MainClipsTest : clips_test::ClipLibraryTest {
  // Set in the constructor because the base SetUp reads extraSources once, while it loads the
  // library. The holder's declaration is appended after the shipped ones whose symbols it places.
  MainClipsTest() { extraSources = {{"holder.json", kHolder}}; }
  void SetUp() override {
    // Must come first: until the base has loaded the sources and bound the effect classes, lib has
    // no ClipHolder to create.
    ClipLibraryTest::SetUp();
    root = driver.boot<rt::Sprite>();
    // The holder hangs under the booted root, so each frames() call moves all of its clips
    // together, not just the one a test is looking at.
    holder = root->addChild(lib.create<MovieClip>("ClipHolder"));
  }
  // Dots in the path step down through nested children, as in "backAnim.gacha.body". Callers
  // dereference the result unchecked, so the path must name an existing movie clip.
  std::shared_ptr<MovieClip> clip(const std::string& path) { return holder->get<MovieClip>(path); }
  // Advances frame by frame while the clip plays (at most limit frames) and gives the labels
  // its user reads on the way, in order.
  std::vector<std::string> labelsWhilePlaying(MovieClip& c, int limit = 300) {
    // The label of the starting frame is read before anything advances. That is why mealAnim,
    // started at "startAnim", lists that label first, while garapon started at frame 2 begins with
    // a later one.
    std::vector<std::string> seen;
    if (!c.currentFrameLabel().empty()) seen.push_back(c.currentFrameLabel());
    // isPlaying() is tested before each advance and the label is read after it, so a label on the
    // very frame where the clip stops is still collected. The limit ends the loop for a clip that
    // never stops; the longest run listed below needs 122 frames.
    for (int i = 0; i < limit && c.isPlaying(); ++i) {
      frames(1);
      if (!c.currentFrameLabel().empty()) seen.push_back(c.currentFrameLabel());
    }
    return seen;
  }
  std::shared_ptr<rt::Sprite> root;
  std::shared_ptr<MovieClip> holder;
};

// One row of the resting table: a path under the holder and the state expected there.
struct Resting {
  const char* path;
  ClipState state;
};

// Each clip's resting state once its parent is built, and still after a while.
TEST_F(MainClipsTest, RestWhereTheirFirstFramePutsThem) {
  // The states read as frame, playing, visible. Not every clip rests on frame 1: houchiBonusButton
  // waits hidden on 12, the frame its "close" run ends on, and ensyutuMC, resultMC and gachaAnim2
  // wait on 2.
  const std::vector<Resting> table{
      {"garapon", {1, false, true}},
      {"kiseki", {1, false, false}},
      {"newFukidashi", {1, false, true}},
      {"checkBox", {1, false, true}},
      {"startFuwan", {1, false, true}},
      {"startCloud", {1, false, true}},
      {"mealAnim", {1, false, false}},
      {"pointMarkAnim", {1, false, false}},
      {"houchiBonusButton", {12, false, false}},
      {"normalRecipeFukidashi", {1, false, true}},
      {"coin1", {1, false, false}},
      {"powerUpEffect", {1, false, false}},
      {"addPointAnim", {1, false, false}},
      {"cameraButton", {1, false, false}},
      {"mc_tapedEffect", {1, false, false}},
      {"rankup", {1, false, false}},
      {"ensyutuMC", {2, false, true}},
      {"resultMC", {2, false, true}},
      {"tapAnim", {1, false, true}},
      {"gachaAnim2", {2, false, true}},
      {"backAnim", {1, false, true}},
      {"adDummy", {1, true, false}},  // one frame: never advances
  };
  // The first pass checks the clips before any frame has run, the second after 40 frames, so a
  // clip that only looked at rest and then moved on would fail the second time.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& r : table) EXPECT_EQ(stateOf(*clip(r.path)), r.state) << r.path;
    frames(40);
  }
  EXPECT_EQ(holder->getChildByName("alignDummy"), nullptr) << "the alignment dummy leaves";
  // Read from the symbol's declaration in the library, not from a placed clip: "closeEnd" has to
  // stay the last label in the list.
  EXPECT_EQ(lib.symbolInfo("HouchiBonusButtonMC").labels.back().name, "closeEnd");
}

// The capsules falling through the capsule machine never cover its caption.
TEST_F(MainClipsTest, TheCapsuleRowLeavesTheMachinesCaptionClear) {
  auto back = clip("backAnim");
  auto capsules = clip("backAnim.capsules");
  const auto caption =
      holder->get("backAnim.gacha.body")->asContainer()->getChildByName("$caption");
  ASSERT_TRUE(caption);
  // Stepping with gotoAndStop visits every frame of the capsule row without running the driver, so
  // the rest of the machine stays where it is.
  for (int f = 1; f <= capsules->totalFrames(); ++f) {
    capsules->gotoAndStop(f);
    // The caption and the capsules sit in different parents. Both boxes are measured in backAnim's
    // space, otherwise intersecting them would mean nothing.
    const rt::Rectangle text = caption->getBounds(back.get());
    for (int n = 1; n <= 10; ++n) {
      const auto capsule = capsules->get("mc" + std::to_string(n));
      const rt::Rectangle box = capsule->getBounds(back.get());
      EXPECT_FALSE(box.intersects(text)) << "mc" << n << " at frame " << f;
    }
  }
}

TEST_F(MainClipsTest, ChildrenRestAsTheFirstFrameSetsThem) {
  // The balls are hidden by the drum's first frame, before any test or user touches them;
  // PrizeDrumBallsShowFromFrame46AndHideOnEveryReturn covers when they appear.
  for (const char* ball : {"ball1", "ball2", "ball3"})
    EXPECT_FALSE(clip(std::string("garapon.") + ball)->visible());
  EXPECT_FALSE(holder->get("checkBox.yellow")->visible());
  EXPECT_TRUE(holder->get("checkBox.blue")->visible());
  EXPECT_EQ(stateOf(*clip("tapAnim.fuwan")), (ClipState{1, false, true}));
  for (const auto& c : kCharacters)
    EXPECT_EQ(stateOf(*clip("backAnim." + c)), (ClipState{1, false, true})) << c;
  EXPECT_EQ(stateOf(*clip("backAnim.gacha")), (ClipState{1, false, true}));
  EXPECT_EQ(stateOf(*clip("backAnim.capsules")), (ClipState{1, false, true}));
  EXPECT_FALSE(clip("gachaAnim2.smoke")->isPlaying());
}

// Runs from a start to where the clip rests again: after each advance, the state.
struct Step {
  // Frames since the previous step, not since the start. Zero checks the state right after the
  // jump, before the driver has moved.
  int advance;
  ClipState state;
};
// One row of the run table: the clip, where to start it, and the steps to check in order.
struct ClipRun {
  const char* path;
  const char* start;  // a label, or a frame number as text
  std::vector<Step> steps;
};

// Text made only of digits is a frame number, anything else a label: "2" plays from frame 2,
// "play_bye" from that label. The empty check is needed because all_of is true for an empty
// string, which std::stoi would reject with an exception. The lambda takes an unsigned char
// because isdigit is undefined for negative values.
void startClip(MovieClip& c, const std::string& start) {
  if (!start.empty() && std::all_of(start.begin(), start.end(),
                                    [](unsigned char ch) { return std::isdigit(ch) != 0; }))
    c.gotoAndPlay(std::stoi(start));
  else
    c.gotoAndPlay(start);
}

TEST_F(MainClipsTest, RunFromTheirStartsToTheirStops) {
  // Advances add up along a row. houchiBonusButton's "open" lands on 2, 6 more frames reach 8
  // where it stops, and 5 more leave it on 8. In tapAnim's loop, 26 frames from 2 would reach 28,
  // but that frame jumps back, so the state reads 2 again.
  const std::vector<ClipRun> table{
      // The idle-bonus button opens to 8 and closes hidden on 12.
      {"houchiBonusButton",
       "open",
       {{0, {2, true, true}}, {6, {8, false, true}}, {5, {8, false, true}}}},
      {"houchiBonusButton",
       "close",
       {{0, {9, true, true}}, {3, {12, false, false}}, {5, {12, false, false}}}},
      // The camera button opens to 6 and closes hidden on 10.
      {"cameraButton", "open", {{0, {2, true, true}}, {3, {5, true, true}}, {1, {6, false, true}}}},
      {"cameraButton",
       "close",
       {{0, {7, true, true}}, {2, {9, true, true}}, {1, {10, false, false}}}},
      // Added points open to 6, close to 9.
      {"addPointAnim", "open", {{0, {2, true, true}}, {4, {6, false, true}}}},
      {"addPointAnim",
       "close",
       {{0, {7, true, true}}, {2, {9, false, true}}, {3, {9, false, true}}}},
      // The normal-recipe bubble opens to 10 and stays, closes to 15 and hides.
      {"normalRecipeFukidashi", "open", {{0, {2, true, true}}, {8, {10, false, true}}}},
      {"normalRecipeFukidashi", "close", {{0, {11, true, true}}, {4, {15, false, false}}}},
      {"powerUpEffect",
       "open",
       {{0, {2, true, true}}, {9, {11, false, true}}, {4, {11, false, true}}}},
      {"startCloud", "startAnim", {{0, {2, true, true}}, {22, {24, false, false}}}},
      // The meal pop shows on 6 and stops there shown on 19.
      {"mealAnim",
       "startAnim",
       {{0, {2, true, false}},
        {3, {5, true, false}},
        {1, {6, true, true}},
        {13, {19, false, true}}}},
      // One-shot clips: shown from the start, back hidden on frame 1.
      {"kiseki", "open", {{0, {2, true, true}}, {8, {10, true, true}}, {1, {1, false, false}}}},
      {"pointMarkAnim",
       "startAnim",
       {{0, {2, true, true}}, {13, {15, true, true}}, {1, {1, false, false}}}},
      {"coin1",
       "anim_start",
       {{0, {2, true, true}}, {10, {12, true, true}}, {1, {1, false, false}}}},
      {"mc_tapedEffect",
       "2",
       {{0, {2, true, true}}, {8, {10, true, true}}, {1, {1, false, false}}}},
      {"rankup", "2", {{0, {2, true, true}}, {28, {30, true, true}}, {1, {1, false, false}}}},
      // The cooking bubble plays once and rests on frame 1, its visibility its user's.
      {"newFukidashi", "2", {{0, {2, true, true}}, {18, {20, true, true}}, {1, {1, false, true}}}},
      // Clips whose users wait for the last frame stop on it.
      {"garapon", "2", {{0, {2, true, true}}, {69, {71, false, true}}}},
      {"startFuwan", "2", {{0, {2, true, true}}, {55, {57, false, true}}}},
      {"ensyutuMC", "3", {{0, {3, true, true}}, {122, {125, false, true}}}},
      {"resultMC", "3", {{0, {3, true, true}}, {31, {34, false, true}}, {5, {34, false, true}}}},
      {"resultMC", "close", {{0, {35, true, true}}, {3, {38, false, true}}}},
      {"gachaAnim2", "3", {{0, {3, true, true}}, {47, {50, false, true}}}},
      {"backAnim", "play_anim", {{0, {2, true, true}}, {97, {99, false, true}}}},
      // The capsule tap animation loops 2..28 until "play_bye", then stops on 32.
      {"tapAnim",
       "loop",
       {{0, {2, true, true}}, {26, {2, true, true}}, {26, {2, true, true}}, {5, {7, true, true}}}},
      {"tapAnim",
       "play_bye",
       {{0, {29, true, true}}, {3, {32, false, true}}, {5, {32, false, true}}}},
  };
  // All rows play on the same holder, and one clip may have several rows. The jump in startClip
  // sets the frame anew, but visibility carries over from the row before, so the order of a clip's
  // rows can matter.
  for (const auto& run : table) {
    auto c = clip(run.path);
    const std::string what = std::string(run.path) + " from " + run.start;
    startClip(*c, run.start);
    for (const auto& s : run.steps) {
      frames(s.advance);
      EXPECT_EQ(stateOf(*c), s.state) << what << " after " << s.advance << " more frames";
    }
  }
  // These lengths equal the last frames reached in the table. Users of these clips wait for the
  // last frame, so a clip made longer without moving its stop would leave them waiting.
  EXPECT_EQ(clip("garapon")->totalFrames(), 71);
  EXPECT_EQ(clip("startFuwan")->totalFrames(), 57);
  EXPECT_EQ(clip("ensyutuMC")->totalFrames(), 125);
  EXPECT_EQ(clip("gachaAnim2")->totalFrames(), 50);
  EXPECT_EQ(clip("backAnim")->totalFrames(), 99);
}

TEST_F(MainClipsTest, WhileMovingTheyReportPlaying) {
  auto camera = clip("cameraButton");
  camera->gotoAndPlay("open");
  // Checked before each of the four advances, on frames 2 to 5; the fourth lands on 6, where the
  // clip has already stopped.
  for (int f = 2; f < 6; ++f) {
    EXPECT_TRUE(camera->isPlaying()) << f;
    frames(1);
  }
  EXPECT_FALSE(camera->isPlaying());
  auto bonus = clip("houchiBonusButton");
  bonus->gotoAndPlay("open");
  // From 2 to 5, still short of the stop on 8.
  frames(3);
  EXPECT_TRUE(bonus->isPlaying()) << "its user ignores taps now";
}

TEST_F(MainClipsTest, LabelsComeInTheOrderTheirUsersReadThem) {
  struct LabelRun {
    const char* path;
    const char* start;
    std::vector<std::string> labels;
  };
  // The lists are compared whole, so an extra, missing or repeated label fails. Stops bound them
  // too: resultMC from 3 halts on 34 and so never reads "close" on 35, and houchiBonusButton halts
  // on 8 before its "close" on 9.
  const std::vector<LabelRun> table{
      {"garapon", "2", {"se_kuji_roll_stop", "se_punin", "animEnd"}},
      {"startFuwan", "2", {"se_tap_1", "se_tap_2"}},
      {"mealAnim", "startAnim", {"startAnim", "se_punin"}},
      {"ensyutuMC", "3", {"characterStop", "characterStart", "seRestart", "boxOpen", "appear"}},
      {"resultMC", "3", {"closeButtonVisible"}},
      {"gachaAnim2", "3", {"se_kirakira"}},
      {"houchiBonusButton", "open", {"open"}},
  };
  for (const auto& r : table) {
    auto c = clip(r.path);
    startClip(*c, r.start);
    EXPECT_EQ(labelsWhilePlaying(*c), r.labels) << r.path;
  }
}

TEST_F(MainClipsTest, PrizeDrumBallsShowFromFrame46AndHideOnEveryReturn) {
  auto drum = clip("garapon");
  // Looks the ball up again on each call, so the checks see whichever child is in place at that
  // moment.
  auto ball = [&](int i) { return clip("garapon.ball" + std::to_string(i)); };
  // The user sets each ball to its prize rank and the parts to the lucky look.
  for (int i = 1; i <= 3; ++i) ball(i)->gotoAndStop(i + 1);
  for (const char* part : {"bone", "roll", "handle"})
    clip(std::string("garapon.") + part)->gotoAndStop(2);
  // Starting on 2, 43 frames give 45, the last frame with the balls hidden, and one more gives 46.
  // Showing a ball must not move it: ball 3 was set to 3 + 1 = 4 and has to be on 4 still.
  drum->gotoAndPlay(2);
  frames(43);
  ASSERT_EQ(drum->currentFrame(), 45);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(ball(i)->visible());
  frames(1);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(ball(i)->visible());
  EXPECT_EQ(ball(3)->currentFrame(), 4) << "the rank the user set";
  drum->gotoAndStop(1);  // a skip
  drum->setVisible(false);
  for (int i = 1; i <= 3; ++i) EXPECT_FALSE(ball(i)->visible());
}

TEST_F(MainClipsTest, CheckBoxShowsTheTickOnFrameTwo) {
  auto box = clip("checkBox");
  // Frame 2 is the ticked look and frame 1 the clear one. The two children swap visibility on the
  // jump itself, with no frame run in between.
  box->gotoAndStop(2);
  EXPECT_TRUE(holder->get("checkBox.yellow")->visible());
  EXPECT_FALSE(holder->get("checkBox.blue")->visible());
  box->gotoAndStop(1);
  EXPECT_FALSE(holder->get("checkBox.yellow")->visible());
  EXPECT_TRUE(holder->get("checkBox.blue")->visible());
  EXPECT_TRUE(holder->get("checkBox.dummy"));
}

TEST_F(MainClipsTest, CutInEndsWithItsCharacterOnFrameOne) {
  auto cutIn = clip("startFuwan");
  auto mc = clip("startFuwan.mc");
  cutIn->gotoAndPlay(2);
  // 2 + 30 = 32 is in the middle of the cut-in; the next 25 frames reach 57, its last, by which
  // time the character must be back at rest.
  frames(30);
  EXPECT_TRUE(mc->isPlaying());
  frames(25);
  EXPECT_EQ(stateOf(*mc), (ClipState{1, false, true}));
}

TEST_F(MainClipsTest, UnlockOpeningStopsItsCharacterOnItsLastFrame) {
  auto opening = clip("ensyutuMC");
  auto fuwan = clip("ensyutuMC.fuwan");
  auto box = clip("ensyutuMC.box");
  corvalt::McUtil::stopAllClips(*box);  // as the dialog does when it is built
  opening->gotoAndPlay(3);
  // 3 + 60 = 63 is midway, and 62 more make 125, the last frame. The box was stopped beforehand,
  // so finding it still stopped at the end shows that the opening never starts it.
  frames(60);
  EXPECT_TRUE(fuwan->isPlaying());
  frames(62);
  EXPECT_EQ(opening->currentFrame(), 125);
  EXPECT_FALSE(fuwan->isPlaying());
  EXPECT_FALSE(box->isPlaying()) << "the box plays only from the user's boxOpen";
}

TEST_F(MainClipsTest, UnlockResultHidesItsLightWhenClosed) {
  auto result = clip("resultMC");
  auto light = holder->get("resultMC.light");
  result->gotoAndPlay(3);
  // 3 + 31 = 34 is where the result rests with its light on. "close" then starts on 35 and 3
  // frames bring it to 38, where the light has to be off.
  frames(31);
  EXPECT_TRUE(light->visible());
  result->gotoAndPlay("close");
  frames(3);
  EXPECT_FALSE(light->visible());
}

TEST_F(MainClipsTest, TapAnimationStartsItsCharactersOnEveryLoop) {
  auto tap = clip("tapAnim");
  tap->gotoAndStop(1);
  tap->gotoAndPlay("loop");
  // No frame has run yet: the jump to the loop has itself put the characters on 2 and started
  // them.
  for (const char* c : {"fuwan", "pupuru", "group"})
    EXPECT_EQ(stateOf(*clip(std::string("tapAnim.") + c)), (ClipState{2, true, true})) << c;
  frames(26);  // 28 jumps back to the loop, which starts them again from 2
  ASSERT_EQ(tap->currentFrame(), 2);
  for (const char* c : {"fuwan", "pupuru", "group"})
    EXPECT_EQ(clip(std::string("tapAnim.") + c)->currentFrame(), 2) << c;
  // Going back to 1 must also reset the children, or a character would keep playing under a
  // stopped parent.
  tap->gotoAndStop(1);
  EXPECT_EQ(stateOf(*clip("tapAnim.fuwan")), (ClipState{1, false, true}));
}

TEST_F(MainClipsTest, RevealPlaysItsSmokeFromFrame28) {
  auto reveal = clip("gachaAnim2");
  auto smoke = clip("gachaAnim2.smoke");
  reveal->gotoAndPlay(3);
  // 3 + 24 = 27, one frame before the smoke starts.
  frames(24);
  ASSERT_EQ(reveal->currentFrame(), 27);
  EXPECT_FALSE(smoke->isPlaying());
  frames(1);
  EXPECT_TRUE(smoke->isPlaying());
  // The next draw: hidden on its frame 2, then shown and played from 3 again.
  frames(30);
  // The clip is hidden before the jump, so the check below shows that landing on frame 2 doesn't
  // make it visible again. By now 30 more frames have passed and the reveal has stopped on 50.
  reveal->setVisible(false);
  reveal->gotoAndStop(2);
  EXPECT_EQ(stateOf(*reveal), (ClipState{2, false, false}));
}

TEST_F(MainClipsTest, MachineStartsCharactersDrumAndCapsulesOnTheirFrames) {
  auto machine = clip("backAnim");
  auto gacha = clip("backAnim.gacha");
  auto capsules = clip("backAnim.capsules");
  // The looks are set before the run because the checks at its end ask whether playing from 2 to
  // 99 leaves them alone.
  clip("backAnim.huta")->gotoAndStop(2);  // a series of type 1
  clip("backAnim.gacha.body")->gotoAndStop(2);
  machine->gotoAndPlay("play_anim");
  // The frame counts continue from "play_anim" on 2: 13 give 15, 1 more 16 where the characters
  // start, 10 more 26 for the drum, 33 more 59 for the capsules, and 40 more 99, the last. Each
  // part is checked as still before its start as well as moving after it.
  frames(13);
  ASSERT_EQ(machine->currentFrame(), 15);
  EXPECT_FALSE(clip("backAnim.fuwan")->isPlaying());
  frames(1);
  for (const auto& c : kCharacters) {
    auto ch = clip("backAnim." + c);
    EXPECT_TRUE(ch->isPlaying()) << c;
    EXPECT_EQ(ch->currentFrameLabel(), "stand_loop") << c;
  }
  EXPECT_FALSE(gacha->isPlaying());
  frames(10);
  ASSERT_EQ(machine->currentFrame(), 26);
  EXPECT_TRUE(gacha->isPlaying());
  EXPECT_FALSE(capsules->isPlaying());
  frames(33);
  ASSERT_EQ(machine->currentFrame(), 59);
  EXPECT_TRUE(capsules->isPlaying());
  EXPECT_FALSE(gacha->isPlaying());
  // The drum has stopped by the time the capsules fall, and it must be standing on its "bodyOnly"
  // frame, not just anywhere.
  EXPECT_EQ(gacha->currentFrameLabel(), "bodyOnly");
  frames(40);
  EXPECT_EQ(machine->currentFrame(), 99);
  EXPECT_EQ(clip("backAnim.huta")->currentFrame(), 2) << "the user's looks survive the run";
  EXPECT_EQ(clip("backAnim.gacha.body")->currentFrame(), 2);
  // The next draw jumps it to frame 1, which resets every part.
  machine->gotoAndStop(1);
  for (const auto& c : kCharacters)
    EXPECT_EQ(stateOf(*clip("backAnim." + c)), (ClipState{1, false, true})) << c;
  EXPECT_EQ(stateOf(*gacha), (ClipState{1, false, true}));
  EXPECT_EQ(stateOf(*capsules), (ClipState{1, false, true}));
}

TEST_F(MainClipsTest, AdPlaceholderGivesItsSizeAndStaysHidden) {
  auto ad = clip("adDummy");
  // Measured in the clip's own space, so its place in the holder doesn't count. The size has to be
  // available although the clip is hidden.
  const auto b = ad->getBounds(ad.get());
  EXPECT_DOUBLE_EQ(b.width, 300);
  EXPECT_DOUBLE_EQ(b.height, 250);
  frames(3);
  EXPECT_FALSE(ad->visible());
}

}  // namespace
