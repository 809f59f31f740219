// The system layer: the screen fit, the suspension and resume table, the reboot after a long
// absence, the play time and the exit path.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/corvalt/utility/Device.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/Loading.h"
#include "game/system/MainShori.h"
#include "runtime/app/Capabilities.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/display/Stage.h"
#include "tests/support/AdEnv.h"
#include "tests/support/ShellEnv.h"

namespace {

using game::MainShori;
using toffil_test::ShellEnv;

TEST(ScreenFitTest, PhoneAndDesktopMetrics) {
  struct Row {
    double resX, resY;
    bool island;
    double stageHeight;
    int width, height, adjY;
    bool kuroobi;
  };
  const Row rows[] = {
      // A tall phone: the height is capped at 1270 and the headers move by 75.
      {1170, 2532, false, 1120, 640, 1270, 75, false},
      // The same screen with a dynamic island moves them by 50 only.
      {1170, 2532, true, 1120, 640, 1270, 50, false},
      // Slightly taller than the stage: no cap.
      {1080, 2160, false, 1120, 640, 1270, 75, false},
      {1080, 1920, false, 1120, 640, 1137, 8, false},
      // Wider than the stage in proportion: the width grows, no offset.
      {1536, 2048, false, 1120, 840, 1120, 0, false},
      {640, 1120, false, 1120, 640, 1120, 0, false},
      // The desktop build's display, one pixel per logical unit, fits as a tall phone does.
      {640, 1270, false, 1120, 640, 1270, 75, false},
      // A capped 960 stage uses the black bars.
      {1170, 2532, false, 960, 640, 1270, 75, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.resX << "x" << r.resY << (r.island ? " island" : ""));
    const auto f = MainShori::fitScreen(r.resX, r.resY, r.island, 1270, r.stageHeight);
    EXPECT_EQ(f.displayWidth, r.width);
    EXPECT_EQ(f.displayHeight, r.height);
    EXPECT_EQ(f.adjY, r.adjY);
    EXPECT_EQ(f.kuroobi, r.kuroobi);
  }
  // The scale follows the narrower side.
  EXPECT_DOUBLE_EQ(MainShori::fitScreen(1536, 2048, false, 1270).screenScale, 1536.0 / 840);
}

// A ShellEnv with the system layer made and initialised as start-up does.
struct ShoriTest : ::testing::Test {
  ShellEnv env{30};
  std::shared_ptr<MainShori> shori;
  int stills = 0;
  void SetUp() override {
    env.registerScene("TitleScene");
    env.registerScene("A");
    env.main->mainShori = shori = std::make_shared<MainShori>();
    shori->init();
    // A started ad manager: the rectangle is ready, so a resume may show the still.
    auto& ads = toffil_test::makeAdManager(*env.main);
    toffil_test::startAds(ads);
    ads.useInterAdMC([this](bool, const std::string& kind) { stills += kind == "Chudan"; },
                     nullptr);
    ads.setChudanFukkiOn(true);
    env.sc->toScene("A");
    switched();
    env.calls.clear();
  }
  // Runs the switch in progress to its end and the curtain off the display.
  void switched() {
    ASSERT_GE(env.framesUntil([&] { return env.sc->is_start && !env.sc->loading->isShown(); }), 0);
  }
  int traced(const std::string& text) const {
    return static_cast<int>(
        std::count_if(env.driver.trace().begin(), env.driver.trace().end(),
                      [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }
  std::int32_t stored(const char* key) const {
    const rt::Value* v = env.store->data.get(key);
    return v ? v->toInt32() : 0;
  }
  void away(double seconds) { env.driver.advanceMs(seconds * 1000); }
};

TEST_F(ShoriTest, DesktopFitsItsDisplayAsATallPhoneAndKeepsTheFrameRate) {
  // The driver's display is 640 x 1270, the stage centred in it.
  EXPECT_EQ(env.main->displayWidth, 640);
  EXPECT_EQ(env.main->displayHeight, 1270);
  EXPECT_EQ(env.main->adjY, 75);
  EXPECT_EQ(MainShori::screenResolutionY, 1270);
  EXPECT_EQ(MainShori::STAGE_HEIGHT, 1270);
  EXPECT_EQ(MainShori::screenScale, 1);
  EXPECT_EQ(env.main->fps, 30);
  EXPECT_EQ(rt::Stage::current()->scaleMode(), rt::StageScaleMode::SHOW_ALL);
  EXPECT_EQ(MainShori::vNo,
            rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber);
}

TEST_F(ShoriTest, SuspensionStateTable) {
  enum Ev { RS, PS, RR, PR };  // runtime or program suspend and resume
  struct Row {
    int from;  // 0 running, 1 suspended by the runtime, 2 by the program
    Ev ev;
    int to;
    const char* effect;  // "", "suspend", "resume", "resume+ad"
  };
  const Row rows[] = {
      {0, RS, 1, "suspend"},   {0, PS, 2, "suspend"},   {0, RR, 0, ""},
      {0, PR, 0, ""},          {1, RS, 1, ""},          {1, PS, 2, ""},
      {1, RR, 0, "resume+ad"}, {1, PR, 0, "resume+ad"}, {2, RS, 2, ""},
      {2, PS, 2, ""},          {2, RR, 2, ""},          {2, PR, 0, "resume"},
  };
  auto state = [&] {
    if (env.main->chudanFlg == 0) return 0;
    return MainShori::chudanSystemFlg ? 2 : 1;
  };
  auto fire = [&](Ev ev) {
    switch (ev) {
      case RS:
        shori->deactivate(false);
        break;
      case PS:
        shori->deactivate(true);
        break;
      case RR:
        shori->activate(false);
        break;
      case PR:
        shori->activate(true);
        break;
    }
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "from " << row.from << " event " << row.ev);
    env.main->adManager->closeInterAdMC();
    if (state() == 2) shori->activate(true);
    if (state() == 1) shori->activate(false);
    ASSERT_EQ(state(), 0);
    if (row.from == 1) fire(RS);
    if (row.from == 2) fire(PS);
    ASSERT_EQ(state(), row.from);
    const int suspends = traced("[Main] deactivateCallback()"),
              resumes = traced("[Main] activateCallback()");
    const int ads = stills;
    fire(row.ev);
    EXPECT_EQ(state(), row.to);
    const std::string effect = row.effect;
    EXPECT_EQ(traced("[Main] deactivateCallback()") - suspends, effect == "suspend" ? 1 : 0);
    EXPECT_EQ(traced("[Main] activateCallback()") - resumes,
              effect.rfind("resume", 0) == 0 ? 1 : 0);
    EXPECT_EQ(stills - ads, effect == "resume+ad" ? 1 : 0);
    EXPECT_EQ(rt::Stage::current()->frameRate(), row.to == 0 ? 30 : 0);
  }
}

TEST_F(ShoriTest, RebootAfterFifteenMinutesAwayButNotBeforeNorAfterAProgramSuspension) {
  struct Row {
    bool program;
    double seconds;
    bool clearLastLaunch;
    bool reboots;
  };
  for (const Row& row : {Row{false, 899, false, false}, Row{false, 900, false, true},
                         Row{false, 5000, true, false}, Row{true, 5000, false, false}}) {
    SCOPED_TRACE(testing::Message() << row.seconds << (row.program ? " program" : "")
                                    << (row.clearLastLaunch ? " LastLaunch 0" : ""));
    env.main->adManager->closeInterAdMC();
    const int before = traced("rebootCallback()");
    const int ads = stills;
    shori->deactivate(row.program);
    if (row.clearLastLaunch) env.store->data.set("System.LastLaunch", 0);
    away(row.seconds);
    shori->activate(row.program);
    EXPECT_EQ(traced("rebootCallback()") - before, row.reboots ? 1 : 0);
    EXPECT_EQ(env.sc->targetClass, row.reboots ? "TitleScene" : "A");
    // A reboot shows no resume ad; a program resume never shows one.
    EXPECT_EQ(stills - ads, !row.reboots && !row.program ? 1 : 0);
    EXPECT_FALSE(MainShori::chudanSystemFlg);
    switched();
    if (row.reboots) {
      env.sc->toScene("A");
      switched();
    }
  }
}

TEST_F(ShoriTest, PlayTimeIsAddedOncePerSuspensionAsANumber) {
  // What a restart gives back: the stored number as its text.
  env.store->data.set("System.PlayTimeSec", "25");
  shori->activeStartMs = rt::nowEpochMs();
  away(10);
  shori->deactivate(false);
  away(10);
  shori->deactivate(false);  // already suspended: nothing added
  EXPECT_EQ(stored("System.PlayTimeSec"), 35);
  EXPECT_EQ(stored("System.LastLaunch"), static_cast<std::int32_t>(rt::nowEpochMs() / 1000) - 10);
  shori->activate(false);
  // The clock went back while running: nothing is added.
  shori->activeStartMs = rt::nowEpochMs() + 60000;
  away(5);
  shori->deactivate(false);
  EXPECT_EQ(stored("System.PlayTimeSec"), 35);
}

TEST_F(ShoriTest, SuspensionSavesTheRunningSceneAndResumeTellsOnlyThatScene) {
  shori->deactivate(false);
  EXPECT_EQ(env.calls, (std::vector<std::string>{"A._chudan"}));
  shori->activate(false);
  EXPECT_EQ(env.calls, (std::vector<std::string>{"A._chudan", "A._active"}));
}

TEST_F(ShoriTest, ExitWhileRunningSuspendsFirstThenExitsZero) {
  const int flushes = env.store->flushes;
  env.driver.requestExit();
  EXPECT_EQ(env.driver.exitCode(), 0);
  EXPECT_EQ(env.main->chudanFlg, 1);
  EXPECT_GT(env.store->flushes, flushes);
  EXPECT_NE(stored("System.LastLaunch"), 0);
  EXPECT_EQ(env.calls, (std::vector<std::string>{"A._chudan"}));
  EXPECT_EQ(traced("exitCallback() @ アプリ終了。"), 1);
}

TEST_F(ShoriTest, RuntimeEventsReachTheLayer) {
  env.driver.deactivate();
  EXPECT_EQ(env.main->chudanFlg, 1);
  env.driver.activate();
  EXPECT_EQ(env.main->chudanFlg, 0);
}

TEST(ScreenFitPhoneTest, PhoneIdentityFitsThroughInit) {
  rt::DeviceIdentity id = rt::Capabilities::linuxIdentity();
  id.os = "iPhone OS 17.0 iPhone16,1";
  id.manufacturer = "Apple iOS";
  id.screenResolutionX = 1179;
  id.screenResolutionY = 2556;
  rt::Capabilities::ScopedIdentity scoped(id);
  corvalt::Device::reset();
  {
    ShellEnv env(60);
    auto shori = std::make_shared<MainShori>();
    env.main->mainShori = shori;
    shori->init();
    EXPECT_EQ(env.main->displayWidth, 640);
    EXPECT_EQ(env.main->displayHeight, 1270);
    EXPECT_EQ(env.main->adjY, 50);
    EXPECT_EQ(env.main->fps, 60);
  }
  corvalt::Device::reset();
}

}  // namespace
