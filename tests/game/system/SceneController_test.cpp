// The scene controller on recording scenes: the frame-rate gate, slow displays and the bound on
// the wait, switches restarted and suspended midway, and the interstitial of a switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/jp/kestrova/max/Max.h"
#include "game/jp/kestrova/max/stub/MaxStub.h"
#include "game/jp/kestrova/max/stub/MaxStubBannerAdView.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/DataIkouPop.h"
#include "game/system/Loading.h"
#include "tests/support/AdEnv.h"
#include "tests/support/ShellEnv.h"

namespace {

using toffil_test::ShellEnv;

bool has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Runs the first switch of the run into `name` to its end.
void startOn(ShellEnv& env, const std::string& name) {
  env.sc->toScene(name);
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  env.calls.clear();
}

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
    if (row.onetimePer > 0) env.sc->onetime_set_fps_ok_per(row.onetimePer);
    env.sc->toScene("A");
    EXPECT_TRUE(env.sc->loading->isShown());
    EXPECT_EQ(env.sc->getStartClass(), "");
    // Built behind the closed curtain, which is then held.
    const int built = env.framesUntil([&] { return env.sc->targetScene != nullptr; });
    EXPECT_EQ(built, 8);
    EXPECT_EQ(env.sc->loading->currentFrame(), game::BaseLoading::HOLD);
    EXPECT_EQ(env.store->backups, 1);
    EXPECT_EQ(env.framesUntil([&] { return env.sc->fps_ok_flg == 1; }) + built, row.gateFrames);
    EXPECT_FALSE(has(env.calls, "A._start"));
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
  for (int i = 0; i < 20; ++i) env.slowFrame(100);
  EXPECT_EQ(env.sc->fpsCnt, 20);
  // The first window of 48 frames took 2.5 s; the next 48 frames come at the full rate.
  EXPECT_EQ(env.framesUntil([&] { return env.sc->fps_ok_flg == 1; }), 28 + 48);
  EXPECT_FALSE(env.traced("秒経過"));
}

TEST(SceneControllerTest, DisplayThatNeverReachesTheShareStartsTheSceneAfterFiveSeconds) {
  ShellEnv env(60);
  env.registerScene("A");
  env.sc->set_fps_ok_sec(1);
  env.sc->toScene("A");
  const double start = env.driver.clock().elapsedMs();
  int frames = 0;
  while (env.sc->fps_ok_flg == 0 && frames < 200) {
    env.slowFrame(100);
    ++frames;
  }
  EXPECT_EQ(env.sc->fps_ok_flg, 1);
  EXPECT_GE(env.driver.clock().elapsedMs() - start, 5000);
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
  EXPECT_EQ(env.calls, (std::vector<std::string>{"X._remove", "X._delete", "B._start"}));
  EXPECT_EQ(env.main->numChildren(), 2);  // B and the opening curtain

  // Asked again after the new scene was built but before it started: it is discarded too.
  env.calls.clear();
  env.sc->toScene("A");
  ASSERT_GE(env.framesUntil([&] { return env.sc->targetScene != nullptr; }), 0);
  env.sc->toScene("C");
  EXPECT_EQ(env.sc->getStartScene(), nullptr);
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  EXPECT_EQ(env.calls, (std::vector<std::string>{"B._remove", "B._delete", "A._remove", "A._delete",
                                                 "C._start"}));
}

