#include "game/EffectComment.h"

namespace game {

EffectComment::EffectComment() {
  mc = get<rt::MovieClip>("mc");
  addFrameScript(1, [this] {
    setVisible(false);
    stop();
  });
  addFrameScript(2, [this] { setVisible(true); });
}

}  // namespace game
