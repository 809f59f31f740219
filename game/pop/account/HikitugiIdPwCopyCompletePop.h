#pragma once
// The notice that the ID and password were copied (library symbol
// "HikitugiIdPwCopyCompletePop"): bit 1 close.
#include <memory>
#include <string>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class HikitugiIdPwCopyCompletePop : public BasePop {
 public:
  HikitugiIdPwCopyCompletePop();

  static std::shared_ptr<HikitugiIdPwCopyCompletePop> create();

  // Shows the transfer ID and password (plain text), then opens.
  void _start(const std::string& backupId, const std::string& password);
  void play_loop() {}

  std::shared_ptr<rt::TextField> idText;
  std::shared_ptr<rt::TextField> pwText;
};

}  // namespace game
