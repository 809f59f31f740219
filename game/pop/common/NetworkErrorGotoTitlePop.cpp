/*
 * Shows an error number in a dialog with a single button, writing the text before the dialog
 * opens.
 */
#include "game/pop/common/NetworkErrorGotoTitlePop.h"

#include "runtime/assets/Library.h"

namespace game {

NetworkErrorGotoTitlePop::NetworkErrorGotoTitlePop() {
  setupFrames(7, 10);
  erroeCodeText = find<rt::TextField>("mc_dialog.erroeCodeText");
  // The code line is only for reading, so it takes no mouse input.
  if (erroeCodeText) erroeCodeText->setMouseEnabled(false);
  registerButtons({bitButton("gotoTitleButton", 1)});
}

std::shared_ptr<NetworkErrorGotoTitlePop> NetworkErrorGotoTitlePop::create() {
  return rt::Library::instance().create<NetworkErrorGotoTitlePop>("NetworkErrorGotoTitlePop");
}

void NetworkErrorGotoTitlePop::_start(std::int32_t errorType) {
  // A layout without this field still opens, just without a code line.
  if (erroeCodeText)
    erroeCodeText->setText(errorType == 0 ? std::string("エラーコード: ----")
                                          : "エラーコード:" + std::to_string(errorType));
  openCommon();
}

}  // namespace game
