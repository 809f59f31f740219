#pragma once
// Asks before the player leaves the cooking screen in the middle of a combo (7 to 9), showing
// the combo count. Bits: 1 stay, 2 leave (the owner opens the result over it).
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class CookingConfirmGoToMainPop : public BasePop {
 public:
  CookingConfirmGoToMainPop();
  static std::shared_ptr<CookingConfirmGoToMainPop> create();
  void _start(std::int32_t combo);
  void play_loop() {}

  std::shared_ptr<rt::MovieClip> closeButton, okButton;
  std::shared_ptr<rt::TextField> comboText;
};

}  // namespace game
