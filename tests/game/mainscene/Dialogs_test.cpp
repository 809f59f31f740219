// The main screen's openers of the notice and error dialogs: one dialog per slot, the texts the
// opener passes, and the way out to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/lib/ConstantTag.h"
#include "game/pop/DateChangeGotoTitlePop.h"
#include "game/pop/RegalPop.h"
#include "game/pop/ReviewPop.h"
#include "game/pop/account/HikitugiGotoTitleConfirmPop.h"
#include "game/pop/common/MaintenanceErrorPop.h"
#include "game/pop/common/NetworkErrorGotoTitlePop.h"
#include "game/pop/common/NetworkErrorPop.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;

// Matches a whole entry of the recorded calls, not a part of one.
bool has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// Opening a dialog whose slot is already taken must leave the first one untouched, both the object
// and the text it shows.
TEST(MainSceneOpenersTest, EachOpenerHoldsOneDialogAndPassesItsCode) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();

  scene.showNetworkErrorPop(503);
  auto net =
      std::static_pointer_cast<game::NetworkErrorPop>(scene.pop(MainScene::SLOT_NETWORK_ERROR));
  ASSERT_TRUE(net);
  scene.showNetworkErrorPop(404);
  // The same object and still 503: the second call with 404 neither replaced the dialog nor
  // changed its code.
  EXPECT_EQ(scene.pop(MainScene::SLOT_NETWORK_ERROR), net);
  EXPECT_EQ(net->erroeCodeText->text(), "エラーコード: 503");
  e.frames(8);
  e.shot("network-error");
  // Setting the flag stands for a press on the button; the dialog acts on it in its next frames
  // and has left its slot within twelve.
  net->buttonFlg = 1;
  e.frames(12);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_NETWORK_ERROR));

  // Through the opener a code of 0 shows nothing behind the label.
  scene.showNetworkErrorPop(0);
  // The slot was freed, so this is a new dialog and the pointer has to be fetched again.
  net = std::static_pointer_cast<game::NetworkErrorPop>(scene.pop(MainScene::SLOT_NETWORK_ERROR));
  EXPECT_EQ(net->erroeCodeText->text(), "エラーコード: ");

  scene.showMaintenanceErrorPop();
  auto maint = scene.pop(MainScene::SLOT_MAINTENANCE_ERROR);
  ASSERT_TRUE(maint);
  scene.showMaintenanceErrorPop();
  EXPECT_EQ(scene.pop(MainScene::SLOT_MAINTENANCE_ERROR), maint);
  e.frames(8);
  e.shot("maintenance");
}

TEST(MainSceneOpenersTest, TheToTheTitleDialogsSaveAndLeave) {
  // Each dialog gets a fresh environment, because leaving for the title ends the main screen of
  // the round before.
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    auto& scene = e.start();
    e.pastOpening();
    if (which == 0) {
      scene.showNetworkErrorGotoTitlePop(0);
      auto pop = std::static_pointer_cast<game::NetworkErrorGotoTitlePop>(
          scene.pop(MainScene::SLOT_NETWORK_ERROR_GOTO_TITLE));
      ASSERT_TRUE(pop);
      // Here a code of 0 is shown as dashes, while the plain network error leaves the place after
      // the label empty.
      EXPECT_EQ(pop->erroeCodeText->text(), "エラーコード: ----");
    } else {
      scene.showDateChangeGotoTitlePop();
    }
    auto pop = scene.pop(which == 0 ? MainScene::SLOT_NETWORK_ERROR_GOTO_TITLE
                                    : MainScene::SLOT_DATE_CHANGE_GOTO_TITLE);
    ASSERT_TRUE(pop);
    e.frames(8);
    e.shot(which == 0 ? "network-error-to-title" : "date-change");
    // Read just before the press, so that only a save caused by the button can raise the count.
    const int flushes = e.env.store->flushes;
    pop->buttonFlg = 1;
    // A single frame: the save has to happen at once, before the title scene starts.
    e.frames(1);
    EXPECT_GT(e.env.store->flushes, flushes);
    EXPECT_GE(e.env.framesUntil([&] { return has(e.env.calls, "TitleScene._start"); }), 0);
  }
}

// Button 1 closes the question and stays on the main screen; button 2 saves and goes to the title.
// Both are tried on the same screen, so the first also shows that the slot can be used again.
TEST(MainSceneOpenersTest, TheTransferQuestionClosesOrSavesAndLeavesForTheTitle) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.showHikitugiGotoTitleConfirmPop();
  auto pop = scene.pop(MainScene::SLOT_HIKITUGI_GOTO_TITLE_CONFIRM);
  ASSERT_TRUE(pop);
  scene.showHikitugiGotoTitleConfirmPop();
  EXPECT_EQ(scene.pop(MainScene::SLOT_HIKITUGI_GOTO_TITLE_CONFIRM), pop);
  e.frames(8);
  e.shot("transfer-to-title");
  pop->buttonFlg = 1;
  e.frames(12);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_HIKITUGI_GOTO_TITLE_CONFIRM));
  EXPECT_FALSE(has(e.env.calls, "TitleScene._start"));

  scene.showHikitugiGotoTitleConfirmPop();
  pop = scene.pop(MainScene::SLOT_HIKITUGI_GOTO_TITLE_CONFIRM);
  ASSERT_TRUE(pop);
  e.frames(8);
  const int flushes = e.env.store->flushes;
  pop->buttonFlg = 2;
  e.frames(1);
  EXPECT_GT(e.env.store->flushes, flushes);
  EXPECT_GE(e.env.framesUntil([&] { return has(e.env.calls, "TitleScene._start"); }), 0);
}

