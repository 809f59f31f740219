/*
 * Plays a trial draw on one fixed series, with the same page, result grid and presentation clips
 * as GachaSelectPop but no carousel, prices or balances. The constructor loads the series and
 * hides grid and presentation; _start opens the popup and keeps a callback that openEnd runs once.
 * Taps are gathered in buttonFlg, startResult shows the grid and the presentation, and play_loop
 * drives whichever of them is visible.
 */
#include "game/pop/GachaTrialPop.h"

#include "game/Main.h"
#include "game/clips/gacha/GachaPage.h"
#include "game/clips/gacha/GachaPerformance.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/SoundMaster.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

GachaTrialPop::GachaTrialPop() : seriesId(ConstantTag::TRIAL_GACHA_ID) {
  setupFrames(16, 19);
  gachaFooter = find<rt::MovieClip>("mc_dialog.gachaFooter");
  trialGachaPlayButton = find<rt::MovieClip>("mc_dialog.gachaFooter.trialGachaPlayButton");
  light = find<rt::MovieClip>("mc_dialog.gachaFooter.light");
  gachaResult = find<GachaResult>("mc_dialog.gachaResult");
  gachaPerformance = find<GachaPerformance>("mc_dialog.gachaPerformance");
  page = find<GachaPage>("mc_dialog.page");
  whiteOut = find<rt::MovieClip>("whiteOut");
  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    // The numbering is this popup's own: OK, skip and the tap catcher are 2, 4 and 8 here, but
    // 256, 2048 and 4096 in GachaSelectPop.
    auto bit = [this](std::int32_t b) { return [this, b](rt::MouseEvent&) { buttonFlg |= b; }; };
    if (trialGachaPlayButton) clicks->addEventListener(trialGachaPlayButton, bit(1));
    if (gachaResult && gachaResult->okButton)
      clicks->addEventListener(gachaResult->okButton, bit(2));
    if (gachaPerformance && gachaPerformance->skipButton)
      clicks->addEventListener(gachaPerformance->skipButton, bit(4));
    if (gachaPerformance && gachaPerformance->tapDummy) {
      clicks->addEventListener(gachaPerformance->tapDummy, bit(8));
      clicks->setDownMeido(gachaPerformance->tapDummy, 0);
    }
  }
  registerButtons({trialGachaPlayButton});
  if (page) {
    page->setcharacterTouchEvent();
    page->changeGachaSeries(seriesId, true);
  }
  if (gachaFooter) {
    if (auto name = gachaFooter->find<rt::TextField>("serieseName.nameText"))
      name->setText(ConstantTag::TRIAL_GACHA_SERIES_NAME);
    if (auto prompt = gachaFooter->find<rt::DisplayObject>("tapDisp1")) prompt->setVisible(true);
    corvalt::McUtil::disableTap(gachaFooter->find<rt::MovieClip>("serieseName"));
  }
  corvalt::McUtil::disableTap(light);
  if (gachaResult) gachaResult->setVisible(false);
  if (gachaPerformance) gachaPerformance->setVisible(false);
}

std::shared_ptr<GachaTrialPop> GachaTrialPop::create() {
  return rt::Library::instance().create<GachaTrialPop>("GachaTrialPop");
}

void GachaTrialPop::_start(MainScene* scene, std::function<void()> callback) {
  mainScene = scene;
  // Stored before openCommon, so it is in place whenever openEnd comes to run.
  openEndCallback = std::move(callback);
  openCommon(false);
  if (gachaResult) gachaResult->_start(scene, true);
  if (gachaPerformance)
    gachaPerformance->_start(
        scene,
        [this] {
          if (gachaResult) gachaResult->startTicketAnim();
        },
        true);
}

void GachaTrialPop::openEnd() {
  if (whiteOut) whiteOut->setVisible(false);
  BasePop::openEnd();
  // The exchange empties the member before the call, so a second openEnd finds nothing to run. It
  // also moves the function into a local, so a callback that ends in _delete clears the member
  // without destroying the function still running.
  if (auto callback = std::exchange(openEndCallback, nullptr)) callback();
}

void GachaTrialPop::play_loop() {
  if (page) {
    page->play_loop();
    if (page->buttonFlg & 1) page->tapAction();
    page->buttonFlg = 0;
  }
  // The light turns 1 degree per frame, a full round in 360 frames. It pauses while the
  // presentation is visible and goes on once only the grid is left.
  if (gachaPerformance && gachaPerformance->visible())
    gachaPerformance->play_loop();
  else if (light)
    light->setRotation(light->rotation() + 1);
  if (gachaResult && gachaResult->visible()) {
    gachaResult->lightLoop();
    gachaResult->ticketLoop();
  }
}

void GachaTrialPop::startResult(bool isUseTicket) {
  if (gachaResult) {
    gachaResult->reloadItems(isUseTicket);
    gachaResult->setVisible(true);
  }
  startPerformance();
  if (main && main->soundMaster) main->soundMaster->playBGM("bgm_gacha");
}

void GachaTrialPop::startPerformance() {
  if (!gachaPerformance) return;
  // GachaSelectPop passes the type of the selected series here; the trial passes a fixed 1 and
  // needs no lookup in the server's list.
  gachaPerformance->initialize(1);
  gachaPerformance->setVisible(true);
  if (main && main->soundMaster) main->soundMaster->playSE("se_button");
}

void GachaTrialPop::tapGacha() {
  if (gachaPerformance) gachaPerformance->tapAction();
}

void GachaTrialPop::skipPerformance() {
  if (gachaPerformance) gachaPerformance->skipPerformance();
}

std::int32_t GachaTrialPop::totalGachaTicket() const {
  return gachaResult ? gachaResult->totalDuplicateTicket : 0;
}

void GachaTrialPop::_delete() {
  mainScene = nullptr;
  gachaFooter.reset();
  trialGachaPlayButton.reset();
  light.reset();
  whiteOut.reset();
  if (page) page->_delete();
  page.reset();
  if (gachaResult) gachaResult->_delete();
  gachaResult.reset();
  if (gachaPerformance) gachaPerformance->_delete();
  gachaPerformance.reset();
  // If the popup goes away before its opening has ended, the waiting callback is dropped without
  // being called, and what it captured is released.
  openEndCallback = nullptr;
  BasePop::_delete();
}

}  // namespace game