TEST(SceneControllerTest, CurtainThatRanPastItsClosedFrameStillGetsTheSceneBuilt) {
  ShellEnv env(30);
  env.registerScene("A");
  env.sc->toScene("A");
  env.driver.advanceFrames(6);
  // The closed frame was never seen by a step: the curtain stands beyond it, even off the
  // display.
  auto& ads = toffil_test::makeAdManager(*env.main);
  toffil_test::startAds(ads);
  ads.showFooter();
  ads.hideAllAds();
  auto unhidden = [] {
    auto banner = game::Max::service()->stub()->bannerView();
    return banner && banner->parent() ? 1 : 0;
  };
  env.sc->loading->gotoAndPlay(17);
  env.driver.advanceFrames(1);
  ASSERT_NE(env.sc->targetScene, nullptr);
  EXPECT_TRUE(env.sc->loading->isShown());
  EXPECT_EQ(env.sc->loading->currentFrame(), game::BaseLoading::HOLD);
  ASSERT_GE(env.framesUntil([&] { return env.sc->is_start; }), 0);
  // The opening still ends in its callback.
  ASSERT_GE(env.framesUntil([&] { return !env.sc->loading->isShown(); }), 0);
  env.driver.advanceFrames(1);
  EXPECT_EQ(unhidden(), 1);
}

TEST(SceneControllerTest, SuspensionPausesTheSwitchAndItsTimeDoesNotCountTowardsTheBound) {
  ShellEnv env(60);
  env.registerScene("A");
  env.sc->set_fps_ok_sec(1);
  env.sc->toScene("A");
  env.driver.advanceFrames(5);
  env.main->chudanFlg = 1;
  env.driver.advanceFrames(600);  // ten seconds of frames while suspended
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
  game::DataIkouPop::disposeInstance();
}

TEST(SceneControllerTest, UnregisteredSceneIsAProgrammingError) {
  ShellEnv env(60);
  env.sc->toScene("Nowhere");
  env.driver.advanceFrames(8);
  EXPECT_TRUE(env.traced("★ERROR:Nowhereはシーンコントローラーに登録されていません！！"));
}

// Whether a switch is set to show an interstitial: the application's rule for the pair of
// scenes, then the ad manager's modes and readiness.
TEST(SceneControllerTest, InterstitialRuleAndAvailabilityTable) {
  struct Row {
    const char* before;
    const char* next;
    const char* setting;  // what is switched on besides the guard being clear
    bool expected;
  };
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
      {"CookingScene", "MainScene", "video noads", false},
      {"CookingScene", "MainScene", "video shown", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message()
                 << row.before << " -> " << row.next << " [" << row.setting << "]");
    ShellEnv env(60);
    env.main->pro = std::make_shared<game::Pro>(env.main.get());
    env.main->pro->statusManager->stageStats.at(2) = game::ConstantTag::STEP_STAGE_KAIHO;
    const std::string s = row.setting;
    auto on = [&](const char* word) { return s.find(word) != std::string::npos; };
    // A started ad manager with only the ads the row names, its clocks moved back.
    auto& ads = toffil_test::makeAdManager(*env.main);
    std::string answer = "max_re_and=test-rv";
    if (on("video")) answer += "&max_in_and=test-is";
    if (on("still") || on("shown")) answer += "&max_rec_and=test-mr";
    toffil_test::startAds(ads, answer);
    ads.lastCMTime -= on("recent") ? 60 : 600;
    ads.lastRewardedVideoAdTime -= 600 * 1000;
    if (on("skip")) ads.enableVideoAdSkipMode();
    if (on("noads")) env.store->data.set("System.NoAds", true);
    if (on("shown")) ads.showInterAdMC("Any");
    env.main->pro->isGurdInterStatial = on("guard");
    if (*row.before) {
      env.sc->targetClass = row.before;
      env.sc->targetScene = rt::make<toffil_test::RecordingScene>(row.before, &env.calls);
    }
    env.sc->toScene(row.next);
    EXPECT_EQ(env.sc->showInterFlg, row.expected);
    // The curtain shows the pre-interstitial picture exactly when one is due.
    EXPECT_EQ(env.sc->loading->_in->currentFrame(), row.expected ? 2 : 1);
  }
}

TEST(SceneControllerTest, GuardIsConsultedOnlyWhenTheScenesAllowTheAd) {
  ShellEnv env(60);
  env.main->pro = std::make_shared<game::Pro>(env.main.get());
  env.main->pro->isGurdInterStatial = true;
  env.sc->targetClass = "TitleScene";
  env.sc->targetScene = rt::make<toffil_test::RecordingScene>("TitleScene", &env.calls);
  env.sc->toScene("MainScene");
  EXPECT_TRUE(env.main->pro->isGurdInterStatial);
}

