/*
 * Runs the stage select as a poll loop: taps and card events only leave a number behind, and
 * play_loop acts on it once per frame. The constructor binds the library children by name, _start
 * picks the page, registers the buttons and fills the texts, and _delete undoes both. In a frame,
 * uiLoop comes first and may switch the scene, in which case the popups are not polled any more.
 * Children, sm and main are checked for null before use, so a missing one skips its part.
 */
#include "game/SelectScene.h"

#include "game/Main.h"
#include "game/clips/select/SelectPage.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/pop/CookingExistMealPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "game/system/SceneController.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using corvalt::McUtil;

SelectScene::SelectScene() {
  selectPage = find<SelectPage>("selectPage");
  backButton = find<rt::MovieClip>("backButton");
  leftButton = find<rt::MovieClip>("leftButton");
  rightButton = find<rt::MovieClip>("rightButton");
  headerMC = find<rt::MovieClip>("headerMC");
  itemDisp = find<rt::MovieClip>("itemDisp");
  pageDisp = find<rt::MovieClip>("pageDisp");
  moneyText = find<rt::TextField>("headerMC.coinDisp.moneyText");
  specText = find<rt::TextField>("headerMC.coinDisp.specText");
  pointText = find<rt::TextField>("headerMC.pointDisp.pointText");
  jewelText = find<rt::TextField>("headerMC.jewelDisp.jewelText");
  normalStockText = find<rt::TextField>("itemDisp.normalStockText");
  goldStockText = find<rt::TextField>("itemDisp.goldStockText");
  rainbowStockText = find<rt::TextField>("itemDisp.rainbowStockText");
  pageNoText = find<rt::TextField>("pageDisp.pageNoText");
  popDummyLayer = getChildByName("popDummyLayer");
  if (popDummyLayer) popDummyLayer->setVisible(false);
  for (const auto& o : {headerMC, itemDisp, pageDisp})
    if (o) McUtil::disableTap(o);
  if (auto layer = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(popDummyLayer))
    McUtil::disableTap(layer);
  // Taps wait for the opening to pass.
  setMouseChildren(false);
  // The ticket stocks stay hidden until the cooking tutorial is finished.
  if (itemDisp && sm) itemDisp->setVisible(sm->isFinishedCookingTutorial);
  // A tall display's margins: the header, the title and the ticket stocks under it move up as
  // one into the top margin, clear of the cards; Back moves down into the bottom one.
  if (main) {
    const std::shared_ptr<rt::DisplayObject> top[] = {headerMC, getChildByName("titleText"),
                                                      itemDisp};
    // With an adjY of 40, a header at y 20 goes to -20 and a Back button at 900 goes to 940.
    for (const auto& o : top)
      if (o) o->setY(o->y() - main->adjY);
    if (backButton) backButton->setY(backButton->y() + main->adjY);
  }
}

std::shared_ptr<SelectScene> SelectScene::create() {
  return rt::Library::instance().create<SelectScene>("SelectScene");
}

// The loop runs upward and stops at the first new stage, so the lowest one wins over the last
// stage played. The division rounds up: stage 4 gives (4 + 3) / 4 = 1, stage 5 gives 2 and stage
// 18 gives 5.
std::int32_t SelectScene::startPage(const StatusManager& sm) {
  std::int32_t stage = sm.lastStageNo();
  for (std::int32_t s = 1; s <= STAGE_MAX; ++s)
    if (sm.checkStageNew(s)) {
      stage = s;
      break;
    }
  return (stage + STAGE_PER_PAGE - 1) / STAGE_PER_PAGE;
}

void SelectScene::_start() {
  BaseScene::_start();
  if (main && main->myClickManager) {
    const std::pair<std::shared_ptr<rt::MovieClip>, std::int32_t> ids[] = {
        {backButton, BUTTON_BACK}, {leftButton, BUTTON_LEFT}, {rightButton, BUTTON_RIGHT}};
    // The handler only records the id for uiLoop, so of several taps before the next frame the
    // last one counts. It captures this, which is why _delete has to remove the listeners. The id
    // = id form copies the structured binding, which C++17 does not let a lambda capture directly.
    for (const auto& [button, id] : ids)
      if (button)
        main->myClickManager->addEventListener(
            button, [this, id = id](rt::MouseEvent&) { buttonFlg = id; });
  }
  // Must come before setPageInit and buttonVisibleCheck, which both use pageNo. Without sm the
  // visit opens on page 1.
  if (sm) pageNo = startPage(*sm);
  if (selectPage) selectPage->setPageInit(pageNo);
  buttonVisibleCheck();
  if (sm) {
    if (normalStockText)
      normalStockText->setText("×" + std::to_string(sm->normalCookingTicketStock()));
    if (goldStockText) goldStockText->setText("×" + std::to_string(sm->goldCookingTicketStock()));
    if (rainbowStockText)
      rainbowStockText->setText("×" + std::to_string(sm->rainbowCookingTicketStock()));
  }
  coinUpdate();
  if (sm) {
    if (specText) specText->setHtmlText(Tutility::moneyHtml(sm->spec()) + "/秒");
    if (pointText) pointText->setText(corvalt::Str::numberFormat(sm->point()));
    if (jewelText) jewelText->setText(sm->getTotalServerDiaDisp());
  }
  if (main && main->adManager) {
    main->adManager->setHouchiOn(true);
    main->adManager->setChudanFukkiOn(true);
    main->adManager->showFooter();
  }
  if (main && main->soundMaster) main->soundMaster->playBGM("bgm_game");
}

