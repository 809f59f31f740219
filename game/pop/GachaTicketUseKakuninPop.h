#pragma once
// The ticket-draw confirmation (library symbol "GachaTicketUseKakuninPop"): one single draw of
// the shown series paid with 50 duplicate tickets (bit 2) or 1 capsule ticket (bit 4); bit 1
// closes. A choice the player cannot afford is dimmed and takes no taps.
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class GachaTicketUseKakuninPop : public BasePop {
 public:
  GachaTicketUseKakuninPop();
  static std::shared_ptr<GachaTicketUseKakuninPop> create();

  void _start(std::int32_t seriesIndex = 0);
  void play_loop() {}

  // A count as the dialog shows it: "999+" from 1000, else comma-grouped.
  static std::string max999(std::int32_t value);

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> duplicateTicketButton;
  std::shared_ptr<rt::DisplayObjectContainer> capsuleTicketButton;
};

}  // namespace game
