#pragma once
// Issuing the transfer ID and saving (library symbol "HikitugiPublishPop"): bit 1 close,
// bit 2 the password, bit 4 the upload.
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class HikitugiPublishPop : public BasePop {
 public:
  HikitugiPublishPop();

  static std::shared_ptr<HikitugiPublishPop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
