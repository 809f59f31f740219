#pragma once
// The balance sheet (library symbol "JewelAmountPop"): the server's paid and free jewels as last
// answered, the capsule, duplicate and free ad-skip tickets, and the paid ad-skip stock against
// its allowance. Bit 1 closes it; the figures take no taps.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class JewelAmountPop : public BasePop {
 public:
  JewelAmountPop();
  static std::shared_ptr<JewelAmountPop> create();
  // Opens and fills the six figures; the paid ad-skip allowance is refilled first when due.
  void _start();
  void play_loop() {}
};

}  // namespace game
