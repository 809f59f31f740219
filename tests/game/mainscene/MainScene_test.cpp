// The main screen on the headless driver, booted from state presets: its start and latches,
// header and footer, tutorial gates and badges, popup loop, system dialogs and suspension.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Main.h"
#include "game/clips/MainBanner.h"
#include "game/clips/TutorialFukidashi.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Tutility.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "runtime/events/KeyboardEvent.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace {

using game::MainScene;
using mainscenetest::MainSceneEnv;
using mainscenetest::Preset;
using mainscenetest::TestPop;

// Matches a whole entry, not a part of one, so the scene and the method must both be given, as in
// "SelectScene._start".
bool has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

std::string text(MainScene& scene, const std::string& path) {
  return scene.get<rt::TextField>(path)->text();
}

// Reads the visible flag alone. Parts concealed by alpha 0 are tested through alpha() instead.
bool shown(MainScene& scene, const std::string& path) {
  return scene.get<rt::DisplayObject>(path)->visible();
}

// --- start and latches -------------------------------------------------------------------------

TEST(MainSceneStartTest, PastTheTutorialTheCarouselPagesByItself) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  EXPECT_EQ(scene.animStat, MainScene::STEP_TAIKI);
  EXPECT_TRUE(e.ads().isShownFooter());
  e.shot("all-open");
  // Ten seconds at 20 frames a second, then the slide of six frames.
  e.frames(200 - 7 + 3);
  EXPECT_EQ(scene.banner->isPageChange, game::MainBanner::MOVE_RIGHT);
  e.shot("mid-slide");
  e.frames(3);
  EXPECT_EQ(scene.banner->currentSeriesIndex, 1);
}

// Early taps are dropped, not queued: after six of them the button is still on frame 1, and the
// one tap that follows moves it to 2.
TEST(MainSceneLatchTest, TapsDoNothingInTheFirstSixFramesAndActFromTheSeventh) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  // Started directly, without the controller's curtain over the first frames.
  auto& scene = e.startDirect();
  for (int frame = 1; frame <= 6; ++frame) {
    SCOPED_TRACE(frame);
    e.tap("headerUI.photoUI.pullButton");
    e.frames(1);
    EXPECT_EQ(scene.get<rt::MovieClip>("headerUI.photoUI.pullButton")->currentFrame(), 1);
  }
  EXPECT_EQ(scene.animStat, MainScene::STEP_TAIKI);
  e.tap("headerUI.photoUI.pullButton");
  e.frames(1);
  EXPECT_EQ(scene.get<rt::MovieClip>("headerUI.photoUI.pullButton")->currentFrame(), 2);
}

// A tap replaces the pending one, and the next frame acts on what is left. Both orders are tried,
// since a single order would also pass if one of the controls simply had priority.
TEST(MainSceneLatchTest, OnlyTheLaterOfTwoTapsBetweenFramesActs) {
  {
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    auto& scene = e.start();
    e.pastOpening();
    e.tap("headerUI.photoUI.pullButton");
    e.tap("footerMC.cookingButton");
    // Taken after both taps, so the growth checked next belongs to the frame that acts on them.
    const int flushes = e.env.store->flushes;
    e.frames(1);
    EXPECT_EQ(scene.get<rt::MovieClip>("headerUI.photoUI.pullButton")->currentFrame(), 1);
    EXPECT_GT(e.env.store->flushes, flushes);  // saved before the switch
    // framesUntil gives a negative number when its limit runs out, so zero or more means the scene
    // was reached.
    EXPECT_GE(e.env.framesUntil([&] { return has(e.env.calls, "SelectScene._start"); }), 0);
  }
  {
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    auto& scene = e.start();
    e.pastOpening();
    e.tap("footerMC.cookingButton");
    e.tap("headerUI.photoUI.pullButton");
    e.frames(1);
    EXPECT_EQ(scene.get<rt::MovieClip>("headerUI.photoUI.pullButton")->currentFrame(), 2);
    // The opposite check: 200 frames pass without the stage selection starting, so the earlier tap
    // is gone and not merely late.
    EXPECT_LT(e.env.framesUntil([&] { return has(e.env.calls, "SelectScene._start"); }, 200), 0);
  }
}

