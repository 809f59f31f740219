/*
 * Presses a button with a simulated pointer on a simulated clock and checks what the button
 * manager makes of it. Registering a button adds a hit area; an accepted press shrinks the button,
 * and the release restores it, runs the handler and starts the sound. Press and release take
 * effect in deferred calls, so the tests advance the clock by 1 ms before looking.
 */
#include "game/lib/ButtonManager.h"

#include <gtest/gtest.h>

#include "game/lib/SoundMaster.h"
#include "game/system/MyClickManager.h"
#include "runtime/sound/SoundLibrary.h"
#include "tests/support/GameEnv.h"

namespace {

using game::ButtonManager;

class PressScaleTest : public ::testing::Test {
 protected:
  PressScaleTest() {
    rt::SoundLibrary::instance().clear();
    rt::SoundLibrary::instance().registerPlaceholder("se_button", 300);
    env.main->myClickManager = std::make_shared<game::MyClickManager>(-0.3);
    env.main->soundMaster = std::make_shared<game::SoundMaster>(env.main.get());
    button = rt::make<rt::MovieClip>();
    button->graphics().beginFill(0xF4A6B8);
    // Drawn around its own origin, the button shrinks towards its centre and spans x 150 to 250 on
    // the stage.
    button->graphics().drawRect(-50, -20, 100, 40);
    button->graphics().endFill();
    button->setX(200);
    button->setY(300);
    env.main->addChild(button);
    manager = std::make_unique<ButtonManager>();
  }
  ~PressScaleTest() override {
    // The button manager goes first, while the main object still holds the sound and click
    // managers.
    manager.reset();
    env.main->soundMaster.reset();
    env.main->myClickManager.reset();
  }
  bool sounding() { return env.main->soundMaster->sm->se("se_button")->isPlay(); }
  void wait(double ms) { env.driver.advanceMs(ms); }
  // Press, wait, release, and let the deferred calls run.
  void press(double holdMs = 20) {
    // With the default hold, one call moves the clock by 21 ms, which the guard test counts on.
    env.driver.pointerDown(200, 300);
    wait(holdMs);
    env.driver.pointerUp(200, 300);
    wait(1);
  }

  // Declared first, so it is built before the button and the manager and destroyed after them.
  toffil_test::GameEnv env{20};
  std::shared_ptr<rt::MovieClip> button;
  std::unique_ptr<ButtonManager> manager;
  std::vector<std::string> calls;
};

TEST_F(PressScaleTest, ShrinksWhilePressedAndRunsTheHandlerBeforeTheSound) {
  manager->addEventListenerDownUp(
      button, [&](rt::MouseEvent&) { calls.push_back(sounding() ? "sound first" : "handler"); },
      0.95);
  // Registration puts the hit area on top, as the last child.
  auto hitArea =
      std::dynamic_pointer_cast<rt::MovieClip>(button->getChildAt(button->numChildren() - 1));
  ASSERT_NE(hitArea, nullptr);
  const rt::Rectangle before = hitArea->getBounds(nullptr);
  EXPECT_NEAR(before.width, 100, 1e-9);
  EXPECT_NEAR(before.x, 150, 1e-9);
  // Passes the 100 ms after registration in which presses are refused.
  wait(150);
  env.driver.pointerDown(200, 300);
  wait(1);
  EXPECT_DOUBLE_EQ(button->scaleX(), 0.95);
  // The hit area is scaled up as the button shrinks, so its stage bounds stay put. Otherwise it
  // would span only 152.5 to 247.5, and a press near the edge would end up outside.
  EXPECT_NEAR(hitArea->getBounds(nullptr).width, before.width, 1e-9);
  EXPECT_NEAR(hitArea->getBounds(nullptr).x, before.x, 1e-9);
  wait(30);
  env.driver.pointerUp(200, 300);
  wait(1);
  EXPECT_DOUBLE_EQ(button->scaleX(), 1);
  EXPECT_DOUBLE_EQ(hitArea->scaleX(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"handler"}));
  EXPECT_TRUE(sounding());
  EXPECT_DOUBLE_EQ(manager->getTimeSa(button),
                   31);  // from the deferred press to the deferred release
}

TEST_F(PressScaleTest, HundredMillisecondGuard) {
  manager->addEventListenerDownUp(button, [&](rt::MouseEvent&) { calls.push_back("tap"); });
  press();  // within 100 ms of the registration: refused
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(sounding());
  wait(100);
  press();
  EXPECT_EQ(calls.size(), 1u);
  // The accepted press above began at 121 ms; one 80 ms later is dropped with its release.
  wait(80 - 21);
  press();
  EXPECT_EQ(calls.size(), 1u);
  // The dropped press ran from 201 to 222 ms, so the next one begins at 322, clear of the guard.
  wait(100);
  press();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PressScaleTest, LeavingTheButtonRunsNothing) {
  manager->addEventListenerDownUp(
      button, [&](rt::MouseEvent&) { calls.push_back("tap"); }, 0.9);
  wait(200);
  env.driver.pointerDown(200, 300);
  wait(1);
  EXPECT_DOUBLE_EQ(button->scaleY(), 0.9);
  env.driver.pointerMove(500, 800);
  // The release happens away from the button, yet the scale must still return to 1.
  env.driver.pointerUp(500, 800);
  wait(1);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(sounding());
  EXPECT_DOUBLE_EQ(button->scaleY(), 1);
}

TEST_F(PressScaleTest, SilentButtonsAndTheRecordedScale) {
  manager->addEventListenerDownUp(
      button, [&](rt::MouseEvent&) { calls.push_back("close"); }, 0.95);
  manager->changeSoundEfect(button, "");
  button->setScaleX(2);  // replaced by the recorded scale at the next release
  wait(200);
  press();
  EXPECT_EQ(calls, (std::vector<std::string>{"close"}));
  EXPECT_FALSE(sounding());
  EXPECT_DOUBLE_EQ(button->scaleX(), 1);
  // Called without a name, this brings back the default sound, se_button.
  manager->changeSoundEfect(button);
  wait(200);
  press();
  EXPECT_TRUE(sounding());
}

TEST_F(PressScaleTest, KeysAndRemoval) {
  std::vector<int> keys;
  // The last argument, 4, is the key that the handler reads back from its event through the click
  // manager.
  manager->addEventListenerDownUp(
      button, [&](rt::MouseEvent& e) { keys.push_back(env.main->myClickManager->getKey(e)); }, 1,
      4);
  wait(200);
  press();
  EXPECT_EQ(keys, (std::vector<int>{4}));
  manager->removeEventListenerSingle(button);
  wait(200);
  press();
  EXPECT_EQ(keys.size(), 1u);
  EXPECT_EQ(button->numChildren(), 1);  // the hit area stays, doing nothing
}

}  // namespace