// A player past the tutorials with stage 3 open, who never saw the review prompt.
void reviewDue(MainSceneEnv& e) {
  e.preset(Preset::AllOpen);
  for (int stage = 1; stage <= 3; ++stage) {
    e.sm().changeStageStat(stage, game::ConstantTag::STEP_STAGE_BUYABLE);
    e.sm().changeStageStat(stage, game::ConstantTag::STEP_STAGE_KAIHO);
  }
  // Cleared after the preset, since a finished review would keep the prompt away whatever stage is
  // open.
  e.sm().isFinishedReview = false;
  e.env.main->domain = "game.example.test";
}

// The prompt counts as done when it opens, not when it is answered, so a player who quits halfway
// is not asked again.
TEST(MainSceneReviewTest, OfferedOnceAtTheStartAndDoneFromTheMomentItOpens) {
  MainSceneEnv e;
  reviewDue(e);
  ASSERT_TRUE(e.sm().needsShowReview());
  auto& scene = e.start();
  auto pop = std::dynamic_pointer_cast<game::ReviewPop>(scene.pop(MainScene::SLOT_REVIEW));
  ASSERT_TRUE(pop);
  EXPECT_TRUE(e.sm().isFinishedReview);
  EXPECT_FALSE(e.sm().needsShowReview());
  e.pastOpening();
  e.frames(8);
  e.shot("review-page1");
  // Both pairs of buttons exist from the start, and the page decides which of them is visible.
  EXPECT_TRUE(pop->yesFunButton->visible() && pop->noFunButton->visible());
  EXPECT_FALSE(pop->yesReviewButton->visible() || pop->noReviewButton->visible());
  EXPECT_EQ(pop->dialog->currentFrame(), 1);

  e.tapOn(pop->yesFunButton);
  e.frames(1);

  e.frames(1);
  EXPECT_EQ(pop->page, 2);
  EXPECT_TRUE(pop->yesReviewButton->visible() && pop->noReviewButton->visible());
  EXPECT_FALSE(pop->yesFunButton->visible());
  EXPECT_EQ(pop->dialog->currentFrame(), 2);
  e.shot("review-page2");

  // The number of opened links is noted first, so the check proves that this one tap opened
  // exactly one.
  const auto urls = e.env.driver.openedUrls().size();
  e.tapOn(pop->yesReviewButton);
  e.frames(1);
  ASSERT_EQ(e.env.driver.openedUrls().size(), urls + 1);
  EXPECT_NE(e.env.driver.openedUrls().back().find("/api_v1/review.php?app_id=225"),
            std::string::npos);
  // Page 3 hides the dialog's base and shows only the thanks.
  EXPECT_EQ(pop->page, 3);
  EXPECT_FALSE(pop->base->visible());
  EXPECT_TRUE(pop->thanksAnim->visible());
  // A tap while the thanks still plays is ignored.
  auto close = pop->get<rt::DisplayObject>("mc_dialog.thanksAnim.closeButton");
  e.tapOn(close);
  e.frames(1);
  EXPECT_TRUE(scene.pop(MainScene::SLOT_REVIEW));
  EXPECT_TRUE(pop->isOpen());
  // Lets the thanks play far enough for the same close button to take a tap.
  e.frames(12);
  e.shot("review-thanks");
  e.tapOn(close);
  e.frames(1);
  e.frames(12);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_REVIEW));
}

TEST(MainSceneReviewTest, NoOnThePageOneGoesStraightToTheThanks) {
  MainSceneEnv e;
  reviewDue(e);
  auto& scene = e.start();
  auto pop = std::dynamic_pointer_cast<game::ReviewPop>(scene.pop(MainScene::SLOT_REVIEW));
  ASSERT_TRUE(pop);
  e.pastOpening();
  e.frames(8);
  const auto urls = e.env.driver.openedUrls().size();
  e.tapOn(pop->noFunButton);
  e.frames(1);
  EXPECT_EQ(pop->page, 3);
  EXPECT_TRUE(pop->thanksAnim->visible());
  // Saying no skips the second page, so no review link is opened.
  EXPECT_EQ(e.env.driver.openedUrls().size(), urls);
}

TEST(MainSceneReviewTest, NotOfferedWhileStageThreeIsLockedAndNothingIsRecorded) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  // The same cleared flag as in reviewDue but without opening the stages, so the locked stage 3 is
  // what holds the prompt back. The flag must stay false, or the prompt would be lost for later.
  e.sm().isFinishedReview = false;
  auto& scene = e.start();
  e.pastOpening();
  EXPECT_FALSE(scene.pop(MainScene::SLOT_REVIEW));
  EXPECT_FALSE(e.sm().isFinishedReview);
}

