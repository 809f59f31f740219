// The management list on a real main screen: opening and closing from the footer, the header
// hand-over, the tabs, the row press filter and the facility rows' prices, level-ups and shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/character/Customer.h"
#include "game/clips/list/AdvertiseSelect.h"
#include "game/clips/list/FacilitySelect.h"
#include "game/clips/list/MealSelect.h"
#include "game/clips/list/UniformMC.h"
#include "game/clips/list/UniformSelect.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ButtonManager.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/pop/SharePop.h"
#include "game/pop/StoryPop.h"
#include "game/pop/list/FacilityBuyKakuninPop.h"
#include "game/pop/list/ListPop.h"
#include "game/pop/list/MealDetailPop.h"
#include "game/pop/list/SendenAreaExpandKakuninPop.h"
#include "game/pop/list/UniformChangeConfirmPop.h"
#include "game/pop/list/UniformDetailPop.h"
#include "game/pop/list/UniformGetKakuninPop.h"
#include "game/system/MainShori.h"
#include "game/system/MyShare.h"
#include "runtime/display/Stage.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::FacilitySelect;
using game::ListPop;
using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// The path is a dotted chain of instance names below the given container, such as
// "unLockedFrame.levelUpButton.buttonText", and its last name has to be a text field. The tests
// read prices, names and percentages through this, so they compare what the player sees and not
// just the numbers behind it.
std::string textOf(const std::shared_ptr<rt::DisplayObjectContainer>& from,
                   const std::string& path) {
  return from->get<rt::TextField>(path)->text();
}

// Several controls show their state through their frame. The level-up button uses 2 for a rank-up
// and 3 when disabled; the unlock and area buttons use 1 when affordable and 2 when not; a
// uniform's check box uses 2 when worn and 1 when not.
int frameOf(const std::shared_ptr<rt::DisplayObjectContainer>& from, const std::string& path) {
  return from->get<rt::MovieClip>(path)->currentFrame();
}

// A preview customer: its type and whether it wears the dark-blue silhouette.
std::string previewOf(const std::array<std::shared_ptr<game::Customer>, 3>& customers,
                      std::size_t i) {
  const auto& c = customers[i];
  // An empty slot becomes text and is not dereferenced, so a preview that was never made fails the
  // comparison with a readable message and does not crash the run.
  if (!c) return "missing";
  // The silhouette is recognised by comparing the colour transform with the shared one in pro. A
  // customer of type 3 that wears it reads "3 dark", and once its area is bought the same customer
  // reads "3 colour".
  const bool dark = c->colorTransform() == game::Main::getInstance()->pro->shadowColorTransform;
  return std::to_string(c->dispCharacterType) + (dark ? " dark" : " colour") +
         (c->visible() ? "" : " hidden");
}

// Facilities 1..n owned, n + 1 buyable.
void ownFacilities(MainSceneEnv& e, int n) {
  auto& s = e.sm();
  // A stage moves one step at a time: locked, buyable, owned.
  for (int i = 1; i <= n; ++i) {
    s.changeStageStat(i, game::ConstantTag::STEP_STAGE_BUYABLE);
    s.changeStageStat(i, game::ConstantTag::STEP_STAGE_KAIHO);
  }
  // With 18 owned there is no next facility, so none is made buyable. With 17 owned, facility 18
  // becomes the buyable one.
  if (n < 18) s.changeStageStat(n + 1, game::ConstantTag::STEP_STAGE_BUYABLE);
  s.updateStageSearchMaxId();
}

// Facility 1 at the given level, with meal stock unless told otherwise, and coins.
void setFacility1(MainSceneEnv& e, int level, double coins, bool stock = true) {
  // Facility 1's level is only ever raised here, so a preset that already has it higher would keep
  // its own level. Call this before the scene starts, as the tests do, so that the list is built
  // from this state.
  ownFacilities(e, 1);
  auto& s = e.sm();
  while (s.getFacilityLevel(1) < level) s.addFacilityLevel(1);
  // Without stock the level-up button stays disabled however many coins there are, so tests that
  // tap it need this part. Passing false leaves the meals as the preset made them.
  if (stock) {
    if (!s.isUnlockedMeal(1)) s.changeMealUnlock(1);
    // Seen already, as cooking leaves it once the main screen has announced it.
    s.changeMealChecked(1);
    s.addMealStock(1);
  }
  // The balance is emptied first, so the test starts from exactly the given coins whatever the
  // preset holds. Adding on top of the preset's money would blur the tests that depend on a price
  // being out of reach.
  s.subMoney(s.money());
  s.addCoin(coins);
}

// Started past the opening with the list open on the footer's button and its opening ended.
ListPop& openList(MainSceneEnv& e) {
  // Starting the scene comes first here, so state that the list reads while it is built must be
  // set before this call. The returned reference points into the scene held by the environment, so
  // it must not be used after that scene is gone.
  auto& scene = e.start();
  e.pastOpening();
  e.tap("footerMC.listButton");
  e.frames(12);
  return *scene.listPop;
}

TEST(ListPopTest, TheFooterButtonOpensTheFacilityTabWithTheHeaderAndTheCloseButtonPutsItBack) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  auto& list = openList(e);
  auto& scene = *e.scene;
  EXPECT_TRUE(list.isOpen());
  EXPECT_EQ(list.tab, ListPop::TAB_FACILITY);
  // While the list is open the top header is a child of the list's own header. This lets the coins
  // stay in view above the list, and it is why the closing checks look at both the parent and the
  // depth.
  EXPECT_EQ(scene.headerTop->parent(), list.listHeader.get());
  EXPECT_FALSE(scene._isAreaPlayLoop);
  EXPECT_FALSE(list.tabHitArea[ListPop::TAB_ADVERTIZE]->visible());
  e.shot("list-facility");

  e.tapOn(list.closeButton);
  e.frames(8);
  EXPECT_FALSE(list.isOpen());
  EXPECT_EQ(scene.headerTop->parent(), &scene);
  // Being a child of the scene again is not enough: the top header has to return to the place
  // directly above headerUI, or it would be drawn and hit-tested in another order than before.
  EXPECT_EQ(scene.getChildIndex(scene.headerTop), scene.getChildIndex(scene.headerUI) + 1);
  EXPECT_TRUE(scene._isAreaPlayLoop);
  // The list stays in the layout, below the marker the dialogs go under.
  EXPECT_EQ(scene.pop(MainScene::SLOT_LIST), scene.listPop);
  EXPECT_LT(scene.getChildIndex(scene.listPop), scene.getChildIndex(scene.popDummyLayer));
}

// Whether o and all its holders up to the stage are visible.
bool shown(const rt::DisplayObject& o) {
  // Visibility is stored per object, so a child flagged visible under a hidden parent is still not
  // on screen. The climb therefore checks each holder, starting with the object itself.
  for (const rt::DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible()) return false;
  // A tree that hangs on no stage can have nothing but visible flags, so it is counted as not
  // shown.
  return o.stage() != nullptr;
}

// The header's and footer's controls a player taps on the main screen.
constexpr const char* kScreenControls[] = {
    "footerMC.kujiButton",       "footerMC.kisekaeModeSelectButton", "footerMC.listButton",
    "footerMC.cookingButton",    "footerMC.miniGameButton",          "headerTop.menuButton",
    "headerTop.jewelPlusButton", "headerUI.challengeButton",         "headerUI.shopButton",
    "headerUI.gachaButton"};

// Every dialog the main screen keeps between openings (never disposed of): how the player opens
// it and the control that closes it. Closed, such a dialog stays in the layout, so it must
// neither show nor catch the taps meant for the screen under it.
struct KeptDialog {
  MainScene::Slot slot;
  const char* opener;
  // The closing control is looked up by a function because it exists only once a scene has been
  // built, while this table is made before any test runs. A lambda without captures converts to
  // this plain pointer.
  std::shared_ptr<rt::DisplayObject> (*closer)(MainScene&);
};
// A slot marked MARK_KEEP in MainScene::POP_SLOTS needs a row here. The first loop of the next
// test fails with the slot's name when one is missing, so a newly kept dialog cannot go unchecked.
const KeptDialog kKeptDialogs[] = {
    {MainScene::SLOT_LIST, "footerMC.listButton",
     [](MainScene& s) -> std::shared_ptr<rt::DisplayObject> { return s.listPop->closeButton; }},
};

