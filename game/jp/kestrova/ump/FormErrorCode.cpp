/*
 * Translates native error numbers to texts with one table per platform; the two share no number.
 */
#include "game/jp/kestrova/ump/FormErrorCode.h"

#include "game/corvalt/utility/Device.h"
#include "game/jp/kestrova/ump/Log.h"

namespace game::ump {

std::string FormErrorCode::convert(std::int32_t value) {
  if (corvalt::Device::isAndroid()) {
    switch (value) {
      case 1:
        return INTERNAL_ERROR;
      case 2:
        return INTERNET_ERROR;
      case 3:
        return INVALID_OPERATION;
      case 4:
        return TIMEOUT;
      default:
        break;
    }
  } else if (corvalt::Device::isIos()) {
    switch (value) {
      case 5:
        return INTERNAL_ERROR;
      case 6:
        return ALREADY_USED;
      case 7:
        return UNAVAILABLE;
      case 8:
        return TIMEOUT;
      case 9:
        return INVALID_VIEW_CONTROLLER;
      default:
        break;
    }
  }
  // A number from the other platform's table also ends here: 5 is "internal_error" on iOS, but on
  // Android it gives "5" and a warning.
  Log::logWarning("FormErrorCode.convert() @ Unsupported value => " + std::to_string(value));
  return std::to_string(value);
}

}  // namespace game::ump
