#include "game/system/ServerAccess/ApiResult.h"

namespace game {

std::string ApiResult::convertShortCode(const std::string& name) {
  struct Row {
    const char* name;
    const char* code;
  };
  static constexpr Row kRows[] = {{SUCCESS, "SUC"},          {NETWORK_ERROR, "NET"},
                                  {INVALID_RESPONSE, "IVR"}, {OTHER_ERROR, "OTH"},
                                  {INVALID_PARAMS, "IVP"},   {MAINTENANCE, "MNT"}};
  for (const auto& row : kRows)
    if (name == row.name) return row.code;
  return "???";
}

}  // namespace game
