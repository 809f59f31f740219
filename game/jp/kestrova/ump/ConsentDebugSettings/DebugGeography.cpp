/*
 * Translates the numeric debug region into its text name; an unknown number such as 7 is logged
 * and comes back as "7", not as an error.
 */
#include "game/jp/kestrova/ump/ConsentDebugSettings/DebugGeography.h"

#include "game/jp/kestrova/ump/Log.h"

namespace game::ump {

std::string DebugGeography::convert(std::int32_t value) {
  switch (value) {
    case 0:
      return DEBUG_GEOGRAPHY_DISABLED;
    case 1:
      return DEBUG_GEOGRAPHY_EEA;
    case 2:
      return DEBUG_GEOGRAPHY_NOT_EEA;
    default:
      break;
  }
  Log::logWarning("DebugGeography.convert() @ Unsupported value => " + std::to_string(value));
  return std::to_string(value);
}

}  // namespace game::ump
