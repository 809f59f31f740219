#include "game/clips/registerMainSceneClips.h"

#include "game/MainScene.h"
#include "game/clips/AdSkipTicketCounterMC.h"
#include "game/clips/Dot.h"
#include "game/clips/MainBanner.h"
#include "game/clips/MealMC.h"
#include "game/clips/TutorialFukidashi.h"
#include "runtime/assets/Library.h"

namespace game {

void registerMainSceneClips(rt::Library& library) {
  library.bind<MainScene>("MainScene");
  library.bind<MainBanner>("MainBanner");
  library.bind<Dot>("Dot");
  library.bind<MealMC>("MealMC");
  library.bind<AdSkipTicketCounterMC>("AdSkipTicketCounterMC");
  library.bind<TutorialFukidashi>("TutorialFukidashi");
}

}  // namespace game
