/*
 * Wires a two-button question; the choice is only reported as a bit, so any saving and scene
 * change happen in the owner.
 */
#include "game/pop/account/HikitugiGotoTitleConfirmPop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiGotoTitleConfirmPop::HikitugiGotoTitleConfirmPop() {
  setupFrames(7, 10);
  registerButtons({bitButton("closeButton", 1), bitButton("okButton", 2)});
}

std::shared_ptr<HikitugiGotoTitleConfirmPop> HikitugiGotoTitleConfirmPop::create() {
  return rt::Library::instance().create<HikitugiGotoTitleConfirmPop>("HikitugiGotoTitleConfirmPop");
}

}  // namespace game
