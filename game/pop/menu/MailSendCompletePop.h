#pragma once
// Said once the support mail was sent (library symbol "MailSendCompletePop"): bit 1
// closes it.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class MailSendCompletePop : public BasePop {
 public:
  MailSendCompletePop();
  static std::shared_ptr<MailSendCompletePop> create();
  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
