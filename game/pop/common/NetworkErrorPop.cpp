/*
 * Shows an error code and a message in a dialog with one button, choosing a fallback for whichever
 * of the two the caller leaves out.
 */
#include "game/pop/common/NetworkErrorPop.h"
#include "game/lib/ConstantTag.h"

#include "runtime/assets/Library.h"

namespace game {

NetworkErrorPop::NetworkErrorPop() {
  setupFrames(7, 10);
  erroeCodeText = find<rt::TextField>("mc_dialog.erroeCodeText");
  dialogText = find<rt::TextField>("mc_dialog.dialog.dialogText");
  // Either field may be missing from the layout. Those present lose the layout's own text and take
  // no mouse input.
  for (auto* t : {erroeCodeText.get(), dialogText.get()}) {
    if (!t) continue;
    t->setText("");
    t->setMouseEnabled(false);
  }
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<NetworkErrorPop> NetworkErrorPop::create() {
  return rt::Library::instance().create<NetworkErrorPop>("NetworkErrorPop");
}

void NetworkErrorPop::_start(std::int32_t errorType, const std::string& message,
                             const std::string& errorCode) {
  // A number wins over the string: 404 with "E1" shows 404, 0 with "E1" shows E1, and the defaults
  // show a dash.
  if (erroeCodeText)
    erroeCodeText->setText("エラーコード: " +
                           (errorType != 0 ? std::to_string(errorType) : errorCode));
  if (dialogText)
    dialogText->setText(message.empty() ? ConstantTag::NETWORK_ERROR_TEMPLATE : message);
  openCommon();
}

}  // namespace game
