#pragma once
// Speeds up the normal cooking tickets' recharge: each tap takes 3 s off (the owner does that on
// bit 2), or the rewarded video "ticketCharge" or an ad-skip ticket refills them at once. A
// tapping character and a background that scrolls faster with tapping show the effort.
// Bits: 1 close, 2 tap, 4 video, 8 ad-skip ticket.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class AdSkipTicketCounterMC;
class BaseScene;

class TicketChargePop : public BasePop {
 public:
  static constexpr std::int32_t MAX_SPEED = 50;
  static constexpr std::int32_t MIN_SPEED = 1;
  static constexpr std::int32_t BACKGROUND_BASE_SPEED = 2;
  static constexpr std::int32_t TAP_CHARGE_FRAMES = 10;

  TicketChargePop();
  static std::shared_ptr<TicketChargePop> create();

  void _start(BaseScene* scene);
  void play_loop();
  void addCharge();
  void updateAdSkipCounter();
  void finishVideo(const std::string& result);
  void _delete() override;

  // What a video result reaches in the owner: its no-video notice and its refill. The owner
  // clears them in its _delete, so a late result does nothing.
  std::function<void()> showNoAdPop;
  std::function<void()> ticketChargePopAdCallback;

  std::int32_t tapCharge = 0;
  std::int32_t speed = 0;
  bool tapSePlaying = false;
  bool isCleared = false;
  std::int32_t flipCnt = 0;

  std::shared_ptr<rt::MovieClip> closeButton, tapHitArea, adButton, adSkipButton;
  std::shared_ptr<AdSkipTicketCounterMC> adSkipCounter;
  std::shared_ptr<rt::MovieClip> gauge, background, pepuri, handAnim;
  std::shared_ptr<rt::TextField> timeText;
  std::shared_ptr<rt::DisplayObject> meter;

 private:
  void refreshText();
  void flip();
  BaseScene* scene = nullptr;
};

}  // namespace game
