#pragma once
// The notice that no rewarded video could be shown (library symbol "NoAdPop"): bit 1 its close
// button. It takes the rectangle ad off the screen while it is up and, when opened with
// rectanVisible, puts it back once it has closed.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class NoAdPop : public BasePop {
 public:
  NoAdPop();
  static std::shared_ptr<NoAdPop> create();

  // Does nothing while the notice is open or opening.
  void _start(bool rectanVisible = false);
  void play_loop() {}

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> base;
  bool rectanVisible = false;
};

}  // namespace game
