/*
 * Shows the clip from frame 2 and puts it back to rest, stopped and hidden, on frame 9.
 */
#include "game/EffectTapButton.h"

namespace game {

EffectTapButton::EffectTapButton() {
  up = get<rt::MovieClip>("up");
  addFrameScript(1, [this] {
    stop();
    setVisible(false);
  });
  addFrameScript(2, [this] { setVisible(true); });
  addFrameScript(9, [this] {
    stop();
    setVisible(false);
  });
}

}  // namespace game