TEST(ListPopTest, EveryKeptDialogOnceClosedLeavesTheHeaderAndFooterTappable) {
  for (const auto& row : MainScene::POP_SLOTS) {
    if (!(row.marks & MainScene::MARK_KEEP)) continue;
    SCOPED_TRACE(row.field);
    EXPECT_TRUE(std::any_of(std::begin(kKeptDialogs), std::end(kKeptDialogs),
                            [&](const KeptDialog& k) { return k.slot == row.no; }))
        << "a kept dialog without a row in kKeptDialogs";
  }
  for (const auto& kept : kKeptDialogs) {
    SCOPED_TRACE(kept.opener);
    // Each dialog gets its own environment, so what one of them leaves behind cannot affect the
    // next.
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    auto& scene = e.start();
    e.pastOpening();
    auto& driver = e.env.driver;
    auto& stage = *e.env.main->stage();
    e.tap(kept.opener);
    e.frames(20);
    // The pointer is kept across the close. It shows that the slot still holds the same object
    // afterwards, which is what tells a kept dialog from one that was disposed of and made again.
    auto pop = scene.pop(kept.slot);
    ASSERT_TRUE(pop && pop->isOpen());
    const auto closer = kept.closer(scene);
    // The result is empty when no part of the control can be seen, so it is asserted before its
    // coordinates are used.
    const auto at = rt::visibleCentre(*closer);
    ASSERT_TRUE(at);
    driver.tap(at->x, at->y);
    e.frames(20);
    ASSERT_FALSE(pop->isOpen());
    ASSERT_EQ(scene.pop(kept.slot), pop);
    EXPECT_FALSE(shown(*pop));

    int reached = 0;
    for (const char* path : kScreenControls) {
      SCOPED_TRACE(path);
      auto control = scene.get<rt::DisplayObjectContainer>(path);
      // A control that the preset does not show cannot be tapped anyway, so it is skipped and not
      // counted. The count after the loop keeps this from emptying the test.
      if (!shown(*control)) continue;
      const auto centre = rt::visibleCentre(*control);
      ASSERT_TRUE(centre);
      auto target = stage.hitTarget(centre->x, centre->y);
      ASSERT_TRUE(target);
      // The hit may land on the control itself or on a child such as its label or picture, so
      // containment is checked and not equality. An invisible remainder of the dialog on top would
      // be the target instead and fail here.
      EXPECT_TRUE(control->contains(target.get())) << "under " << target->name();
      ++reached;
    }
    // At least six of the ten controls must really have been probed. Without this floor the loop
    // would also pass if they were all hidden.
    EXPECT_GE(reached, 6);
    // And they act: the menu opens, and the footer opens the dialog again.
    e.tap("headerTop.menuButton");
    e.frames(20);
    ASSERT_TRUE(scene.pop(MainScene::SLOT_MENU));
    EXPECT_TRUE(scene.pop(MainScene::SLOT_MENU)->isOpen());
    // The menu is closed at once so that it does not cover the footer button tapped next.
    scene.pop(MainScene::SLOT_MENU)->quickClose();
    e.frames(2);
    e.tap(kept.opener);
    e.frames(20);
    EXPECT_TRUE(pop->isOpen());
    EXPECT_TRUE(shown(*pop));
  }
}

TEST(ListPopTest, TheSelectedTabAndPageSurviveACloseAndAFacilityNumberForcesTabOne) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& list = openList(e);
  e.tapOn(list.tabHitArea[ListPop::TAB_ADVERTIZE]);
  e.frames(1);
  ASSERT_EQ(list.tab, ListPop::TAB_ADVERTIZE);
  const int page = list.page;
  list.nextPage();
  // The page stops at 3: from page 1 the call gives 2, and from page 3 it would stay at 3. The
  // same expression is checked again after reopening, because a close must not reset it.
  EXPECT_EQ(list.page, std::min(page + 1, 3));
  list.quickClose();
  // Called without a facility number, the list comes back on the tab and page it was left on.
  e.scene->showListPop();
  EXPECT_EQ(list.tab, ListPop::TAB_ADVERTIZE);
  EXPECT_EQ(list.page, std::min(page + 1, 3));
  // Two steps from page 2 would lead to 4, so this also proves the upper limit. On the last page
  // the right arrow disappears while the left one stays.
  list.nextPage();
  list.nextPage();
  EXPECT_EQ(list.page, 3);
  EXPECT_EQ(textOf(list.mc, "areaFooter.pageNoText"), "3 / 3");
  EXPECT_FALSE(list.areaRightButton->visible());
  EXPECT_TRUE(list.areaLeftButton->visible());
  list.quickClose();
  // Facility 1 is on the facility tab, so the remembered advertising tab gives way to it.
  e.scene->showListPop(1, false);
  EXPECT_EQ(list.tab, ListPop::TAB_FACILITY);
}

TEST(ListPopTest, APendingFacilityFromAnotherSceneOpensTheListSilently) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  // The number has to be set before the scene starts, since it is taken up during the start. It
  // reads 0 right afterwards, so a later start does not open the list again.
  e.env.main->pro->listOpenNo = 3;
  auto& scene = e.start();
  EXPECT_TRUE(scene.listPop->isOpen());
  EXPECT_EQ(scene.listPop->tab, ListPop::TAB_FACILITY);
  EXPECT_EQ(e.env.main->pro->listOpenNo, 0);
}

TEST(ListPopTest, ARowPressCountsOnlyWithinThirtyPixelsAndFiveHundredMilliseconds) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  ownFacilities(e, 1);
  auto& list = openList(e);
  struct Case {
    double dx;
    int ms;
    bool raises;
  };
  // Both limits are exclusive: 29 px with 499 ms still counts, while 30 px alone or 500 ms alone
  // already spoils the press. A press of zero distance and zero length counts too.
  for (const Case c : {Case{29, 499, true}, Case{30, 0, false}, Case{0, 500, false},
                       Case{21, 0, true}, Case{0, 0, true}}) {
    SCOPED_TRACE(testing::Message() << c.dx << " px " << c.ms << " ms");
    // The press is written into the fields directly, because a simulated tap could not hit the
    // limits to the exact pixel and millisecond.
    list.downX = 100;
    list.downY = 100;
    list.upX = 100 + c.dx;
    list.upY = 100;
    list.downTime = 1000;
    list.upTime = 1000 + c.ms;
    // The bit raised by an earlier case has to be cleared, or a case that should raise nothing
    // would still find it set.
    list.buttonFlg = 0;
    list.listFacilities[1]->buttonFlg = FacilitySelect::BIT_DETAIL;
    list.play_loop();
    EXPECT_EQ(list.buttonFlg, c.raises ? ListPop::BIT_DETAIL : 0);
    // The row's own flag is cleared whether or not the press counted. Otherwise a refused press,
    // such as the one 30 px away, would be looked at again in the next frame.
    EXPECT_EQ(list.listFacilities[1]->buttonFlg, 0);
  }
}

TEST(ListPopTest, OfTwoRowsPressedInOneFrameTheLowerNumberedActsAndLockedRowsOfferNothing) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  ownFacilities(e, 2);
  auto& list = openList(e);
  // Row 2 is flagged before row 1, so the result depends on the row numbers and not on the order
  // in which the flags were set.
  list.listFacilities[2]->buttonFlg = FacilitySelect::BIT_DETAIL;
  list.listFacilities[1]->buttonFlg = FacilitySelect::BIT_LEVEL_UP;
  list.listFacilities[9]->buttonFlg = FacilitySelect::BIT_UNLOCK;
  list.play_loop();
  EXPECT_EQ(list.buttonFlg, ListPop::BIT_LEVEL_UP);
  EXPECT_EQ(list.buttonNo, 1);
  list.buttonFlg = 0;
  // Row 9 is pressed again on its own. In the first round row 1 would have won anyway, so only
  // this round shows that a locked row's press is dropped.
  list.listFacilities[9]->buttonFlg = FacilitySelect::BIT_UNLOCK;
  list.play_loop();
  EXPECT_EQ(list.buttonFlg, 0);
  // Only the facility after the highest owned one offers its purchase.
  for (int n = 1; n <= 18; ++n) {
    SCOPED_TRACE(n);
    // With facilities 1 and 2 owned, row 3 carries the purchase button. Rows 1 to 3 react to taps
    // and rows 4 to 18 do not.
    EXPECT_EQ(list.listFacilities[n]->unlockButtonVisible(), n == 3);
    EXPECT_EQ(list.listFacilities[n]->isTap, n <= 3);
  }
  EXPECT_GT(list.listFacilities[3]->unlockCost, 0);
}

