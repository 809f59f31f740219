// The headless driver: virtual time, frames, timers and deferrals, taps on named objects.
#include "runtime/stage/HeadlessDriver.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "runtime/app/NativeApplication.h"
#include "runtime/display/FrameStep.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/Random.h"
#include "runtime/stage/Timer.h"
#include "runtime/value/Errors.h"

namespace {

TEST(HeadlessDriver, AdvanceFramesStepsTheClockFrameByFrame) {
  rt::HeadlessDriver d;
  int frames = 0;
  d.loop().addFrameCallback([&] { ++frames; });
  d.advanceFrames(30);
  EXPECT_EQ(frames, 30);
  // A frame lasts 1000/30 ms, which a double cannot hold exactly, hence the tolerance. getTimer
  // must still give 1000: a sum that fell just short and was cut to whole milliseconds would read
  // 999.
  EXPECT_NEAR(d.clock().elapsedMs(), 1000, 1e-6);
  EXPECT_EQ(rt::getTimer(), 1000);
}

TEST(HeadlessDriver, TimersAndDeferralsKeepTheirOrderAtFrameRateZero) {
  rt::HeadlessDriver::Options o;
  o.fps = 0;
  rt::HeadlessDriver d(o);
  auto button = d.stage().addChild(rt::make<rt::Sprite>());
  // The sprite needs a filled shape, since the tap at (50, 50) has to land on something drawn.
  button->graphics().beginFill(0);
  button->graphics().drawRect(0, 0, 100, 100);
  std::vector<std::string> log;
  int frames = 0;
  d.loop().addFrameCallback([&] { ++frames; });
  button->addEventListener(rt::MouseEvent::MOUSE_DOWN, [&](rt::Event&) {
    log.push_back("down@" + std::to_string(rt::getTimer()));
    // Deferred from inside the handler at 3 ms, so it is due at 4. The one from the release is due
    // at the same moment and must run second, in the order the two were scheduled.
    rt::callLater(1, [&] { log.push_back("deferred down@" + std::to_string(rt::getTimer())); });
  });
  button->addEventListener(rt::MouseEvent::MOUSE_UP, [&](rt::Event&) {
    log.push_back("up@" + std::to_string(rt::getTimer()));
    rt::callLater(1, [&] { log.push_back("deferred up@" + std::to_string(rt::getTimer())); });
  });
  // Fires every 5 ms, twice. Started at time 0 it is due at 5 and 10; a run beyond the repeat
  // count would add 15 and 20 to the log.
  rt::Timer timer(5, 2);
  timer.addEventListener(rt::TimerEvent::TIMER, [&](rt::Event&) {
    log.push_back("timer@" + std::to_string(rt::getTimer()));
  });
  timer.start();
  d.advanceMs(3);
  d.tap(50, 50);
  // Press and release both happen at 3 ms: a tap takes no virtual time, and the deferred calls
  // have not run yet.
  EXPECT_EQ(log, (std::vector<std::string>{"down@3", "up@3"}));
  d.advanceMs(20);
  EXPECT_EQ(log, (std::vector<std::string>{"down@3", "up@3", "deferred down@4", "deferred up@4",
                                           "timer@5", "timer@10"}));
  EXPECT_EQ(frames, 0);
  // 3 ms before the tap plus 20 after it, with nothing added by the tap.
  EXPECT_NEAR(d.clock().elapsedMs(), 23, 1e-9);
}

TEST(HeadlessDriver, ClipsDoNotAdvanceAtFrameRateZeroButRedrawWhenChanged) {
  rt::HeadlessDriver::Options o;
  o.fps = 0;
  rt::HeadlessDriver d(o);
  int renders = 0;
  // The renderer is set on an object shared by the process and refers to a local counter, so it
  // has to be taken off again before the test ends.
  rt::FrameStep::instance().setRenderer([&] { ++renders; });
  auto t = std::make_shared<rt::Timeline>();
  t->totalFrames = 3;
  auto clip = d.stage().addChild(rt::make<rt::MovieClip>(t));
  // The newly added clip causes one drawing. The second stretch of 100 ms changes nothing and must
  // not draw again, until the move by setX calls for another.
  d.advanceMs(100);
  // Frames count from 1, so with three frames available the clip has stayed on its first.
  EXPECT_EQ(clip->currentFrame(), 1);
  EXPECT_EQ(renders, 1);
  d.advanceMs(100);
  EXPECT_EQ(renders, 1);
  clip->setX(5);
  d.advanceMs(1);
  EXPECT_EQ(renders, 2);
  rt::FrameStep::instance().setRenderer(nullptr);
}

TEST(HeadlessDriver, TapObjectHitsTheCentreOfTheVisibleBounds) {
  rt::HeadlessDriver d;
  auto main = d.boot<rt::Sprite>();
  auto menu = main->addChild(rt::make<rt::Sprite>());
  menu->setName("menu");
  menu->setX(100);
  auto button = menu->addChild(rt::make<rt::Sprite>());
  button->setName("startButton");
  button->graphics().beginFill(0);
  button->graphics().drawRect(0, 0, 40, 20);
  // A large invisible child. If it counted towards the bounds, the centre would be (200, 200)
  // inside the button and the tap would land at stage (300, 200).
  auto hidden = button->addChild(rt::make<rt::Sprite>());
  hidden->graphics().beginFill(0);
  hidden->graphics().drawRect(0, 0, 400, 400);
  hidden->setVisible(false);
  double atX = 0, atY = 0;
  button->on<rt::MouseEvent>(rt::MouseEvent::CLICK, [&](rt::MouseEvent& e) {
    atX = e.stageX();
    atY = e.stageY();
  });
  d.tapObject("menu.startButton");
  // The button is 40 by 20, so its centre is (20, 10); the menu's offset of 100 makes that (120,
  // 10) on the stage.
  EXPECT_DOUBLE_EQ(atX, 120);
  EXPECT_DOUBLE_EQ(atY, 10);
  EXPECT_EQ(d.find("menu.startButton"), button);
  // Looking up an unknown name gives null, while tapping it throws, so a script with a wrong name
  // stops at once.
  EXPECT_EQ(d.find("menu.nothing"), nullptr);
  EXPECT_THROW(d.tapObject("menu.nothing"), rt::Error);
  // The button's own visible flag is still set; hiding its parent must be enough to refuse the
  // tap.
  menu->setVisible(false);
  EXPECT_THROW(d.tapObject("menu.startButton"), rt::Error);
}

TEST(HeadlessDriver, LifeCycleNoticesReachTheApplication) {
  rt::HeadlessDriver d;
  auto& app = rt::NativeApplication::nativeApplication();
  std::vector<std::string> log;
  // The type is captured by value because the loop variable changes; the log is captured by
  // reference.
  for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE, rt::Event::EXITING})
    app.addEventListener(type, [&log, type](rt::Event&) { log.push_back(type); });
  d.deactivate();
  d.activate();
  EXPECT_FALSE(d.exitCode().has_value());
  // Cancelling the event has to keep the application running, so the exit code stays empty. The
  // logging listener still hears the event, which is why "exiting" appears twice in the log.
  const auto keep =
      app.addEventListener(rt::Event::EXITING, [](rt::Event& e) { e.preventDefault(); });
  d.requestExit();
  EXPECT_FALSE(d.exitCode().has_value());
  app.removeEventListener(rt::Event::EXITING, keep);
  d.requestExit();
  EXPECT_EQ(d.exitCode(), 0);
  EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate", "exiting", "exiting"}));
  // The application object outlives this test, and its listeners refer to the local log, so they
  // are dropped here.
  app.reset();
}

