#pragma once
// The game's result names on top of the request layer's.
#include <string>

#include "game/system/ServerAccess/ApiResult.h"

namespace game {

struct MyApiResult : ApiResult {
  static constexpr const char* USER_NOT_FOUND = "user_not_found";
  static constexpr const char* LOCK_ERROR = "lock_error";
  // A jewel change or a draw asked for while one of its kind still runs: refused, and said so,
  // so the caller never waits for an answer that cannot come.
  static constexpr const char* BUSY = "busy";

  // The base's codes, "UNF", "LCK" and "BSY"; "???" for any other name.
  static std::string convertShortCode(const std::string& name);
};

}  // namespace game
