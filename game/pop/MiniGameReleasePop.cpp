/*
 * Shows a one-sentence notice that names a game level. The constructor finds the text field and
 * makes a tap on the close button raise bit 1; _start opens the dialog and writes the sentence
 * once, so play_loop has nothing to do.
 */
#include "game/pop/MiniGameReleasePop.h"

#include <algorithm>

#include "game/Main.h"
#include "game/lib/ConstantTag.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

MiniGameReleasePop::MiniGameReleasePop() {
  setupFrames(7, 10);
  closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  dialogText = find<rt::TextField>("mc_dialog.dialogText");
  if (main && main->myClickManager && closeButton)
    main->myClickManager->addEventListener(closeButton,
                                           [this](rt::MouseEvent&) { buttonFlg |= 1; });
  registerButtons({closeButton});
}

std::shared_ptr<MiniGameReleasePop> MiniGameReleasePop::create() {
  return rt::Library::instance().create<MiniGameReleasePop>("MiniGameReleasePop");
}

void MiniGameReleasePop::_start(std::int32_t level) {
  openCommon();
  // The name table has rows 1..4 only.
  level = std::clamp(level, 1, ConstantTag::MINIGAME_LEVEL_MAX);
  if (!dialogText) return;
  const auto& name = ConstantTag::MINIGAME_LEVEL_NAME_VEC[static_cast<std::size_t>(level)];
  dialogText->setHtmlText("<FONT COLOR=\"" + ConstantTag::COLOR_CODE_SKY_BLUE + "\">" + name +
                          "</FONT> モードが<BR>遊べるようになりました！");
}

}  // namespace game