TEST(HeadlessDriver, RunsRepeatExactly) {
  auto run = [] {
    rt::HeadlessDriver d;
    std::vector<double> seen;
    // Five random numbers and one timer reading go into the same list, so equal lists mean the
    // same random sequence and the same place for the timer among the frames. Each new driver must
    // therefore restart both the generator and the clock.
    d.loop().addFrameCallback([&] { seen.push_back(rt::random()); });
    rt::callLater(50, [&] { seen.push_back(rt::getTimer()); });
    d.advanceFrames(5);
    return seen;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace

namespace {

TEST(HeadlessDriver, CapturePngWritesTheStageAtItsReportedSize) {
  rt::HeadlessDriver d;
  auto root = d.boot<rt::Sprite>();
  root->graphics().beginFill(0xFF0000);
  root->graphics().drawRect(100, 200, 50, 50);
  const std::string file = std::string(TOFFIL_BINARY_DIR) + "/headless_capture_test.png";
  // Removes a file left by an earlier run, so that an old picture cannot satisfy the checks.
  std::remove(file.c_str());
  ASSERT_TRUE(d.capturePng(file));
  const auto png = rt::BitmapData::loadPng(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 640);
  EXPECT_EQ(png->height(), 1120);
  // The point lies inside the square from (100, 200) to (150, 250). The fill was given without
  // alpha and comes out opaque; outside it the background is white.
  EXPECT_EQ(png->getPixel32(120, 220), 0xFFFF0000u);
  EXPECT_EQ(png->getPixel32(10, 10), 0xFFFFFFFFu);
  // A path that cannot be written gives false and no exception.
  EXPECT_FALSE(d.capturePng("/nonexistent-folder/x.png"));
  std::remove(file.c_str());
}

TEST(HeadlessDriver, ADisplayTallerThanTheStageShowsItsMarginsAndKeepsStageInput) {
  rt::HeadlessDriver::Options o;
  o.displayWidth = 640;
  // 150 more than the stage's 1120, shared equally above and below, which puts the top of the
  // display at -75 in stage coordinates.
  o.displayHeight = 1270;
  rt::HeadlessDriver d(o);
  auto root = d.boot<rt::Sprite>();
  EXPECT_EQ(d.stage().displayRect(), (rt::Rectangle{0, -75, 640, 1270}));
  // The fitted stage keeps its logical size; the unscaled mode reports the whole display.
  EXPECT_EQ(d.stage().stageHeight(), 1120);
  d.stage().setScaleMode(rt::StageScaleMode::NO_SCALE);
  EXPECT_EQ(d.stage().stageHeight(), 1270);
  EXPECT_EQ(d.stage().displayRect(), (rt::Rectangle{0, 0, 640, 1270}));
  // The fitted mode is restored before drawing, since the strips and the picture below rely on the
  // 75-pixel margins.
  d.stage().setScaleMode(rt::StageScaleMode::SHOW_ALL);

  // A strip above the stage and one below it, in the margins, and a button on the stage.
  root->graphics().beginFill(0x0000FF);
  // In the picture, 75 is added to each y: this strip covers rows 0 to 19, and the one from 1180
  // covers 1255 to 1269. The points at y 5 and 1265 fall inside them.
  root->graphics().drawRect(0, -75, 640, 20);
  root->graphics().drawRect(0, 1180, 640, 15);
  auto button = root->addChild(rt::make<rt::Sprite>());
  button->graphics().beginFill(0xFF0000);
  button->graphics().drawRect(100, 200, 50, 50);
  const std::string file = std::string(TOFFIL_BINARY_DIR) + "/headless_display_test.png";
  ASSERT_TRUE(d.capturePng(file));
  const auto png = rt::BitmapData::loadPng(file);
  // Deleted as soon as it is loaded, because a failing ASSERT below would leave the test early and
  // keep the file.
  std::remove(file.c_str());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 640);
  EXPECT_EQ(png->height(), 1270);
  EXPECT_EQ(png->getPixel32(5, 5), 0xFF0000FFu);
  EXPECT_EQ(png->getPixel32(5, 1265), 0xFF0000FFu);
  EXPECT_EQ(png->getPixel32(120, 200 + 75 + 20), 0xFFFF0000u);  // the stage at y 75
  EXPECT_EQ(png->getPixel32(5, 600), 0xFFFFFFFFu);

  // Taps stay in stage coordinates.
  int clicks = 0;
  button->addEventListener(rt::MouseEvent::CLICK, [&](rt::Event&) { ++clicks; });
  // The button spans y 200 to 250 on the stage but 275 to 325 in the picture, so a tap at 225 hits
  // only if no margin is applied to it.
  d.tap(125, 225);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
