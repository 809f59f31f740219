/*
 * Shows the clip from frame 2 until frame 11, which stops and hides it as frame 1 does.
 */
#include "game/EffectFacilityLevelUp.h"

namespace game {

EffectFacilityLevelUp::EffectFacilityLevelUp() {
  starAnim = get<rt::MovieClip>("starAnim");
  addFrameScript(1, [this] {
    stop();
    setVisible(false);
  });
  addFrameScript(2, [this] { setVisible(true); });
  addFrameScript(11, [this] {
    stop();
    setVisible(false);
  });
}

}  // namespace game
