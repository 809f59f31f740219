/*
 * Runs the main cafe screen through its whole life. The constructor resolves the layout parts and
 * hooks the scene to the status manager's callbacks; _start wires the taps, fills the displays and
 * raises ready flags for the entry dialogs. checkOpeningPop takes one ready step per call and is
 * called again when a dialog closes, so the dialogs follow one another. play_loop first counts out
 * the opening frames with taps off, then drives floor, buttons and popups; control taps and banner
 * bits meet in buttonFlg. _remove and _delete take the scene down, with exceptions caught and
 * reported.
 */
#include "game/MainScene.h"

#include <exception>

#include "game/Main.h"
#include "game/clips/MainBanner.h"
#include "game/clips/TutorialFukidashi.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/pop/BasePop.h"
#include "game/pop/TestParmPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "game/system/SceneController.h"
#include "game/system/SysUtil.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using corvalt::McUtil;

MainScene::MainScene() {
  // Both tutorial flags are copies taken at construction; without a status manager they read as
  // unfinished.
  isFinishedOpTutorial = sm && sm->isFinishedOpTutorial;
  isFinishedCookingTutorial = sm && sm->isFinishedCookingTutorial;

  headerTop = find<rt::MovieClip>("headerTop");
  headerUI = find<rt::MovieClip>("headerUI");
  footerMC = find<rt::MovieClip>("footerMC");
  footerBase = find<rt::DisplayObjectContainer>("footerBase");
  popDummyLayer = find<rt::DisplayObjectContainer>("popDummyLayer");
  testSceneChangeButton = find<rt::DisplayObjectContainer>("testSceneChangeButton");
  testBalanceSkipButton = find<rt::DisplayObjectContainer>("testBalanceSkipButton");
  // These paths are resolved from headerTop and headerUI, so those two lookups must come first; a
  // null parent simply gives a null part.
  coinDisp = part(headerTop, "coinDisp");
  pointDisp = part(headerTop, "pointDisp");
  jewelDisp = part(headerTop, "jewelDisp");
  banner = part<MainBanner>(headerUI, "banner");
  tutorialFukidashi = part<TutorialFukidashi>(headerUI, "tutorialFukidashi");
  if (tutorialFukidashi)
    // The bubble's goals, in its order: cook, the first uniform (the list), the first delivery,
    // the first advertising area (the list). The bubble is the scene's and goes with it.
    tutorialFukidashi->goalControl =
        [this](std::int32_t goal) -> std::shared_ptr<rt::DisplayObject> {
      // Index 0 is padding, so a goal number indexes directly: goal 3 gives "miniGameButton",
      // while goals 2 and 4 both point at "listButton".
      static constexpr const char* controls[] = {"", "cookingButton", "listButton",
                                                 "miniGameButton", "listButton"};
      // Has to stand before the array read: a goal outside 1 to 4 has no entry and gets no
      // control.
      if (goal < 1 || goal > 4) return nullptr;
      return part<rt::DisplayObject>(footerMC, controls[goal]);
    };

  if (sm) {
    sm->updateNextFacilityLevelUpMinCoin();
    sm->updateNextFacilityUnlodkMinCoin();
    sm->updateNextAdverTiseCoin();
    sm->updateNextUniformPoint();
    sm->updatePaidAdSkipTicket();
  }

  if (popDummyLayer) popDummyLayer->setVisible(false);
  if (auto finger = part(footerMC, "tutorialFinger")) finger->setVisible(false);
  if (auto notice = part(footerMC, "nextUnlockPrice.mc.notice")) notice->gotoAndStop(2);

  // Marks and displays let a tap through to the control beneath.
  McUtil::disableTap(popDummyLayer);
  McUtil::disableTap(part(headerUI, "shopButton.notice"));
  McUtil::disableTap(part(footerMC, "kujiButton.notice"));
  McUtil::disableTap(part(footerMC, "kujiButton.gauge"));
  McUtil::disableTap(part(footerMC, "listButton.notice"));
  McUtil::disableTap(part(footerMC, "cookingButton.newMark"));
  McUtil::disableTap(part(footerMC, "nextUnlockPrice"));
  McUtil::disableTap(part(footerMC, "tutorialFinger"));
  McUtil::disableTap(footerBase);
  McUtil::disableTap(coinDisp);
  McUtil::disableTap(pointDisp);
  McUtil::disableTap(jewelDisp);

  if (sm) {
    // From here on a change in the manager reaches the screen by itself: a changed coin amount,
    // for example, runs headerCoinUpdate without the frame loop polling for it.
    sm->timeUpdateCallBack = [this] { timeUpdateCallBackFromTimer(); };
    sm->coinChangedCallback = [this] { headerCoinUpdate(); };
    sm->pointChangedCallback = [this] { headerPointUpdate(); };
    sm->getChanceChargedCallback = [this] { getChanceChargeFinishCallbackFromTimer(); };
    sm->miniGameChargedCallback = [this] { miniGameChanceChargeFinishCallbackFromTimer(); };
    sm->normalCookingTicketChargeCallback = [this] { checkCookingButtonNotice(); };
  }
  buildFloor();
  setupListPop();
}

