#pragma once
// The preview of tomorrow's login present (library symbol "LogInNextBonusPop"): the day, the
// item cell and the amount. Bit 1 its close button.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class KisekaeContainerElementMC;

class LogInNextBonusPop : public BasePop {
 public:
  LogInNextBonusPop();
  static std::shared_ptr<LogInNextBonusPop> create();
  void _start(std::int32_t day);
  void play_loop() {}
  void _delete() override;

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<KisekaeContainerElementMC> element;
};

}  // namespace game
