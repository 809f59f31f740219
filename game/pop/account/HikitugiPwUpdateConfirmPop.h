#pragma once
// The question before a new transfer password replaces the issued one (library symbol
// "HikitugiPwUpdateConfirmPop"): bit 1 close, bit 2 go on to the password input.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class HikitugiPwUpdateConfirmPop : public BasePop {
 public:
  HikitugiPwUpdateConfirmPop();

  static std::shared_ptr<HikitugiPwUpdateConfirmPop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
