/*
 * Opens a one-button dialog and fills its title and message from a number.
 */
#include "game/pop/common/DialogPop.h"

#include "runtime/assets/Library.h"

namespace game {

DialogPop::DialogPop() {
  setupFrames(9, 14);
  titleText = find<rt::TextField>("mc_dialog.titleText");
  dialogText = find<rt::TextField>("mc_dialog.dialogText");
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<DialogPop> DialogPop::create() {
  return rt::Library::instance().create<DialogPop>("DialogPop");
}

void DialogPop::_start(std::int32_t dialogNo) {
  openCommon();
  std::string title, message;
  switch (dialogNo) {
    case 101:
      message = "1番目のバナーをタップしました";
      break;
    case 102:
      message = "2番目のバナーをタップしました";
      break;
    case 103:
      message = "3番目のバナーをタップしました";
      break;
    default:
      break;
  }
  // The title goes only with a message: 102 sets both texts, while 7 writes two empty strings,
  // which also clears whatever the layout held.
  if (!message.empty()) title = "テスト";
  if (titleText) titleText->setText(title);
  if (dialogText) dialogText->setText(message);
}

}  // namespace game
