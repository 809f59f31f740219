#pragma once
// Binds the menu's dialogs and rows to their library symbols.
namespace rt {
class Library;
}

namespace game {

void registerMenuClips(rt::Library& library);

}  // namespace game
