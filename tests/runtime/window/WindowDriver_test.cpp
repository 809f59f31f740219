/*
 * Opens real SDL windows on a test X server and checks how the window driver maps input, draws,
 * counts frames and handles requests to exit. Input is put on SDL's event queue, and the driver's
 * next step picks it up. All tests but one run on a virtual clock, which they move by hand before
 * stepping frames. Drawing is checked by reading pixels back from the window's surface. Where the
 * X server or the window can't be had, a test skips and gives the reason.
 */
#include "runtime/stage/WindowDriver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/app/Capabilities.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/value/Errors.h"
#include "tests/support/Xvfb.h"

namespace {

// A private X server for the duration of the tests.
class Xvfb : public ::testing::Environment {
 public:
  void SetUp() override {
    // A server that won't start is not a failure here: the reason is kept and each test skips with
    // it.
    if (!server().start()) why_ = server().why();
  }
  void TearDown() override { server().stop(); }

  static bool ready() { return server().ready(); }
  static const std::string& why() { return why_; }

 private:
  // Built on first use and shared, so the static ready() can ask about the same server that SetUp
  // started.
  static test_support::Xvfb& server() {
    static test_support::Xvfb x;
    return x;
  }
  static inline std::string why_ = "no display";
};

// Runs during static initialization, so the environment is registered before the tests start.
// GoogleTest owns the object and deletes it.
[[maybe_unused]] auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new Xvfb);

std::unique_ptr<rt::WindowDriver> openWindow(rt::WindowDriver::Options o, std::string& why,
                                             bool signals = false) {
  // The fit arithmetic in the tests rests on this size, which replaces whatever the caller put in
  // the options.
  o.windowWidth = 400;
  o.windowHeight = 600;
  o.openAudio = false;
  o.handleSignals = signals;
  try {
    // An rt::Error becomes a null result with its text in why, which callers turn into a skip;
    // other exceptions pass through.
    return std::make_unique<rt::WindowDriver>(o);
  } catch (const rt::Error& e) {
    why = e.what();
    return nullptr;
  }
}

// A window on a virtual clock, stepped one nominal frame at a time.
struct SteppedWindow {
  SteppedWindow() {
    rt::WindowDriver::Options o;
    // The clock is declared further down but already exists here, because member initializers run
    // before the constructor's body.
    o.clock = clock;
    d = openWindow(o, why);
  }
  void frame() {
    // Time on the virtual clock passes only when a test moves it, so each step is given its 33.3
    // ms first.
    clock->advanceBy(1000.0 / 30);
    d->step();
  }
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  std::string why;
  std::unique_ptr<rt::WindowDriver> d;
};

// SDL copies the event into its queue, so callers can reset and reuse theirs straight away.
void push(SDL_Event e) { SDL_PushEvent(&e); }

