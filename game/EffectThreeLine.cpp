/*
 * Leaves the clip hidden and still on frame 1, visible from frame 2.
 */
#include "game/EffectThreeLine.h"

namespace game {

EffectThreeLine::EffectThreeLine() {
  addFrameScript(1, [this] {
    setVisible(false);
    stop();
  });
  addFrameScript(2, [this] { setVisible(true); });
}

}  // namespace game