// The scene must be owned by a shared_ptr, as it is here, because _start calls shared_from_this.
std::shared_ptr<MainScene> MainScene::create() {
  return rt::Library::instance().create<MainScene>("MainScene");
}

// Binds a member handler to the control at a path below from; a dotted path such as
// "photoUI.pullButton" reaches a nested child. If the control or the click manager is missing,
// nothing is registered and no error is raised. With tint false the pressed-state shade is set to
// 0, which only the pull button asks for.
void MainScene::registerTap(const std::shared_ptr<rt::MovieClip>& from, const char* path,
                            void (MainScene::*handler)(rt::MouseEvent&), bool tint) {
  auto target = part<rt::DisplayObject>(from, path);
  if (!target || !main || !main->myClickManager) return;
  main->myClickManager->addEventListener(
      target, [this, handler](rt::MouseEvent& e) { (this->*handler)(e); });
  if (!tint) main->myClickManager->setDownMeido(target, 0);
}

void MainScene::_start() {
  BaseScene::_start();
  const bool debug = main && main->DEBUG_MODE;
  // The test buttons are direct children of the scene, so the scene itself serves as the parent
  // clip. shared_from_this does not work in a constructor, which is one reason the wiring happens
  // here.
  auto self = std::static_pointer_cast<rt::MovieClip>(shared_from_this());
  // The debug tools exist only in debug builds.
  if (debug) {
    registerTap(self, "testSceneChangeButton", &MainScene::onTestSceneChangeButton);
    registerTap(self, "testBalanceSkipButton", &MainScene::onTestBalanceSkipButton);
  }

  registerTap(headerTop, "menuButton", &MainScene::onMemuButton);
  registerTap(headerTop, "jewelPlusButton", &MainScene::onJewelPlusButton);
  registerTap(headerUI, "photoUI.pullButton", &MainScene::onPullButton, false);
  registerTap(headerUI, "photoUI.cameraButton", &MainScene::onCameraButton);
  registerTap(headerUI, "photoUI.uiOffButton", &MainScene::onUiOffButton);
  registerTap(headerUI, "challengeButton", &MainScene::onChallengeButton);
  registerTap(headerUI, "shopButton", &MainScene::onShopButton);
  registerTap(headerUI, "gachaButton", &MainScene::onGachaButton);
  registerTap(headerUI, "socialButton", &MainScene::onSocialButton);
  registerTap(footerMC, "kujiButton", &MainScene::onKujiButton);
  registerTap(footerMC, "kisekaeModeSelectButton", &MainScene::onKisekaeModeSelectButton);
  registerTap(footerMC, "listButton", &MainScene::onListButton);
  registerTap(footerMC, "cookingButton", &MainScene::onCookingButton);
  registerTap(footerMC, "miniGameButton", &MainScene::onMiniGameButton);
  registerTap(footerMC, "houchiBonusButton", &MainScene::onHouchiBonusButton);
  if (debug) registerTap(headerUI, "testPrmButton", &MainScene::onTestPrmButton);

  headerAllUpdate();
  timeUpdateCallBackFromTimer();
  startFloor();

  if (auto board = part(footerMC, "nextUnlockPrice")) {
    // The price falls back to -1 without a manager. Zero and negative prices hide the board and
    // write 0 into its text, while a price of 1500 shows the board with moneyHtml(1500).
    const double price = sm ? sm->nextFacilityUnlockCoin : -1;
    board->setVisible(price > 0);
    if (auto text = part<rt::TextField>(board, "mc.unLockPriceText"))
      text->setHtmlText(moneyHtml(price > 0 ? price : 0));
  }

  checkShopButtonNotice();
  checkCookingButtonNotice();
  checkCookingButtonNewMark();
  if (sm) sm->updateExistsCanReceiveChallengePrize();
  checkChallengeButtonNotice();
  openPendingList();

  if (auto button = part(footerMC, "miniGameButton")) {
    // Notice and picture go together: charged shows the notice and leaves the image at shade 0,
    // uncharged hides the notice and darkens the image to -0.5.
    const bool charged = sm && sm->isChargedMiniGame();
    if (auto notice = part<rt::DisplayObject>(button, "notice")) notice->setVisible(charged);
    if (auto image = part<rt::DisplayObject>(button, "image"))
      MyUtil::meidoChange(*image, charged ? 0 : -0.5);
  }

  if (main && main->pro && main->pro->titleSceneToMainScene > 0) {
    // The login and idle bonuses only after the title.
    readyBonusEntries();
    // Clearing the mark makes the bonuses a one-time step: entering this screen again from
    // somewhere other than the title does not ready them a second time.
    main->pro->titleSceneToMainScene = 0;
  }
  isReadyReviewPop = sm && sm->needsShowReview();
  // New meals of the last stage cooked are announced once, in the entry chain.
  isReadyMealNoticePop = sm && sm->needsShowMealNoticePop();
  isReadyTutorialFukidashi = sm && sm->needsShowTutorialFukidashi();
  readyOpeningStory();
  // The ready flags must all be raised by now, since this call already takes the first due step. A
  // flag raised later would wait for the next call of the chain.
  checkOpeningPop();

  tutorialHeader();
  tutorialFooter();

  if (main && main->soundMaster && sm)
    main->soundMaster->playFadeBGM("bgm_main" + std::to_string(sm->bgmNo));

  if (main && main->adManager) {
    auto& ads = *main->adManager;
    ads.setHouchiOn(true);
    ads.setChudanFukkiOn(true);
    // The footer banner stays closed for as long as the opening tutorial is unfinished.
    if (isFinishedOpTutorial)
      ads.showFooter();
    else
      ads.closeFooter();
  }

  // Taps come back with the end of the opening frames.
  McUtil::disableTap(this);
  adjustUI();

  // The braced list needs every pair to have the same type, hence the explicit container type in
  // part and 50.0 rather than 50. In debug builds the buttons stand at x 50, 50 and 320; otherwise
  // they are hidden and also moved to x 1000.
  for (const auto& [button, x] :
       {std::pair{testSceneChangeButton, 50.0}, std::pair{testBalanceSkipButton, 50.0},
        std::pair{part<rt::DisplayObjectContainer>(headerUI, "testPrmButton"), 320.0}}) {
    if (!button) continue;
    button->setVisible(debug);
    button->setX(debug ? x : 1000);
  }
}

