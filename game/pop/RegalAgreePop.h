#pragma once
// The title's terms prompt (library symbol "RegalAgreePop"): bit 1 close, bit 2 agree,
// bit 4 show the legal texts.
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class RegalAgreePop : public BasePop {
 public:
  RegalAgreePop();

  static std::shared_ptr<RegalAgreePop> create();

  void _start() { openCommon(); }
  void play_loop() {}
};

}  // namespace game
