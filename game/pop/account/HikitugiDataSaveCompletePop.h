#pragma once
// The notice that the save was uploaded (library symbol "HikitugiDataSaveCompletePop"):
// bit 1 the close button.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class HikitugiDataSaveCompletePop : public BasePop {
 public:
  HikitugiDataSaveCompletePop();

  static std::shared_ptr<HikitugiDataSaveCompletePop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
