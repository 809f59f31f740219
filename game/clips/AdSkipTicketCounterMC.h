#pragma once
// The ad-skip ticket counter beside the ad-skip button of every reward dialog: the free trial
// tickets while any are left, else the paid stock against the daily allowance; hidden when the
// player has neither. It keeps no count of its own and reads the player state each refresh.
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class Main;

class AdSkipTicketCounterMC : public rt::MovieClip {
 public:
  AdSkipTicketCounterMC();
  static std::shared_ptr<AdSkipTicketCounterMC> create();

  // Tops up the day's paid tickets when a refill is due, then redraws.
  void updateTicketNumText();
  void play_loop() {}
  void _delete();

  std::shared_ptr<rt::TextField> ticketNameText;
  std::shared_ptr<rt::TextField> ticketNumText;

 private:
  Main* main;
};

}  // namespace game