TEST(MainSceneLatchTest, BannerIdReplacesAControlsAndTheSocialIdDoesNothing) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  e.tap("footerMC.cookingButton");
  e.tap("headerUI.banner.dummy");  // the house-ad wall banner is the first
  e.frames(1);
  EXPECT_TRUE(e.ads().isShownJishaWall());
  // Closed here so that the wall's state after the social button's tap can come only from that
  // tap.
  e.ads().closeJishaWall();
  EXPECT_LT(e.env.framesUntil([&] { return has(e.env.calls, "SelectScene._start"); }, 100), 0);

  e.tap("headerUI.socialButton");
  e.frames(1);
  EXPECT_EQ(scene.buttonFlg, 0);
  EXPECT_FALSE(e.ads().isShownJishaWall());
  EXPECT_TRUE(e.env.driver.openedUrls().empty());
}

TEST(MainSceneLatchTest, PullSlidesThePhotoToolAndASecondTapWhileSlidingIsIgnored) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  auto pull = scene.get<rt::MovieClip>("headerUI.photoUI.pullButton");
  auto camera = scene.get<rt::MovieClip>("headerUI.photoUI.cameraButton");
  e.tap("headerUI.photoUI.pullButton");
  e.frames(1);
  EXPECT_EQ(pull->currentFrame(), 2);
  EXPECT_TRUE(camera->isPlaying());
  // The camera button is still playing its slide, so this tap must leave the pull button on frame
  // 2 and not send it back to 1.
  e.tap("headerUI.photoUI.pullButton");
  e.frames(1);
  EXPECT_EQ(pull->currentFrame(), 2);
  // Long enough for the slide to finish; from then on a tap is accepted again and puts the photo
  // tool away.
  e.frames(10);
  EXPECT_TRUE(camera->visible());
  e.tap("headerUI.photoUI.pullButton");
  e.frames(10);
  EXPECT_EQ(pull->currentFrame(), 1);
  EXPECT_FALSE(camera->visible());
}

TEST(MainSceneLatchTest, DebugButtonsExistOnlyInDebugBuilds) {
  for (bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    // Set before start(), so that the scene is built in the mode under test.
    e.env.main->DEBUG_MODE = debug;
    auto& scene = e.start();
    e.pastOpening();
    EXPECT_EQ(scene.testSceneChangeButton->visible(), debug);
    EXPECT_DOUBLE_EQ(scene.testSceneChangeButton->x(), debug ? 50 : 1000);
    EXPECT_DOUBLE_EQ(scene.get<rt::DisplayObject>("headerUI.testPrmButton")->x(),
                     debug ? 320 : 1000);
    // Not even registered outside debug builds: a shown button would still do nothing.
    scene.testSceneChangeButton->setVisible(true);
    // With the button visible at x 50 in both modes, the tap lands on the same spot, and whether
    // the button was registered is the only difference left.
    scene.testSceneChangeButton->setX(50);
    e.tap("testSceneChangeButton");
    EXPECT_EQ(e.env.framesUntil([&] { return has(e.env.calls, "TitleScene._start"); }, 200) >= 0,
              debug);
  }
}

// --- header, badges and gates ------------------------------------------------------------------