// With the meal notice and the review both ready, the first call opens the notice, its close calls
// back and opens the review, and that close moves on to the stories and finally the bubble.
void MainScene::checkOpeningPop() {
  // One entry dialog at a time; each one's close moves the chain on: the bonuses
  // (MainScene_bonus.cpp), the new-menu notice, the review prompt, then the tutorial stories and
  // the ending (MainScene_story.cpp).
  if (checkBonusEntries()) return;
  if (isReadyMealNoticePop) {
    // The flag drops before the dialog opens, so the call made by its close goes on to the next
    // step instead of opening the same notice again.
    isReadyMealNoticePop = false;
    showMealNoticePop(sm ? sm->lastStageNo() : 1);
    return;
  }
  if (isReadyReviewPop) {
    isReadyReviewPop = false;
    showReviewPop();
    if (auto& pop = pops[SLOT_REVIEW]) {
      // The scene owns the popup and the popup holds this callback, so a strong pointer here would
      // form a cycle that keeps both alive.
      std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(self());
      pop->setCallBackFunction([weak] {
        if (auto s = weak.lock()) s->checkOpeningPop();
      });
    }
    return;
  }
  // An opened story ends this call, so the tutorial bubble waits until no story is left to show.
  if (checkOpeningStory()) return;
  if (isReadyTutorialFukidashi) {
    isReadyTutorialFukidashi = false;
    if (tutorialFukidashi) tutorialFukidashi->open();
  }
}

