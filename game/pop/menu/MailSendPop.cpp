/*
 * Lets the player write a support mail, starting from a template for the chosen category. _start
 * fills the field, opens the dialog and turns the Back key off; the close callback or _delete
 * turns it on again. Each change of the text runs updateCounter, while overLimit and
 * refuseOverLimit let the owner hold back a mail that is too long and say why.
 */
#include "game/pop/menu/MailSendPop.h"

#include "game/Main.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/events/MouseEvent.h"

namespace game {

MailSendPop::MailSendPop() {
  setupFrames(7, 11);
  messageText = find<rt::TextField>("mc_dialog.messageText");
  remainingWordText = find<rt::TextField>("mc_dialog.remainingWordText");
  if (remainingWordText) remainingWordText->setMouseEnabled(false);
  limitText = find<rt::TextField>("mc_dialog.limitText");
  if (limitText) limitText->setMouseEnabled(false);
  auto hitArea = bitButton("inputHitArea", 4);
  if (hitArea && main && main->myClickManager) {
    main->myClickManager->setDownMeido(hitArea, 0);
    // A tap beside the text still puts the keyboard on the field.
    main->myClickManager->addEventListenerUP(hitArea, [this](rt::MouseEvent&) {
      if (auto* stage = this->stage(); stage && messageText) stage->setFocus(messageText);
    });
  }
  registerButtons({bitButton("closeButton", 1), bitButton("sendButton", 2), hitArea});
  if (messageText)
    messageText->addEventListener(rt::Event::CHANGE, [this](rt::Event&) { updateCounter(); });
}

std::shared_ptr<MailSendPop> MailSendPop::create() {
  return rt::Library::instance().create<MailSendPop>("MailSendPop");
}

// The template goes into the editable field itself, so its characters count toward the limit. An
// unknown category gives an empty field.
std::string MailSendPop::templateText(std::int32_t category) {
  switch (category) {
    case 1:
      return std::string("○購入・決済に関する問い合わせ\n\n") + "購入日時:\n\n" + "購入商品:\n\n" +
             "購入時の通信状況(4G、5G、Wi-Fiなど):\n\n" + "具体的なお問い合わせ内容:\n";
    case 2:
      return std::string("○データ復元・引継ぎに関する問い合わせ\n\n") +
             "具体的なお問い合わせ内容:\n";
    case 3:
      return std::string("○アプリの不具合に関する問い合わせ\n\n") + "不具合の発生日時:\n\n" +
             "不具合の具体的な内容:\n";
    case 4:
      return "○ご意見・ご要望\n";
    case 5:
      return "○その他のお問い合わせ\n";
    default:
      return "";
  }
}

void MailSendPop::_start(std::int32_t category) {
  mailType = category;
  if (messageText) messageText->setText(templateText(category));
  // Called directly so that the counter fits the new template without relying on a CHANGE event
  // from setText.
  updateCounter();
  openCommon();
  if (main) {
    main->KeyDownEventDisable();
    // Remembers that this popup turned the key off; without it enableBackKey does nothing.
    backKeyHeld_ = true;
  }
  setCallBackFunction([this] { enableBackKey(); });
}

std::string MailSendPop::message() const { return messageText ? messageText->text() : ""; }

void MailSendPop::updateCounter() {
  const int length = messageText ? messageText->length() : 0;
  // The number goes below zero over the limit: five characters too many show -5.
  if (remainingWordText) remainingWordText->setText(std::to_string(TEXT_LIMIT - length));
  // The notice vanishes once the text fits again. While it is still too long, the count in the
  // notice stays as refuseOverLimit wrote it.
  if (limitText && !overLimit()) limitText->setText("");
}

// A text of exactly TEXT_LIMIT characters still passes, and a missing field counts as not over.
bool MailSendPop::overLimit() const { return messageText && messageText->length() > TEXT_LIMIT; }

void MailSendPop::refuseOverLimit() {
  if (!limitText || !messageText) return;
  limitText->setText(std::to_string(TEXT_LIMIT) + "文字以内で入力してください（いま" +
                     std::to_string(messageText->length()) + "文字）");
}

void MailSendPop::enableBackKey() {
  // Both the close callback and _delete can arrive here; the flag lets only the first of them
  // enable the key.
  if (!backKeyHeld_) return;
  backKeyHeld_ = false;
  if (main) main->KeyDownEventEnable();
}

void MailSendPop::_delete() {
  // Disposed without its close (the scene went away): the Back key works again all the same.
  enableBackKey();
  BasePop::_delete();
}

}  // namespace game
