/*
 * Wires a notice with one close button, whose bit is the only thing it reports to its owner.
 */
#include "game/pop/account/HikitugiLoadCompletePop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiLoadCompletePop::HikitugiLoadCompletePop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<HikitugiLoadCompletePop> HikitugiLoadCompletePop::create() {
  return rt::Library::instance().create<HikitugiLoadCompletePop>("HikitugiLoadCompletePop");
}

}  // namespace game
