// The scene controller on recording scenes: the frame-rate gate, slow displays and the bound on
// the wait, switches restarted and suspended midway, and the interstitial of a switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/DataIkouPop.h"
#include "game/system/Loading.h"
#include "tests/support/ShellEnv.h"

namespace {

using toffil_test::ShellEnv;

// Looks for an exact entry at any position; tests that care about order compare the whole list
// instead.
bool has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Runs the first switch of the run into `name` to its end.
void startOn(ShellEnv& env, const std::string& name) {
  // A failed ASSERT leaves just this helper, not the calling test. The log is cleared at the end
  // so that later comparisons start from the switch under test.
  env.sc->toScene(name);
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  env.calls.clear();
}

// The gate needs rate x share x window frames: 60 fps at 60 % over one second is 36, and the
// default 80 % gives 48. At 20 fps the same shares give 12 and 16.
TEST(SceneControllerTest, GatePassesOnTheNominalShareOfFramesThenTheSceneStarts) {
  struct Row {
    double fps;
    double onetimePer;  // 0: the default 80 %
    int gateFrames;
  };
  for (const Row& row : {Row{60, 60, 36}, Row{60, 0, 48}, Row{20, 0, 16}, Row{20, 60, 12}}) {
    SCOPED_TRACE(testing::Message() << row.fps << " fps, one-time " << row.onetimePer);
    ShellEnv env(row.fps);
    env.registerScene("A");
    env.sc->set_fps_ok_per(80);
    env.sc->set_fps_ok_sec(1);
    // Set on top of the lasting 80 %, so the rows with a one-time value show that it takes
    // precedence for this switch.
    if (row.onetimePer > 0) env.sc->onetime_set_fps_ok_per(row.onetimePer);
    env.sc->toScene("A");
    EXPECT_TRUE(env.sc->loading->isShown());
    EXPECT_EQ(env.sc->getStartClass(), "");
    // Built behind the closed curtain, which is then held.
    const int built = env.framesUntil([&] { return env.sc->targetScene != nullptr; });
    // The same eight frames at both frame rates, so the curtain's closing is counted in frames and
    // not in time.
    EXPECT_EQ(built, 8);
    EXPECT_EQ(env.sc->loading->currentFrame(), game::BaseLoading::HOLD);
    EXPECT_EQ(env.store->backups, 1);
    // framesUntil counts from this point, so the frames already spent on building are added to get
    // the count since toScene.
    EXPECT_EQ(env.framesUntil([&] { return env.sc->fps_ok_flg == 1; }) + built, row.gateFrames);
    EXPECT_FALSE(has(env.calls, "A._start"));
    // The gate opens in one frame and the scene starts in the next; the check above confirms that
    // the two do not fall together.
    env.driver.advanceFrames(1);
    EXPECT_EQ(env.calls, (std::vector<std::string>{"A._start"}));
    EXPECT_EQ(env.sc->getStartClass(), "A");
    // The one-time share was for this switch only.
    EXPECT_EQ(env.sc->onetime_fps_ok_per, 0);
    EXPECT_EQ(env.framesUntil([&] { return !env.sc->loading->isShown(); }), 7);
  }
}

TEST(SceneControllerTest, SlowDisplayFailsAWindowAndPassesALaterOne) {
  ShellEnv env(60);
  env.registerScene("A");
  env.sc->set_fps_ok_sec(1);
  env.sc->toScene("A");
  // Twenty frames of 100 ms take 2 s, more than the one-second window allows. The other 28 frames
  // of the window cannot make up for that, even though they come at the full rate.
  for (int i = 0; i < 20; ++i) env.slowFrame(100);
  EXPECT_EQ(env.sc->fpsCnt, 20);
  // The first window of 48 frames took 2.5 s; the next 48 frames come at the full rate.
  EXPECT_EQ(env.framesUntil([&] { return env.sc->fps_ok_flg == 1; }), 28 + 48);
  // This text belongs to the message written when the wait is cut short, so its absence shows that
  // the gate was passed by the frame rate.
  EXPECT_FALSE(env.traced("秒経過"));
}

// At 100 ms a frame, 48 frames take 4.8 s, so the first window fails. A second would end after
// about 9.6 s, so the five-second bound opens the gate first.
TEST(SceneControllerTest, DisplayThatNeverReachesTheShareStartsTheSceneAfterFiveSeconds) {
  ShellEnv env(60);
  env.registerScene("A");
  env.sc->set_fps_ok_sec(1);
  env.sc->toScene("A");
  const double start = env.driver.clock().elapsedMs();
  int frames = 0;
  // The limit of 200 frames, 20 s on the virtual clock, ends the loop if the gate never opens.
  while (env.sc->fps_ok_flg == 0 && frames < 200) {
    env.slowFrame(100);
    ++frames;
  }
  EXPECT_EQ(env.sc->fps_ok_flg, 1);
  EXPECT_GE(env.driver.clock().elapsedMs() - start, 5000);
  // Leaves up to three slow frames beyond the bound, since the time can be noticed only when a
  // frame arrives.
  EXPECT_LT(env.driver.clock().elapsedMs() - start, 5300);
  EXPECT_TRUE(env.traced("秒経過したため、シーンを開始します。"));
  env.driver.advanceFrames(1);
  EXPECT_TRUE(has(env.calls, "A._start"));
}

TEST(SceneControllerTest, NewSwitchDuringASwitchDiscardsEachSceneOnceAndTheLatestWins) {
  ShellEnv env(60);
  for (const char* name : {"X", "A", "B", "C"}) env.registerScene(name);
  startOn(env, "X");

  // Asked again while the curtain closes: A is never built.
  env.sc->toScene("A");
  env.driver.advanceFrames(3);
  env.sc->toScene("B");
  EXPECT_EQ(env.sc->loading->currentFrame(), 2);
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  // The old scene gets _remove before _delete, once each, though two switches were asked for. A
  // appears nowhere in the log.
  EXPECT_EQ(env.calls, (std::vector<std::string>{"X._remove", "X._delete", "B._start"}));
  EXPECT_EQ(env.main->numChildren(), 2);  // B and the opening curtain

  // Asked again after the new scene was built but before it started: it is discarded too.
  env.calls.clear();
  env.sc->toScene("A");
  ASSERT_GE(env.framesUntil([&] { return env.sc->targetScene != nullptr; }), 0);
  env.sc->toScene("C");
  // The scene built for A stops counting as the start scene as soon as C is asked for, before
  // another frame has run.
  EXPECT_EQ(env.sc->getStartScene(), nullptr);
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  // B was discarded on the way to A, and A on the way to C. A has no _start entry because it was
  // replaced while its gate was still closed.
  EXPECT_EQ(env.calls, (std::vector<std::string>{"B._remove", "B._delete", "A._remove", "A._delete",
                                                 "C._start"}));
}

TEST(SceneControllerTest, CurtainThatRanPastItsClosedFrameStillGetsTheSceneBuilt) {
  ShellEnv env(30);
  env.registerScene("A");
  env.sc->toScene("A");
  // Six frames fall short of the eight after which the scene is built, so the jump below happens
  // while the build is still due.
  env.driver.advanceFrames(6);
  // The closed frame was never seen by a step: the curtain stands beyond it, even off the
  // display.
  int unhidden = 0;
  // Counts how often the end of the opening reaches the ads; the test wants exactly one call
  // despite the jump.
  env.main->links.ads.unHideAllAds = [&] { ++unhidden; };
  env.sc->loading->gotoAndPlay(17);
  env.driver.advanceFrames(1);
  ASSERT_NE(env.sc->targetScene, nullptr);
  EXPECT_TRUE(env.sc->loading->isShown());
  // The curtain has been brought back from beyond the closed frame and is held there, so the gate
  // waits behind a closed curtain as in a normal switch.
  EXPECT_EQ(env.sc->loading->currentFrame(), game::BaseLoading::HOLD);
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  // The opening still ends in its callback.
  ASSERT_GE(env.framesUntil([&] { return !env.sc->loading->isShown(); }), 0);
  env.driver.advanceFrames(1);
  EXPECT_EQ(unhidden, 1);
}

TEST(SceneControllerTest, SuspensionPausesTheSwitchAndItsTimeDoesNotCountTowardsTheBound) {
  ShellEnv env(60);
  env.registerScene("A");
  env.sc->set_fps_ok_sec(1);
  env.sc->toScene("A");
  env.driver.advanceFrames(5);
  env.main->chudanFlg = 1;
  // At 60 fps this is twice the five-second bound. If the time counted, the scene would be started
  // by force and the message checked at the end would be traced.
  env.driver.advanceFrames(600);  // ten seconds of frames while suspended
  // Still the five frames from before the suspension: neither the frame count nor the closing of
  // the curtain moves while the flag is set.
  EXPECT_EQ(env.sc->fpsCnt, 5);
  EXPECT_EQ(env.sc->targetScene, nullptr);
  env.main->chudanFlg = 0;
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  EXPECT_TRUE(has(env.calls, "A._start"));
  EXPECT_FALSE(env.traced("秒経過"));
}

TEST(SceneControllerTest, TransferOverlayIsShownAtEverySwitchWhileAnUploadIsRegistered) {
  ShellEnv env(30);
  env.registerScene("A");
  // The repeated 1 shows that the overlay returns after being closed, and the final 0 that it
  // stays away once the upload is no longer registered.
  for (int dataikou : {1, 1, 0}) {
    SCOPED_TRACE(dataikou);
    env.store->data.set("dataikou", dataikou);
    // Taken away in between, as the player might withdraw; the switch shows it again.
    game::DataIkouPop::close();
    env.sc->toScene("A");
    ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
    EXPECT_EQ(game::DataIkouPop::isShown(), dataikou == 1);
    if (dataikou == 1) {
      // Over the new scene and the curtain.
      EXPECT_EQ(env.main->getChildIndex(game::DataIkouPop::instance().get()),
                env.main->numChildren() - 1);
    }
  }
  // The overlay is reached through a static instance and not through env, so it is removed here to
  // keep it out of later tests.
  game::DataIkouPop::disposeInstance();
}

TEST(SceneControllerTest, UnregisteredSceneIsAProgrammingError) {
  ShellEnv env(60);
  env.sc->toScene("Nowhere");
  // Eight frames bring the switch to the point where a registered scene would have been built.
  env.driver.advanceFrames(8);
  EXPECT_TRUE(env.traced("★ERROR:Nowhereはシーンコントローラーに登録されていません！！"));
}

// Whether a switch is set to show an interstitial: the application's rule for the pair of
// scenes, then the ad manager's modes and readiness.
TEST(SceneControllerTest, InterstitialRuleAndAvailabilityTable) {
  struct Row {
    const char* before;
    const char* next;
    // Words looked up as substrings, so several can be combined: "video guard" means a ready video
    // and a set guard.
    const char* setting;  // what is switched on besides the guard being clear
    bool expected;
  };
  // The first rows vary the pair of scenes: those that expect an ad enter MainScene from
  // CookingScene, MiniGameScene or MainScene itself. The row with an empty setting has an allowed
  // pair but no ad ready. The last rows keep the allowed pair CookingScene to MainScene with a
  // ready video and add one obstacle each, so a wrong result points at that obstacle.
  const Row rows[] = {
      {"", "MainScene", "video", false},
      {"TitleScene", "MainScene", "video", false},
      {"MainScene", "TitleScene", "video", false},
      {"MainScene", "SelectScene", "video", false},
      {"SelectScene", "MainScene", "video", false},
      {"MainScene", "CookingScene", "video", false},
      {"MainScene", "MiniGameScene", "video", false},
      {"CookingScene", "MainScene", "video", true},
      {"MiniGameScene", "MainScene", "still", true},
      {"MainScene", "MainScene", "video", true},
      {"MainScene", "MainScene", "", false},
      {"CookingScene", "MainScene", "video skip", false},
      {"CookingScene", "MainScene", "video guard", false},
      {"CookingScene", "MainScene", "video recent", false},
      {"CookingScene", "MainScene", "video review", false},
      {"CookingScene", "MainScene", "video noads", false},
      {"CookingScene", "MainScene", "video shown", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.before << " -> " << row.next << " [" << row.setting << "]");
    // A fresh environment for each row, so that a guard or scene from one row cannot influence the
    // next.
    ShellEnv env(60);
    env.main->pro = std::make_shared<game::Pro>(env.main.get());
    env.main->pro->statusManager->stageStats.at(2) = game::ConstantTag::STEP_STAGE_KAIHO;
    const std::string s = row.setting;
    // Holds s by reference, and most of the ad callbacks below hold this lambda the same way, so
    // they are valid within this pass of the loop only.
    auto on = [&](const char* word) { return s.find(word) != std::string::npos; };
    auto& ads = env.main->links.ads;
    // The rows need just a recent and a long past interstitial, 60 and 600 seconds; where the
    // limit lies between them is not tested.
    ads.getLastInterSec = [&] { return on("recent") ? 60 : 600; };
    ads.getLastRewardVideoSec = [] { return 600; };
    ads.isReadyInterstitial = [&] { return on("video"); };
    ads.isReadyInterAdRectan = [&] { return on("still"); };
    ads.isVideoAdSkipMode = [&] { return on("skip"); };
    ads.isSinsaMode = [&] { return on("review"); };
    ads.isNoAdMode = [&] { return on("noads"); };
    ads.isShownInterAdMC = [&] { return on("shown"); };
    env.main->pro->isGurdInterStatial = on("guard");
    // Puts the previous scene in place directly instead of running a switch to it. The row with an
    // empty name leaves the controller without a previous scene.
    if (*row.before) {
      env.sc->targetClass = row.before;
      env.sc->targetScene = rt::make<toffil_test::RecordingScene>(row.before, &env.calls);
    }
    env.sc->toScene(row.next);
    // No frame has run since toScene, so the decision has to be made inside that call.
    EXPECT_EQ(env.sc->showInterFlg, row.expected);
    // The curtain shows the pre-interstitial picture exactly when one is due.
    EXPECT_EQ(env.sc->loading->_in->currentFrame(), row.expected ? 2 : 1);
  }
}

// The table above refuses TitleScene to MainScene whatever the guard says. The guard still being
// true afterwards shows that such a switch leaves it untouched for a later one.
TEST(SceneControllerTest, GuardIsConsultedOnlyWhenTheScenesAllowTheAd) {
  ShellEnv env(60);
  env.main->pro = std::make_shared<game::Pro>(env.main.get());
  env.main->pro->isGurdInterStatial = true;
  env.sc->targetClass = "TitleScene";
  env.sc->targetScene = rt::make<toffil_test::RecordingScene>("TitleScene", &env.calls);
  env.sc->toScene("MainScene");
  EXPECT_TRUE(env.main->pro->isGurdInterStatial);
}

// Leaves each test in the middle of a switch from CookingScene to MainScene with an interstitial
// due. The ad callbacks read the flags at each call, so a test steers the ad by changing them
// between frames.
struct InterstitialSwitch : ::testing::Test {
  ShellEnv env{60};
  bool playing = false;
  bool stillShown = false;
  bool stillReady = false;
  std::string failWith;  // the video's answer at once ("" waits for the test)
  std::function<void(const std::string&)> videoDone;
  std::vector<std::string> adCalls;

