// The delivery level chooser and the level-unlocked notice, opened on the application as the
// main screen would open them, and tapped through their named controls.
#include <gtest/gtest.h>

#include "game/Main.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/MiniGameReleasePop.h"
#include "game/pop/MiniGameStartPop.h"
#include "tests/game/minigame/MiniGameEnv.h"

namespace {

using game::MiniGameReleasePop;
using game::MiniGameStartPop;
using minigametest::MiniGameEnv;

// Opens the level chooser with levels 1 and 2 unlocked and 2 selected, and stands in for its
// owner. Debug mode and the remaining seconds are set before the popup is created, as its first
// display depends on them.
struct StartPopEnv {
  explicit StartPopEnv(bool debug = false, int remaining = 0) {
    e.env.main->DEBUG_MODE = debug;
    e.sm().changeMiniGameLevelUnlock(1);
    e.sm().changeMiniGameLevelUnlock(2);
    e.sm().setMiniGameSelectLevel(2);
    e.sm().miniGameChargeRemainingSec = remaining;
    pop = MiniGameStartPop::create();
    e.env.main->addChild(pop);
    pop->_start();
    e.frames(10);
  }
  ~StartPopEnv() {
    // The popup is torn down while the environment still exists: e is a member and is destroyed
    // after this body.
    pop->_delete();
    if (pop->parent()) pop->parent()->removeChild(pop.get());
  }
  // A tap, then the owner's poll: the first raised bit is returned and all are cleared.
  int tap(const std::shared_ptr<rt::DisplayObject>& target) {
    e.tapOn(target);
    e.frames(1);
    // The flags are read and cleared in one go, so a bit from one tap cannot show up in the next.
    // The popup only reports paging: 8 asks for the next level and 16 for the one before, and the
    // owner carries it out.
    const int flg = pop->buttonFlg;
    pop->buttonFlg = 0;
    if (flg & 8) pop->nextLevel();
    if (flg & 16) pop->prevLevel();
    return flg;
  }
  bool locked() { return pop->levelDisp->get<rt::DisplayObject>("lock")->visible(); }
  int shownFrame() { return pop->levelDisp->get<rt::MovieClip>("_in")->currentFrame(); }

