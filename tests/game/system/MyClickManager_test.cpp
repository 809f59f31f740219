/*
 * Feeds simulated pointer input to MyClickManager and checks which handlers run, in which order,
 * and how a pressed object's colour or frame changes. box() puts a square on the display, log()
 * makes a handler that appends a name to calls, and the tests compare calls with the expected
 * sequence. Click, press and release handlers run one millisecond after their event, so the clock
 * has to advance before calls is read, while tints and frame changes show at once. Each test has
 * its own environment and registry.
 */
#include "game/system/MyClickManager.h"

#include <gtest/gtest.h>

#include "game/system/IFScene.h"
#include "tests/support/GameEnv.h"

namespace {

using game::MyClickManager;

// A box of 100 x 100 at (x, y) on the application object.
std::shared_ptr<rt::MovieClip> box(rt::DisplayObjectContainer& parent, double x, double y,
                                   int frames = 1) {
  // The timeline carries nothing but a frame count; two frames are enough for the buttons that
  // switch frames when pressed.
  auto tl = std::make_shared<rt::Timeline>();
  tl->totalFrames = frames;
  auto b = rt::make<rt::MovieClip>(tl);
  b->graphics().beginFill(0x808080);
  b->graphics().drawRect(0, 0, 100, 100);
  b->graphics().endFill();
  b->setX(x);
  b->setY(y);
  parent.addChild(b);
  return b;
}

class TapTest : public ::testing::Test {
 protected:
  // Sets the common press lightness: -0.3 gives a pressed object colour multipliers of 1 - 0.3 =
  // 0.7.
  TapTest() : reg(-0.3) {}
  // The extra millisecond lets the deferred handlers run; env.driver.tap() alone would leave calls
  // unchanged.
  void tap(double x, double y) {
    env.driver.tap(x, y);
    env.driver.advanceMs(1);
  }
  MyClickManager::Handler log(const std::string& what) {
    return [this, what](rt::MouseEvent&) { calls.push_back(what); };
  }

