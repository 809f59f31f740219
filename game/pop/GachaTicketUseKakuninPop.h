#pragma once
// The ticket-draw confirmation (library symbol "GachaTicketUseKakuninPop"): one single draw of
// the shown series paid with 50 duplicate tickets (bit 2) or 1 capsule ticket (bit 4); bit 1
// closes. A choice the player cannot afford is dimmed, takes no taps and says how many tickets
// it lacks where the balance after the draw would stand.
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
  // The balance after paying cost out of owned, or what is missing ("50枚不足") when short.
  static std::string afterText(std::int32_t owned, std::int32_t cost);

  std::shared_ptr<rt::DisplayObjectContainer> closeButton;
  std::shared_ptr<rt::DisplayObjectContainer> duplicateTicketButton;
  std::shared_ptr<rt::DisplayObjectContainer> capsuleTicketButton;
};

}  // namespace game