TEST(MainSceneHeaderTest, BalancesInTheirStyles) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  // The header shows the two amounts as one sum: 99000 + 999 = 99999, the largest balance it
  // writes without a plus sign.
  e.setUserInfo({99000, 999});
  auto& scene = e.start();
  e.sm().addCoin(12345678);
  // The expected text comes from the same formatter and the state's own balance, so the check is
  // on how the header joins the parts and not on the rounding.
  const auto coin = game::Tutility::convertMoneyStyle(e.sm().money(), true);
  EXPECT_EQ(text(scene, "headerTop.coinDisp.moneyText"), coin[0] + "." + coin[1] + coin[2]);
  EXPECT_NE(scene.get<rt::TextField>("headerTop.coinDisp.moneyText")->htmlText().find("#F74865"),
            std::string::npos);
  const auto spec = text(scene, "headerTop.coinDisp.specText");
  // Sizes count UTF-8 bytes, so the suffix is measured instead of taken as two characters. A text
  // shorter than the suffix would wrap the position and make substr throw.
  EXPECT_EQ(spec.substr(spec.size() - std::string("/秒").size()), "/秒");
  e.sm().addPoint(12345);
  EXPECT_EQ(text(scene, "headerTop.pointDisp.pointText"), "12,345");
  EXPECT_EQ(text(scene, "headerTop.jewelDisp.jewelText"), "99,999");
  // The sum is now 100000, one past the limit, so the text stays at 99,999 and gains the plus.
  // diaUpdate() brings the new balance to the header.
  e.setUserInfo({99000, 1000});
  scene.diaUpdate();
  EXPECT_EQ(text(scene, "headerTop.jewelDisp.jewelText"), "99,999+");
}

TEST(MainSceneHeaderTest, CoinsFollowTheGameSecond) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  int coinUpdates = 0;
  // The callback already in place is kept and called from the counting one. Without that call the
  // count would still rise, but the header would no longer follow the coins and the final
  // comparison would fail.
  auto inner = e.sm().coinChangedCallback;
  e.sm().coinChangedCallback = [&] {
    ++coinUpdates;
    inner();
  };
  e.sm().mealStats[1] = 1;  // meal 1 unlocked and stocked: some income per second
  e.sm().addMealStock(1);
  // The meal state was written straight into the array, so the income per second is worked out
  // again by hand. The assertion after it makes sure there is something to earn.
  e.sm().calculateSpec();
  ASSERT_GT(e.sm().spec(), 0);
  // At the environment's default of 20 frames a second this is one game second, enough for one
  // payment.
  e.frames(20);
  EXPECT_GE(coinUpdates, 1);
  const auto coin = game::Tutility::convertMoneyStyle(e.sm().money(), true);
  EXPECT_EQ(text(scene, "headerTop.coinDisp.moneyText"), coin[0] + "." + coin[1] + coin[2]);
}