TEST(MainSceneLegalTest, TabsSwitchAndKeepTheirPlace) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  // Below the marker goes every other dialog; the legal texts go above it.
  auto below = e.openTestPop(MainScene::SLOT_JEWEL_USE_KAKUNIN);
  scene.showRegalPop(game::ConstantTag::REGAL_TRADING);
  auto pop = std::dynamic_pointer_cast<game::RegalPop>(scene.pop(MainScene::SLOT_REGAL));
  ASSERT_TRUE(pop);
  EXPECT_GT(scene.getChildIndex(pop.get()), scene.getChildIndex(below.get()));
  EXPECT_EQ(scene.getChildIndex(pop.get()), scene.numChildren() - 1);
  // Tab, mask and container share one index: 1 is the terms of use, 2 the trading law text.
  EXPECT_EQ(pop->selectedTab, 2);
  EXPECT_TRUE(pop->mc_container[2]->visible());
  EXPECT_FALSE(pop->mc_container[1]->visible());
  e.frames(8);
  e.shot("legal-trading");

  e.tapOn(pop->tabHitArea[1]);
  e.frames(1);

  e.frames(1);
  EXPECT_EQ(pop->selectedTab, 1);
  EXPECT_EQ(pop->buttonNo, 0) << "cleared with the bits";
  EXPECT_TRUE(pop->tab[1]->visible() && pop->mc_mask[1]->visible());
  EXPECT_FALSE(pop->tab[2]->visible() || pop->mc_mask[2]->visible());
  e.shot("legal-terms");
  // The terms are longer than their window; drag them up.
  ASSERT_GT(pop->mc_container[1]->height(), pop->mc_mask[1]->height());
  const double top = pop->mc_container[1]->y();
  // Taken in stage coordinates, since the pointer is placed on the stage and not inside the
  // dialog.
  auto m = pop->mc_mask[1]->getBounds(e.env.main->stage());
  const double x = m.x + m.width / 2;
  e.env.driver.pointerDown(x, m.y + m.height - 40);
  // Ten moves of 30 pixels drag the text up by 300, with a frame after each so that the dialog can
  // follow.
  for (int i = 1; i <= 10; ++i) {
    e.env.driver.pointerMove(x, m.y + m.height - 40 - 30 * i);
    e.frames(1);
  }
  e.env.driver.pointerUp(x, m.y + 100);
  // Lets any movement left after the release run out, so that the position read next can be
  // compared exactly later on.
  e.frames(40);
  const double scrolled = pop->mc_container[1]->y();
  EXPECT_LT(scrolled, top);
  // The same tab again changes nothing; the other tab and back keep the place.
  e.tapOn(pop->tabHitArea[1]);
  e.frames(1);
  EXPECT_DOUBLE_EQ(pop->mc_container[1]->y(), scrolled);
  e.tapOn(pop->tabHitArea[2]);
  e.frames(1);
  e.tapOn(pop->tabHitArea[1]);
  e.frames(1);
  EXPECT_DOUBLE_EQ(pop->mc_container[1]->y(), scrolled);

  // Closes through the flag again, with a few frames for the dialog to leave its slot.
  pop->buttonFlg = 1;
  e.frames(14);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_REGAL));
}

// What counts is the calendar day, not the time passed: nine minutes after the login the list
// still opens, and two minutes later, past midnight, the notice comes instead.
TEST(MainSceneDayChangeTest, TheChallengeButtonOnANewServerDayOpensTheNotice) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  e.env.main->pro->loginAt = rt::Date(2026, 5, 10, 23, 50, 0);
  e.setNow(rt::Date(2026, 5, 10, 23, 59, 0));
  auto& scene = e.start();
  e.pastOpening();
  e.tap("headerUI.challengeButton");
  e.frames(1);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_DATE_CHANGE_GOTO_TITLE));
  // On the login's day the button opens the challenge list; it is closed again.
  ASSERT_TRUE(scene.pop(MainScene::SLOT_CHALLENGE));
  // The list has to go before the second tap, so that the button is free again and the same tap
  // can show the other result.
  scene.pop(MainScene::SLOT_CHALLENGE)->quickClose();
  e.frames(2);
  e.setNow(rt::Date(2026, 5, 11, 0, 1, 0));
  e.tap("headerUI.challengeButton");
  e.frames(1);
  EXPECT_TRUE(scene.pop(MainScene::SLOT_DATE_CHANGE_GOTO_TITLE));
}

// The login lies on another date than in the test above and the player is only just past the
// tutorial; at this stage the challenge button must not lead to the notice.
TEST(MainSceneDayChangeTest, NeverDivertedBeforeTheFirstGachaTutorial) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  e.env.main->pro->loginAt = rt::Date(2026, 5, 9, 12, 0, 0);
  auto& scene = e.start();
  e.pastOpening();
  // Sets the button flag directly, so the check does not depend on the button being there to tap
  // for this player.
  scene.buttonFlg = MainScene::BUTTON_CHALLENGE;
  e.frames(2);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_DATE_CHANGE_GOTO_TITLE));
}

}  // namespace