  MiniGameEnv e;
  std::shared_ptr<MiniGameStartPop> pop;
};

// Pages right through 2, 3, 4 and 1, then left from 1 to 4, so the wrap is seen both ways. Levels
// 3 and 4 are locked, and each names its own condition.
TEST(MiniGameStartPopTest, OpensOnTheSelectedLevelAndPagesWithWrap) {
  StartPopEnv s;
  EXPECT_EQ(s.pop->dispLevel(), 2);
  EXPECT_FALSE(s.locked());
  EXPECT_TRUE(s.pop->startButton->mouseEnabled());
  s.e.shot("startpop-open");
  EXPECT_EQ(s.tap(s.pop->rightButton), 8);
  EXPECT_EQ(s.pop->dispLevel(), 3);
  EXPECT_EQ(s.shownFrame(), 3);
  EXPECT_TRUE(s.locked());
  EXPECT_EQ(s.pop->releaseConditionText->text(), "エリア3に宣伝する");
  EXPECT_FALSE(s.pop->startButton->mouseEnabled());
  EXPECT_DOUBLE_EQ(s.pop->startButton->colorTransform().redMultiplier, 0.5);
  s.e.shot("startpop-locked");
  // A tap on the darkened start does nothing.
  EXPECT_EQ(s.tap(s.pop->startButton) & 2, 0);
  s.tap(s.pop->rightButton);
  EXPECT_EQ(s.pop->dispLevel(), 4);
  EXPECT_EQ(s.pop->releaseConditionText->text(), "エリア4に宣伝する");
  s.tap(s.pop->rightButton);
  EXPECT_EQ(s.pop->dispLevel(), 1);
  EXPECT_FALSE(s.locked());
  EXPECT_DOUBLE_EQ(s.pop->startButton->colorTransform().redMultiplier, 1);
  s.tap(s.pop->leftButton);
  EXPECT_EQ(s.pop->dispLevel(), 4);
  // Paging never writes the selected level.
  EXPECT_EQ(s.e.sm().miniGameSelectLevel(), 2);
  // Level 4 is locked, so start stays dead here; two pages left lead to level 2, where the same
  // tap raises 2.
  EXPECT_EQ(s.tap(s.pop->startButton) & 2, 0);
  s.tap(s.pop->leftButton);
  s.tap(s.pop->leftButton);
  EXPECT_EQ(s.tap(s.pop->startButton), 2);
  EXPECT_EQ(s.tap(s.pop->helpButton), 4);
  EXPECT_EQ(s.tap(s.pop->closeButton), 1);
}

// The 754 seconds are 12 * 60 + 34, shown as 12:34. The countdown takes the start button's place
// on a locked level too.
TEST(MiniGameStartPopTest, TheCountdownReplacesStartOnEveryLevelAndRefreshesEachSecond) {
  StartPopEnv s(false, 754);
  EXPECT_FALSE(s.pop->startButton->visible());
  EXPECT_TRUE(s.pop->dummyButton->visible());
  EXPECT_EQ(s.pop->remainingTimerText->text(), "12:34");
  s.e.shot("startpop-countdown");
  s.tap(s.pop->rightButton);
  EXPECT_TRUE(s.locked());
  EXPECT_TRUE(s.pop->dummyButton->visible());
  // No hours: an hour less a second shows 59:59.
  s.e.sm().miniGameChargeRemainingSec = 3599;
  // Twenty loops are one second at the environment's default of 20 frames per second, enough for
  // the text to be refreshed once.
  for (int i = 0; i < 20; ++i) s.pop->play_loop();
  EXPECT_EQ(s.pop->remainingTimerText->text(), "59:59");
  // The owner's ready callback at the recharge's end.
  s.e.sm().miniGameChargeRemainingSec = 0;
  // Without a call the buttons would wait for the popup's own refresh; this swaps them at once.
  s.pop->updateUI();
  EXPECT_TRUE(s.pop->startButton->visible());
  EXPECT_FALSE(s.pop->dummyButton->visible());
}

// Each half has its own block, so the first environment is gone before the second is built.
TEST(MiniGameStartPopTest, TheSkipButtonExistsOnlyInDebugBuilds) {
  {
    StartPopEnv s(false);
    EXPECT_FALSE(s.pop->testSkipButton->visible());
    EXPECT_EQ(s.pop->testSkipButton->x(), 1000);
    // Even when reached, it raises nothing.
    s.pop->testSkipButton->setVisible(true);
    s.pop->testSkipButton->setX(200);
    // Shown and moved to 200, the place it has in debug mode, the button can be hit, yet the tap
    // leaves the flags at 0.
    EXPECT_EQ(s.tap(s.pop->testSkipButton), 0);
  }
  {
    StartPopEnv s(true);
    EXPECT_TRUE(s.pop->testSkipButton->visible());
    EXPECT_EQ(s.pop->testSkipButton->x(), 200);
    EXPECT_EQ(s.tap(s.pop->testSkipButton), 32);
  }
}

// Levels outside the table take the nearest end: 9 reads as 4, while 0 and -3 read as 1.
TEST(MiniGameReleasePopTest, NamesTheLevelInSkyBlueClampedToTheTable) {
  struct Case {
    int level;
    const char* name;
  };
  for (const auto& c : std::vector<Case>{{1, "かんたん"},
                                         {3, "むずかしい"},
                                         {4, "スペシャル"},
                                         {9, "スペシャル"},
                                         {0, "かんたん"},
                                         {-3, "かんたん"}}) {
    SCOPED_TRACE(c.level);
    MiniGameEnv e;
    auto pop = MiniGameReleasePop::create();
    e.env.main->addChild(pop);
    pop->_start(c.level);
    // The colour is visible only in the HTML; the plain text below is checked for the words around
    // the name.
    const auto html = pop->dialogText->htmlText();
    EXPECT_NE(html.find("COLOR=\"#1DBFFF\">" + std::string(c.name) + "</FONT>"), std::string::npos)
        << html;
    EXPECT_NE(pop->dialogText->text().find("モードが"), std::string::npos);
    EXPECT_NE(pop->dialogText->text().find("遊べるようになりました！"), std::string::npos);
    e.frames(10);
    if (c.level == 3) e.shot("releasepop");
    e.tapOn(pop->closeButton);
    e.frames(1);
    // The tap just raises bit 1. The test then acts as the owner, clearing the bit and closing the
    // popup.
    EXPECT_EQ(pop->buttonFlg, 1);
    pop->buttonFlg = 0;
    pop->closeCommon();
    e.frames(5);
    EXPECT_FALSE(pop->isOpen());
    pop->_delete();
    e.env.main->removeChild(pop.get());
  }
}

}  // namespace