// Visibility is checked straight after start(), before the opening frames run, so nothing may show
// first and be hidden later.
TEST(MainSceneGateTest, FirstRunHidesHeaderFooterAndTheBannerAd) {
  MainSceneEnv e;
  e.preset(Preset::FirstRun);
  auto& scene = e.start();
  for (const char* path :
       {"headerTop.coinDisp", "headerTop.pointDisp", "headerTop.jewelDisp", "headerTop.menuButton",
        "headerTop.jewelPlusButton", "headerUI.banner", "headerUI.photoUI",
        "headerUI.challengeButton", "headerUI.shopButton", "headerUI.gachaButton",
        "headerUI.socialButton", "footerMC", "footerBase"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(shown(scene, path));
  }
  EXPECT_FALSE(e.ads().isShownFooter());
  e.pastOpening();
  e.shot("first-run");
  EXPECT_EQ(scene.animStat, MainScene::STEP_TUTORIAL);
}

TEST(MainSceneGateTest, BeforeTheGachaAndCookingTutorials) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  // With a ticket in hand the missing cooking badge can be due only to the tutorial gate; with
  // none it would be absent anyway.
  e.sm().addGoldTicketStock(1);
  auto& scene = e.start();
  EXPECT_TRUE(e.ads().isShownFooter());
  EXPECT_TRUE(shown(scene, "headerTop.menuButton"));
  EXPECT_TRUE(shown(scene, "headerUI.banner"));
  for (const char* path :
       {"headerTop.jewelPlusButton", "headerUI.challengeButton", "headerUI.shopButton",
        "headerUI.gachaButton", "headerUI.socialButton"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(shown(scene, path));
  }
  // The lottery is dimmed and untappable, and the finger points at the cooking button.
  auto kuji = scene.get<rt::MovieClip>("footerMC.kujiButton");
  // Half the red multiplier is the dimmed look, and 1 is the normal one. Dimming and mouseEnabled
  // are separate settings, so both are checked.
  EXPECT_DOUBLE_EQ(kuji->colorTransform().redMultiplier, 0.5);
  EXPECT_FALSE(kuji->mouseEnabled());
  EXPECT_DOUBLE_EQ(scene.get<rt::DisplayObject>("footerMC.kujiButton.notice")->alpha(), 0);
  auto finger = scene.get<rt::MovieClip>("footerMC.tutorialFinger");
  auto cooking = scene.get<rt::DisplayObject>("footerMC.cookingButton");
  EXPECT_TRUE(finger->visible());
  EXPECT_DOUBLE_EQ(finger->x(), cooking->x());
  // y grows downwards, so the finger sits 80 above the button: a button at 800 puts it at 720.
  EXPECT_DOUBLE_EQ(finger->y(), cooking->y() - 80);
  // Uniform 1 not owned: no delivery, a transparent board; no idle bonus before the stories.
  EXPECT_FALSE(shown(scene, "footerMC.miniGameButton"));
  EXPECT_DOUBLE_EQ(scene.get<rt::DisplayObject>("footerMC.nextUnlockPrice")->alpha(), 0);
  EXPECT_FALSE(shown(scene, "footerMC.houchiBonusButton"));
  // Tickets held, but no cooking badge before the first gacha tutorial.
  EXPECT_FALSE(shown(scene, "footerMC.cookingButton.notice"));
  e.pastOpening();
  e.shot("after-tutorial");
}

TEST(MainSceneGateTest, FingerRowsOnceTheCookingTutorialIsDone) {
  struct Case {
    bool uniform, delivery;
    double dy;
    const char* below;
  };
  // Without uniform 1 there is no delivery button and the finger points at the list. With the
  // uniform and no delivery played it moves to the delivery button, 40 above instead of 50. Once a
  // delivery has been played it returns to the list, though the delivery button stays visible.
  for (const Case& c : {Case{false, false, -50, "footerMC.listButton"},
                        Case{true, false, -40, "footerMC.miniGameButton"},
                        Case{true, true, -50, "footerMC.listButton"}}) {
    SCOPED_TRACE(c.below);
    MainSceneEnv e;
    e.preset(Preset::AfterTutorial);
    e.sm().isFinishedCookingTutorial = true;
    e.sm().isFinishedMiniGameFirstPlay = c.delivery;
    if (c.uniform) e.sm().changeUniformUnlocked(1);
    auto& scene = e.start();
    auto finger = scene.get<rt::MovieClip>("footerMC.tutorialFinger");
    auto target = scene.get<rt::DisplayObject>(c.below);
    ASSERT_TRUE(finger->visible());
    EXPECT_DOUBLE_EQ(finger->x(), target->x());
    EXPECT_DOUBLE_EQ(finger->y(), target->y() + c.dy);
    EXPECT_EQ(shown(scene, "footerMC.miniGameButton"), c.uniform);
    // The lottery opens with the cooking tutorial, so it is tappable in all three rows.
    EXPECT_TRUE(scene.get<rt::MovieClip>("footerMC.kujiButton")->mouseEnabled());
  }
}

TEST(MainSceneGateTest, BadgesAfterTheGachaTutorial) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  e.sm().addGoldTicketStock(1);
  e.sm().existsCanReceiveRewardDaily = true;
  auto& scene = e.start();
  EXPECT_TRUE(shown(scene, "footerMC.cookingButton.notice"));
  // Every get chance starts charged.
  EXPECT_TRUE(shown(scene, "headerUI.shopButton.notice"));
  EXPECT_FALSE(shown(scene, "footerMC.cookingButton.newMark"));
}

