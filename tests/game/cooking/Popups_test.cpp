// The start popup (kinds, stocks, countdown, refill reports) and the ticket charge popup (tap
// level, scrolling, texts, buttons, video results).
#include <gtest/gtest.h>

#include "game/lib/SoundMaster.h"
#include "game/pop/CookingStartPop.h"
#include "game/pop/TicketChargePop.h"
#include "game/system/MySound.h"
#include "game/system/MySoundManager.h"
#include "runtime/assets/Library.h"
#include "tests/game/cooking/CookingEnv.h"

namespace {

using game::CookingStartPop;
using game::TicketChargePop;

// Exercises the two popups around cooking tickets against a real state object. The start popup
// picks its buttons from the chosen ticket kind and its stock, and is told of refills through
// callbacks that the tests call by hand after changing the state. The charge popup is stepped with
// play_loop(), where taps drive a level that scrolls the background. Stocks are set before a popup
// starts, and time is moved by boosting the charge rather than by waiting.
struct StartPopTest : ::testing::Test {
  cookingtest::CookingEnv e;
  std::shared_ptr<CookingStartPop> pop;
  void SetUp() override {
    pop = rt::Library::instance().create<CookingStartPop>("CookingStartPop");
    e.env.main->addChild(pop);
  }
  void emptyNormal() {
    // The normal stock starts at five, so five uses empty it. The assertion leaves only this
    // helper when it fails, not the calling test.
    for (int i = 0; i < 5; ++i) e.sm().normalCookingTicketUsed();
    ASSERT_EQ(e.sm().normalCookingTicketStock(), 0);
  }
  // Which of Start and the three dummies show, as one word per shown part.
  std::string shown() {
    // A fixed order with a space after each word lets one string state both what shows and what
    // does not.
    std::string s;
    if (pop->startButton->visible()) s += "start ";
    if (pop->normalDummyButton->visible()) s += "normalDummy ";
    if (pop->goldDummyButton->visible()) s += "goldDummy ";
    if (pop->rainbowDummyButton->visible()) s += "rainbowDummy ";
    if (pop->normalChargeButton->visible()) s += "normalCharge ";
    if (pop->goldChargeButton->visible()) s += "goldCharge ";
    if (pop->rainbowChargeButton->visible()) s += "rainbowCharge ";
    return s;
  }
  void TearDown() override { pop->_delete(); }
};

TEST_F(StartPopTest, KindAndStockDecideStartOrDummyAndCharge) {
  struct Case {
    int gold, rainbow;
    bool normalEmpty;
    int mode;
    const char* name;
    const char* parts;
  };
  const std::vector<Case> cases = {
      {0, 0, false, 1, "ノーマルチケット", "start "},
      {0, 0, true, 1, "ノーマルチケット", "normalDummy normalCharge "},
      {0, 0, false, 2, "金のチケット", "goldDummy goldCharge "},
      {2, 0, true, 2, "金のチケット", "start "},
      {0, 0, false, 3, "虹のチケット", "rainbowDummy rainbowCharge "},
      {0, 1, true, 3, "虹のチケット", "start "},
  };
  for (const auto& c : cases) {
    // The order matters: the old popup goes first, then the state is rebuilt and stocked, and only
    // then does SetUp() make the popup that reads it. A kind with an empty stock gets its dummy
    // and its charge button, whatever the other stocks hold.
    pop->_delete();
    e.env.main->removeChild(pop.get());
    e.env.buildState();
    e.sm().addGoldTicketStock(c.gold);
    e.sm().addRainbowTicketStock(c.rainbow);
    if (c.normalEmpty) emptyNormal();
    SetUp();
    pop->_start(false, c.mode);
    EXPECT_EQ(shown(), c.parts) << c.mode << " " << c.name;
    EXPECT_EQ(pop->itemNameText->text(), c.name);
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(pop->itemDisp->getChildByName("item" + std::to_string(i))->visible(), i == c.mode);
  }
}

TEST_F(StartPopTest, CountdownTextAndRefillReports) {
  emptyNormal();
  pop->_start(false, 1);
  // A full charge takes 900 s; 900 - 146 = 754 s are left, which is 12 min 34 s.
  e.sm().amiChargeBoost(146000);
  pop->refreshTimerDisp();
  EXPECT_EQ(pop->remainingTimerText->text(), "12:34");
  // Takes off all but 59 s of the remaining 754, to show that the minutes are padded to two
  // digits.
  e.sm().amiChargeBoost((754 - 59) * 1000);
  pop->refreshTimerDisp();
  EXPECT_EQ(pop->remainingTimerText->text(), "00:59");
  // Refilled while the rainbow kind (no ticket) shows: nothing changes until normal is picked.
  pop->changeBetMode(3);
  e.sm().normalTicketChargeNow();
  // The state is refilled first and the popup told afterwards, because the popup looks the stock
  // up in the state.
  pop->chargeFinishCallbackFromTimer();
  EXPECT_EQ(shown(), "rainbowDummy rainbowCharge ");
  pop->changeBetMode(1);
  EXPECT_EQ(shown(), "start ");
}

TEST_F(StartPopTest, RefillWhileNormalShowsGivesStartAndClosesTheChargeButton) {
  emptyNormal();
  pop->_start(false, 1);
  e.env.driver.advanceFrames(8);
  e.sm().normalTicketChargeNow();
  pop->chargeFinishCallbackFromTimer();
  EXPECT_TRUE(pop->startButton->visible());
  EXPECT_FALSE(pop->normalDummyButton->visible());
  // The charge button is not hidden at once but plays its closing part, so its frame label is
  // checked instead of its visibility.
  EXPECT_EQ(pop->normalChargeButton->currentFrameLabel(), "close");
  pop->changeBetMode(2);
  e.sm().addGoldTicketStock(2);
  pop->goldChargeFinishCallback();
  // Only the first word is compared, as the gold charge button may still be visible while it
  // closes.
  EXPECT_EQ(shown().substr(0, 6), "start ");
  EXPECT_FALSE(pop->goldDummyButton->visible());
}

TEST_F(StartPopTest, TappedControlsRaiseTheirBitsAndTutorialHidesArrows) {
  pop->_start(false, 1);
  e.env.driver.advanceFrames(8);
  struct Tap {
    const char* path;
    int bit;
  };
  for (const Tap t : {Tap{"startButton", 1}, Tap{"rightButton", 16}, Tap{"leftButton", 32}}) {
    // Cleared before each tap, so the comparison below proves that this control raised its own bit
    // and no other.
    pop->buttonFlg = 0;
    auto target = pop->find<rt::DisplayObject>(std::string("mc_dialog.") + t.path);
    // The button's own origin in stage coordinates is the point to tap, so the test does not
    // depend on where the dialog is placed.
    const auto p = target->localToGlobal({0, 0});
    e.env.driver.tap(p.x, p.y);
    e.env.driver.advanceMs(5);
    EXPECT_EQ(pop->buttonFlg, t.bit) << t.path;
  }
  pop->setTutorial();
  EXPECT_FALSE(pop->rightButton->visible());
  EXPECT_FALSE(pop->leftButton->visible());
  // Start closes it with the cancel sound and it hides on its last frame.
  pop->closeCommon();
  e.env.driver.advanceFrames(4);
  EXPECT_FALSE(pop->isOpen());
  EXPECT_FALSE(pop->visible());
}

// The stock is emptied in SetUp(), so a refill is pending by the time a test calls make(). Each
// test calls make() itself, and TearDown() copes with a popup already dropped.
struct ChargePopTest : ::testing::Test {
  cookingtest::CookingEnv e;
  std::shared_ptr<TicketChargePop> pop;
  void make() {
    pop = TicketChargePop::create();
    e.env.main->addChild(pop);
    pop->_start(nullptr);
  }
  void SetUp() override {
    for (int i = 0; i < 5; ++i) e.sm().normalCookingTicketUsed();
  }
  void TearDown() override {
    if (pop) pop->_delete();
  }
};

TEST_F(ChargePopTest, TapLevelRisesWhileTappedAndFallsByFive) {
  make();
  pop->background->setX(-900);
  // A tap handled after the frame's step: the level rises in each of the next nine frames.
  pop->addCharge();
  std::vector<int> levels;
  for (int i = 0; i < 11; ++i) {
    pop->play_loop();
    levels.push_back(pop->speed);
  }
  // Nine frames of rising give 9, then each frame takes 5 off: 9 - 5 = 4 and 4 - 5 = -1, so the
  // level may pass below zero.
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 4, -1}));
  // Tapping every nine frames drives it to 50: 25 px a frame.
  for (int i = 0; i < 60; ++i) {
    // Each tap lasts nine frames, so the level never gets a frame to fall. Sixty rises from -1
    // would give 59, which shows the cap at 50.
    if (i % 9 == 0) pop->addCharge();
    pop->play_loop();
  }
  EXPECT_EQ(pop->speed, 50);
  pop->background->setX(-900);
  pop->addCharge();
  pop->play_loop();
  EXPECT_DOUBLE_EQ(pop->background->x(), -875);
}

