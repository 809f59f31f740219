/*
 * Translates form status numbers to texts, both for the availability query and for iOS load
 * failures: 2 gives "unavailable", 5 gives "5".
 */
#include "game/jp/kestrova/ump/FormStatus.h"

#include "game/jp/kestrova/ump/Log.h"

namespace game::ump {

std::string FormStatus::convert(std::int32_t value) {
  switch (value) {
    case 0:
      return UNKNOWN;
    case 1:
      return AVAILABLE;
    case 2:
      return UNAVAILABLE;
    default:
      break;
  }
  Log::logWarning("FormStatus.convert() @ Unsupported value => " + std::to_string(value));
  return std::to_string(value);
}

}  // namespace game::ump
