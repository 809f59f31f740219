#pragma once
// A kitchen facility on the floor ("facility" + n): the picture of facility n in its holder,
// shown while stage n is unlocked (decided once, at the floor's start; a hidden facility still
// cooks). The facility as a whole takes the tap; the main screen then plays its tap effect and
// opens the management list on the facility tab.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;
class AreaMC;
class MainScene;

class FacilityBase : public rt::MovieClip {
 public:
  FacilityBase();

  void _start(MainScene* mainScene, AreaMC* floor, std::int32_t facilityNo);
  // Cooks for the seat: the cooking clip plays from "make".
  void startCookingAnim(std::int32_t seat);
  // Watches for "make_end", where the seat's dish comes into view.
  void play_loop();
  // The dish's hand-over: the facility is free again.
  void finishCookingAnim();
  // Plays the tap effect from its frame 2.
  void startTappedEffect();
  void _delete();

  std::int32_t facilityNo() const { return _facilityNo; }
  bool isWorking() const { return _isWorking; }

  std::shared_ptr<rt::MovieClip> facilityMC;
  std::shared_ptr<rt::MovieClip> mc_dialog;
  std::shared_ptr<rt::DisplayObject> button_up;
  std::shared_ptr<rt::MovieClip> mc_tapedEffect;

 private:
  Main* main;
  MainScene* scene = nullptr;
  AreaMC* floor = nullptr;
  std::int32_t _facilityNo = 0;
  bool _isWorking = false;
  bool isCookingAnim = false;
  std::int32_t cookingSeat = 0;
};

}  // namespace game
