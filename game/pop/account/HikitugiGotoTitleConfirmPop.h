#pragma once
// The main screen's way to the title's save transfer (library symbol
// "HikitugiGotoTitleConfirmPop"): bit 1 close, bit 2 save and go to the title.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class HikitugiGotoTitleConfirmPop : public BasePop {
 public:
  HikitugiGotoTitleConfirmPop();

  static std::shared_ptr<HikitugiGotoTitleConfirmPop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
