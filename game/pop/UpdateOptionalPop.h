#pragma once
// The optional-update notice (library symbol "UpdateOptionalPop"): bit 1 later (the game
// goes on), bit 2 update (the store page).
#include <memory>
#include <string>
#include "runtime/display/TextField.h"

#include "game/pop/BasePop.h"

namespace game {

class UpdateOptionalPop : public BasePop {
 public:
  UpdateOptionalPop();

  static std::shared_ptr<UpdateOptionalPop> create();

  void _start() { openCommon(); }
  void play_loop() {}
  std::shared_ptr<rt::TextField> storeText;
};

}  // namespace game
