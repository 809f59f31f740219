#pragma once
// Binds the classes of the bonus dialogs and the challenge rows to their library symbols.
namespace rt {
class Library;
}

namespace game {

void registerBonusClips(rt::Library& library);

}  // namespace game
