#pragma once
// Binds the story's clip classes to their library symbols.
namespace rt {
class Library;
}

namespace game {

void registerStoryClips(rt::Library& library);

}  // namespace game
