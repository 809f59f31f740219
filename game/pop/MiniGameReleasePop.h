#pragma once
// The notice that a delivery level has become playable (library symbol "MiniGameReleasePop"):
// the level's name in sky blue and its sentence. Bit 1 is the close button.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class MiniGameReleasePop : public BasePop {
 public:
  MiniGameReleasePop();

  static std::shared_ptr<MiniGameReleasePop> create();

  // A level outside 1..4 is shown as the nearest of them.
  void _start(std::int32_t level);
  void play_loop() {}

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::TextField> dialogText;
};

}  // namespace game
