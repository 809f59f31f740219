/*
 * Fills two text fields with the strings given to _start and reports close or copy as bits; the
 * copying itself is not done here.
 */
#include "game/pop/account/HikitugiIdPwConfirmPop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiIdPwConfirmPop::HikitugiIdPwConfirmPop() {
  setupFrames(7, 10);
  idText = find<rt::TextField>("mc_dialog.idText");
  pwText = find<rt::TextField>("mc_dialog.pwText");
  registerButtons({bitButton("closeButton", 1), bitButton("copyButton", 2)});
}

std::shared_ptr<HikitugiIdPwConfirmPop> HikitugiIdPwConfirmPop::create() {
  return rt::Library::instance().create<HikitugiIdPwConfirmPop>("HikitugiIdPwConfirmPop");
}

void HikitugiIdPwConfirmPop::_start(const std::string& backupId, const std::string& password) {
  // Both texts are set before opening, so the dialog never opens with the previous values.
  if (idText) idText->setText(backupId);
  if (pwText) pwText->setText(password);
  openCommon();
}

}  // namespace game