TEST(ListPopTest, LevelNineOffersTheRankUpAndTheLevelUpPlaysTheRankUpShow) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  setFacility1(e, 9, 1e12);
  auto& list = openList(e);
  auto row = list.listFacilities[1];
  // The step from 9 to 10 completes a rank, so the button announces a rank-up before it is
  // pressed. Once level 10 is reached the next step is an ordinary one and the label changes back.
  EXPECT_EQ(textOf(row, "unLockedFrame.levelUpButton.buttonText"), "ランクUP");
  EXPECT_EQ(frameOf(row, "unLockedFrame.levelUpButton.buttonImage"), 2);
  // The price is read before the tap because the row then moves on to the cost of the following
  // level.
  const double price = row->nextLevelCost;
  ASSERT_GT(price, 0);
  const double coins = e.sm().money();

  e.tapOn(row->levelUpButton);
  e.frames(1);
  EXPECT_EQ(e.sm().getFacilityLevel(1), 10);
  // The coins also earn their income in that frame.
  EXPECT_NEAR(e.sm().money(), coins - price, price * 0.01);
  ASSERT_TRUE(row->effectRankup);
  EXPECT_EQ(textOf(row->effectRankup, "mc.bonusText"), "5倍");
  // The rank is the number of full tens in the level: level 10 gives 1, and level 100 gives 10 in
  // the test further down. Rank 1 shows as frame 2 of the star.
  EXPECT_EQ(textOf(row->effectRankup, "mc.starAnim.rankText"), "1");
  EXPECT_EQ(frameOf(row, "unLockedFrame.rankStar"), 2);
  // The gauge shows the progress within the current ten, so it is empty at level 10.
  EXPECT_DOUBLE_EQ(row->meter->scaleX(), 0);
  EXPECT_EQ(textOf(row, "unLockedFrame.levelUpButton.buttonText"), "売上UP");
  // A level-up plays one of two shows. A rank-up replaces the plain effect, and the next test
  // checks the opposite case.
  EXPECT_FALSE(row->effectLevelUp);
  e.shot("list-rank-up");
}

TEST(ListPopTest, FiveToSixPlaysTheLevelUpShowAndFillsSixTenths) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  setFacility1(e, 5, 1e12);
  auto& list = openList(e);
  auto row = list.listFacilities[1];
  // At level 5 the gauge is half full, so dividing by 0.5 gives the scale of a full gauge without
  // assuming that it is 1. Level 6 must then reach 0.6 of that value.
  const double full = row->meter->scaleX() / 0.5;
  e.tapOn(row->levelUpButton);
  e.frames(1);
  EXPECT_EQ(e.sm().getFacilityLevel(1), 6);
  ASSERT_TRUE(row->effectLevelUp);
  ASSERT_TRUE(row->effectTapButton);
  EXPECT_FALSE(row->effectRankup);
  EXPECT_NEAR(row->meter->scaleX(), full * 0.6, 1e-9);
  EXPECT_EQ(textOf(row, "unLockedFrame.testLevelText"), "Lv.6");
}

TEST(ListPopTest, AtLevelNinetyNineTheLastLevelUpLeavesNoButtonAndNoGauge) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  setFacility1(e, 99, 0);
  // The amount is so large that the price of the last level cannot be what holds the purchase
  // back.
  e.sm().addCoin(1e300);
  auto& list = openList(e);
  auto row = list.listFacilities[1];
  e.tapOn(row->levelUpButton);
  e.frames(1);
  EXPECT_EQ(e.sm().getFacilityLevel(1), 100);
  EXPECT_EQ(textOf(row->effectRankup, "mc.starAnim.rankText"), "10");
  // Level 100 is the end: there is no next step, so the button and the gauge go away and the next
  // cost reads 0. Code that reads the cost must not take this 0 for a free level.
  EXPECT_FALSE(row->levelUpButtonVisible());
  EXPECT_FALSE(row->gauge->visible());
  EXPECT_EQ(row->nextLevelCost, 0);
}

TEST(ListPopTest, APriceAboveTheCoinsOrNoMealStockDisablesTheLevelUp) {
  {
    MainSceneEnv e;
    e.preset(Preset::AfterTutorial);
    // The level is 9 on purpose: the disabled frame 3 has to win over the rank-up frame 2, while
    // the label still says that a rank-up is next.
    setFacility1(e, 9, 0);
    auto& list = openList(e);
    auto row = list.listFacilities[1];
    EXPECT_EQ(frameOf(row, "unLockedFrame.levelUpButton.buttonImage"), 3);
    EXPECT_EQ(textOf(row, "unLockedFrame.levelUpButton.buttonText"), "ランクUP");
    EXPECT_FALSE(row->levelUpButton->mouseEnabled());
  }
  {
    MainSceneEnv e;
    e.preset(Preset::AfterTutorial);
    // The coins are plentiful here, so the missing meal stock is the one thing that can block the
    // level-up. The price stays readable behind the guard.
    setFacility1(e, 3, 1e12, false);
    ASSERT_EQ(e.sm().stageTotalMealStocks(1), 0);
    auto& list = openList(e);
    auto row = list.listFacilities[1];
    EXPECT_TRUE(row->levelUpButtonGuard->visible());
    EXPECT_FALSE(row->levelUpButton->mouseEnabled());
    EXPECT_NE(textOf(row, "unLockedFrame.levelUpButton.levelUpcostText"), "");
    // The tap is sent in spite of the disabled mouse, and the level must stay at 3. This checks
    // the effect and not just the flags.
    e.tapOn(row->levelUpButton);
    e.frames(1);
    EXPECT_EQ(e.sm().getFacilityLevel(1), 3);
  }
}

TEST(ListPopTest, TheMealCountReadsUnlockedOfSix) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  auto& s = e.sm();
  // For meals 3 to 6 the condition comes down to the meal being unlocked, and then the count could
  // not be 2 and the test is skipped. Meals 1 and 2 cannot cause a skip; they are unlocked below
  // when they still need it.
  for (int m = 1; m <= 6; ++m)
    if (s.isUnlockedMeal(m) != (m <= 2) && m > 2) GTEST_SKIP() << "preset unlocks more meals";
  if (!s.isUnlockedMeal(2)) s.changeMealUnlock(2);
  if (!s.isUnlockedMeal(1)) s.changeMealUnlock(1);
  auto& list = openList(e);
  EXPECT_EQ(textOf(list.listFacilities[1], "unLockedFrame.mealNumText"), "2/6");
}

TEST(ListPopTest, TheFingerPointsAtTheNewestTabAndHidesEveryBadge) {
  const struct {
    bool miniGamePlayed;
    std::int32_t tab;
  } cases[] = {{false, ListPop::TAB_UNIFORM},
               {true, ListPop::TAB_ADVERTIZE}};  // with both tabs new, the advertising tab wins
  for (const auto& c : cases) {
    MainSceneEnv e;
    e.preset(Preset::AfterTutorial);
    e.sm().isFinishedCookingTutorial = true;
    e.sm().isFinishedMiniGameFirstPlay = c.miniGamePlayed;
    // These stories are marked as seen so that none of them opens over the list and covers what is
    // tested.
    e.sm().isFinishedUniformStory = e.sm().isFinishedMinigameStory = true;
    e.sm().isFinishedAdvertizeStory = true;
    auto& list = openList(e);
    EXPECT_TRUE(list.tutorialFinger->visible()) << c.tab;
    EXPECT_DOUBLE_EQ(list.tutorialFinger->x(), list.tabHitArea[std::size_t(c.tab)]->x());
    EXPECT_TRUE(list.tabHitArea[ListPop::TAB_UNIFORM]->visible());
    EXPECT_EQ(list.tabHitArea[ListPop::TAB_ADVERTIZE]->visible(), c.miniGamePlayed);
    // While the finger points at a tab the badges are faded out through their alpha. Their visible
    // flag is a separate matter, which the next test covers. Tabs count from 1.
    for (int t = 1; t <= ListPop::TAB_MAX; ++t)
      EXPECT_DOUBLE_EQ(list.notice[std::size_t(t)]->alpha(), 0) << c.tab << " tab " << t;
  }
}

