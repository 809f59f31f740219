/*
 * Stops and hides the clip on frame 1, reveals it on frame 2.
 */
#include "game/EffectWow.h"

namespace game {

EffectWow::EffectWow() {
  addFrameScript(1, [this] {
    setVisible(false);
    stop();
  });
  addFrameScript(2, [this] { setVisible(true); });
}

}  // namespace game
