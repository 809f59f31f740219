/*
 * Asks how a lottery play is to be paid and reports the choice as a bit in buttonFlg. _start opens
 * the popup and offers, beside the normal play, either the video or the ticket, depending on the
 * tickets held. The video's outcome comes back through finishVideo, which either gives the buttons
 * back or tells the scene to take the reward play.
 */
#include "game/pop/KujiPlayKakuninPop.h"

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/AdSkipTicketCounterMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

KujiPlayKakuninPop::KujiPlayKakuninPop() {
  setupFrames(8, 13);
  normalButton = find<rt::MovieClip>("mc_dialog.normalButton");
  rewardButton = find<rt::MovieClip>("mc_dialog.rewardButton");
  adSkipButton = find<rt::MovieClip>("mc_dialog.adSkipButton");
  ticketAnim = find<rt::MovieClip>("mc_dialog.ticketAnim");
  adSkipCounter = find<AdSkipTicketCounterMC>("mc_dialog.adSkipCounter");
  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    const std::pair<std::shared_ptr<rt::MovieClip>, std::int32_t> bits[] = {
        {normalButton, 1}, {rewardButton, 2}, {adSkipButton, 4}};
    // The init-capture copies the bit into the handler, since C++17 does not let a lambda capture
    // a structured binding directly.
    for (const auto& [button, bit] : bits)
      if (button)
        clicks->addEventListener(button, [this, bit = bit](rt::MouseEvent&) { buttonFlg |= bit; });
  }
  registerButtons({normalButton, rewardButton, adSkipButton});
  corvalt::McUtil::disableTap(adSkipCounter);
}

std::shared_ptr<KujiPlayKakuninPop> KujiPlayKakuninPop::create() {
  return rt::Library::instance().create<KujiPlayKakuninPop>("KujiPlayKakuninPop");
}

void KujiPlayKakuninPop::_start(MainScene* mainSceneTemp) {
  mainScene = mainSceneTemp;
  openCommon();
  if (ticketAnim) ticketAnim->gotoAndPlay("startAnim");
  // Any ticket at all replaces the video button with the ticket button, so the two are never
  // offered together. The choice is made once, on opening; updateAdSkipCounter refreshes the
  // number alone.
  const bool tickets = main && main->pro && main->pro->statusManager->totalAdSkipTicket() > 0;
  if (adSkipButton) adSkipButton->setVisible(tickets);
  if (rewardButton) rewardButton->setVisible(!tickets);
  if (normalButton) normalButton->setVisible(true);
}

void KujiPlayKakuninPop::updateAdSkipCounter() {
  if (adSkipCounter) adSkipCounter->updateTicketNumText();
}

void KujiPlayKakuninPop::finishVideo(const std::string& result) {
  // A video result can arrive after _delete has cleared mainScene, and is then ignored.
  if (!mainScene) return;
  if (result == VideoAdResult::FAILED || result == VideoAdResult::TIMEOUT) {
    mainScene->showNoAdPop();
    enableButtons();
  } else if (result == VideoAdResult::CANCELED) {
    enableButtons();
  } else {
    // The buttons are not enabled again on this path, because the choice has been made.
    mainScene->setRewardKuji();
  }
}

// The counter is shut down before its pointer is dropped, and the base class cleans up last.
void KujiPlayKakuninPop::_delete() {
  if (adSkipCounter) adSkipCounter->_delete();
  adSkipCounter.reset();
  mainScene = nullptr;
  normalButton.reset();
  rewardButton.reset();
  adSkipButton.reset();
  ticketAnim.reset();
  BasePop::_delete();
}

}  // namespace game
