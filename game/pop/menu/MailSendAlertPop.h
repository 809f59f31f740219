#pragma once
// The notice before a support mail is written (library symbol "MailSendAlertPop"): bit 1
// close, bit 2 OK, after which the owner opens the compose dialog for the kept category.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class MailSendAlertPop : public BasePop {
 public:
  MailSendAlertPop();
  static std::shared_ptr<MailSendAlertPop> create();
  void _start(std::int32_t category);
  std::int32_t mailType = 0;
  void play_loop() {}
};

}  // namespace game