void MainScene::play_loop() {
  BaseScene::play_loop();
  switch (animStat) {
    case STEP_OP:
      // delayCnt starts at 0 and is raised before the test, so frames one to five only count and
      // the sixth (6 > 5) leaves the opening step.
      if (++delayCnt > 5) {
        animStat = isFinishedOpTutorial ? STEP_TAIKI : STEP_TUTORIAL;
        // Undoes the disableTap(this) at the end of _start; without it the screen would stay deaf
        // to taps.
        McUtil::enableTap(this);
      }
      break;
    case STEP_TUTORIAL:
      floorOpening();
      break;
    default:
      break;
  }
  scrollFloor();
  // Clearing _isAreaPlayLoop freezes the floor step and the banner carousel while buttons and
  // popups keep running. It comes before uiLoop, so a banner tap latched here can be consumed in
  // the same frame.
  if (_isAreaPlayLoop) areaLoop();
  uiLoop();
  popLoop();
  stepPointSymbols();
  // Comes last, so the check already sees what this frame's loops have changed.
  if (sm) sm->saveCheck();
}

void MainScene::areaLoop() {
  stepFloor();
  if (!banner) return;
  banner->play_loop();
  // The lowest bit wins: a value of 6 has bits 2 and 4 set and latches BUTTON_BANNER_X. A value of
  // 0 leaves a button id latched by a control untouched, while a banner bit replaces it.
  const std::int32_t bits = banner->buttonFlg;
  if (bits & 1)
    buttonFlg = BUTTON_BANNER_JISHA;
  else if (bits & 2)
    buttonFlg = BUTTON_BANNER_X;
  else if (bits & 4)
    buttonFlg = BUTTON_BANNER_GAHCA;
  // Clears every bit, including those that lost, so one tap is not latched again in the next
  // frame.
  banner->buttonFlg = 0;
}

// Switches at once and, unlike saveAndGo, does not call dataSave first.
void MainScene::onTestSceneChangeButton(rt::MouseEvent&) {
  if (main && main->DEBUG_MODE && main->sceneController)
    main->sceneController->toScene(main->titleSceneClass);
}

void MainScene::onTestBalanceSkipButton(rt::MouseEvent&) {
  if (!main || !main->DEBUG_MODE || !sm) return;
  sm->balanceSkip();
  checkChallengeButtonNotice();
}

// The save comes before the scene switch is requested; without a manager the switch still takes
// place, just with nothing saved.
void MainScene::saveAndGo(const std::string& sceneClass) {
  if (sm) sm->dataSave();
  if (main && main->sceneController) main->sceneController->toScene(sceneClass);
}

// Runs body and turns a std::exception into a debug report carrying the operation's name and the
// exception text. The throw ends body at that point, and the caller continues as if it had
// returned normally. Without main the exception is swallowed unreported; other exception types
// pass through.
void MainScene::guarded(const char* name, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    if (!main) return;
    rt::Object data;
    data.set("trace", e.what());
    SysUtil::sendDebugData("MainScene", name, data);
  }
}

void MainScene::_remove() {
  guarded("_remove", [this] {
    if (main && main->soundMaster) main->soundMaster->stopBGM();
    BaseScene::_remove();
  });
}

void MainScene::_delete() {
  guarded("_delete", [this] {
    // Plain layout parts only need their references dropped; objects with a teardown of their own
    // get _delete before the reset, while the pointer is still valid.
    footerMC.reset();
    footerBase.reset();
    headerTop.reset();
    headerUI.reset();
    coinDisp.reset();
    pointDisp.reset();
    jewelDisp.reset();
    if (banner) {
      banner->_delete();
      banner.reset();
    }
    if (tutorialFukidashi) {
      tutorialFukidashi->_delete();
      tutorialFukidashi.reset();
    }
    popDummyLayer.reset();
    deleteFloor();
    deletePops();
    listPop.reset();
    if (testParmPop) {
      testParmPop->_delete();
      testParmPop.reset();
    }
    // The base class is torn down last, after the scene has let go of its own parts, floor and
    // dialogs.
    BaseScene::_delete();
  });
}

void MainScene::_chudan() {
  guarded("_chudan", [this] {
    stopFloorScroll();
    BaseScene::_chudan();
  });
}

void MainScene::_active() {
  guarded("_active", [this] {
    BaseScene::_active();
    stopFloorScroll();
    // Runs the timer's own handler at once, so time-based displays catch up on resume without
    // waiting for the manager's next callback.
    timeUpdateCallBackFromTimer();
    // The idle bonus offered before the suspend is stale: it closes at once (its close callback
    // still moves the entry chain on), unless its item-get notice is up.
    if (auto& houchi = pops[SLOT_HOUCHI_BONUS];
        houchi && houchi->isOpen() && houchi->visible() && !pops[SLOT_ITEM_GET])
      houchi->quickClose();
  });
}

}  // namespace game
