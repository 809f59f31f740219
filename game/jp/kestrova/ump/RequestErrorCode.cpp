/*
 * Translates the iOS request error numbers. FormErrorCode uses 1 to 4 with other meanings, so the
 * wrong table would give a wrong text without a warning.
 */
#include "game/jp/kestrova/ump/RequestErrorCode.h"

#include "game/jp/kestrova/ump/Log.h"

namespace game::ump {

std::string RequestErrorCode::convert(std::int32_t value) {
  switch (value) {
    case 1:
      return INTERNAL;
    case 2:
      return INVALID_APP_ID;
    case 3:
      return NETWORK;
    case 4:
      return MISCONFIGURATION;
    default:
      break;
  }
  Log::logWarning("RequestErrorCode.convert() @ Unsupported value => " + std::to_string(value));
  return std::to_string(value);
}

}  // namespace game::ump