TEST(ListPopTest, TheUniformBadgeShowsOnlyWhenTheHappyCoinsCoverAnOfferedUniform) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& s = e.sm();
  ownFacilities(e, 2);
  // Uniform 1 and area 1 are taken already, so the finger has nothing left to point at. If it were
  // shown, it would hold the badge's alpha at 0.
  s.changeUniformUnlocked(1);
  s.setUniformSelectedId(1);
  s.changeAdvertizeAreaUnlocked(1);
  // The happy coins are emptied before 50 are added, so the preset's own amount cannot cover the
  // price of 100. The later 100 bring the total to 150, and the badge has to appear.
  s.usePoint(s.point());
  s.addPoint(50);  // uniform 2 costs 100
  auto& list = openList(e);
  list.changeTab(ListPop::TAB_UNIFORM);
  e.frames(1);
  auto& badge = *list.notice[ListPop::TAB_UNIFORM];
  EXPECT_DOUBLE_EQ(badge.alpha(), 1);
  EXPECT_FALSE(badge.visible());
  // A refresh of the happy coins alone that still leaves every offer out of reach.
  e.scene->headerPointUpdate();
  EXPECT_FALSE(badge.visible());
  s.addPoint(100);
  // No tab is changed and no row is touched here: the refresh of the header alone has to reach the
  // badge.
  e.scene->headerPointUpdate();
  EXPECT_TRUE(badge.visible());
}

TEST(ListPopAreaTest, AreaRowsShowTheOfferTheConditionOrTheOpenAreaAndPageThree) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  ownFacilities(e, 1);
  e.sm().addCoin(1e12);
  auto& list = openList(e);
  e.tapOn(list.tabHitArea[ListPop::TAB_ADVERTIZE]);
  e.frames(1);
  ASSERT_EQ(list.tab, ListPop::TAB_ADVERTIZE);
  ASSERT_EQ(list.page, 1);
  auto& tables = *e.env.main->dataTables;
  auto area1 = list.listAdvetises[1];
  EXPECT_TRUE(area1->isTap);
  EXPECT_TRUE(area1->advertizeButtonVisible());
  EXPECT_DOUBLE_EQ(area1->unlockCost, tables.getAdvertizeAreaUnlockePrice(1));
  // Adding 0.5 before the cut to a whole number rounds to the nearest percent. A rate of 0.29
  // times 100 gives slightly less than 29 in binary, and a plain cut would show 28.
  EXPECT_EQ(textOf(area1, "bonusInfo.bonusText"),
            std::to_string(static_cast<int>(tables.getAdvertizeAreaBonusRate(1) * 100 + 0.5)));
  // Area n previews the customer types 2n + 1 and 2n + 2: area 1 has 3 and 4, area 13 has 27 and
  // 28, area 18 has 37 and 38. They stay dark until the area is bought.
  EXPECT_EQ(previewOf(area1->customers, 1), "3 dark");
  EXPECT_EQ(previewOf(area1->customers, 2), "4 dark");
  for (int i = 2; i <= 6; ++i) {
    SCOPED_TRACE(i);
    auto row = list.listAdvetises[i];
    EXPECT_FALSE(row->isTap);
    // An area can wait for two things. When its facility is not owned yet, the text names that
    // facility; when it is owned, what remains is to advertise in the area before it.
    const int stage = tables.getAdvertizeAreaDispUnlockStageNo(i);
    EXPECT_EQ(textOf(row, "dispCondition.dispConditionText"),
              e.sm().isUnlockedStage(stage) ? std::string("前のエリアを宣伝する")
                                            : "設備" + std::to_string(stage) + "を購入する");
  }
  e.shot("list-areas");

  // A press on the offered row raises the area bit with its number.
  e.tapOn(area1->advertizeButton);
  list.play_loop();
  EXPECT_EQ(list.buttonFlg, ListPop::BIT_AREA);
  EXPECT_EQ(list.buttonNo, 1);
  // The bit is cleared by hand, as this test wants the press noted and not carried out before it
  // goes on to the pages.
  list.buttonFlg = 0;

  list.nextPage();
  list.nextPage();
  // The same six rows serve each page, with the area number (page - 1) * 6 + i. On page 3 that
  // makes 13 to 18.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(list.listAdvetises[i]->dispAdvertizeAreaNo, 12 + i);
  // The reused rows take the new page's customer types.
  EXPECT_EQ(previewOf(list.listAdvetises[1]->customers, 1), "27 dark");
  EXPECT_EQ(previewOf(list.listAdvetises[6]->customers, 2), "38 dark");
}

TEST(ListPopAreaTest, AnOfferAboveTheCoinsIsDisabledButKeepsItsPrice) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  ownFacilities(e, 1);
  auto& list = openList(e);
  // No coins are added in this test, so area 1 is on offer but costs more than the balance. The
  // button stays visible with its price, so the player can see what to save for.
  list.changeTab(ListPop::TAB_ADVERTIZE);
  auto area1 = list.listAdvetises[1];
  ASSERT_TRUE(area1->advertizeButtonVisible());
  EXPECT_EQ(frameOf(area1, "advertizeButton.buttonImage"), 2);
  EXPECT_FALSE(area1->advertizeButton->mouseEnabled());
  EXPECT_NE(textOf(area1, "advertizeButton.unlockCostText"), "");
}

// Gives a rate as a percentage without needless decimals. 0.125 becomes "12.500000" and then
// "12.5"; 0.2 becomes "20.000000", then "20." and finally "20".
std::string plainPercent(double rate) {
  std::string v = std::to_string(rate * 100);
  // The search for the last character other than 0 stops at the decimal point at the latest, so
  // the zeros of the whole part, as in "20", are never cut. The point itself is removed in the
  // next step.
  v.erase(v.find_last_not_of('0') + 1);
  if (v.back() == '.') v.pop_back();
  return v;
}

TEST(AreaConfirmTest, BuyingAreaOneShowsTheResultOpensTheAreaAndOkCloses) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  ownFacilities(e, 1);
  e.sm().addCoin(1e12);
  auto& list = openList(e);
  auto& scene = *e.scene;
  e.tapOn(list.tabHitArea[ListPop::TAB_ADVERTIZE]);
  e.frames(1);
  EXPECT_TRUE(list.tutorialFinger->visible());
  e.tapOn(list.listAdvetises[1]->advertizeButton);
  e.frames(12);
  // A slot holds the common popup type. The cast gives null both for an empty slot and for a
  // dialog of another class, so the assertion after it covers both mistakes.
  auto pop = std::dynamic_pointer_cast<game::SendenAreaExpandKakuninPop>(
      scene.pop(MainScene::SLOT_SENDEN_AREA_EXPAND_KAKUNIN));
  ASSERT_TRUE(pop);
  auto& tables = *e.env.main->dataTables;
  const double rate = tables.getAdvertizeAreaBonusRate(1);
  EXPECT_EQ(pop->targetLevel, 1);
  EXPECT_DOUBLE_EQ(pop->targetCost, tables.getAdvertizeAreaUnlockePrice(1));
  EXPECT_EQ(textOf(pop->mc, "bonusMC.bonusText"), plainPercent(rate) + "％");
  EXPECT_EQ(textOf(pop->mc, "areaNameText"), "???");
  EXPECT_EQ(previewOf(pop->customers, 1), "3 dark");
  EXPECT_EQ(previewOf(pop->customers, 2), "4 dark");
  EXPECT_TRUE(pop->mc->get<rt::DisplayObject>("tutorialFinger")->visible());
  EXPECT_GT(scene.getChildIndex(pop), scene.getChildIndex(scene.listPop));
  e.shot("area-confirm");

  const double coins = e.sm().money();
  e.tapOn(pop->mc->get<rt::DisplayObject>("buyButton"));
  e.frames(1);
  EXPECT_TRUE(e.sm().isUnlockedAdvertizeArea(1));
  // One frame of income may be added to the balance between the two readings, so the difference is
  // allowed to miss the price by one percent plus 10.
  EXPECT_NEAR(e.sm().money(), coins - pop->targetCost, pop->targetCost * 0.01 + 10);
  // The result text uses the plain percent sign, while the bonus text before the purchase uses the
  // full-width one. The two strings cannot share one helper for the sign.
  EXPECT_EQ(textOf(pop->mc, "resultMC.resultText"),
            "宣伝の効果で売上が" + plainPercent(rate) + "%UP！");
  EXPECT_EQ(textOf(pop->mc, "areaNameText"), tables.getAdvertizeAreaName(1));
  EXPECT_EQ(previewOf(pop->customers, 1), "3 colour");
  EXPECT_EQ(previewOf(pop->customers, 2), "4 colour");
  // After the purchase only the OK button is left, so the dialog cannot buy a second time or be
  // dismissed by the wrong control.
  EXPECT_FALSE(pop->mc->get<rt::DisplayObject>("closeButton")->visible());
  EXPECT_FALSE(pop->mc->get<rt::DisplayObject>("buyButton")->visible());
  EXPECT_TRUE(pop->mc->get<rt::DisplayObject>("okButton")->visible());
  EXPECT_FALSE(pop->mc->get<rt::DisplayObject>("tutorialFinger")->visible());
  EXPECT_FALSE(list.tutorialFinger->visible());
  // The list behind the dialog must be updated by the purchase itself, as it is neither closed nor
  // reopened here.
  EXPECT_EQ(textOf(list.listAdvetises[1], "areaName.areaNamaeText"),
            tables.getAdvertizeAreaName(1));
  EXPECT_EQ(previewOf(list.listAdvetises[1]->customers, 2), "4 colour");
  ASSERT_TRUE(list.listAdvetises[1]->areaBitmap);
  // The picture is compared with the bitmap master's own object, so the row has to use that object
  // and not a copy of it.
  EXPECT_EQ(list.listAdvetises[1]->areaBitmap->bitmapData(),
            e.env.main->bitmapDataMaster->getGameBmp("area1"));
  e.shot("area-result");

  e.tapOn(pop->mc->get<rt::DisplayObject>("okButton"));
  e.frames(8);
  // This dialog is not a kept one: its slot is empty after the closing animation, while the list
  // under it stays open.
  EXPECT_FALSE(scene.pop(MainScene::SLOT_SENDEN_AREA_EXPAND_KAKUNIN));
  EXPECT_TRUE(list.isOpen());
}