struct InterstitialSwitch : ::testing::Test {
  ShellEnv env{60};
  std::vector<std::string> adCalls;
  game::AdManager* ads = nullptr;

  // The ad manager started with these ad units; the switch from the cooking to the main scene
  // is then due an interstitial.
  void begin(const std::string& answer = toffil_test::kAllAdUnits) {
    env.registerScene("MainScene");
    env.registerScene("CookingScene");
    ads = &toffil_test::makeAdManager(*env.main, &adCalls);
    toffil_test::startAds(*ads, answer);
    ads->lastCMTime -= 600;
    ads->lastRewardedVideoAdTime -= 600 * 1000;
    env.main->pro = std::make_shared<game::Pro>(env.main.get());
    env.main->pro->statusManager->stageStats.at(2) = game::ConstantTag::STEP_STAGE_KAIHO;
    startOn(env, "CookingScene");
    env.sc->toScene("MainScene");
    ASSERT_TRUE(env.sc->showInterFlg);
  }
  bool reset() const {
    return env.traced("resetInterAdCondition() @ インステ条件をリセットしました。");
  }
};

TEST_F(InterstitialSwitch, VideoStartsAFixedWaitAfterTheGateAndTheSceneAfterTheVideo) {
  begin();
  ASSERT_GE(env.framesUntil([&] { return env.sc->fps_ok_flg == 1; }), 0);
  const int wait = env.framesUntil([&] { return !adCalls.empty(); });
  EXPECT_EQ(wait, static_cast<int>(std::ceil(60 / 2.5)) + 2);
  EXPECT_EQ(adCalls, (std::vector<std::string>{"start video SceneChange"}));
  EXPECT_TRUE(ads->isPlayingVideoAd());
  // The curtain stays closed while the video plays.
  env.driver.advanceMs(4000);
  EXPECT_FALSE(has(env.calls, "MainScene._start"));
  EXPECT_TRUE(env.sc->loading->isShown());
  ASSERT_TRUE(toffil_test::tapVideoButton(*ads, "closeButton"));
  EXPECT_EQ(adCalls,
            (std::vector<std::string>{"start video SceneChange", "end video SceneChange"}));
  EXPECT_TRUE(reset());
  env.driver.advanceFrames(2);
  EXPECT_TRUE(has(env.calls, "MainScene._start"));
}

TEST_F(InterstitialSwitch, FailedVideoFallsBackToTheStillAndTheSceneStartsWhenItCloses) {
  begin();
  ASSERT_GE(env.framesUntil([&] { return ads->isPlayingVideoAd(); }), 0);
  ASSERT_TRUE(toffil_test::tapVideoButton(*ads, "failButton"));
  EXPECT_TRUE(ads->isShownInterAdMC());
  EXPECT_EQ(adCalls,
            (std::vector<std::string>{"start video SceneChange", "start still SceneChange"}));
  env.driver.advanceFrames(60);
  EXPECT_FALSE(has(env.calls, "MainScene._start"));
  ads->closeInterAdMC();
  env.driver.advanceFrames(1);
  EXPECT_TRUE(has(env.calls, "MainScene._start"));
}

TEST_F(InterstitialSwitch, FailedVideoWithoutAStillFinishesTheSwitch) {
  begin("max_re_and=test-rv&max_in_and=test-is");
  ASSERT_GE(env.framesUntil([&] { return ads->isPlayingVideoAd(); }), 0);
  ASSERT_TRUE(toffil_test::tapVideoButton(*ads, "failButton"));
  ASSERT_GE(env.framesUntil([&] { return has(env.calls, "MainScene._start"); }), 0);
  EXPECT_EQ(adCalls,
            (std::vector<std::string>{"start video SceneChange", "end video SceneChange"}));
  EXPECT_FALSE(reset());
}

}  // namespace
