/*
 * Keeps the mail category in mailType while the notice is shown, so that whoever handles OK can
 * read it from the popup.
 */
#include "game/pop/menu/MailSendAlertPop.h"

#include "runtime/assets/Library.h"

namespace game {

MailSendAlertPop::MailSendAlertPop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1), bitButton("okButton", 2)});
}

std::shared_ptr<MailSendAlertPop> MailSendAlertPop::create() {
  return rt::Library::instance().create<MailSendAlertPop>("MailSendAlertPop");
}

void MailSendAlertPop::_start(std::int32_t category) {
  mailType = category;
  openCommon();
}

}  // namespace game