  // Declared before reg so that it is destroyed after it, and the registry never outlives its
  // environment.
  toffil_test::GameEnv env{20};
  MyClickManager reg;
  std::vector<std::string> calls;
};

TEST_F(TapTest, HandlersRunOneMsLaterInNoticeOrder) {
  auto b = box(*env.main, 0, 0);
  // The press and the release are queued as two calls that come due in the same millisecond, and
  // the press must still run first.
  reg.addEventListenerDownUp(b, log("down"), log("up"));
  env.driver.tap(50, 50);
  EXPECT_TRUE(calls.empty());
  env.driver.advanceMs(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(TapTest, ClickPressAndPressReleaseShareTheirSlots) {
  auto b = box(*env.main, 0, 0);
  reg.addEventListener(b, log("first"));
  reg.setDownMeido(b, 0);
  // This and the press registration below are refused because the object already has a click
  // handler, so a tap logs "first" alone.
  reg.addEventListener(b, log("second"));
  reg.addEventListenerDown(b, log("down"));
  tap(50, 50);
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  // The refused registration still gave the common press lightness back.
  env.driver.pointerDown(50, 50);
  EXPECT_NEAR(b->colorTransform().redMultiplier, 0.7, 1e-12);
  env.driver.pointerUp(50, 50);
  EXPECT_EQ(b->colorTransform(), rt::ColorTransform());
}

TEST_F(TapTest, SetDownMeidoNeedsARegistration) {
  auto b = box(*env.main, 0, 0);
  // Without a registration this has no effect: it creates no target, and the press further down
  // still shows the common 0.7.
  reg.setDownMeido(b, 0);
  EXPECT_FALSE(reg.hitCheck(b));
  reg.addEventListener(b, log("click"));
  env.driver.pointerDown(50, 50);
  EXPECT_NEAR(b->colorTransform().greenMultiplier, 0.7, 1e-12);
  env.driver.pointerUp(50, 50);
  // Now the object is registered, so lightness 0 takes hold and a press leaves the colour as it
  // was.
  reg.setDownMeido(b, 0);
  env.driver.pointerDown(50, 50);
  EXPECT_EQ(b->colorTransform(), rt::ColorTransform());
  env.driver.pointerUp(50, 50);
}

TEST_F(TapTest, PressThenUpRunsEachOncePerNotice) {
  auto floor = box(*env.main, 0, 0);
  reg.addEventListenerDown(floor, log("down"));
  // Press and up handlers can share an object when registered separately, unlike click and up
  // handlers.
  reg.addEventListenerUP(floor, log("up"));
  tap(50, 50);
  EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
  calls.clear();
  // A press that began elsewhere and ends over the object still runs the up handler.
  env.driver.pointerDown(300, 300);
  env.driver.pointerMove(50, 50);
  env.driver.pointerUp(50, 50);
  env.driver.advanceMs(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"up"}));
}

TEST_F(TapTest, UpAndClickRefuseEachOther) {
  // Whichever kind is registered first wins, so the first box keeps its click handler and the
  // second its up handler.
  auto clicked = box(*env.main, 0, 0);
  reg.addEventListener(clicked, log("click"));
  reg.addEventListenerUP(clicked, log("up"));
  auto upped = box(*env.main, 200, 0);
  reg.addEventListenerUP(upped, log("up2"));
  reg.addEventListener(upped, log("click2"));
  tap(50, 50);
  tap(250, 50);
  EXPECT_EQ(calls, (std::vector<std::string>{"click", "up2"}));
}

TEST_F(TapTest, LeavingTheObjectCancelsThePress) {
  auto b = box(*env.main, 0, 0);
  reg.addEventListener(b, log("click"));
  reg.addEventListenerOut(b, log("out"));
  env.driver.pointerDown(50, 50);
  EXPECT_NE(b->colorTransform(), rt::ColorTransform());
  env.driver.pointerMove(300, 300);
  EXPECT_EQ(b->colorTransform(), rt::ColorTransform());
  // Coming back before the release does not revive the press, so "out" is logged but no click
  // follows.
  env.driver.pointerMove(50, 50);
  env.driver.pointerUp(50, 50);
  env.driver.advanceMs(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"out"}));
}

// A display object that is also an IFScene, needed because scenes are not tinted when pressed. The
// empty overrides only make the class instantiable.
class TestScene : public rt::MovieClip, public game::IFScene {
 public:
  void _start() override {}
  void play_loop() override {}
  void _remove() override {}
  void _delete() override {}
  void _chudan() override {}
  void _active() override {}
};

TEST_F(TapTest, TintRules) {
  auto faded = box(*env.main, 0, 0);
  // A fully transparent object gets no tint when pressed, yet its click still runs.
  faded->setAlpha(0);
  reg.addEventListener(faded, log("faded"));
  auto scene = rt::make<TestScene>();
  scene->graphics().beginFill(0);
  scene->graphics().drawRect(0, 0, 100, 100);
  scene->setX(200);
  env.main->addChild(scene);
  reg.addEventListener(scene, log("scene"));
  reg.addEventListener(env.main, log("main"));
  env.driver.pointerDown(50, 50);
  EXPECT_EQ(faded->colorTransform().redMultiplier, 1);
  env.driver.pointerUp(50, 50);
  env.driver.pointerDown(250, 50);
  // The press on the scene also reaches the application object by bubbling; both are registered
  // and neither may change colour.
  EXPECT_EQ(scene->colorTransform(), rt::ColorTransform());
  EXPECT_EQ(env.main->colorTransform(), rt::ColorTransform());
  env.driver.pointerUp(250, 50);
  env.driver.advanceMs(1);
  // Presses bubble: the application object hears those on its children too.
  EXPECT_EQ(calls, (std::vector<std::string>{"faded", "main", "scene", "main"}));
  // The tint keeps the object's alpha and replaces the rest of its colour transform.
  auto half = box(*env.main, 400, 0);
  half->setAlpha(0.5);
  half->setColorTransform(rt::ColorTransform(1, 1, 1, 0.5, 40, 0, 0));
  reg.addEventListener(half, log("half"));
  reg.setDefaultMeido(half.get(), 0.2);
  // Lightness 0.2 gives multipliers of 1 - 0.2 = 0.8 and offsets of 255 * 0.2 = 51. The old red
  // offset of 40 is replaced, not added to, and the alpha of 0.5 is kept.
  EXPECT_EQ(half->colorTransform(), rt::ColorTransform(0.8, 0.8, 0.8, 0.5, 51, 51, 51, 0));
}

