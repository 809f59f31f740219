#pragma once
// Binds the main screen and its widgets to their library symbols.
namespace rt {
class Library;
}

namespace game {

void registerMainSceneClips(rt::Library& library);

}  // namespace game
