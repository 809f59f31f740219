/*
 * Ties ten library symbols to the C++ classes made for them, each symbol name being equal to its
 * class name.
 */
#include "game/lib/TapEffect/registerEffectClips.h"

#include "game/EffectCoin.h"
#include "game/EffectComment.h"
#include "game/EffectFacilityLevelUp.h"
#include "game/EffectFacilityRankup.h"
#include "game/EffectHeart.h"
#include "game/EffectJump.h"
#include "game/EffectTapButton.h"
#include "game/EffectThreeLine.h"
#include "game/EffectWow.h"
#include "game/lib/TapEffect/EffectMC.h"
#include "runtime/assets/Library.h"

namespace game {

// The text, not the class name, is the key: a class can be renamed, but its text must stay equal
// to the symbol's name in the library.
void registerEffectClips(rt::Library& library) {
  library.bind<EffectCoin>("EffectCoin");
  library.bind<EffectComment>("EffectComment");
  library.bind<EffectFacilityLevelUp>("EffectFacilityLevelUp");
  library.bind<EffectFacilityRankup>("EffectFacilityRankup");
  library.bind<EffectHeart>("EffectHeart");
  library.bind<EffectJump>("EffectJump");
  library.bind<EffectTapButton>("EffectTapButton");
  library.bind<EffectThreeLine>("EffectThreeLine");
  library.bind<EffectWow>("EffectWow");
  library.bind<EffectMC>("EffectMC");
}

}  // namespace game
