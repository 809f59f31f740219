#pragma once
// The transfer password's input (library symbol "HikitugiPwInputPop"): field pwText, 8 to 16
// letters and digits; bit 1 close, bit 2 OK, which first takes the typed password.
#include <memory>
#include <string>

#include "game/pop/account/HikitugiTextInputPop.h"

namespace game {

class HikitugiPwInputPop : public HikitugiTextInputPop {
 public:
  HikitugiPwInputPop();

  static std::shared_ptr<HikitugiPwInputPop> create();

  void _start() { openDetached(); }
  void play_loop() {}

  std::shared_ptr<rt::TextField> pwText;
  // The field's text at the moment OK was tapped.
  std::string password;

 protected:
  void takeTexts() override;
};

}  // namespace game
