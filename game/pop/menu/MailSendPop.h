#pragma once
// The support mail being written (library symbol "MailSendPop"): the input field starts with
// the category's prepared text and the counter shows the characters left of 400 (below 0 when
// the text is longer; nothing stops the typing, but the owner does not take a longer text on
// to the confirmation and the form says why). Bits: 1 close, 2 on to the confirmation,
// 4 the input area was tapped. The device's Back key is not handled from the opening until
// the close has ended.
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class MailSendPop : public BasePop {
 public:
  static constexpr std::int32_t TEXT_LIMIT = 400;

  MailSendPop();
  static std::shared_ptr<MailSendPop> create();
  // The prepared text of a category 1..5; empty for any other.
  static std::string templateText(std::int32_t category);

  void _start(std::int32_t category);
  void play_loop() {}
  void _delete() override;
  // The field's text.
  std::string message() const;
  // Redraws the counter from the field's length (UTF-16 units); a note shown by
  // refuseOverLimit goes once the text fits again.
  void updateCounter();
  // Whether the text is longer than TEXT_LIMIT.
  bool overLimit() const;
  // Tells the player the text is too long, with its length.
  void refuseOverLimit();

  std::int32_t mailType = 0;
  std::shared_ptr<rt::TextField> messageText;
  std::shared_ptr<rt::TextField> remainingWordText;
  std::shared_ptr<rt::TextField> limitText;

 private:
  void enableBackKey();
  bool backKeyHeld_ = false;
};

}  // namespace game
