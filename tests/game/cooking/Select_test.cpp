// The stage select on the headless driver: the page it opens on, the cards' states, paging, the
// buy button following the coins, the opening's ignored taps, one event a frame, the ways out and
// the exit confirmation.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Main.h"
#include "game/SelectScene.h"
#include "game/Tables.h"
#include "game/clips/select/SelectFrame.h"
#include "game/clips/select/SelectPage.h"
#include "game/lib/Pro.h"
#include "game/master/FacilityData.h"
#include "game/pop/CookingExistMealPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "runtime/display/Stage.h"
#include "tests/game/cooking/CookingEnv.h"

namespace {

using game::SelectFrame;
using game::SelectScene;

// A test sets up the save data through e.sm(), then start() builds the scene and runs its opening.
// After that it taps on the stage or writes a buttonFlg directly, and advances a frame so that the
// scene acts on the request. Where a way out ends is read from the environment's call log by
// reached().
struct SelectSceneTest : ::testing::Test {
  cookingtest::CookingEnv e{20};
  std::shared_ptr<SelectScene> scene;
  void SetUp() override {
    e.env.registerScene("CookingScene");
    e.env.registerScene("MainScene");
    // Both tutorials count as done by default; a test that needs the earlier state turns the flag
    // off again before start().
    e.sm().isFinishedCookingTutorial = true;
    e.sm().isFinishedOpTutorial = true;
    // Stage 1 comes with a new game.
    e.sm().changeStageStat(1, 1);
    e.sm().changeStageStat(1, 2);
  }
  // The default of 12 frames lies past the opening, which still ignores taps in its first ten
  // frames. Pass 0 to stay at its beginning.
  SelectScene& start(int frames = 12) {
    scene = SelectScene::create();
    e.env.main->addChild(scene);
    scene->_start();
    e.env.driver.advanceFrames(frames);
    return *scene;
  }
  // Places count from 1 to 4 and index frames directly. Page 1 shows stage 2 at place 2, page 5
  // shows stage 17 at place 1.
  SelectFrame& card(int place) { return *scene->selectPage->frames[place]; }
  // Taps the centre of the target's bounds in stage coordinates, so the target must already be on
  // the stage. The tests advance a frame afterwards before they look for the effect.
  void tap(const std::shared_ptr<rt::DisplayObject>& target) {
    auto b = target->getBounds(e.env.main->stage());
    e.env.driver.tap(b.x + b.width / 2, b.y + b.height / 2);
  }
  // Searches the whole log, so it tells that the scene was started at some time, not that it is
  // the current one. The parameter hides the fixture's scene member.
  bool reached(const std::string& scene) {
    const auto& c = e.env.calls;
    return std::find(c.begin(), c.end(), scene + "._start") != c.end();
  }
  double price(int stage) {
    return e.env.main->dataTables->facilityMaster->getData(stage)->unlockPrice();
  }
  // The scene is null in a test that only calls the static startPage(), and one without its main
  // is left alone.
  void TearDown() override {
    if (scene && scene->main) {
      scene->_remove();
      scene->_delete();
    }
  }
};

TEST_F(SelectSceneTest, OpensOnThePageOfTheLowestNewStageElseTheLastPlayed) {
  struct Row {
    int last;
    std::vector<int> newStages;
    int page;
  };
  // With four stages a page, the page is (stage - 1) / 4 + 1 in whole numbers: last played 17
  // gives 5. With 7 and 14 new, the lower one wins over the last played 10, and 7 gives page 2.
  const Row rows[] = {{0, {}, 1},  {4, {}, 1},    {5, {}, 2},      {17, {}, 5},
                      {18, {}, 5}, {10, {14}, 4}, {10, {7, 14}, 2}};
  for (const auto& r : rows) {
    // The rows share one save, so the flags of the row before have to be cleared.
    for (int s = 1; s <= 18; ++s) e.sm().changeStageNoticeFlag(s, false);
    // A last of 0 leaves the save untouched, so that row has to stay first; further down it would
    // inherit the stage of the row above.
    if (r.last > 0) e.sm().setSelectStageNo(r.last);
    for (int s : r.newStages) e.sm().changeStageNoticeFlag(s, true);
    EXPECT_EQ(SelectScene::startPage(e.sm()), r.page) << r.last;
  }
}

TEST_F(SelectSceneTest, CardsShowLockedBuyableAndUnlockedStages) {
  e.unlockStages(1);  // stage 2 buyable, 3 locked
  e.sm().changeStageNoticeFlag(1, true);
  start();
  EXPECT_EQ(scene->pageNo, 1);
  EXPECT_TRUE(card(1).guideButton->visible());
  EXPECT_NE(card(1).stageNameText->text(), "？？？");
  EXPECT_TRUE(card(1).newMC->visible());
  EXPECT_FALSE(card(1).buyButton->visible());
  EXPECT_EQ(card(2).stageNameText->text(), "？？？");
  EXPECT_TRUE(card(2).buyButton->visible());
  EXPECT_FALSE(card(2).guideButton->visible());
  EXPECT_TRUE(card(3).lockMC->visible());
  // A locked card hides its picture but still shows its stage number.
  EXPECT_FALSE(card(3).facility->visible());
  EXPECT_FALSE(card(3).buyButton->visible());
  EXPECT_EQ(card(3).stageNoText->text(), "3");
  // 18 stages at four a page make five pages, the last one partly filled.
  EXPECT_EQ(scene->pageNoText->text(), "1 / 5");
  e.shot("select-page1");
  EXPECT_FALSE(scene->leftButton->visible());
  EXPECT_TRUE(scene->rightButton->visible());
}

TEST_F(SelectSceneTest, BeforeTheCookingTutorialABuyableCardHasNoBuyButton) {
  // Stage 2 is as buyable as in the test above, so the missing button comes from this flag alone.
  e.sm().isFinishedCookingTutorial = false;
  e.unlockStages(1);
  start();
  EXPECT_EQ(card(2).stageNameText->text(), "？？？");
  EXPECT_FALSE(card(2).buyButton->visible());
  EXPECT_FALSE(scene->itemDisp->visible()) << "no ticket stocks before the first play";
}

TEST_F(SelectSceneTest, TheBuyButtonFollowsTheCoinsWithinASecond) {
  e.unlockStages(1);
  // Takes away the whole balance, so that adding price(2) later leaves exactly the price, the
  // smallest amount that must enable the button.
  e.sm().addCoin(-e.sm().money());
  start();
  EXPECT_EQ(card(2).buttonImage->currentFrame(), 2);
  EXPECT_FALSE(card(2).buyButton->mouseEnabled());
  e.sm().addCoin(price(2));
  // The scene is already open when the coins arrive, so the card has to notice them by itself
  // within these 20 frames.
  e.env.driver.advanceFrames(20);
  EXPECT_EQ(card(2).buttonImage->currentFrame(), 1);
  EXPECT_TRUE(card(2).buyButton->mouseEnabled());
  tap(card(2).buyButton);
  e.env.driver.advanceFrames(1);
  // The stage to buy is handed on through listOpenNo, which is set in the frame of the tap, before
  // the main scene starts.
  EXPECT_EQ(e.env.main->pro->listOpenNo, 2);
  EXPECT_GE(e.env.framesUntil([&] { return reached("MainScene"); }), 0);
  EXPECT_EQ(e.sm().soFlushFlg, 0) << "saved before the switch";
}

TEST_F(SelectSceneTest, PagingShowsEveryPageAndTheLastHasTwoCards) {
  start();
  for (int page = 2; page <= 5; ++page) {
    tap(scene->rightButton);
    e.env.driver.advanceFrames(1);
    EXPECT_EQ(scene->pageNo, page);
    EXPECT_EQ(scene->pageNoText->text(), std::to_string(page) + " / 5");
    // The first card's stage follows from the page: page 2 starts at 5, page 5 at 17.
    EXPECT_EQ(card(1).dispStageNo, (page - 1) * 4 + 1);
  }
  EXPECT_FALSE(scene->rightButton->visible());
  EXPECT_TRUE(scene->leftButton->visible());
  // Page 5 holds stages 17 and 18 only, so places 3 and 4 stay empty.
  EXPECT_TRUE(card(2).visible());
  EXPECT_FALSE(card(3).visible());
  EXPECT_FALSE(card(4).visible());
  e.shot("select-page5");
  // The hidden arrow and places take nothing.
  scene->buttonFlg = SelectScene::BUTTON_RIGHT;
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(scene->pageNo, 5);
  tap(scene->leftButton);
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(scene->pageNo, 4);
}

TEST_F(SelectSceneTest, TapsInTheOpeningAreIgnored) {
  start(0);
  // One tap in each of the first ten frames, so that every one of them is shown to be ignored.
  for (int f = 1; f <= 10; ++f) {
    tap(card(1).photoMC);
    e.env.driver.advanceFrames(1);
  }
  // A frame without a tap, to show that no earlier tap was kept and carried out late.
  e.env.driver.advanceFrames(1);
  EXPECT_FALSE(reached("CookingScene"));
  tap(card(1).photoMC);
  e.env.driver.advanceFrames(1);
  EXPECT_GE(e.env.framesUntil([&] { return reached("CookingScene"); }), 0);
}

TEST_F(SelectSceneTest, ACardTapSetsTheStageAndGoesCookingBeforeBack) {
  e.unlockStages(3);
  e.sm().changeStageNoticeFlag(3, true);
  start();
  // Three requests are set by hand to fall into the same frame. The card at the lower place wins:
  // stage 3 is taken, not 4, and the back request is lost.
  card(3).buttonFlg = 1;
  card(4).buttonFlg = 1;
  scene->buttonFlg = SelectScene::BUTTON_BACK;
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(e.sm().lastStageNo(), 3);
  // Choosing a stage also removes its new mark.
  EXPECT_FALSE(e.sm().checkStageNew(3));
  EXPECT_EQ(e.sm().soFlushFlg, 0);
  EXPECT_GE(e.env.framesUntil([&] { return reached("CookingScene"); }), 0);
  EXPECT_FALSE(reached("MainScene")) << "the back tap of the same frame is dropped";
}

TEST_F(SelectSceneTest, GuideOpensTheMealListOnceAndBackReturnsToTheCafe) {
  start();
  tap(card(1).guideButton);
  e.env.driver.advanceFrames(1);
  ASSERT_TRUE(scene->cookingExistMealPop);
  // Kept to compare pointers: a second request while the list is open must leave this same object
  // in place.
  auto first = scene->cookingExistMealPop;
  EXPECT_EQ(first->page, 1);
  card(1).buttonFlg = 4;
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(scene->cookingExistMealPop, first);
  // The list plays its opening first; the close button is tapped once it has reached frame 9.
  ASSERT_GE(e.env.framesUntil([&] { return first->currentFrame() == 9; }), 0);
  tap(first->closeButton);
  // The scene lets go of the list when the closing is done, and only then is the back button
  // tried.
  EXPECT_GE(e.env.framesUntil([&] { return scene->cookingExistMealPop == nullptr; }), 0);
  tap(scene->backButton);
  EXPECT_GE(e.env.framesUntil([&] { return reached("MainScene"); }), 0);
}

TEST_F(SelectSceneTest, BackKeyOpensTheExitConfirmationOnceAndOkEndsWithCodeZero) {
  start();
  scene->onBackKey();
  // Copied before the second key press, since a pop opened anew would otherwise pass unnoticed.
  auto first = scene->gameEndConfirmPop;
  scene->onBackKey();
  ASSERT_TRUE(first);
  EXPECT_EQ(scene->gameEndConfirmPop, first);
  // As with the meal list, OK is tapped only after the opening frames, here at frame 7.
  ASSERT_GE(e.env.framesUntil([&] { return first->currentFrame() == 7; }), 0);
  tap(first->okBtn);
  e.env.driver.advanceFrames(1);
  EXPECT_EQ(e.env.driver.exitCode(), 0);
}

}  // namespace
