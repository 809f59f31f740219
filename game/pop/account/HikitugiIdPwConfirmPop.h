#pragma once
// The issued transfer ID and password (library symbol "HikitugiIdPwConfirmPop"): bit 1
// close, bit 2 copy them to the clipboard.
#include <memory>
#include <string>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class HikitugiIdPwConfirmPop : public BasePop {
 public:
  HikitugiIdPwConfirmPop();

  static std::shared_ptr<HikitugiIdPwConfirmPop> create();

  // Shows the transfer ID and password (plain text), then opens.
  void _start(const std::string& backupId, const std::string& password);
  void play_loop() {}

  std::shared_ptr<rt::TextField> idText;
  std::shared_ptr<rt::TextField> pwText;
};

}  // namespace game
