#pragma once
// The how-to-play topics (library symbol "HowToPlayListPop"). Bits: 1 close, 2 the main
// screen, 4 cooking, 8 the delivery run, 16 the units of large amounts; the owner opens the
// page viewer for a topic and leaves the topics open.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class HowToPlayListPop : public BasePop {
 public:
  HowToPlayListPop();
  static std::shared_ptr<HowToPlayListPop> create();
  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
