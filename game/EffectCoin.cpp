/*
 * Keeps the clip hidden and stopped on frame 1, visible from frame 2.
 */
#include "game/EffectCoin.h"

namespace game {

EffectCoin::EffectCoin() {
  mc = get<rt::MovieClip>("mc");
  addFrameScript(1, [this] {
    setVisible(false);
    stop();
  });
  addFrameScript(2, [this] { setVisible(true); });
}

}  // namespace game
