/*
 * Holds the clip hidden and stopped on frame 1, shown from frame 2.
 */
#include "game/EffectJump.h"

namespace game {

EffectJump::EffectJump() {
  mc = get<rt::MovieClip>("mc");
  addFrameScript(1, [this] {
    setVisible(false);
    stop();
  });
  addFrameScript(2, [this] { setVisible(true); });
}

}  // namespace game
