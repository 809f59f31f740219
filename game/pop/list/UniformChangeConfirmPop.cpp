/*
 * Asks who should wear a uniform and reports the answer as bits in buttonFlg. The constructor
 * wires the three buttons once; _start keeps the uniform id, decides whether the popup may be
 * closed without a choice, and opens it. The choice is not applied here: it leaves only through
 * buttonFlg, with dispUniformId beside it.
 */
#include "game/pop/list/UniformChangeConfirmPop.h"

#include "game/Main.h"
#include "game/common/MyUtil.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

UniformChangeConfirmPop::UniformChangeConfirmPop() {
  setupFrames(7, 10);
  closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  auto friendsOk = find<rt::DisplayObjectContainer>("mc_dialog.friendsOkButton");
  auto allOk = find<rt::DisplayObjectContainer>("mc_dialog.allOkButton");
  if (main && main->myClickManager) {
    auto& clicks = *main->myClickManager;
    if (closeButton)
      clicks.addEventListener(closeButton, [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (friendsOk) clicks.addEventListener(friendsOk, [this](rt::MouseEvent&) { buttonFlg |= 2; });
    if (allOk) clicks.addEventListener(allOk, [this](rt::MouseEvent&) { buttonFlg |= 4; });
  }
  registerButtons({closeButton, friendsOk, allOk});
}

std::shared_ptr<UniformChangeConfirmPop> UniformChangeConfirmPop::create() {
  return rt::Library::instance().create<UniformChangeConfirmPop>("UniformChangeConfirmPop");
}

void UniformChangeConfirmPop::_start(std::int32_t uniformId) {
  if (uniformId == 0) return;
  dispUniformId = uniformId;
  auto* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  // Closing is blocked only when uniform 1 is asked about and is also the selected one. Without a
  // status manager sm is null and closing stays allowed.
  const bool mustChoose = uniformId == 1 && sm && sm->uniformSelectedId() == 1;
  // Both states are written on every start, so a close button locked for uniform 1 is enabled
  // again, with the value 0 instead of -0.5, when the same popup opens for uniform 2.
  if (closeButton) {
    closeButton->setMouseEnabled(!mustChoose);
    closeButton->setMouseChildren(!mustChoose);
    MyUtil::meidoChange(*closeButton, mustChoose ? -0.5 : 0);
  }
  openCommon();
}

}  // namespace game
