#pragma once
// The main screen's day-change notice (library symbol "DateChangeGotoTitlePop"): bit 1 the
// OK button (the owner saves and returns to the title).
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class DateChangeGotoTitlePop : public BasePop {
 public:
  DateChangeGotoTitlePop();

  static std::shared_ptr<DateChangeGotoTitlePop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
