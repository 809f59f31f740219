#pragma once
// The game-end confirmation (library symbol "GameEndConfirmPop"): bit 1 the cancel button,
// bit 2 the OK button that ends the game.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class BaseScene;

class GameEndConfirmPop : public BasePop {
 public:
  GameEndConfirmPop();

  static std::shared_ptr<GameEndConfirmPop> create();

  void _start();
  void play_loop() {}

  // The owner's side for a scene: opens the confirmation on top of the scene once.
  static void openOn(BaseScene& scene, std::shared_ptr<GameEndConfirmPop>& pop);
  // Polls it once a frame: bit 1 closes, bit 2 saves the suspended state (the scene's _chudan)
  // and ends the application with code 0; a closed confirmation is deleted.
  static void pollOn(BaseScene& scene, std::shared_ptr<GameEndConfirmPop>& pop);

  std::shared_ptr<rt::DisplayObjectContainer> closeBtn;
  std::shared_ptr<rt::DisplayObjectContainer> okBtn;
};

}  // namespace game
