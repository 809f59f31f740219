/*
 * Creates the clip through the shared library, under the name registerMiniGameClips binds.
 */
#include "game/clips/game/MiniGameEffect.h"

#include "runtime/assets/Library.h"

namespace game {

std::shared_ptr<MiniGameEffect> MiniGameEffect::create() {
  return rt::Library::instance().create<MiniGameEffect>("MiniGameEffect");
}

}  // namespace game
