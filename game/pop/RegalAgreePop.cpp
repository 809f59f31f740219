/*
 * Wires three dialog buttons to bits 1, 2 and 4; opening and everything else is left to the base
 * class.
 */
#include "game/pop/RegalAgreePop.h"

#include "runtime/assets/Library.h"

namespace game {

RegalAgreePop::RegalAgreePop() {
  setupFrames(7, 11);
  registerButtons(
      {bitButton("closeButton", 1), bitButton("okButton", 2), bitButton("legalButton", 4)});
}

std::shared_ptr<RegalAgreePop> RegalAgreePop::create() {
  return rt::Library::instance().create<RegalAgreePop>("RegalAgreePop");
}

}  // namespace game
