#include "game/clips/kitchen/FacilityBase.h"

#include <string>

#include "game/Main.h"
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

void FacilityBase::_start(MainScene* mainScene, std::int32_t n) {
  scene = mainScene;
  _facilityNo = n;
  auto& library = rt::Library::instance();
  const std::string name = "Facility" + std::to_string(n);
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

void FacilityBase::startTappedEffect() {
  if (mc_tapedEffect) mc_tapedEffect->gotoAndPlay(2);
}

void FacilityBase::_delete() {
  facilityMC.reset();
  mc_dialog.reset();
  button_up.reset();
  mc_tapedEffect.reset();
  scene = nullptr;
  main = nullptr;
}

}  // namespace game
