#pragma once
// The lottery's play confirmation (library symbol "KujiPlayKakuninPop"): a normal play, or a
// lucky play paid by the rewarded video "luckyKuji" or by one ad-skip ticket. It ends only by a
// play. Bits: 1 normal play, 2 video, 4 ticket.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"

namespace game {

class MainScene;
class AdSkipTicketCounterMC;

class KujiPlayKakuninPop : public BasePop {
 public:
  KujiPlayKakuninPop();
  static std::shared_ptr<KujiPlayKakuninPop> create();

  void _start(MainScene* mainSceneTemp);
  void play_loop() {}
  void updateAdSkipCounter();
  // The rewarded video's result: "failed" and "timeout" open the no-video notice and give the
  // buttons back, "canceled" gives them back, anything else takes the lucky play.
  void finishVideo(const std::string& result);
  void _delete() override;

  MainScene* mainScene = nullptr;
  std::shared_ptr<rt::MovieClip> normalButton, rewardButton, adSkipButton, ticketAnim;
  std::shared_ptr<AdSkipTicketCounterMC> adSkipCounter;
};

}  // namespace game
