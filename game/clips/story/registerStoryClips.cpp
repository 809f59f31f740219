/*
 * Ties three library symbols to their C++ classes, so that creating a symbol by name can yield the
 * matching class.
 */
#include "game/clips/story/registerStoryClips.h"

#include "game/clips/story/EndingBackGround.h"
#include "game/pop/EndingPop.h"
#include "game/pop/StoryPop.h"
#include "runtime/assets/Library.h"

namespace game {

void registerStoryClips(rt::Library& library) {
  library.bind<EndingBackGround>("EndingBackGround");
  library.bind<StoryPop>("StoryPop");
  library.bind<EndingPop>("EndingPop");
}

}  // namespace game