TEST(MainSceneGateTest, ListBadgeAndNextUnlockBoardFollowTheCoins) {
  for (bool gachaDone : {false, true}) {
    SCOPED_TRACE(gachaDone);
    MainSceneEnv e;
    e.preset(gachaDone ? Preset::AllOpen : Preset::AfterTutorial);
    e.sm().initialize();       // a new game: stage 1 open
    e.sm().stageStats[2] = 1;  // the next facility for sale
    auto& scene = e.start();
    const double price = e.sm().nextFacilityUnlockCoin;
    // A price of zero would make the later coin step add nothing, so the test stops here instead
    // of giving misleading failures.
    ASSERT_GT(price, 0);
    EXPECT_TRUE(shown(scene, "footerMC.nextUnlockPrice"));
    const auto parts = game::Tutility::convertMoneyStyle(price, true);
    EXPECT_EQ(text(scene, "footerMC.nextUnlockPrice.mc.unLockPriceText"),
              parts[0] + "." + parts[1] + parts[2]);
    EXPECT_FALSE(shown(scene, "footerMC.listButton.notice"));
    EXPECT_FALSE(shown(scene, "footerMC.nextUnlockPrice.mc.notice"));
    // The scene is already running, so the marks have to react to the coin change itself. Only the
    // list badge also waits for the gacha tutorial; the one on the price board appears in both
    // rounds.
    e.sm().addCoin(price * 10);
    EXPECT_EQ(shown(scene, "footerMC.listButton.notice"), gachaDone);
    EXPECT_TRUE(shown(scene, "footerMC.nextUnlockPrice.mc.notice"));
    EXPECT_TRUE(scene.get<rt::MovieClip>("footerMC.nextUnlockPrice.mc.notice")->isPlaying());
  }
}

TEST(MainSceneGateTest, DeliveryButtonDimmedUntilItsRechargeEnds) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  e.sm().changeUniformUnlocked(1);
  // Set before start(), so the button is already dimmed when first drawn.
  e.sm().miniGameChargeRemainingSec = 100;
  auto& scene = e.start();
  auto image = scene.get<rt::DisplayObject>("footerMC.miniGameButton.image");
  EXPECT_FALSE(shown(scene, "footerMC.miniGameButton.notice"));
  EXPECT_DOUBLE_EQ(image->colorTransform().redMultiplier, 0.5);
  // Called directly in place of waiting out the 100 seconds, which would take 2000 frames at 20 a
  // second.
  scene.miniGameChanceChargeFinishCallbackFromTimer();
  EXPECT_TRUE(shown(scene, "footerMC.miniGameButton.notice"));
  EXPECT_DOUBLE_EQ(image->colorTransform().redMultiplier, 1);
}

TEST(MainSceneGateTest, LotteryGaugeShowsTheRemainingShare) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  EXPECT_TRUE(shown(scene, "footerMC.kujiButton.notice"));
  EXPECT_FALSE(shown(scene, "footerMC.kujiButton.gauge"));
  e.sm().kujiPlayed();
  // The gauge is redrawn by the timer's callback, so it is called by hand to show the full 52
  // before any second has passed.
  scene.timeUpdateCallBackFromTimer();
  auto meter = scene.get<rt::DisplayObject>("footerMC.kujiButton.gauge.meter");
  EXPECT_TRUE(shown(scene, "footerMC.kujiButton.gauge"));
  EXPECT_FALSE(shown(scene, "footerMC.kujiButton.notice"));
  EXPECT_NEAR(meter->width(), 52, 0.01);
  for (int s = 0; s < 150; ++s) {
    // The clock moves 1000 ms and 20 frames run in the same step, so the server's time and the
    // game's seconds advance together. Moving just one of them would let the remaining time and
    // the redraws drift apart.
    e.setNow(rt::Date(e.now()->getTime() + 1000));
    e.frames(20);
  }
  EXPECT_NEAR(meter->width(), 52.0 * e.sm().kujiRemainingSec() / 300, 0.01);
  // After 150 of 300 seconds half the width is left: 52 * 150 / 300 = 26. The tolerance is two
  // seconds' worth, about 0.35.
  EXPECT_NEAR(meter->width(), 26, 52.0 / 300 * 2);
}

