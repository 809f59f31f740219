/*
 * Offers the how-to-play topics as buttons, each with its own power of two so that buttonFlg can
 * tell them apart; no page is opened here.
 */
#include "game/pop/menu/HowToPlayListPop.h"

#include "runtime/assets/Library.h"

namespace game {

HowToPlayListPop::HowToPlayListPop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1), bitButton("howtoplayButton", 2),
                   bitButton("howtocookingButton", 4), bitButton("howtominigameButton", 8),
                   bitButton("howtotaniButton", 16)});
}

std::shared_ptr<HowToPlayListPop> HowToPlayListPop::create() {
  return rt::Library::instance().create<HowToPlayListPop>("HowToPlayListPop");
}

}  // namespace game
