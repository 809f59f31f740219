#pragma once
// The required-update notice (library symbol "UpdateRequiredPop"): its only button, bit 1,
// opens the store page; the notice never closes.
#include <memory>
#include <string>
#include "runtime/display/TextField.h"

#include "game/pop/BasePop.h"

namespace game {

class UpdateRequiredPop : public BasePop {
 public:
  UpdateRequiredPop();

  static std::shared_ptr<UpdateRequiredPop> create();

  void _start() { openCommon(); }
  void play_loop() {}
  std::shared_ptr<rt::TextField> storeText;
  std::shared_ptr<rt::TextField> okText;
};

}  // namespace game
