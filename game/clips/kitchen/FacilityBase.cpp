/*
 * Shows a kitchen facility's picture and plays its cooking clip for one seat at a time.
 * startCookingAnim starts the clip, play_loop notices its end and lets the seat's dish appear, and
 * finishCookingAnim returns the clip to rest. The facility counts as working over that whole span,
 * beyond the end of the animation itself.
 */
#include "game/clips/kitchen/FacilityBase.h"

#include <string>

#include "game/Main.h"
#include "game/clips/AreaMC.h"
#include "game/clips/kitchen/KitchenMealMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"

namespace game {

using corvalt::McUtil;

FacilityBase::FacilityBase() : main(Main::getInstance()) {
  mc_dialog = find<rt::MovieClip>("mc_dialog");
  button_up = find<rt::DisplayObject>("button_up");
  mc_tapedEffect = find<rt::MovieClip>("mc_tapedEffect");
  McUtil::disableTap(mc_dialog);
  McUtil::disableTap(mc_tapedEffect);
  if (button_up) button_up->setVisible(false);
}

void FacilityBase::_start(MainScene* mainScene, AreaMC* area, std::int32_t n) {
  scene = mainScene;
  floor = area;
  _facilityNo = n;
  auto& library = rt::Library::instance();
  const std::string name = "Facility" + std::to_string(n);
  // A facility number with no symbol of its own falls back to the picture of Facility1.
  facilityMC = library.create<rt::MovieClip>(library.hasSymbol(name) ? name : "Facility1");
  if (mc_dialog) {
    mc_dialog->removeChildren();
    facilityMC->setX(0);
    facilityMC->setY(0);
    mc_dialog->addChild(facilityMC);
  }
  auto sm = main && main->pro ? main->pro->statusManager : nullptr;
  setVisible(sm && sm->isUnlockedStage(n));
}

// Two flags with different spans: isCookingAnim ends at "make_end", while _isWorking lasts until
// finishCookingAnim.
void FacilityBase::startCookingAnim(std::int32_t seat) {
  cookingSeat = seat;
  _isWorking = true;
  isCookingAnim = true;
  if (auto cooking = facilityMC ? facilityMC->find<rt::MovieClip>("mc") : nullptr)
    cooking->gotoAndPlay("make");
}

void FacilityBase::play_loop() {
  if (!isCookingAnim) return;
  auto cooking = facilityMC ? facilityMC->find<rt::MovieClip>("mc") : nullptr;
  if (!cooking || cooking->currentFrame() != cooking->frameOfLabel("make_end")) return;
  // Cleared before the dish is started, so a clip resting on "make_end" does not start the birth
  // again on the next frame.
  isCookingAnim = false;
  if (floor && cookingSeat >= 1 && cookingSeat <= AreaMC::ORDER_CUSTOMER_MAX)
    if (const auto& dish = floor->kitchenMeals[cookingSeat]) dish->startBirth();
}

void FacilityBase::finishCookingAnim() {
  if (auto cooking = facilityMC ? facilityMC->find<rt::MovieClip>("mc") : nullptr)
    cooking->gotoAndStop("stay");
  cookingSeat = 0;
  _isWorking = false;
}

void FacilityBase::startTappedEffect() {
  if (mc_tapedEffect) mc_tapedEffect->gotoAndPlay(2);
}

// Only references are let go here; with floor null, play_loop can no longer reach a dish.
void FacilityBase::_delete() {
  facilityMC.reset();
  mc_dialog.reset();
  button_up.reset();
  mc_tapedEffect.reset();
  scene = nullptr;
  floor = nullptr;
  main = nullptr;
}

}  // namespace game
