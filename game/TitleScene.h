#pragma once
// The title scene (library symbol "TitleScene"): the first scene of every run and the one a
// reboot returns to. It runs no game second, neither saves on suspension nor refreshes timers
// on resume, and answers the Back key with the game-end confirmation.
#include <cstdint>
#include <memory>

#include "game/BaseScene.h"
#include "runtime/display/TextField.h"

namespace game {

class GameEndConfirmPop;
class SharePop;

class TitleScene : public BaseScene {
 public:
  TitleScene();

  // Made from the library.
  static std::shared_ptr<TitleScene> create();

  // Base, then the version line.
  void _start() override;
  // Polls the game-end confirmation; no game second.
  void play_loop() override;
  // The base's steps without clearing the player state's callbacks.
  void _remove() override;
  void _delete() override;
  void _chudan() override {}
  void _active() override {}
  void onBackKey() override;

  std::shared_ptr<rt::TextField> verText;
  // Bits of the title's buttons, answered and cleared every frame: 8 the share dialog.
  std::int32_t buttonFlg = 0;
  std::shared_ptr<rt::DisplayObjectContainer> shareButton;
  std::shared_ptr<SharePop> sharePop;
  std::shared_ptr<GameEndConfirmPop> gameEndConfirmPop;

 private:
  void pollSharePop();
  void deleteGameEndConfirmPop();
};

}  // namespace game