TEST_F(ChargePopTest, BackgroundStepsAndWrap) {
  make();
  struct Case {
    int level;
    double from, to;
  };
  // The step is half the level, rounded down, and at least 2 px: level 5 moves 2, level 20 moves
  // 10, level 0 still moves 2. From -336 the step reaches -334, and the wrap takes it back by 604
  // to -938.
  for (const Case c : {Case{5, -900, -898}, Case{4, -900, -898}, Case{0, -900, -898},
                       Case{20, -900, -890}, Case{2, -336, -938}}) {
    pop->speed = c.level;
    pop->tapCharge = 2;  // keeps the level from falling
    pop->speed -= 1;     // the frame adds one back
    pop->background->setX(c.from);
    pop->play_loop();
    ASSERT_EQ(pop->speed, std::min(c.level, 50));
    EXPECT_DOUBLE_EQ(pop->background->x(), c.to) << c.level << " from " << c.from;
  }
}

TEST_F(ChargePopTest, TextsSoundsAndClearing) {
  make();
  // Half of the 900 s is gone: 450 s read as 7 min 30 s, and the meter stands at 450 / 900.
  e.sm().amiChargeBoost(450000);
  pop->play_loop();
  EXPECT_EQ(pop->timeText->text(), "07：30");
  EXPECT_DOUBLE_EQ(pop->meter->scaleX(), 0.5);
  // Silences whatever the popup has started, so that a playing sound below can only come from the
  // tap.
  e.env.main->soundMaster->stopSEAll();
  pop->addCharge();
  EXPECT_TRUE(e.env.main->soundMaster->sm->se("se_pepuri_tap_1")->isPlay());
  pop->addCharge();
  EXPECT_TRUE(e.env.main->soundMaster->sm->se("se_pepuri_tap_2")->isPlay());
  const int frame = pop->pepuri->currentFrame();
  pop->addCharge();
  EXPECT_NE(pop->pepuri->currentFrame(), frame) << "a tap flips the character at once";
  e.sm().normalTicketChargeNow();
  // The first step after the refill notices it and sets isCleared. From there the level neither
  // rises nor falls, so it is still 7 after the second step.
  pop->speed = 7;
  pop->play_loop();
  EXPECT_TRUE(pop->isCleared);
  pop->play_loop();
  EXPECT_EQ(pop->speed, 7) << "the level stays once the time is up";
}

TEST_F(ChargePopTest, ButtonsByAdSkipTicketsAndVideoResults) {
  make();
  EXPECT_TRUE(pop->adButton->visible());
  EXPECT_FALSE(pop->adSkipButton->visible());
  int noAd = 0, done = 0;
  pop->showNoAdPop = [&] { ++noAd; };
  pop->ticketChargePopAdCallback = [&] { ++done; };
  // A failure and a timeout each call for the no-video notice, a cancel calls for nothing, and a
  // finished video reports success once.
  for (const char* r : {"failed", "timeout", "canceled", "finished"}) pop->finishVideo(r);
  EXPECT_EQ(noAd, 2);
  EXPECT_EQ(done, 1);
  // Once deleted, a late result reaches nobody.
  pop->_delete();
  pop->finishVideo("finished");
  EXPECT_EQ(done, 1);
  // Dropped here so that TearDown() does not delete the popup a second time.
  pop.reset();
}

}  // namespace
