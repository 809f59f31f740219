/*
 * Adds a single password field to the shared text-input base and copies its text when OK is
 * tapped.
 */
#include "game/pop/account/HikitugiPwInputPop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiPwInputPop::HikitugiPwInputPop() {
  setupFrames(7, 10);
  pwText = addField("pwText", 8, 16);
}

std::shared_ptr<HikitugiPwInputPop> HikitugiPwInputPop::create() {
  return rt::Library::instance().create<HikitugiPwInputPop>("HikitugiPwInputPop");
}

void HikitugiPwInputPop::takeTexts() { password = typed(pwText); }

}  // namespace game
