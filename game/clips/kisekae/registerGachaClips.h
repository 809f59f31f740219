#pragma once
// Binds the gacha, lottery and dress-up family's classes to their library symbols.
namespace rt {
class Library;
}

namespace game {

void registerGachaClips(rt::Library& library);

}  // namespace game
