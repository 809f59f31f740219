#include "game/system/registerShellClips.h"

#include "game/TitleScene.h"
#include "game/clips/MealMC.h"
#include "game/pop/SharePop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/system/Loading.h"
#include "runtime/assets/Library.h"

namespace game {

void registerShellClips(rt::Library& library) {
  library.bind<Loading>("Loading");
  library.bind<TitleScene>("TitleScene");
  library.bind<GameEndConfirmPop>("GameEndConfirmPop");
  library.bind<SharePop>("SharePop");
  library.bind<MealMC>("MealMC");
}

}  // namespace game