// The cards are checked along with the coin text, so both follow the same amount of money. Called
// at the start and then about once a second from play_loop.
void SelectScene::coinUpdate() {
  if (moneyText && sm) moneyText->setHtmlText(Tutility::moneyHtml(sm->money()));
  if (selectPage) selectPage->checkMoney();
}

void SelectScene::buttonVisibleCheck() {
  if (leftButton) leftButton->setVisible(pageNo > 1);
  if (rightButton) rightButton->setVisible(pageNo < pageMax);
  if (pageNoText) pageNoText->setText(std::to_string(pageNo) + " / " + std::to_string(pageMax));
}

void SelectScene::play_loop() {
  BaseScene::play_loop();
  if (!main) return;
  // Strictly more than half a second: at 30 fps the count must pass 15, so taps open on the 16th
  // frame. The animStat test then stops the counter.
  if (animStat == STEP_OP && ++delayCnt > main->fps * 0.5) {
    animStat = STEP_TAIKI;
    setMouseChildren(true);
  }
  if (++keikaFrame >= main->fps) {
    keikaFrame = 0;
    coinUpdate();
  }
  // After a scene switch the rest of the frame is skipped; uiLoop has already saved by then.
  if (!uiLoop()) return;
  popLoop();
  if (sm) sm->saveCheck();
}

bool SelectScene::uiLoop() {
  // The scene's own flag and the page's pair are copied and cleared before anything acts on them,
  // so no press carries over into a later frame.
  const auto id = buttonFlg;
  buttonFlg = 0;
  if (!selectPage) return true;
  selectPage->play_loop();
  const auto bit = selectPage->buttonFlg;
  const auto stage = selectPage->buttonNo;
  selectPage->buttonFlg = 0;
  selectPage->buttonNo = 0;
  auto go = [this](const char* scene) {
    if (sm) sm->dataSave();
    if (main && main->sceneController) main->sceneController->toScene(scene);
    playSE("se_button");
  };
  if (bit == 1) {
    // Set before go(), which saves and then switches, so the save is made with the chosen stage in
    // place.
    if (sm) sm->setSelectStageNo(stage);
    go("CookingScene");
    return false;
  }
  if (bit == 2) {
    if (main && main->pro) main->pro->listOpenNo = stage;
    go("MainScene");
    return false;
  }
  if (bit == 4 && !cookingExistMealPop) {
    cookingExistMealPop = CookingExistMealPop::create();
    // Inserting at the marker's own index puts the popup just below it. If the marker is missing
    // or sits in another parent, its index is of no use here and the popup goes on top.
    if (popDummyLayer && popDummyLayer->parent() == this)
      addChildAt(cookingExistMealPop, getChildIndex(popDummyLayer.get()));
    else
      addChild(cookingExistMealPop);
    cookingExistMealPop->_start(stage);
  }
  // A card event in this frame takes precedence over the scene's own buttons.
  if (bit != 0) return true;
  // The page limits are tested here as well as by hiding the arrows, which keeps pageNo within 1
  // to pageMax. It changes before buttonVisibleCheck reads it.
  if (id == BUTTON_LEFT && pageNo > 1) {
    playSE("se_button");
    selectPage->changePage(--pageNo);
    buttonVisibleCheck();
  } else if (id == BUTTON_RIGHT && pageNo < pageMax) {
    playSE("se_button");
    selectPage->changePage(++pageNo);
    buttonVisibleCheck();
  } else if (id == BUTTON_BACK) {
    playSE("se_button");
    if (main && main->soundMaster) main->soundMaster->stopFadeBGM(200);
    if (sm) sm->dataSave();
    if (main && main->sceneController) main->sceneController->toScene("MainScene");
    return false;
  }
  return true;
}

void SelectScene::popLoop() {
  if (cookingExistMealPop) {
    if (!cookingExistMealPop->isOpen()) {
      // The local keeps the popup alive through its disposal, while the member is already empty
      // and ready for a new one.
      auto gone = std::move(cookingExistMealPop);
      cookingExistMealPop.reset();
      gone->_delete();
      if (gone->parent()) removeChild(gone.get());
    } else {
      cookingExistMealPop->play_loop();
      const auto bits = cookingExistMealPop->buttonFlg;
      cookingExistMealPop->buttonFlg = 0;
      cookingExistMealPop->actOn(bits);
    }
  }
  GameEndConfirmPop::pollOn(*this, gameEndConfirmPop);
}

void SelectScene::onBackKey() { GameEndConfirmPop::openOn(*this, gameEndConfirmPop); }

void SelectScene::playSE(const char* name) {
  if (main && main->soundMaster) main->soundMaster->playSE(name);
}

// The listeners go first because they hold this, and the base class is torn down last.
void SelectScene::_delete() {
  if (main && main->myClickManager)
    for (const auto& b : {backButton, leftButton, rightButton})
      if (b) main->myClickManager->removeEventListener(b);
  if (selectPage) selectPage->_delete();
  selectPage.reset();
  // The raw pointers stay valid because the members still own the popups; the members must
  // therefore be reset only after the loop.
  for (auto* pop : {static_cast<BasePop*>(cookingExistMealPop.get()),
                    static_cast<BasePop*>(gameEndConfirmPop.get())})
    if (pop) {
      pop->_delete();
      if (pop->parent()) removeChild(pop);
    }
  cookingExistMealPop.reset();
  gameEndConfirmPop.reset();
  BaseScene::_delete();
}

}  // namespace game
