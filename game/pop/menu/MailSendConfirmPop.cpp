#include "game/pop/menu/MailSendConfirmPop.h"

#include "runtime/assets/Library.h"

namespace game {

MailSendConfirmPop::MailSendConfirmPop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1), bitButton("sendButton", 2)});
  if (mc) text.attach(*mc);
}

std::shared_ptr<MailSendConfirmPop> MailSendConfirmPop::create() {
  return rt::Library::instance().create<MailSendConfirmPop>("MailSendConfirmPop");
}

void MailSendConfirmPop::_start(std::int32_t category, const std::string& body) {
  mailType = category;
  message = body;
  // The field grows with the text; its width is the window's, whatever it was last.
  if (text.messageText && text.mask) text.messageText->setWidth(text.mask->width() - 20);
  text.show(body);
  openCommon();
}

void MailSendConfirmPop::_delete() {
  text.remove();
  BasePop::_delete();
}

}  // namespace game
