#include "game/pop/common/GameEndConfirmPop.h"

#include "game/Main.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

GameEndConfirmPop::GameEndConfirmPop() {
  setupFrames(7, 11);
  closeBtn = find<rt::DisplayObjectContainer>("mc_dialog.closeBtn");
  okBtn = find<rt::DisplayObjectContainer>("mc_dialog.okBtn");
  if (main && main->myClickManager) {
    if (closeBtn)
      main->myClickManager->addEventListener(closeBtn, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (okBtn)
      main->myClickManager->addEventListener(okBtn, [this](rt::MouseEvent&) { buttonFlg |= 2; });
  }
  registerButtons({closeBtn, okBtn});
}

std::shared_ptr<GameEndConfirmPop> GameEndConfirmPop::create() {
  return rt::Library::instance().create<GameEndConfirmPop>("GameEndConfirmPop");
}

void GameEndConfirmPop::_start() { openCommon(); }

}  // namespace game