TEST_F(TapTest, TwoFrameButtons) {
  auto b = box(*env.main, 0, 0, 2);
  // Set playing first, so that the checks below show the registration itself stopping the clip on
  // frame 1.
  b->play();
  reg.addEventListener2(b, log("click"));
  EXPECT_EQ(b->currentFrame(), 1);
  EXPECT_FALSE(b->isPlaying());
  env.driver.pointerDown(50, 50);
  EXPECT_EQ(b->currentFrame(), 2);
  env.driver.pointerUp(50, 50);
  EXPECT_EQ(b->currentFrame(), 1);
  env.driver.pointerDown(50, 50);
  // Cancelling puts the button back on frame 1 and reports true only while there is a press to
  // cancel, hence false the second time.
  EXPECT_TRUE(reg.downCancel(b.get()));
  EXPECT_EQ(b->currentFrame(), 1);
  EXPECT_FALSE(reg.downCancel(b.get()));
  env.driver.pointerUp(50, 50);
  env.driver.advanceMs(1);
  // Two presses but one click: the release after the cancelled press runs nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"click"}));
}

TEST_F(TapTest, DragPollFollowsThePointerFromTheFirstMove) {
  auto track = box(*env.main, 0, 0);
  std::vector<double> seen;
  reg.addEventListenerMove(track, [&](rt::MouseEvent& e) { seen.push_back(e.localY); });
  env.driver.pointerDown(50, 50);
  // Holding the pointer still on the press point does not start the calls, however many frames
  // pass.
  env.driver.advanceFrames(3);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(track->colorTransform(), rt::ColorTransform());  // a drag target shows no press
  env.driver.pointerMove(50, 60);
  env.driver.advanceFrames(3);  // resting away from the press point still calls every frame
  EXPECT_EQ(seen, (std::vector<double>{60, 60, 60}));
  // Ends the polling while the pointer is still down, so the next two frames add nothing to the
  // three calls seen.
  reg.moveTimerStopAll();
  env.driver.advanceFrames(2);
  EXPECT_EQ(seen.size(), 3u);
  env.driver.pointerUp(50, 60);
  env.driver.pointerDown(50, 50.5);  // a fractional rest away from the whole-pixel press point
  env.driver.advanceFrames(1);
  EXPECT_EQ(seen.size(), 4u);
  env.driver.pointerUp(50, 50.5);
  // The release ends the polling too, so the count stays at 4.
  env.driver.advanceFrames(2);
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(TapTest, KeysNameTheInnermostObject) {
  auto row = box(*env.main, 0, 0);
  auto inner = box(*row, 0, 0);
  // The child now covers x 0 to 50, so a tap at 25 hits it and a tap at 75 hits only the row.
  inner->setScaleX(0.5);
  reg.setKey(row, 7);
  reg.setKeySUB(row, 9);
  // The handler sits on the row but also hears taps on the child. The keys are looked up on the
  // object actually hit, and one without keys gives 0.
  reg.addEventListener(row, [&](rt::MouseEvent& e) {
    calls.push_back(std::to_string(reg.getKey(e)) + "/" + std::to_string(reg.getKeySUB(e)));
  });
  tap(25, 50);  // over the child: the key lookup finds nothing
  tap(75, 50);  // over the row itself
  EXPECT_EQ(calls, (std::vector<std::string>{"0/0", "7/9"}));
  // With its children out of hit testing, the row itself is hit at x 25 and its keys are found.
  row->setMouseChildren(false);
  calls.clear();
  tap(25, 50);
  EXPECT_EQ(calls, (std::vector<std::string>{"7/9"}));
}

TEST_F(TapTest, RemoveAllEndsEverythingInsideTheContainer) {
  auto popup = box(*env.main, 0, 0);
  reg.addEventListener(popup, log("popup"));
  auto ok = box(*popup, 0, 0);
  ok->setScaleX(0.5);
  reg.addEventListener(ok, log("ok"));
  auto moved = box(*popup, 50, 0);
  // Inside the popup, ok covers x 0 to 50 and moved covers 50 to 100, so the two taps below test
  // one each.
  moved->setScaleX(0.5);
  reg.addEventListener(moved, log("moved"));
  env.main->addChild(moved);  // taken out of the popup before it ends
  reg.setKey(popup, 3);
  // Works on the containment at the time of the call: popup and ok lose their handlers, while
  // moved, now a child of the application object, keeps its own.
  reg.removeEventListenerAll(popup);
  tap(25, 50);
  tap(75, 50);
  EXPECT_EQ(calls, (std::vector<std::string>{"moved"}));
  EXPECT_FALSE(reg.hitCheck(ok));
  EXPECT_TRUE(reg.hitCheck(popup));  // its own target stays, without handlers
  reg.removeEventListener(moved);
  EXPECT_FALSE(reg.hitCheck(moved));
  // A second removal finds no registration and must simply return.
  reg.removeEventListener(moved);
}

TEST_F(TapTest, APendingCallRunsAfterItsRegistrationEnded) {
  std::weak_ptr<rt::MovieClip> watch;
  {
    auto b = box(*env.main, 0, 0);
    watch = b;
    // After the block ends only the handler's capture holds this number, so "42" in calls shows
    // that the closure outlived its registration.
    auto owned = std::make_shared<int>(41);
    reg.addEventListener(b, [this, owned](rt::MouseEvent& e) {
      calls.push_back(std::to_string(*owned + 1) + (e.target() ? " target" : ""));
    });
    env.driver.tap(50, 50);
    // Ends the registration and takes the box off the display while the call from the tap is still
    // waiting for its millisecond.
    reg.removeEventListener(b);
    env.main->removeChild(b);
  }
  EXPECT_FALSE(watch.expired());  // the pending call keeps what it needs
  env.driver.advanceMs(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"42 target"}));
  // Once the call has run, nothing may hold the box any longer; a reference left in the registry
  // would fail here.
  EXPECT_TRUE(watch.expired());
  tap(50, 50);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TapTest, PressStateQueriesAndClickSwitch) {
  auto b = box(*env.main, 0, 0);
  reg.addEventListener(b, log("click"));
  env.driver.pointerDown(50, 50);
  EXPECT_TRUE(reg.is_down(b.get()));
  // Null as long as the pressed object is still under the pointer; once it has moved away, the
  // query returns that object.
  EXPECT_EQ(reg.searchUpErrorMC(), nullptr);
  b->setX(500);  // moved away under the finger
  EXPECT_FALSE(reg.is_down(b.get()));
  EXPECT_EQ(reg.searchUpErrorMC(), b);
  // Moved back under the pointer so that the release counts as a click.
  b->setX(0);
  env.driver.pointerUp(50, 50);
  // Switches clicks off without ending the registration, so setting the flag again is enough to
  // restore them.
  reg.setClickFlg(b.get(), false);
  EXPECT_FALSE(reg.getClickFlg(b.get()));
  // The millisecond in this tap also runs the first click, which was still pending when the flag
  // was cleared and is not dropped by it.
  tap(50, 50);
  reg.setClickFlg(b.get(), true);
  tap(50, 50);
  // The first press ended over the object; the switched-off tap ran nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"click", "click"}));
  auto over = box(*env.main, 200, 0);
  reg.addEventListenerOver(over, log("over"));
  // Over handlers need no press; moving onto the object is enough, and the call is deferred like
  // the others.
  env.driver.pointerMove(250, 50);
  env.driver.advanceMs(1);
  EXPECT_EQ(calls.back(), "over");
}

}  // namespace
