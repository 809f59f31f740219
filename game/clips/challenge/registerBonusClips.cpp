/*
 * Pairs eight popup and row classes with library symbols, one bind call each. Each symbol is
 * spelled exactly like its class, but the compiler checks only the type argument, so a misspelled
 * string would still build.
 */
#include "game/clips/challenge/registerBonusClips.h"

#include "game/clips/challenge/ChallengeSelect.h"
#include "game/pop/ChallengePop.h"
#include "game/pop/HouchiBonusPop.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/LogInBonusPop.h"
#include "game/pop/LogInNextBonusPop.h"
#include "game/pop/RewardPop.h"
#include "game/pop/ShopPop.h"
#include "runtime/assets/Library.h"

namespace game {

void registerBonusClips(rt::Library& library) {
  library.bind<ItemGetPop>("ItemGetPop");
  library.bind<RewardPop>("RewardPop");
  library.bind<HouchiBonusPop>("HouchiBonusPop");
  library.bind<LogInBonusPop>("LogInBonusPop");
  library.bind<LogInNextBonusPop>("LogInNextBonusPop");
  library.bind<ChallengeSelect>("ChallengeSelect");
  library.bind<ChallengePop>("ChallengePop");
  library.bind<ShopPop>("ShopPop");
}

}  // namespace game