TEST(AreaConfirmTest, AnAreaAboveEighteenIsTakenAsEighteenAndCloseBuysNothing) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showSendenAreaExpandKakuninPop(25, 100);
  e.frames(12);
  auto pop = std::dynamic_pointer_cast<game::SendenAreaExpandKakuninPop>(
      scene.pop(MainScene::SLOT_SENDEN_AREA_EXPAND_KAKUNIN));
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->targetLevel, 18);
  // Area 18 shows the picture its row in the data names, not a picture by its number.
  auto& tables = *e.env.main->dataTables;
  // If the picture number were 18 as well, the check below could not tell a lookup in the data
  // from a picture chosen by the area's number.
  ASSERT_NE(tables.getAdvertizeAreaBmpNo(18), 18);
  ASSERT_TRUE(pop->areaBitmap);
  EXPECT_EQ(pop->areaBitmap->bitmapData(),
            e.env.main->bitmapDataMaster->getGameBmp(
                "area" + std::to_string(tables.getAdvertizeAreaBmpNo(18))));
  EXPECT_EQ(previewOf(pop->customers, 1), "37 dark");
  EXPECT_EQ(previewOf(pop->customers, 2), "38 dark");
  EXPECT_FALSE(pop->mc->get<rt::DisplayObject>("tutorialFinger")->visible());
  e.tapOn(pop->mc->get<rt::DisplayObject>("closeButton"));
  e.frames(8);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_SENDEN_AREA_EXPAND_KAKUNIN));
  EXPECT_FALSE(e.sm().isUnlockedAdvertizeArea(18));
}

TEST(FacilityBuyTest, BuyingTheNextFacilityClosesTheListSilentlyAndPlaysThePresentation) {
  MainSceneEnv e;
  e.env.main->buttonManager = std::make_shared<game::ButtonManager>();
  e.preset(Preset::AfterTutorial);
  ownFacilities(e, 1);
  e.sm().addCoin(1e12);
  auto& list = openList(e);
  auto& scene = *e.scene;
  auto row = list.listFacilities[2];
  ASSERT_TRUE(row->unlockButtonVisible());
  e.tapOn(row->unlockButton);
  e.frames(12);
  auto confirm = std::dynamic_pointer_cast<game::FacilityBuyKakuninPop>(
      scene.pop(MainScene::SLOT_FACILITY_BUY_KAKUNIN));
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->targetId, 2);
  // The price has to arrive unchanged from the row that was tapped, since the dialog charges the
  // cost it was given.
  EXPECT_DOUBLE_EQ(confirm->targetCost, row->unlockCost);
  EXPECT_EQ(textOf(confirm->mc, "facilityNameText"), "???");
  // The small picture of facility 2, as a dark-blue silhouette.
  ASSERT_TRUE(confirm->facilityBitmap);
  EXPECT_EQ(confirm->facilityBitmap->bitmapData(),
            e.env.main->bitmapDataMaster->getGameBmp("facilitySmall2"));
  EXPECT_EQ(confirm->mc->get<rt::DisplayObject>("photoMC.facility")->colorTransform(),
            e.env.main->pro->shadowColorTransform);
  e.shot("facility-confirm");

  e.tapOn(confirm->mc->get<rt::DisplayObject>("buyButton"));
  // One frame is enough for the whole state change: facility 2 is owned and marked as new, and
  // facility 3 becomes the next one on offer. The closing of the dialogs takes longer and is
  // checked afterwards.
  e.frames(1);
  EXPECT_TRUE(e.sm().isUnlockedStage(2));
  EXPECT_TRUE(e.sm().checkStageNew(2));
  EXPECT_TRUE(e.sm().isBuyableStage(3));
  // An ordinary close of the list starts the area loop again. Here it must stay off, because the
  // presentation takes over the screen while the list goes away.
  EXPECT_FALSE(scene._isAreaPlayLoop);
  auto show = std::dynamic_pointer_cast<game::FacilityBuyEnshutsuPop>(
      scene.pop(MainScene::SLOT_FACILITY_BUY_ENSHUTSU));
  ASSERT_TRUE(show);
  EXPECT_FALSE(scene.mainSeFlg());
  e.frames(8);
  EXPECT_FALSE(list.isOpen());
  EXPECT_FALSE(scene.pop(MainScene::SLOT_FACILITY_BUY_KAKUNIN));

  // The close button waits for the result's "closeButtonVisible".
  int frames = 0;
  // The limit of 200 frames turns a button that never appears into a failed assertion instead of
  // an endless loop.
  while (!show->closeButton->visible() && frames < 200) {
    EXPECT_NE(show->animStat, game::FacilityBuyEnshutsuPop::ANIM_BUTTON_TAIKI);
    e.frames(1);
    ++frames;
  }
  ASSERT_TRUE(show->closeButton->visible());
  EXPECT_EQ(show->resultMC->currentFrameLabel(), "closeButtonVisible");
  EXPECT_EQ(show->facilityBitmap->bitmapData(),
            e.env.main->bitmapDataMaster->getGameBmp("facilityBig2"));
  EXPECT_EQ(textOf(show->mc, "resultMC.content.facilityInfo.facilityNameText"),
            e.env.main->dataTables->facilityMaster->getData(2)->name());
  e.shot("facility-presentation");
  e.tapOn(show->closeButton);
  // The button disappears in the same frame that starts the cut-in, so a second tap cannot start
  // it again.
  e.frames(1);
  EXPECT_FALSE(show->closeButton->visible());
  EXPECT_EQ(show->animStat, game::FacilityBuyEnshutsuPop::ANIM_CUTIN);
  e.frames(40);
  // The cut-in played once and the facility's story plays over the presentation, as a first
  // viewing; its end rebuilds the screen, which takes the presentation with it.
  EXPECT_EQ(show->animStat, game::FacilityBuyEnshutsuPop::ANIM_END);
  EXPECT_TRUE(show->isOpen());
  auto* story = dynamic_cast<game::StoryPop*>(scene.pop(MainScene::SLOT_STORY).get());
  ASSERT_TRUE(story);
  EXPECT_EQ(story->playScenarioTag, "story_start2");
  EXPECT_FALSE(story->isBackNumber());
  e.frames(40);
  // The same object after 40 more frames means that the finished presentation does not open a new
  // story each frame.
  EXPECT_EQ(scene.pop(MainScene::SLOT_STORY).get(), story) << "opened once";
  e.shot("facility-story");
  // Remembered so that the rebuilt screen can be told from the one the purchase was made on.
  const auto before = e.scene;
  // Taps are sent only while the story's window is visible, with three frames between them for the
  // text to advance. The loop ends at textStartFlg 2, at a change of scene or after 400 rounds,
  // and the change of scene is then awaited for up to 200 frames.
  for (int taps = 0; taps < 400 && story->textStartFlg != 2; ++taps) {
    if (story->window && story->window->visible() && story->hitAreaMC) e.tapOn(story->hitAreaMC);
    e.frames(3);
    if (e.env.sc->getStartScene() != before) break;
  }
  EXPECT_GE(e.env.framesUntil([&] { return e.env.sc->getStartScene() != before; }, 200), 0);
}

