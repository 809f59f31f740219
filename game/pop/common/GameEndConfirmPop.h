#pragma once
// The game-end confirmation (library symbol "GameEndConfirmPop"): bit 1 the cancel button,
// bit 2 the OK button that ends the game.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class GameEndConfirmPop : public BasePop {
 public:
  GameEndConfirmPop();

  static std::shared_ptr<GameEndConfirmPop> create();

  void _start();
  void play_loop() {}

  std::shared_ptr<rt::DisplayObjectContainer> closeBtn;
  std::shared_ptr<rt::DisplayObjectContainer> okBtn;
};

}  // namespace game
