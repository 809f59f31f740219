#pragma once
// Binds the library symbols of the application shell (the loading curtain, the title scene,
// the game-end confirmation) to their classes. The application calls it at start-up.
namespace rt {
class Library;
}

namespace game {

void registerShellClips(rt::Library& library);

}  // namespace game
