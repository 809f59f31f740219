#pragma once
// The hidden-interface overlay (library symbol "UiHiddenPop"): while the header and the footer
// are away, the whole screen is one see-through tap area that raises bit 1 to bring them back.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class UiHiddenPop : public BasePop {
 public:
  UiHiddenPop();
  static std::shared_ptr<UiHiddenPop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
