#pragma once
// The save-transfer menu (library symbol "HikitugiPop"): bit 1 close, bit 2 issue an ID and
// save, bit 4 load with an ID. Issuing needs a game worth moving, so until the opening
// tutorial is done its button is dark, takes no taps and the guard covers it; loading is
// always offered.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class HikitugiPop : public BasePop {
 public:
  HikitugiPop();

  static std::shared_ptr<HikitugiPop> create();

  // isFinishedOpTutorial: whether the issue button takes taps.
  void _start(bool isFinishedOpTutorial);
  void play_loop() {}

  std::shared_ptr<rt::DisplayObjectContainer> publishButton;
  std::shared_ptr<rt::DisplayObjectContainer> guard;
};

}  // namespace game
