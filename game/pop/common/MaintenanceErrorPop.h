#pragma once
// The server-maintenance notice (library symbol "MaintenanceErrorPop"): bit 1 the close
// button, bit 2 the OK button that opens the official page (the owner opens it).
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class MaintenanceErrorPop : public BasePop {
 public:
  MaintenanceErrorPop();

  static std::shared_ptr<MaintenanceErrorPop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