TEST(FacilityBuyTest, TheLastFacilityMakesNothingBuyableAndAClosedConfirmationBuysNothing) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  ownFacilities(e, 17);
  auto& scene = e.start();
  e.pastOpening();
  scene.showFacilityBuyKakuninPop(18, 500);
  e.frames(12);
  auto confirm = scene.pop(MainScene::SLOT_FACILITY_BUY_KAKUNIN);
  ASSERT_TRUE(confirm);
  e.tapOn(confirm->mc->get<rt::DisplayObject>("closeButton"));
  e.frames(8);
  EXPECT_FALSE(e.sm().isUnlockedStage(18));
  // The dialog is opened a second time with the same facility and price, so the close before it
  // must have left facility 18 still for sale.
  scene.showFacilityBuyKakuninPop(18, 500);
  e.frames(12);
  confirm = scene.pop(MainScene::SLOT_FACILITY_BUY_KAKUNIN);
  e.tapOn(confirm->mc->get<rt::DisplayObject>("buyButton"));
  e.frames(1);
  EXPECT_TRUE(e.sm().isUnlockedStage(18));
  // There is no facility 19 to move the offer to, so after the last purchase none of the 18 may be
  // left in the buyable state.
  for (int n = 1; n <= 18; ++n) EXPECT_FALSE(e.sm().isBuyableStage(n)) << n;
}

TEST(MealDetailTest, TheDetailButtonOpensTheFacilityAndPagingStopsAtTheOwnedOnes) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  ownFacilities(e, 3);
  auto& list = openList(e);
  auto& scene = *e.scene;
  e.tapOn(list.listFacilities[1]->detailButton);
  e.frames(12);
  auto pop = std::dynamic_pointer_cast<game::MealDetailPop>(scene.pop(MainScene::SLOT_MEAL_DETAIL));
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->facilityNo, 1);
  EXPECT_EQ(textOf(pop->mc, "titleText"),
            e.env.main->dataTables->facilityMaster->getData(1)->name() + " メニュー");
  EXPECT_TRUE(pop->rightButton->visible());
  EXPECT_FALSE(pop->leftButton->visible());
  e.shot("meal-detail");
  // Three taps are sent although two pages lie ahead: 1 goes to 2, 2 goes to 3, and the third must
  // have no effect because facility 4 is not owned.
  for (int i = 0; i < 3; ++i) {
    e.tapOn(pop->rightButton);
    e.frames(1);
  }
  EXPECT_EQ(pop->facilityNo, 3);
  EXPECT_FALSE(pop->rightButton->visible());
  EXPECT_TRUE(pop->leftButton->visible());
  // Each facility has six meals, so the first row of facility 3 shows meal (3 - 1) * 6 + 1 = 13.
  EXPECT_EQ(pop->rows[1]->dispMealNo, 13);
}

TEST(MealDetailTest, KnownAndNeverCookedMealsAndTheLowestShareWins) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  ownFacilities(e, 1);
  auto& s = e.sm();
  if (!s.isUnlockedMeal(1)) s.changeMealUnlock(1);
  if (!s.isUnlockedMeal(2)) s.changeMealUnlock(2);
  while (s.getMealStock(1) < 12) s.addMealStock(1);
  auto& scene = e.start();
  e.pastOpening();
  scene.showMealDetailPop(1);
  e.frames(12);
  auto pop = std::dynamic_pointer_cast<game::MealDetailPop>(scene.pop(MainScene::SLOT_MEAL_DETAIL));
  ASSERT_TRUE(pop);
  auto& tables = *e.env.main->dataTables;
  // The expected income is the meal's base value times its 12 in stock, times the facility's
  // effect at its level, times the overall bonus. Changing one of these factors in the game has to
  // be matched here.
  const double spec = tables.getMealBaseSpec(1) * 12 *
                      tables.facilityMaster->getFacilityRealEffect(1, s.getFacilityLevel(1)) *
                      s.totoalBonusRate();
  // The amount comes back in parts. The row joins the first two with a point and appends the third
  // directly, followed by the unit per second.
  const auto parts = game::Tutility::convertMoneyStyle(spec, true);
  auto known = pop->rows[1];
  EXPECT_EQ(textOf(known, "base.numText"), "12");
  EXPECT_EQ(textOf(known, "base.specText"), parts[0] + "." + parts[1] + parts[2] + "/秒");
  EXPECT_TRUE(known->shareButton->visible());
  auto unknown = pop->rows[6];
  // Meal 6 must still be locked for the placeholder texts to be expected. The assertion stops the
  // test here if a preset ever unlocks it.
  ASSERT_FALSE(s.isUnlockedMeal(6));
  EXPECT_EQ(textOf(unknown, "base.nameText"), "？？？");
  EXPECT_EQ(textOf(unknown, "base.commentText"), "＜クッキングしたことがないよ＞");
  EXPECT_EQ(textOf(unknown, "base.numText"), "0");
  EXPECT_EQ(textOf(unknown, "base.specText"), "---/秒");
  EXPECT_FALSE(unknown->shareButton->visible());

  // Both rows are flagged in the same frame, row 2 first, and row 1 must win. The popup reports
  // the press with its own value 2, not with the 1 used by the rows.
  pop->rows[2]->buttonFlg = 1;
  pop->rows[2]->buttonNo = 2;
  pop->rows[1]->buttonFlg = 1;
  pop->rows[1]->buttonNo = 1;
  pop->play_loop();
  EXPECT_EQ(pop->buttonFlg, 2);
  EXPECT_EQ(pop->buttonNo, 1);
  // The losing row is cleared as well, so its share does not open one frame later.
  EXPECT_EQ(pop->rows[2]->buttonFlg, 0);

  // Facility 0 leaves a new popup closed.
  auto closed = game::MealDetailPop::create();
  closed->_start(0);
  EXPECT_FALSE(closed->isOpen());
  // This popup was created outside the scene's slots, so no slot disposes of it and the test has
  // to do so itself.
  closed->_delete();
}

TEST(MealDetailTest, TheMealShareOpensTheShareDialogWhoseShareReachesTheSheet) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  ownFacilities(e, 1);
  auto& s = e.sm();
  if (!s.isUnlockedMeal(1)) s.changeMealUnlock(1);
  s.addMealStock(1);
  auto& sheet = rt::ShareSheet::service();
  // The sheet is one service shared between tests. It is reset here and again at the end, so that
  // the count of requests belongs to this test and nothing is passed on.
  sheet.reset();
  // The share object is put in place before the scene starts and removed at the end, so that it
  // does not outlast the test in the shared main object.
  e.env.main->mainShori = std::make_shared<game::MainShori>();
  e.env.main->mainShori->share = std::make_shared<game::MyShare>();
  auto& scene = e.start();
  e.pastOpening();
  scene.showMealDetailPop(1);
  e.frames(12);
  auto detail =
      std::dynamic_pointer_cast<game::MealDetailPop>(scene.pop(MainScene::SLOT_MEAL_DETAIL));
  ASSERT_TRUE(detail);
  e.tapOn(detail->rows[1]->shareButton);
  e.frames(12);
  auto share = std::dynamic_pointer_cast<game::SharePop>(scene.pop(MainScene::SLOT_SHARE));
  ASSERT_TRUE(share);
  EXPECT_TRUE(share->isOpen());
  EXPECT_EQ(share->shareTag, game::ConstantTag::SHARE_TAG_MEAL);
  const std::string name = e.env.main->dataTables->getMealName(1);
  EXPECT_NE(share->shareTextValue().find("【メニューNo.1】" + name), std::string::npos);
  ASSERT_TRUE(share->shareBitmapData);
  e.shot("meal-share");

  e.tapOn(share->shareButton);
  e.frames(2);
  ASSERT_EQ(sheet.requests().size(), 1u);
  EXPECT_EQ(sheet.requests()[0].text, share->shareTextValue());
  EXPECT_TRUE(sheet.requests()[0].png.has_value());
  // Handing the text and picture to the sheet does not close the dialog; the player does that with
  // the close button, and this must not send a second request.
  EXPECT_TRUE(share->isOpen());

  e.tapOn(share->closeButton);
  e.frames(12);
  // Both outcomes are accepted: an empty slot, or a dialog that is still there but closed.
  EXPECT_FALSE(scene.pop(MainScene::SLOT_SHARE) && scene.pop(MainScene::SLOT_SHARE)->isOpen());
  EXPECT_EQ(sheet.requests().size(), 1u);
  EXPECT_TRUE(detail->isOpen());
  e.env.main->mainShori.reset();
  sheet.reset();
}

}  // namespace

