/*
 * Asks whether to end the game and carries out the answer for a scene. The scene keeps the popup's
 * pointer and passes it to openOn, which creates and opens the popup, and then to pollOn, which
 * reads the button bits and disposes of the popup after it has closed. A null pointer therefore
 * means that no confirmation exists, and both functions rely on that.
 */
#include "game/pop/common/GameEndConfirmPop.h"

#include "game/BaseScene.h"
#include "game/Main.h"
#include "game/system/MainShori.h"
#include "game/system/MyClickManager.h"
#include "runtime/app/NativeApplication.h"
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

void GameEndConfirmPop::openOn(BaseScene& scene, std::shared_ptr<GameEndConfirmPop>& pop) {
  if (pop) return;
  pop = create();
  scene.addChild(pop);
  pop->_start();
}

void GameEndConfirmPop::pollOn(BaseScene& scene, std::shared_ptr<GameEndConfirmPop>& pop) {
  if (!pop) return;
  if (!pop->isOpen()) {
    // The owner's pointer is emptied before the disposal, while gone keeps the object alive to the
    // end of the block; the next openOn can then create a new popup.
    auto gone = std::move(pop);
    pop.reset();
    gone->_delete();
    if (gone->parent()) gone->parent()->removeChild(gone.get());
    return;
  }
  pop->play_loop();
  const auto bits = pop->buttonFlg;
  // Clearing the bits makes each tap count once. If both buttons were tapped since the last poll,
  // the value is 3 and the cancel branch wins.
  pop->buttonFlg = 0;
  if (bits & 1) {
    pop->closeCommon();
  } else if (bits & 2) {
    // Read before _chudan runs, so the exit below does not go through pop again.
    auto* main = pop->main;
    scene._chudan();
    if (main && main->mainShori)
      main->mainShori->exit();
    else
      rt::NativeApplication::nativeApplication().exit(0);
  }
}

}  // namespace game
