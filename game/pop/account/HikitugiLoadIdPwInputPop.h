#pragma once
// The load's transfer ID and password input (library symbol "HikitugiLoadIdPwInputPop"):
// fields idText (12 letters and digits) and pwText (8 to 16); bit 1 close, bit 2 OK, which
// first takes both typed texts.
#include <memory>
#include <string>

#include "game/pop/account/HikitugiTextInputPop.h"

namespace game {

class HikitugiLoadIdPwInputPop : public HikitugiTextInputPop {
 public:
  HikitugiLoadIdPwInputPop();

  static std::shared_ptr<HikitugiLoadIdPwInputPop> create();

  void _start() { openDetached(); }
  void play_loop() {}

  std::shared_ptr<rt::TextField> idText;
  std::shared_ptr<rt::TextField> pwText;
  // The fields' texts at the moment OK was tapped.
  std::string backup_id;
  std::string password;

 protected:
  void takeTexts() override;
};

}  // namespace game
