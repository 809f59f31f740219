/*
 * Wires the load dialog's two typing fields into the shared text-input base, which checks their
 * lengths and calls takeTexts on the OK tap.
 */
#include "game/pop/account/HikitugiLoadIdPwInputPop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiLoadIdPwInputPop::HikitugiLoadIdPwInputPop() {
  setupFrames(7, 10);
  idText = addField("idText", 12, 12);
  pwText = addField("pwText", 8, 16);
}

std::shared_ptr<HikitugiLoadIdPwInputPop> HikitugiLoadIdPwInputPop::create() {
  return rt::Library::instance().create<HikitugiLoadIdPwInputPop>("HikitugiLoadIdPwInputPop");
}

void HikitugiLoadIdPwInputPop::takeTexts() {
  backup_id = typed(idText);
  password = typed(pwText);
}

}  // namespace game
