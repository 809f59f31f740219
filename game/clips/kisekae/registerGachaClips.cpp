#include "game/clips/kisekae/registerGachaClips.h"

#include "game/clips/gacha/GachaPerformance.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/pop/NoAdPop.h"
#include "runtime/assets/Library.h"

namespace game {

void registerGachaClips(rt::Library& library) {
  library.bind<KisekaeContainerElementMC>("KisekaeContainerElementMC");
  library.bind<NoAdPop>("NoAdPop");
  library.bind<GachaResult>("GachaResult");
  library.bind<GachaPerformance>("GachaPerformance");
}

}  // namespace game
