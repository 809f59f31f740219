#pragma once
// The prize-drum lottery's board (library symbol "KujiPop"): while the free turn recharges a
// gauge with the time left and a play button that takes no taps, when it is ready a ready sign
// and a tappable play button. It shows the state's countdown and never counts time itself.
// Bits: 1 close, 2 play.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class MainScene;

class KujiPop : public BasePop {
 public:
  KujiPop();
  static std::shared_ptr<KujiPop> create();

  void _start(MainScene* mainSceneTemp);
  void play_loop();
  void updateUI();
  void _delete() override;

  MainScene* mainScene = nullptr;
  std::shared_ptr<rt::MovieClip> closeButton, playButton, gauge, normalGachaStat;
  std::shared_ptr<rt::DisplayObject> meter;
  std::shared_ptr<rt::TextField> timeText;
  double gaugeDefaultWidth = 0;
  std::int32_t psssedFrame = 0;

 private:
  void updateTime();
};

}  // namespace game
