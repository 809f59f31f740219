/*
 * Three frame scripts carry the effect's life: frame 1 parks it until something plays it on, frame
 * 2 shows it, and the last frame calls _delete.
 */
#include "game/clips/game/MiniGameHitEffect.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/McInBmpDisposer.h"

namespace game {

MiniGameHitEffect::MiniGameHitEffect(int lastFrame) {
  addFrameScript(1, [this] {
    stop();
    setVisible(false);
  });
  addFrameScript(2, [this] { setVisible(true); });
  addFrameScript(lastFrame, [this] { frameEnd(); });
}

void MiniGameHitEffect::_delete() {
  if (deleted) return;
  deleted = true;
  corvalt::McUtil::stopAllClips(*this);
  stop();
  // Keeps the effect alive while its parent lets go of it.
  auto self = shared_from_this();
  auto* main = Main::getInstance();
  if (main && main->mcInBmpDisposer)
    main->mcInBmpDisposer->deleteDisplayObject(self, true);
  else if (parent())
    parent()->removeChild(this);
  removeChildren();
}

}  // namespace game
