/*
 * Shows the ID and password again with only a close button; it copies nothing itself, and the
 * caller passes both strings to _start.
 */
#include "game/pop/account/HikitugiIdPwCopyCompletePop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiIdPwCopyCompletePop::HikitugiIdPwCopyCompletePop() {
  setupFrames(7, 10);
  idText = find<rt::TextField>("mc_dialog.idText");
  pwText = find<rt::TextField>("mc_dialog.pwText");
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<HikitugiIdPwCopyCompletePop> HikitugiIdPwCopyCompletePop::create() {
  return rt::Library::instance().create<HikitugiIdPwCopyCompletePop>("HikitugiIdPwCopyCompletePop");
}

void HikitugiIdPwCopyCompletePop::_start(const std::string& backupId, const std::string& password) {
  // Filled before openCommon so the opening dialog already shows them; a field missing from the
  // layout is skipped.
  if (idText) idText->setText(backupId);
  if (pwText) pwText->setText(password);
  openCommon();
}

}  // namespace game
