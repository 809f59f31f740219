#include "game/clips/develop/registerCookingClips.h"

#include "game/clips/develop/LaneFrame.h"
#include "game/clips/develop/Lanes.h"
#include "runtime/assets/Library.h"

namespace game {

void registerCookingClips(rt::Library& library) {
  library.bind<Lanes>("Lanes");
  library.bind<LaneFrame>("LaneFrame");
}

}  // namespace game
