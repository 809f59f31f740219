/*
 * Instances come from the shared library, by the name registerMiniGameClips binds.
 */
#include "game/clips/game/MiniGamePenalty.h"

#include "runtime/assets/Library.h"

namespace game {

std::shared_ptr<MiniGamePenalty> MiniGamePenalty::create() {
  return rt::Library::instance().create<MiniGamePenalty>("MiniGamePenalty");
}

}  // namespace game