TEST(WindowDriver, RunsFramesAndMapsWindowInputOntoTheFittedStage) {
  if (!Xvfb::ready()) GTEST_SKIP() << Xvfb::why();
  auto clock = std::make_shared<rt::VirtualClock>();
  rt::WindowDriver::Options o;
  o.clock = clock;
  std::string why;
  auto d = openWindow(o, why);
  if (!d) GTEST_SKIP() << why;
  // The display the window opened on (the test's Xvfb screen), not the stage.
  EXPECT_EQ(rt::Capabilities::screenResolutionX(), 800);
  // The screen's 800 × 1200 differs from both the window's 400 × 600 and the stage's 640 × 1120,
  // so mixing them up would show.
  EXPECT_EQ(rt::Capabilities::screenResolutionY(), 1200);
  EXPECT_GT(rt::Capabilities::screenDPI(), 0);

  auto box = d->stage().addChild(rt::make<rt::Shape>());
  box->graphics().beginFill(0xFF0000);
  box->graphics().drawRect(0, 0, 640, 1120);
  for (int i = 0; i < 4; ++i) {
    clock->advanceBy(1000.0 / 30);
    d->step();
  }
  EXPECT_GE(d->framesShown(), 4u);

  // 400 × 600 fits 640 × 1120 at 600 / 1120, centred across.
  const double s = 600.0 / 1120;
  // The smaller ratio wins: 600 / 1120 is about 0.536 against 400 / 640 = 0.625. The stage is then
  // about 342.9 wide, leaving a bar of about 28.6 on each side.
  EXPECT_NEAR(d->viewport().width, 640 * s, 0.01);
  EXPECT_NEAR(d->viewport().height, 600, 0.01);
  EXPECT_NEAR(d->viewport().x, (400 - 640 * s) / 2, 0.01);
  const rt::Point centre = d->toStage(200, 300);
  EXPECT_NEAR(centre.x, 320, 0.01);
  EXPECT_NEAR(centre.y, 560, 0.01);

  // Starts off the stage, so a press that never arrives can't pass the checks.
  double downX = -1, downY = -1;
  d->stage().addEventListener(rt::MouseEvent::MOUSE_DOWN, [&](rt::Event& e) {
    auto& m = static_cast<rt::MouseEvent&>(e);
    downX = m.stageX();
    downY = m.stageY();
  });
  std::uint32_t key = 0;
  d->stage().addEventListener(rt::KeyboardEvent::KEY_DOWN, [&](rt::Event& e) {
    key = static_cast<rt::KeyboardEvent&>(e).keyCode;
  });
  auto field = d->stage().addChild(rt::make<rt::TextField>());
  field->setType(rt::TextFieldType::INPUT);
  // Typed text goes to the field in focus.
  d->stage().setFocus(field);
  int deactivations = 0;
  rt::NativeApplication::nativeApplication().addEventListener(rt::Event::DEACTIVATE,
                                                              [&](rt::Event&) { ++deactivations; });

  // Typed text first: the press below moves the focus away from the field.
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", "あa");
  push(e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(d->window());
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 200;
  e.button.y = 150;
  push(e);
  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  push(e);
  e = {};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = SDL_GetWindowID(d->window());
  e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(e);
  // One step takes all four events in the order they were pushed; true means the application goes
  // on running.
  EXPECT_TRUE(d->step());
  EXPECT_NEAR(downX, 320, 0.5);
  // 150 window pixels down, divided by 0.536, is 280 on the stage; 200 across is the middle, 320.
  EXPECT_NEAR(downY, 280, 0.5);
  // The desktop's Escape key stands for the device's back key.
  EXPECT_EQ(key, rt::Keyboard::BACK);
  EXPECT_EQ(field->text(), "あa");
  EXPECT_EQ(deactivations, 1);

  // Closing asks to exit; a listener may refuse.
  auto refuse = rt::NativeApplication::nativeApplication().addEventListener(
      rt::Event::EXITING, [](rt::Event& ev) { ev.preventDefault(); });
  e = {};
  e.type = SDL_QUIT;
  push(e);
  EXPECT_TRUE(d->step());
  rt::NativeApplication::nativeApplication().removeEventListener(rt::Event::EXITING, refuse);
  // The event still holds SDL_QUIT, since push sent a copy. With the refusing listener gone, the
  // same request now ends the run.
  push(e);
  EXPECT_FALSE(d->step());
}

TEST(WindowDriver, ATallDisplayFitsTheWindowWithTheStageInItsMiddle) {
  if (!Xvfb::ready()) GTEST_SKIP() << Xvfb::why();
  rt::WindowDriver::Options o;
  o.clock = std::make_shared<rt::VirtualClock>();
  o.displayWidth = 640;
  o.displayHeight = 1270;
  std::string why;
  auto d = openWindow(o, why);
  if (!d) GTEST_SKIP() << why;
  // 400 × 600 fits the 640 × 1270 display at 600 / 1270; its top left is stage (0, -75).
  const double s = 600.0 / 1270;
  // Here the viewport covers the whole 640 × 1270 display, not just the stage: about 302.4 wide.
  EXPECT_NEAR(d->viewport().width, 640 * s, 0.01);
  EXPECT_NEAR(d->viewport().height, 600, 0.01);
  const rt::Point top = d->toStage(d->viewport().x, 0);
  EXPECT_NEAR(top.x, 0, 0.01);
  // The display is 150 taller than the stage and half of that lies above it, hence 75 above stage
  // zero.
  EXPECT_NEAR(top.y, -75, 0.01);
  const rt::Point centre = d->toStage(200, 300);
  EXPECT_NEAR(centre.x, 320, 0.01);
  // 300 window pixels are 635 down the display, and taking off the 75 above the stage leaves 560.
  EXPECT_NEAR(centre.y, 560, 0.01);
}

TEST(WindowDriver, AStillScreenIsNotPresentedAgainAndAChangeIsPresentedOnce) {
  if (!Xvfb::ready()) GTEST_SKIP() << Xvfb::why();
  SteppedWindow w;
  if (!w.d) GTEST_SKIP() << w.why;
  auto& d = w.d;
  auto box = d->stage().addChild(rt::make<rt::Shape>());
  box->graphics().beginFill(0x3366CC);
  box->graphics().drawCircle(100, 100, 40);
  // The first frames draw the new shape; the counts taken after them are the baseline for a still
  // screen.
  for (int i = 0; i < 4; ++i) w.frame();
  const auto presented = d->framesPresented(), shown = d->framesShown();
  EXPECT_GE(presented, 1u);
  for (int i = 0; i < 5; ++i) w.frame();
  EXPECT_EQ(d->framesPresented(), presented);
  // A frame in which nothing changed still counts as shown, though not as presented.
  EXPECT_EQ(d->framesShown(), shown + 5);
  box->setX(10);
  w.frame();
  EXPECT_EQ(d->framesPresented(), presented + 1);
}

TEST(WindowDriver, TheWindowShowsTheStageAndAMoveRedrawsOnlyWhereItWasAndIs) {
  if (!Xvfb::ready()) GTEST_SKIP() << Xvfb::why();
  SteppedWindow w;
  if (!w.d) GTEST_SKIP() << w.why;
  auto& d = w.d;
  auto box = d->stage().addChild(rt::make<rt::Shape>());
  box->graphics().beginFill(0xFF0000);
  box->graphics().drawRect(0, 0, 100, 100);
  box->setX(100);
  box->setY(200);
  for (int i = 0; i < 4; ++i) w.frame();
  // What the window holds, at a window point (stage coordinates through the fit).
  SDL_Surface* s = SDL_GetWindowSurface(d->window());
  ASSERT_TRUE(s);
  auto at = [&](double stageX, double stageY) {
    const rt::Rectangle v = d->viewport();
    // Stage (150, 250) falls on window pixel (108, 133): 28.57 + 150 × 342.86 / 640, and 250 × 600
    // / 1120, both cut to whole pixels.
    const int x = int(v.x + stageX * v.width / 640), y = int(v.y + stageY * v.height / 1120);
    Uint8 r = 0, g = 0, b = 0;
    // Rows lie pitch bytes apart, which can be more than the width of their pixels.
    const auto* row = static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + std::size_t(x) * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return (Uint32(r) << 16) | (Uint32(g) << 8) | b;
  };
  // The box covers 100 to 200 across and 200 to 300 down, so this point is inside it and the next
  // two are on the white background.
  EXPECT_EQ(at(150, 250), 0xFF0000u);
  EXPECT_EQ(at(20, 20), 0xFFFFFFu);
  EXPECT_EQ(at(150, 1000), 0xFFFFFFu);
  // A bar beside the fitted stage stays black.
  if (d->viewport().x >= 2) {
    const int y = int(d->viewport().y + 10);
    // Starts at 1, so colours that were never read can't add up to the expected 0.
    Uint8 r = 1, g = 1, b = 1;
    Uint32 pixel = 0;
    // Reads column 0 of that row, the leftmost pixel of the bar.
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + std::size_t(y) * s->pitch,
                s->format->BytesPerPixel);
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    EXPECT_EQ(r + g + b, 0);
  }

  const auto before = d->pixelsRedrawn();
  box->setX(300);
  w.frame();
  EXPECT_EQ(at(150, 250), 0xFFFFFFu) << "where it stood is redrawn";
  EXPECT_EQ(at(350, 250), 0xFF0000u);
  // The old and new places don't overlap: 2 × 100 × 100 of 640 × 1120 is about 0.03 of the stage,
  // while a full redraw would give 1.
  const double share = double(d->pixelsRedrawn() - before) / double(d->stagePixels());
  EXPECT_GT(share, 0);
  EXPECT_LT(share, 0.1) << "two boxes' worth of a whole stage";
}