// --- the uniform tab ---------------------------------------------------------------------------

namespace {

using game::UniformSelect;

// The uniform rows are fixed when the list is built: set the state, then start.
game::ListPop& openUniformTab(MainSceneEnv& e) {
  auto& list = openList(e);
  // The tab is changed by a direct call, so these tests do not depend on whether the tab's own
  // control is shown for the chosen preset.
  list.changeTab(ListPop::TAB_UNIFORM);
  e.frames(1);
  return list;
}

// The rows are searched by uniform number because the position does not give it: paid uniform 101
// can stand right after uniform 4. Unused entries are skipped. The result is null for a uniform
// without a row, and callers here use it unchecked, so ask only for one that is listed.
std::shared_ptr<UniformSelect> rowOf(ListPop& list, int uniform) {
  for (auto& row : list.listUniforms)
    if (row && row->uniformId == uniform) return row;
  return nullptr;
}

TEST(ListPopUniformTest, RowsOfferHideOrTickEachUniformByItsState) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  auto& s = e.sm();
  // With this flag off the list has no headings and no paid uniforms. It is set before the start
  // because the rows are built from it.
  s.isFinishedFirstGachaTutorial = false;
  ownFacilities(e, 6);
  s.changeUniformUnlocked(2);
  s.changeUniformUnlocked(3);
  s.setUniformSelectedId(2);
  s.usePoint(s.point());
  s.addPoint(300);
  auto& list = openUniformTab(e);
  // Uniforms 1 to 6 of the owned facilities, and 7 of the next facility to buy.
  std::vector<int> ids;
  for (auto& row : list.listUniforms)
    if (row) ids.push_back(row->uniformId);
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  // Without the headings the rows start at 25, 220 apart.
  EXPECT_EQ(list.listUniforms[0]->y(), 25);
  // The third row stands at 25 + 2 * 220 = 465.
  EXPECT_EQ(list.listUniforms[2]->y(), 465);
  EXPECT_FALSE(list.normalUniformTag);

  auto offered = rowOf(list, 1);
  EXPECT_EQ(textOf(offered, "base.uniformNameText"), "カフェエプロン");
  // An uniform on offer promises its bonus, while an owned one states it as in effect. The check
  // of uniform 3 further down shows that this depends on owning it and not on wearing it.
  EXPECT_EQ(textOf(offered, "uniformBonusDisp.bonusRateText"), "20%UP！");
  EXPECT_TRUE(offered->unLockButton->visible());
  EXPECT_EQ(offered->unlockCost, 1);
  EXPECT_EQ(frameOf(offered, "unLockButton.buttonImage"), 1);
  EXPECT_FALSE(offered->base->mouseChildren());  // no check box or details yet
  auto dear = rowOf(list, 6);
  EXPECT_EQ(textOf(dear, "unLockButton.uniformUnlockPriceText"), "1,100");
  EXPECT_EQ(frameOf(dear, "unLockButton.buttonImage"), 2);  // 1100 above the 300 happy coins
  EXPECT_FALSE(dear->unLockButton->mouseEnabled());

  auto worn = rowOf(list, 2);
  EXPECT_EQ(textOf(worn, "uniformBonusDisp.bonusRateText"), "20%UP中！");
  EXPECT_FALSE(worn->unLockButton->visible());
  EXPECT_EQ(worn->checkBox->currentFrame(), 2);
  // The worn uniform's box takes no taps, since choosing it again would change nothing. An owned
  // one that is not worn does take them.
  EXPECT_FALSE(worn->checkBox->mouseChildren());
  auto owned = rowOf(list, 3);
  EXPECT_EQ(owned->checkBox->currentFrame(), 1);
  EXPECT_TRUE(owned->checkBox->mouseChildren());
  EXPECT_TRUE(owned->base->mouseChildren());
  EXPECT_EQ(textOf(owned, "uniformBonusDisp.bonusRateText"), "20%UP中！");

  auto hidden = rowOf(list, 7);
  EXPECT_EQ(textOf(hidden, "base.uniformNameText"), "???");
  EXPECT_EQ(textOf(hidden, "unLockButton.uniformUnlockPriceText"), "");
  EXPECT_EQ(textOf(hidden, "dispCondition.dispConditionText"), "設備7を購入する");
  // The price in the condition has no digit grouping, while the price on the button does, as in
  // "1,100" above.
  EXPECT_EQ(textOf(hidden, "dispCondition.unlockCostText"), "1400");
  EXPECT_TRUE(hidden->get<rt::DisplayObject>("secret")->visible());
  EXPECT_FALSE(hidden->get<rt::DisplayObject>("uniformBonusDisp")->visible());
  EXPECT_FALSE(hidden->mouseChildren());
  e.shot("uniform-rows");

  // More happy coins enable the dear uniform as the header refreshes.
  s.addPoint(1000);
  e.scene->headerPointUpdate();
  EXPECT_EQ(frameOf(dear, "unLockButton.buttonImage"), 1);
  EXPECT_TRUE(dear->unLockButton->mouseEnabled());
}

TEST(ListPopUniformTest, AfterTheFirstCapsuleTutorialHeadingsSplitPointAndPaidUniforms) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& s = e.sm();
  ownFacilities(e, 3);
  // Paid uniforms have a list of their own that counts from 1, and their uniform number is 100
  // plus that index. Entry 1 is therefore uniform 101.
  s.uniformBillingStats[1] = game::ConstantTag::STEP_BILLING_UNIFORM_UNLOCKED;
  s.setUniformSelectedId(101);
  auto& list = openUniformTab(e);
  ASSERT_TRUE(list.normalUniformTag && list.billingUniformTag);
  EXPECT_EQ(list.normalUniformTag->y(), 0);
  EXPECT_EQ(list.billingUniformTag->y(), 996);
  std::vector<double> ys;
  for (auto& row : list.listUniforms)
    if (row) ys.push_back(row->y());
  // Facilities 1 to 3 and the next one give four rows, 220 apart from 116. The fifth place, 776 +
  // 220 = 996, goes to the second heading, and the paid row follows 84 below it.
  EXPECT_EQ(ys, (std::vector<double>{116, 336, 556, 776, 1080}));
  auto paid = list.listUniforms[4];
  EXPECT_EQ(paid->uniformId, 101);
  EXPECT_EQ(paid->checkBox->currentFrame(), 2);  // worn
  EXPECT_TRUE(paid->get<rt::DisplayObject>("base.zeroBonusDisp")->visible());
  EXPECT_FALSE(paid->unLockButton->visible());
  EXPECT_EQ(paid->uniformMC->dispId(), 101);
  // The paid uniform is shown through the model's picture, and the separate head part stays empty.
  EXPECT_TRUE(paid->uniformMC->model->bitmapData());
  EXPECT_FALSE(paid->uniformMC->kisekaeHead->bitmapData());
  e.shot("uniform-paid");
}

