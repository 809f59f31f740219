/*
 * Rests hidden on frame 1; frame 2 shows the clip and starts mc from its own frame 2.
 */
#include "game/EffectFacilityRankup.h"

namespace game {

EffectFacilityRankup::EffectFacilityRankup() {
  mc = get<rt::MovieClip>("mc");
  addFrameScript(1, [this] {
    stop();
    setVisible(false);
  });
  addFrameScript(2, [this] {
    setVisible(true);
    mc->gotoAndPlay(2);
  });
}

}  // namespace game
