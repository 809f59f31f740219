/*
 * Supplies defaults for a store that persists nothing: flush reports false.
 */
#include "game/system/BaseSharedObject.h"

namespace game {

BaseSharedObject::~BaseSharedObject() = default;

bool BaseSharedObject::flush() { return false; }

void BaseSharedObject::backupEXE() {}

}  // namespace game
