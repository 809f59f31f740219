#pragma once
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

// The dress-up discard confirmation (library symbol "KisekaeCloseKakuninPop"), opened over a
// dress-up by its close button. Bits, raised on the press: 1 stay, 2 leave without keeping.
class KisekaeCloseKakuninPop : public BasePop {
 public:
  KisekaeCloseKakuninPop();
  static std::shared_ptr<KisekaeCloseKakuninPop> create();
  void _start() { openCommon(); }
  void play_loop() {}

  std::shared_ptr<rt::MovieClip> haikei, closeButton, okButton;
};

}  // namespace game
