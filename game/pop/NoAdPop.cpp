/*
 * Shows a one-button notice and handles the rectangle ad around it: _start takes the ad down and
 * leaves a callback that may bring it back.
 */
#include "game/pop/NoAdPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

NoAdPop::NoAdPop() {
  setupFrames(5, 8);
  closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  base = find<rt::DisplayObjectContainer>("mc_dialog.base");
  if (main && main->myClickManager && closeButton)
    main->myClickManager->addEventListener(closeButton,
                                           [this](rt::MouseEvent&) { buttonFlg |= 1; });
  registerButtons({closeButton});
  corvalt::McUtil::disableTap(base);
}

std::shared_ptr<NoAdPop> NoAdPop::create() {
  return rt::Library::instance().create<NoAdPop>("NoAdPop");
}

void NoAdPop::_start(bool rectanVisibleTemp) {
  // A second call must not get through: opened with true and called again with false, it would
  // overwrite rectanVisible and the ad would not return.
  if (isOpen()) return;
  openCommon();
  rectanVisible = rectanVisibleTemp;
  if (main && main->adManager) main->adManager->closeRectan();
  // Reads the member when it runs, not a copy taken now.
  setCallBackFunction([this] {
    if (rectanVisible && main && main->adManager) main->adManager->showRectan();
  });
}

}  // namespace game
