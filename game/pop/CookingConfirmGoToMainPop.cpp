#include "game/pop/CookingConfirmGoToMainPop.h"

#include "game/Main.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

CookingConfirmGoToMainPop::CookingConfirmGoToMainPop() {
  setupFrames(7, 11);
  closeButton = find<rt::MovieClip>("mc_dialog.closeButton");
  okButton = find<rt::MovieClip>("mc_dialog.okButton");
  comboText = find<rt::TextField>("mc_dialog.comboText");
  if (main && main->myClickManager) {
    if (closeButton)
      main->myClickManager->addEventListener(closeButton,
                                             [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (okButton)
      main->myClickManager->addEventListener(okButton, [this](rt::MouseEvent&) { buttonFlg |= 2; });
  }
  registerButtons({closeButton, okButton});
}

std::shared_ptr<CookingConfirmGoToMainPop> CookingConfirmGoToMainPop::create() {
  return rt::Library::instance().create<CookingConfirmGoToMainPop>("CookingConfirmGoToMainPop");
}

void CookingConfirmGoToMainPop::_start(std::int32_t combo) {
  if (comboText) comboText->setText(std::to_string(combo) + "コンボ");
  openCommon();
}

}  // namespace game