TEST(MainSceneGateTest, AdjustUIMovesHeaderUpAndFooterDownMoreWithoutAds) {
  for (bool noAds : {false, true}) {
    SCOPED_TRACE(noAds);
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    if (noAds) e.ads().enableNoAdsMode();
    // Set before start(), where the scene positions its parts.
    e.env.main->adjY = 40;
    auto& scene = e.start();
    EXPECT_DOUBLE_EQ(scene.headerTop->y(), -40);
    EXPECT_DOUBLE_EQ(scene.headerUI->y(), -40);
    EXPECT_DOUBLE_EQ(scene.footerMC->y(), noAds ? 120 : 40);
    // footerBase rests at y 915, unlike the other parts, which rest at 0. It therefore ends at 955
    // with ads and at 1035 without.
    EXPECT_DOUBLE_EQ(scene.footerBase->y() - 915, noAds ? 120 : 40);
    e.pastOpening();
    e.shot(noAds ? "no-ads" : "with-ads");
  }
}

TEST(MainSceneGateTest, HintBubbleOpensAtTheEndOfTheEntryChain) {
  MainSceneEnv e;
  e.preset(Preset::AfterTutorial);
  auto& scene = e.start();
  // One frame more than pastOpening() runs, with no tap in between: the bubble has to open by
  // itself.
  e.frames(8);
  EXPECT_TRUE(scene.tutorialFukidashi->visible());
  EXPECT_EQ(scene.tutorialFukidashi->goalNo, 1);
}

// --- popup loop --------------------------------------------------------------------------------

TEST(MainScenePopLoopTest, OpenerInsertsBelowTheMarkerOnceAndOnTopWhenAsked) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  auto first = e.openTestPop(MainScene::SLOT_NETWORK_ERROR);
  ASSERT_TRUE(first);
  // A new dialog takes the marker's index and pushes the marker up by one. With the marker at 10,
  // the first dialog gets 10 and the marker 11; the next gets 11 and the marker 12. Later dialogs
  // so cover earlier ones while staying below the marker.
  EXPECT_EQ(scene.getChildIndex(first), scene.getChildIndex(scene.popDummyLayer) - 1);
  EXPECT_FALSE(e.openTestPop(MainScene::SLOT_NETWORK_ERROR));  // a second failure: no second
  auto later = e.openTestPop(MainScene::SLOT_MAINTENANCE_ERROR);
  EXPECT_GT(scene.getChildIndex(later), scene.getChildIndex(first));
  EXPECT_LT(scene.getChildIndex(later), scene.getChildIndex(scene.popDummyLayer));
  // Placed at the end of the child list, above the marker and all that lies under it.
  auto top = e.openTestPop(MainScene::SLOT_GAME_END_CONFIRM, true);
  EXPECT_EQ(scene.getChildIndex(top), scene.numChildren() - 1);
}

TEST(MainScenePopLoopTest, OneBitPerDialogAFrameAndDisposalOnTheNextPass) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  auto pop = e.openTestPop(MainScene::SLOT_MAINTENANCE_ERROR);
  // The opening ends on frame 7 of the popup's timeline, so after eight frames the dialog stands
  // still and a later isPlaying() can only mean that it is closing.
  e.frames(8);
  pop->buttonFlg = 1 | 2;  // close and the official page in one frame: only the close acts
  e.frames(1);
  // The whole field is cleared, so the bit that was passed over is dropped and not carried into
  // the next frame.
  EXPECT_EQ(pop->buttonFlg, 0);
  EXPECT_TRUE(e.env.driver.openedUrls().empty());
  EXPECT_TRUE(pop->isPlaying());
  // Still polled while it closes; held until the pass after its last frame.
  pop->buttonFlg = 2;
  e.frames(1);
  EXPECT_EQ(pop->buttonFlg, 0);
  ASSERT_EQ(e.env.driver.openedUrls().size(), 1u);
  EXPECT_EQ(e.env.driver.openedUrls()[0], e.env.main->officialPageUrl);
  const int until = e.env.framesUntil([&] { return !pop->isOpen(); });
  ASSERT_GE(until, 0);
  // The end of the closing animation does not free the slot. The dialog stays in it, undeleted,
  // until the loop comes round again, so code reading the slot may still meet a closed dialog.
  EXPECT_EQ(scene.pop(MainScene::SLOT_MAINTENANCE_ERROR), pop);
  EXPECT_EQ(pop->deletes, 0);
  e.frames(1);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_MAINTENANCE_ERROR));
  EXPECT_EQ(pop->deletes, 1);
  EXPECT_EQ(pop->visibleAtDelete, 0);
  EXPECT_EQ(pop->parent(), nullptr);
}

