#include "game/pop/UiHiddenPop.h"

#include "game/Main.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

UiHiddenPop::UiHiddenPop() {
  setupFrames(5, 8);
  if (mc && main && main->myClickManager) {
    main->myClickManager->addEventListener(mc, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    // The cafe is being looked at: a press must not darken it.
    main->myClickManager->setDownMeido(mc, 0);
  }
  registerButtons({mc});
}

std::shared_ptr<UiHiddenPop> UiHiddenPop::create() {
  return rt::Library::instance().create<UiHiddenPop>("UiHiddenPop");
}

}  // namespace game