TEST(WindowDriver, RunStopsAfterTheFramesAskedForOnTheRealClock) {
  if (!Xvfb::ready()) GTEST_SKIP() << Xvfb::why();
  rt::WindowDriver::Options o;
  // No clock is set, so frames take real time; three of them at 120 a second need only about 25
  // ms.
  o.fps = 120;
  std::string why;
  auto d = openWindow(o, why);
  if (!d) GTEST_SKIP() << why;
  EXPECT_EQ(d->run(3), 0);
  EXPECT_GE(d->framesShown(), 3u);
}

}  // namespace

namespace {

// Closing the last window brings SDL's window close and its SDL_QUIT together: the exit path
// (suspend, dispose, save) runs once. A refused exit leaves the next close free to ask again.
TEST(WindowDriver, OneCloseOfTheLastWindowAsksToExitOnce) {
  if (!Xvfb::ready()) GTEST_SKIP() << Xvfb::why();
  SteppedWindow w;
  if (!w.d) GTEST_SKIP() << w.why;
  auto& app = rt::NativeApplication::nativeApplication();
  int exiting = 0;
  bool refuse = true;
  app.addEventListener(rt::Event::EXITING, [&](rt::Event& ev) {
    ++exiting;
    // The flag is captured by reference, so this one listener refuses the first close and lets the
    // second through.
    if (refuse) ev.preventDefault();
  });
  // Both events are queued before the next step, so the driver meets them together.
  const auto close = [&] {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(w.d->window());
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
    e = {};
    e.type = SDL_QUIT;
    push(e);
  };
  close();
  EXPECT_TRUE(w.d->step());
  // Two events, one question.
  EXPECT_EQ(exiting, 1);
  refuse = false;
  close();
  EXPECT_FALSE(w.d->step());
  // The refused close must not block this one, and its own pair of events again counts once.
  EXPECT_EQ(exiting, 2);
}

TEST(WindowDriver, TerminationSignalsAskTheApplicationToExit) {
  if (!Xvfb::ready()) GTEST_SKIP() << Xvfb::why();
  auto clock = std::make_shared<rt::VirtualClock>();
  rt::WindowDriver::Options o;
  o.clock = clock;
  std::string why;
  // With signal handling on, SIGTERM reaches the driver; otherwise it would end the test process.
  auto d = openWindow(o, why, true);
  if (!d) GTEST_SKIP() << why;
  int exiting = 0;
  rt::NativeApplication::nativeApplication().addEventListener(rt::Event::EXITING,
                                                              [&](rt::Event&) { ++exiting; });
  EXPECT_TRUE(d->step());
  // raise returns only after the handler has run, so the next step already finds the request.
  raise(SIGTERM);
  clock->advanceBy(1);
  EXPECT_FALSE(d->step());
  EXPECT_EQ(exiting, 1);
}

}  // namespace
