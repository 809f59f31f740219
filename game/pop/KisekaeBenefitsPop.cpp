/*
 * Looks up the haikei clip and registers a close button; the rest of the dialog's behaviour is
 * inherited from BasePop.
 */
#include "game/pop/KisekaeBenefitsPop.h"

#include "runtime/assets/Library.h"

namespace game {

KisekaeBenefitsPop::KisekaeBenefitsPop() {
  setupFrames(7, 10);
  haikei = find<rt::MovieClip>("haikei");
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<KisekaeBenefitsPop> KisekaeBenefitsPop::create() {
  return rt::Library::instance().create<KisekaeBenefitsPop>("KisekaeBenefitsPop");
}

}  // namespace game
