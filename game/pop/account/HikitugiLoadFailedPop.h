#pragma once
// The notice that no save could be loaded (library symbol "HikitugiLoadFailedPop"): bit 1
// the close button.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class HikitugiLoadFailedPop : public BasePop {
 public:
  HikitugiLoadFailedPop();

  static std::shared_ptr<HikitugiLoadFailedPop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
