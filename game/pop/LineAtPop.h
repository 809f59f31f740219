#pragma once
// The title's messaging-app invitation (library symbol "LineAtPop"): bit 1 close, bit 2 the
// official-account page (the invitation stays open).
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class LineAtPop : public BasePop {
 public:
  LineAtPop();

  static std::shared_ptr<LineAtPop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
