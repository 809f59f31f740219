/*
 * Puts up a dialog with two answers and records the pressed one as a bit in buttonFlg. The
 * constructor finds the clips and wires the bits, _start only opens the popup, and nothing in the
 * class acts on the answer or clears it.
 */
#include "game/pop/KisekaeCloseKakuninPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

KisekaeCloseKakuninPop::KisekaeCloseKakuninPop() {
  setupFrames(7, 12);
  haikei = find<rt::MovieClip>("haikei");
  closeButton = find<rt::MovieClip>("mc_dialog.closeButton");
  okButton = find<rt::MovieClip>("mc_dialog.okButton");
  // Without main or its click manager the popup is still built, but neither bit can be raised.
  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    // On the press itself, before the finger lifts.
    if (closeButton)
      clicks->addEventListenerDown(closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (okButton)
      clicks->addEventListenerDown(okButton, [this](rt::MouseEvent&) { buttonFlg |= 2; });
  }
  registerButtons({closeButton, okButton});
  corvalt::McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.base"));
}

std::shared_ptr<KisekaeCloseKakuninPop> KisekaeCloseKakuninPop::create() {
  return rt::Library::instance().create<KisekaeCloseKakuninPop>("KisekaeCloseKakuninPop");
}

}  // namespace game
