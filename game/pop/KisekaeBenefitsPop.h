#pragma once
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

// What dressing up brings (library symbol "KisekaeBenefitsPop"), shown once when the opening
// tutorial's story ends. Bit 1 close.
class KisekaeBenefitsPop : public BasePop {
 public:
  KisekaeBenefitsPop();
  static std::shared_ptr<KisekaeBenefitsPop> create();
  void _start() { openCommon(); }
  void play_loop() {}

  std::shared_ptr<rt::MovieClip> haikei;
};

}  // namespace game
