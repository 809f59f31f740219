#pragma once
// Who wears a uniform (library symbol "UniformChangeConfirmPop"): the staff only or everyone,
// the main character included. Bits: 1 close, 2 staff only, 4 everyone. Right after the first
// uniform is worn the close button is off, so one of the two choices must be taken.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class UniformChangeConfirmPop : public BasePop {
 public:
  UniformChangeConfirmPop();
  static std::shared_ptr<UniformChangeConfirmPop> create();

  // 0 leaves the popup closed.
  void _start(std::int32_t uniformId);
  void play_loop() {}

  std::int32_t dispUniformId = 0;
  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
};

}  // namespace game
