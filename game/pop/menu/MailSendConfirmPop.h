#pragma once
// The support mail once more before it is sent (library symbol "MailSendConfirmPop"): the
// text in a scrolling window, bit 1 back (the mail is dropped), bit 2 send. It stays open
// while the mail is on its way and after a failed send, so the player can send again.
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"
#include "game/pop/menu/ScrollText.h"

namespace game {

class MailSendConfirmPop : public BasePop {
 public:
  MailSendConfirmPop();
  static std::shared_ptr<MailSendConfirmPop> create();
  void _start(std::int32_t category, const std::string& text);
  void play_loop() { text.play_loop(); }
  void _delete() override;

  std::int32_t mailType = 0;
  std::string message;
  ScrollText text;
};

}  // namespace game