TEST(MainScenePopLoopTest, ClosedDialogsAreHiddenBeforeDisposalMarkedOrNot) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  e.start();
  e.pastOpening();
  auto hidden = e.openTestPop(MainScene::SLOT_CAMERA_SHARE);
  auto plain = e.openTestPop(MainScene::SLOT_NETWORK_ERROR);
  e.frames(8);
  hidden->closeCommon();
  plain->closeCommon();
  // Covers the closing frames and the disposal pass after them. visibleAtDelete starts at -1, so a
  // 0 proves both that the dialog was disposed of and that it was hidden by then.
  e.frames(10);
  EXPECT_EQ(hidden->visibleAtDelete, 0);
  EXPECT_EQ(plain->visibleAtDelete, 0);
}

TEST(MainScenePopLoopTest, QuickClosedDialogGoesOnItsSlotsNextPass) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  auto pop = e.openTestPop(MainScene::SLOT_NETWORK_ERROR);
  e.frames(8);
  int closed = 0;
  pop->setCallBackFunction([&] { ++closed; });
  pop->quickClose();
  // The callback runs inside quickClose(), before any frame, while the slot still holds the
  // dialog. Code in such a callback cannot count on the slot being free.
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(scene.pop(MainScene::SLOT_NETWORK_ERROR), pop);
  e.frames(1);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_NETWORK_ERROR));
}

TEST(MainScenePopLoopTest, AReturnSavesSwitchesAndSkipsTheLaterSlots) {
  for (auto slot :
       {MainScene::SLOT_DATE_CHANGE_GOTO_TITLE, MainScene::SLOT_NETWORK_ERROR_GOTO_TITLE}) {
    SCOPED_TRACE(slot);
    MainSceneEnv e;
    e.preset(Preset::AllOpen);
    e.start();
    e.pastOpening();
    auto leave = e.openTestPop(slot);
    // This slot comes after both of the leaving ones in the loop. Its raised bit would be cleared
    // and its closing would start if the loop went on after the switch.
    auto later = e.openTestPop(MainScene::SLOT_MAINTENANCE_ERROR);
    e.frames(8);
    leave->buttonFlg = 1;
    later->buttonFlg = 1;
    const int flushes = e.env.store->flushes;
    e.frames(1);
    EXPECT_GT(e.env.store->flushes, flushes);
    EXPECT_EQ(later->buttonFlg, 1);  // not reached this frame
    EXPECT_FALSE(later->isPlaying());
    EXPECT_GE(e.env.framesUntil([&] { return has(e.env.calls, "TitleScene._start"); }), 0);
  }
}

// --- system dialogs ----------------------------------------------------------------------------

