/*
 * Maps the native answer, text or number, to one of three texts without asking which platform is
 * running.
 */
#include "game/jp/kestrova/ump/ConsentInformation/PrivacyOptionsRequirementStatus.h"

#include "game/jp/kestrova/ump/Log.h"

namespace game::ump {

std::string PrivacyOptionsRequirementStatus::convert(const rt::Value& value) {
  if (value.isString()) {
    const std::string& name = value.asString();
    if (name == "UNKNOWN") return UNKNOWN;
    if (name == "NOT_REQUIRED") return NOT_REQUIRED;
    if (name == "REQUIRED") return REQUIRED;
  } else if (value.isNumeric()) {
    const double n = value.asNumber();
    if (n == 0) return UNKNOWN;
    if (n == 1) return NOT_REQUIRED;
    if (n == 2) return REQUIRED;
  }
  // Unmatched text such as "required" in lower case, a number such as 1.5 and values of other
  // types end here.
  Log::logWarning("PrivacyOptionsRequirementStatus.convert() @ Unsupported value => " +
                  value.toString());
  return UNKNOWN;
}

}  // namespace game::ump
