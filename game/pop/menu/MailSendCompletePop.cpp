/*
 * Tells the player that the mail was sent; it has one button and keeps no state of its own.
 */
#include "game/pop/menu/MailSendCompletePop.h"

#include "runtime/assets/Library.h"

namespace game {

MailSendCompletePop::MailSendCompletePop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<MailSendCompletePop> MailSendCompletePop::create() {
  return rt::Library::instance().create<MailSendCompletePop>("MailSendCompletePop");
}

}  // namespace game