  void SetUp() override {
    env.registerScene("MainScene");
    env.registerScene("CookingScene");
    auto& ads = env.main->links.ads;
    ads.isReadyInterstitial = [] { return true; };
    ads.isReadyInterAdRectan = [this] { return stillReady; };
    ads.isPlayingInterstitial = [this] { return playing; };
    ads.isShownInterAdMC = [this] { return stillShown; };
    // With failWith set, the callback runs before this function returns, so the controller gets
    // its answer in the middle of its own call. Otherwise the callback is kept and the video
    // counts as playing until the test ends it.
    ads.playInterstitial = [this](const std::string& event,
                                  std::function<void(const std::string&)> cb,
                                  const std::string& kind) {
      adCalls.push_back("play " + event + " " + kind);
      if (!failWith.empty()) {
        cb(failWith);
        return;
      }
      playing = true;
      videoDone = std::move(cb);
    };
    ads.showInterAdMC = [this](const std::string& kind) {
      adCalls.push_back("still " + kind);
      stillShown = true;
      return true;
    };
    ads.resetInterAdCondition = [this] { adCalls.push_back("reset"); };
    ads.callInterAdEndCallback = [this] { adCalls.push_back("end"); };
    // The first switch shows no ad, so adCalls is still empty when the switch under test begins.
    startOn(env, "CookingScene");
    env.sc->toScene("MainScene");
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
    // without an ad being due.
    ASSERT_TRUE(env.sc->showInterFlg);
  }
};

TEST_F(InterstitialSwitch, VideoStartsAFixedWaitAfterTheGateAndTheSceneAfterTheVideo) {
  ASSERT_GE(env.framesUntil([&] { return env.sc->fps_ok_flg == 1; }), 0);
  const int wait = env.framesUntil([&] { return !adCalls.empty(); });
  // The wait is ceil(60 / 2.5) = 24 frames, and two more pass before the play call is seen, 26
  // after the gate.
  EXPECT_EQ(wait, static_cast<int>(std::ceil(60 / 2.5)) + 2);
  EXPECT_EQ(adCalls, (std::vector<std::string>{"play SceneChange SceneChange"}));
  // Two seconds of frames while the video plays: the scene must not start and the curtain must
  // stay.
  env.driver.advanceFrames(120);
  EXPECT_FALSE(has(env.calls, "MainScene._start"));
  EXPECT_TRUE(env.sc->loading->isShown());
  // Cleared before the callback runs, so that the controller finds no video playing when it
  // handles the answer.
  playing = false;
  videoDone("finished");
  EXPECT_EQ(adCalls, (std::vector<std::string>{"play SceneChange SceneChange", "end", "reset"}));
  env.driver.advanceFrames(1);
  EXPECT_TRUE(has(env.calls, "MainScene._start"));
}

TEST_F(InterstitialSwitch, FailedVideoFallsBackToTheStillAndTheSceneStartsWhenItCloses) {
  // Setting these after the switch has begun is early enough, because the ad is asked for after
  // the gate and its wait.
  failWith = "failed";
  stillReady = true;
  ASSERT_GE(env.framesUntil([&] { return stillShown; }), 0);
  EXPECT_EQ(adCalls,
            (std::vector<std::string>{"play SceneChange SceneChange", "still SceneChange"}));
  env.driver.advanceFrames(60);
  EXPECT_FALSE(has(env.calls, "MainScene._start"));
  // The still has no closing callback here. The controller learns of the closing by asking
  // isShownInterAdMC, which is why a frame has to pass.
  stillShown = false;
  env.driver.advanceFrames(1);
  EXPECT_TRUE(has(env.calls, "MainScene._start"));
}

TEST_F(InterstitialSwitch, FailedVideoWithoutAStillFinishesTheSwitch) {
  failWith = "timeout";
  ASSERT_GE(env.framesUntil([&] { return has(env.calls, "MainScene._start"); }), 0);
  // The end callback still runs when no ad could be shown, but the reset seen after a finished
  // video is missing.
  EXPECT_EQ(adCalls, (std::vector<std::string>{"play SceneChange SceneChange", "end"}));
}

}  // namespace
