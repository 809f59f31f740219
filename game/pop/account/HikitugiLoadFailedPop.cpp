#include "game/pop/account/HikitugiLoadFailedPop.h"

#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Language.h"

namespace game {

HikitugiLoadFailedPop::HikitugiLoadFailedPop() {
  setupFrames(7, 10);
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<HikitugiLoadFailedPop> HikitugiLoadFailedPop::create() {
  return rt::Library::instance().create<HikitugiLoadFailedPop>("HikitugiLoadFailedPop");
}

void HikitugiLoadFailedPop::_start(const std::string& serverMessage) {
  // Plain text, never markup: it comes from the server; one longer than the notice holds is
  // not shown cut, the notice's own hint stands instead.
  if (!serverMessage.empty() && rt::u16len(serverMessage) <= MESSAGE_MAX)
    if (auto text = find<rt::TextField>("mc_dialog.messageText")) text->setText(serverMessage);
  openCommon();
}

}  // namespace game
