#include "game/clips/game/MiniGamePenalty.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/McInBmpDisposer.h"
#include "runtime/assets/Library.h"

namespace game {

MiniGamePenalty::MiniGamePenalty() {
  addFrameScript(1, [this] {
    stop();
    setVisible(false);
  });
  addFrameScript(2, [this] { setVisible(true); });
  addFrameScript(LAST_FRAME, [this] { frameEnd(); });
}

std::shared_ptr<MiniGamePenalty> MiniGamePenalty::create() {
  return rt::Library::instance().create<MiniGamePenalty>("MiniGamePenalty");
}

void MiniGamePenalty::_delete() {
  if (deleted) return;
  deleted = true;
  corvalt::McUtil::stopAllClips(*this);
  stop();
  auto self = shared_from_this();
  auto* main = Main::getInstance();
  if (main && main->mcInBmpDisposer)
    main->mcInBmpDisposer->deleteDisplayObject(self, true);
  else if (parent())
    parent()->removeChild(this);
  removeChildren();
}

}  // namespace game
