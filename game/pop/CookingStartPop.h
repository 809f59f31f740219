#pragma once
// The dialog between cooking turns: the ticket kind for the next turn (arrows), its name and
// picture, and Start while a ticket of that kind is left; otherwise a disabled look-alike of
// Start (with the normal tickets' countdown) and a charge button. It lives as long as the
// cooking screen and is reopened after every turn. Bits: 1 Start, 2 normal charge, 4 gold
// charge, 8 rainbow charge, 16 next kind, 32 previous kind.
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace game {

class CookingStartPop : public BasePop {
 public:
  CookingStartPop();

  void _start(bool isSE, std::int32_t mode);
  void changeBetMode(std::int32_t mode);
  void refreshTimerDisp();
  void setTutorial();
  void chargeFinishCallbackFromTimer();
  void goldChargeFinishCallback();
  void rainbowChargeFinishCallback();
  void play_loop() {}
  void _delete() override;

  std::int32_t dispMode = 1;
  std::shared_ptr<rt::MovieClip> startButton;
  std::shared_ptr<rt::MovieClip> normalChargeButton, goldChargeButton, rainbowChargeButton;
  std::shared_ptr<rt::MovieClip> rightButton, leftButton;
  std::shared_ptr<rt::MovieClip> itemDisp;
  std::shared_ptr<rt::TextField> itemNameText;
  std::shared_ptr<rt::MovieClip> normalDummyButton, goldDummyButton, rainbowDummyButton;
  std::shared_ptr<rt::TextField> remainingTimerText;

 private:
  void refilled(const std::shared_ptr<rt::MovieClip>& dummy,
                const std::shared_ptr<rt::MovieClip>& charge);
};

}  // namespace game
