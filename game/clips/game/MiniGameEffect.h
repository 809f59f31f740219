#pragma once
// The sparkle over a scoring cloud (library symbol "MiniGameEffect"), 8 frames long.
#include <memory>

#include "game/clips/game/MiniGameHitEffect.h"

namespace game {

class MiniGameEffect : public MiniGameHitEffect {
 public:
  static constexpr int LAST_FRAME = 8;

  MiniGameEffect() : MiniGameHitEffect(LAST_FRAME) {}

  static std::shared_ptr<MiniGameEffect> create();
};

}  // namespace game
