#pragma once
// The thunder over a thunder cloud (library symbol "MiniGamePenalty"), 25 frames long.
#include <memory>

#include "game/clips/game/MiniGameHitEffect.h"

namespace game {

class MiniGamePenalty : public MiniGameHitEffect {
 public:
  static constexpr int LAST_FRAME = 25;

  MiniGamePenalty() : MiniGameHitEffect(LAST_FRAME) {}

  static std::shared_ptr<MiniGamePenalty> create();
};

}  // namespace game
