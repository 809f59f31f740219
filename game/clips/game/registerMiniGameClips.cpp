/*
 * Makes one pass over the given library, pairing each class with a symbol of the same name.
 */
#include "game/clips/game/registerMiniGameClips.h"

#include "game/MiniGameScene.h"
#include "game/clips/game/MiniGameBackGround.h"
#include "game/clips/game/MiniGameEffect.h"
#include "game/clips/game/MiniGameEnemy.h"
#include "game/clips/game/MiniGamePenalty.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/MiniGameReleasePop.h"
#include "game/pop/MiniGameResultPop.h"
#include "game/pop/MiniGameStartPop.h"
#include "runtime/assets/Library.h"

namespace game {

void registerMiniGameClips(rt::Library& library) {
  library.bind<MiniGameScene>("MiniGameScene");
  // The string has to match the one MiniGameEnemy::create passes to the library, so the two change
  // together.
  library.bind<MiniGameEnemy>("MiniGameEnemy");
  library.bind<MiniGameBackGround>("MiniGameBackGround");
  // The two effects are bound one by one; their base class has a protected constructor and gets no
  // symbol.
  library.bind<MiniGameEffect>("MiniGameEffect");
  library.bind<MiniGamePenalty>("MiniGamePenalty");
  library.bind<HowToPlayPop>("HowToPlayPop");
  library.bind<MiniGameStartPop>("MiniGameStartPop");
  library.bind<MiniGameReleasePop>("MiniGameReleasePop");
  library.bind<MiniGameResultPop>("MiniGameResultPop");
}

}  // namespace game
