/*
 * Binds eleven buttons to one bit each, doubling from 1 to 1024, so that taps on different doors
 * never overlap in the flag. Nothing is answered here; another door would need the next unused
 * bit, 2048.
 */
#include "game/pop/MenuPop.h"

#include "runtime/assets/Library.h"

namespace game {

MenuPop::MenuPop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1), bitButton("settingButton", 2),
                   bitButton("episodeButton", 4), bitButton("jewelAmountButton", 8),
                   bitButton("dataIkouButton", 16), bitButton("inquiryButton", 32),
                   bitButton("announceButton", 64), bitButton("regalButton", 128),
                   bitButton("snsButton", 256), bitButton("howtoplayButton", 512),
                   bitButton("reviewButton", 1024)});
}

std::shared_ptr<MenuPop> MenuPop::create() {
  return rt::Library::instance().create<MenuPop>("MenuPop");
}

void MenuPop::_start() { openCommon(); }

}  // namespace game
