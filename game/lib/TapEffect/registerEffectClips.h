#pragma once
// Binds the effect clips' library symbols to their classes, so that a creator asking the
// library for "EffectHeart" gets an EffectHeart with its frame scripts. The application calls
// it once at start-up, before anything is created from the library.
namespace rt {
class Library;
}

namespace game {

void registerEffectClips(rt::Library& library);

}  // namespace game
