/*
 * Turns the native side's consent number into its text, asking which platform is running on each
 * call.
 */
#include "game/jp/kestrova/ump/ConsentInformation/ConsentStatus.h"

#include "game/corvalt/utility/Device.h"
#include "game/jp/kestrova/ump/Log.h"

namespace game::ump {

std::string ConsentStatus::convert(std::int32_t value) {
  const bool android = corvalt::Device::isAndroid();
  switch (value) {
    case 0:
      return UNKNOWN;
    case 1:
      // Reading 1 in the other platform's order would give the opposite answer without a warning.
      return android ? NOT_REQUIRED : REQUIRED;
    case 2:
      return android ? REQUIRED : NOT_REQUIRED;
    case 3:
      return OBTAINED;
    default:
      break;
  }
  Log::logWarning("ConsentStatus.convert() @ Unsupported value => " + std::to_string(value));
  return UNKNOWN;
}

}  // namespace game::ump
