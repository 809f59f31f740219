#pragma once
// Binds the cooking screen's and the stage select's classes to their library symbols.
namespace rt {
class Library;
}

namespace game {

void registerCookingClips(rt::Library& library);

}  // namespace game
