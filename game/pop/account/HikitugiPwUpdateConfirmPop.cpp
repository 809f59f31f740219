/*
 * Sets up a two-button question; opening comes from BasePop, and the answer is left as a bit for
 * the owner to act on.
 */
#include "game/pop/account/HikitugiPwUpdateConfirmPop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiPwUpdateConfirmPop::HikitugiPwUpdateConfirmPop() {
  setupFrames(7, 10);
  registerButtons({bitButton("closeButton", 1), bitButton("okButton", 2)});
}

std::shared_ptr<HikitugiPwUpdateConfirmPop> HikitugiPwUpdateConfirmPop::create() {
  return rt::Library::instance().create<HikitugiPwUpdateConfirmPop>("HikitugiPwUpdateConfirmPop");
}

}  // namespace game
