/*
 * Gives this game's own result names short codes and leaves the others to the base.
 */
#include "game/lib/ServerAccess/MyApiResult.h"

namespace game {

std::string MyApiResult::convertShortCode(const std::string& name) {
  if (name == USER_NOT_FOUND) return "UNF";
  if (name == LOCK_ERROR) return "LCK";
  if (name == BUSY) return "BSY";
  return ApiResult::convertShortCode(name);
}

}  // namespace game