TEST(UniformConfirmTest, TheFirstUniformIsWornAtOnceAndItsChoiceCannotBeClosed) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  auto& s = e.sm();
  ownFacilities(e, 1);
  s.addPoint(10);
  // Read after the 10 are added, so the check after the purchase is exact: one happy coin less,
  // whatever the preset held.
  const int points = s.point();
  auto& list = openUniformTab(e);
  auto& scene = *e.scene;
  e.tapOn(rowOf(list, 1)->unLockButton);
  e.frames(12);
  auto pop = std::dynamic_pointer_cast<game::UniformGetKakuninPop>(
      scene.pop(MainScene::SLOT_UNIFORM_GET_KAKUNIN));
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->targetCost, 1);
  EXPECT_EQ(textOf(pop->mc, "bonusMC.bonusText"), "20％");
  EXPECT_EQ(textOf(pop->mc, "costMC.costText"), "1");
  EXPECT_EQ(textOf(pop->mc, "uniformNameText"), "???");
  EXPECT_TRUE(pop->mc->get<rt::DisplayObject>("tutorialFinger")->visible());
  EXPECT_EQ(pop->uniformMC->dispId(), 1);
  e.shot("uniform-confirm");

  e.tapOn(pop->mc->get<rt::DisplayObject>("buyButton"));
  e.frames(1);
  EXPECT_TRUE(s.isBoughtEpron(1));
  EXPECT_EQ(s.point(), points - 1);
  // No uniform was worn before, so buying the first one also selects it, before the player has
  // answered the question of who should wear it.
  EXPECT_EQ(s.uniformSelectedId(), 1);
  EXPECT_EQ(textOf(pop->mc, "resultMC.resultText"), "制服の効果で売上が20%UP！");
  EXPECT_EQ(textOf(pop->mc, "uniformNameText"), "カフェエプロン");
  EXPECT_TRUE(pop->mc->get<rt::DisplayObject>("okButton")->visible());
  EXPECT_FALSE(pop->mc->get<rt::DisplayObject>("buyButton")->visible());
  EXPECT_FALSE(pop->mc->get<rt::DisplayObject>("tutorialFinger")->visible());
  EXPECT_EQ(rowOf(list, 1)->checkBox->currentFrame(), 2);  // the list shows it worn
  e.frames(8);
  e.shot("uniform-result");

  e.tapOn(pop->mc->get<rt::DisplayObject>("okButton"));
  // Two frames are too few for a closing animation, so the purchase dialog must be gone at once
  // and the choice of wearers already open in its slot.
  e.frames(2);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_UNIFORM_GET_KAKUNIN));  // gone without its animation
  auto change = std::dynamic_pointer_cast<game::UniformChangeConfirmPop>(
      scene.pop(MainScene::SLOT_UNIFORM_CHANGE_CONFIRM));
  ASSERT_TRUE(change);
  EXPECT_EQ(change->dispUniformId, 1);
  e.frames(8);
  // After the first uniform the player has to choose who wears it, so the close button is switched
  // off and a tap on it must leave the dialog open.
  EXPECT_FALSE(change->closeButton->mouseEnabled());
  e.tapOn(change->closeButton);
  e.frames(1);
  EXPECT_TRUE(change->isOpen());
  e.shot("uniform-change");

  // Everyone: the main character wears the uniform's items in layer 1, the others emptied.
  s.setSkinHeadSelectedId(2, 3, 4);
  e.tapOn(change->mc->get<rt::DisplayObject>("allOkButton"));
  e.frames(1);
  EXPECT_EQ(s.kisekaeSkinHeadSelectedList[1], 1);
  EXPECT_EQ(s.kisekaeSkinHeadSelectedList[2], 0);
  EXPECT_EQ(s.kisekaeSkinHeadSelectedList[3], 0);
  EXPECT_EQ(s.kisekaeSkinBodySelectedList[1], 1);
  e.frames(12);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_UNIFORM_CHANGE_CONFIRM));
}

TEST(UniformConfirmTest, TooFewHappyCoinsOnlyCloseAndStaffOnlyLeavesTheMainCharacter) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  auto& s = e.sm();
  // The uniform and delivery stories have been seen, so neither opens over the list on arrival.
  s.isFinishedUniformStory = true;
  s.isFinishedMinigameStory = true;
  ownFacilities(e, 4);
  s.changeUniformUnlocked(1);
  s.changeUniformUnlocked(2);
  s.setUniformSelectedId(1);
  s.usePoint(s.point());
  s.addPoint(100);
  auto& list = openUniformTab(e);
  auto& scene = *e.scene;
  // The dialog is opened directly with a price of 7000 against 100 happy coins. Pressing buy must
  // then take no happy coins, leave uniform 18 unbought and close the dialog.
  scene.showUniformGetKakuninPop(18, 7000);
  e.frames(12);
  auto pop = scene.pop(MainScene::SLOT_UNIFORM_GET_KAKUNIN);
  ASSERT_TRUE(pop);
  EXPECT_EQ(textOf(pop->mc, "costMC.costText"), "7000");  // no digit grouping here
  e.tapOn(pop->mc->get<rt::DisplayObject>("buyButton"));
  e.frames(1);
  EXPECT_FALSE(s.isBoughtEpron(18));
  EXPECT_EQ(s.point(), 100);
  e.frames(12);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_UNIFORM_GET_KAKUNIN));

  // The check box of an owned uniform not worn opens the choice, which can be closed.
  const auto head = s.kisekaeSkinHeadSelectedList;
  e.tapOn(rowOf(list, 2)->get<rt::DisplayObject>("base.checkBox.dummy"));
  e.frames(12);
  auto change = std::dynamic_pointer_cast<game::UniformChangeConfirmPop>(
      scene.pop(MainScene::SLOT_UNIFORM_CHANGE_CONFIRM));
  ASSERT_TRUE(change);
  EXPECT_EQ(change->dispUniformId, 2);
  // A uniform was already worn, so this choice may be cancelled, unlike the one after the first
  // purchase.
  EXPECT_TRUE(change->closeButton->mouseEnabled());
  e.tapOn(change->mc->get<rt::DisplayObject>("friendsOkButton"));
  e.frames(1);
  // The staff's uniform changes to 2 while the main character keeps the same items. The ticks in
  // the list have to move from row 1 to row 2 as well.
  EXPECT_EQ(s.uniformSelectedId(), 2);
  EXPECT_EQ(s.kisekaeSkinHeadSelectedList, head);
  EXPECT_EQ(rowOf(list, 2)->checkBox->currentFrame(), 2);
  EXPECT_EQ(rowOf(list, 1)->checkBox->currentFrame(), 1);
}

}  // namespace

namespace {

TEST(UniformDetailTest, TheDetailButtonShowsTheUniformOnTheFiveFriendsWithItsTexts) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  auto& s = e.sm();
  ownFacilities(e, 2);
  // Uniform 2 is owned and worn while uniform 1 is left on offer, so the same list provides a row
  // with a working detail button and one without.
  s.changeUniformUnlocked(2);
  s.setUniformSelectedId(2);
  auto& list = openUniformTab(e);
  auto& scene = *e.scene;
  e.tapOn(rowOf(list, 2)->detailButton);
  e.frames(10);
  auto pop =
      std::dynamic_pointer_cast<game::UniformDetailPop>(scene.pop(MainScene::SLOT_UNIFORM_DETAIL));
  ASSERT_TRUE(pop);
  EXPECT_EQ(pop->dispUniformId, 2);
  // The friends are counted from 1, so five of them need six entries and entry 0 is not looked at.
  // Friend i has character type i + 1, which gives the types 2 to 6.
  ASSERT_EQ(pop->friends.size(), 6u);
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(pop->friends[std::size_t(i)]) << i;
    EXPECT_EQ(pop->friends[std::size_t(i)]->dispCharacterType(), i + 1);
  }
  EXPECT_EQ(textOf(pop->mc, "uniformNameText"), "バリスタ");
  // The line break inside the comment is a carriage return, as Flash text fields use it, so a
  // comparison with a newline would fail.
  EXPECT_EQ(textOf(pop->mc, "uniformCommentText"), "コーヒーをいれるなら\rこの制服で決まり");
  e.shot("uniform-detail");
  e.tapOn(pop->mc->get<rt::DisplayObject>("closeButton"));
  e.frames(12);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_UNIFORM_DETAIL));
  // An offered uniform's row has no working detail button.
  EXPECT_FALSE(rowOf(list, 1)->base->mouseChildren());
}

}  // namespace
