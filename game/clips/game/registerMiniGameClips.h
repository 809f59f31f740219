#pragma once
// Binds the delivery run's screen, clips and dialogs to their library symbols.
namespace rt {
class Library;
}

namespace game {

void registerMiniGameClips(rt::Library& library);

}  // namespace game
