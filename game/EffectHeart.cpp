/*
 * Frame 1 hides and stops the clip; frame 2 shows it.
 */
#include "game/EffectHeart.h"

namespace game {

EffectHeart::EffectHeart() {
  addFrameScript(1, [this] {
    setVisible(false);
    stop();
  });
  addFrameScript(2, [this] { setVisible(true); });
}

}  // namespace game
