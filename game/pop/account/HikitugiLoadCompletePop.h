#pragma once
// The notice that the save was loaded (library symbol "HikitugiLoadCompletePop"): bit 1 the
// close button, which the title answers with a reboot.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class HikitugiLoadCompletePop : public BasePop {
 public:
  HikitugiLoadCompletePop();

  static std::shared_ptr<HikitugiLoadCompletePop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