TEST(MainSceneDialogTest, BackTwiceOpensOneQuitConfirmationOnTopAndOkSavesAndExits) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  scene.onBackKey();
  auto pop = scene.pop(MainScene::SLOT_GAME_END_CONFIRM);
  ASSERT_TRUE(pop);
  scene.onBackKey();
  EXPECT_EQ(scene.pop(MainScene::SLOT_GAME_END_CONFIRM), pop);
  // The second back key neither replaces the confirmation nor opens another, and the first keeps
  // its place at the top.
  EXPECT_EQ(scene.getChildIndex(pop), scene.numChildren() - 1);
  e.frames(8);
  e.shot("quit-confirmation");
  auto confirm = std::static_pointer_cast<game::GameEndConfirmPop>(pop);
  e.tapOn(confirm->closeBtn);
  // Eight frames play the closing and the extra one gives the loop its disposal pass.
  e.frames(8);
  e.frames(1);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_GAME_END_CONFIRM));
  // exitCode() stays empty until the application exits, so closing the dialog must not have ended
  // it.
  EXPECT_FALSE(e.env.driver.exitCode());

  scene.onBackKey();
  // The first dialog has been disposed of and the slot holds a new one, so the pointer has to be
  // fetched again before its OK button is tapped.
  confirm = std::static_pointer_cast<game::GameEndConfirmPop>(
      scene.pop(MainScene::SLOT_GAME_END_CONFIRM));
  e.frames(8);
  const int flushes = e.env.store->flushes;
  e.tapOn(confirm->okBtn);
  e.frames(1);
  EXPECT_GT(e.env.store->flushes, flushes);
  // Asserted, not just expected, because the next line dereferences the optional.
  ASSERT_TRUE(e.env.driver.exitCode());
  EXPECT_EQ(*e.env.driver.exitCode(), 0);
}

TEST(MainSceneDialogTest, NetworkErrorClosesAndMaintenanceOpensTheOfficialPage) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  auto error = e.openTestPop(MainScene::SLOT_NETWORK_ERROR);
  auto maintenance = e.openTestPop(MainScene::SLOT_MAINTENANCE_ERROR);
  e.frames(8);
  error->buttonFlg = 2;  // not one of its bits
  maintenance->buttonFlg = 2;
  e.frames(1);
  EXPECT_FALSE(error->isPlaying());
  // Both dialogs had bit 2 raised, so exactly one address means that the network dialog's bit
  // opened nothing.
  EXPECT_EQ(e.env.driver.openedUrls().size(), 1u);
  error->buttonFlg = 1;
  // Time for the closing and the disposal. The maintenance dialog got only the page bit, so it
  // must still be in its slot.
  e.frames(12);
  EXPECT_FALSE(scene.pop(MainScene::SLOT_NETWORK_ERROR));
  EXPECT_TRUE(scene.pop(MainScene::SLOT_MAINTENANCE_ERROR));
}

// --- suspension --------------------------------------------------------------------------------

class ThrowingPop : public TestPop {
 public:
  // Neither the counters of TestPop nor the base disposal run, so the exception reaches whoever
  // disposes of the dialog.
  void _delete() override { throw std::runtime_error("broken dialog"); }
};

TEST(MainSceneSuspendTest, ChudanSavesActiveRecomputesTimersAndFailuresAreReported) {
  MainSceneEnv e;
  e.preset(Preset::AllOpen);
  auto& scene = e.start();
  e.pastOpening();
  const int flushes = e.env.store->flushes;
  scene._chudan();
  EXPECT_GT(e.env.store->flushes, flushes);

  e.sm().kujiPlayed();
  e.setNow(rt::Date(e.now()->getTime() + 100000));
  scene._active();
  // 100 of the 300 seconds have passed on the clock and no frame has run, so the 200 can come only
  // from _active() working the time out again.
  EXPECT_EQ(e.sm().kujiRemainingSec(), 200);
  EXPECT_NEAR(scene.get<rt::DisplayObject>("footerMC.kujiButton.gauge.meter")->width(),
              52.0 * 200 / 300, 0.01);
  // Checked before the failing dialog is opened, so the one report expected at the end cannot come
  // from suspending or resuming.
  EXPECT_TRUE(e.debugReports.empty());

  // A dialog that fails to go: reported with the operation's name, and the switch goes on.
  scene.openPop(
      MainScene::SLOT_NO_AD, [] { return rt::make<ThrowingPop>(); }, nullptr);
  scene._remove();
  EXPECT_NO_THROW(scene._delete());
  // The whole list is compared: one failing dialog gives one report, and nothing is reported twice
  // or under another name.
  EXPECT_EQ(e.debugReports, (std::vector<std::string>{"MainScene-_delete trace"}));
}

}  // namespace
