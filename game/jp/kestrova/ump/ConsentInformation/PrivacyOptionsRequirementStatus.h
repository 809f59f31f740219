#pragma once
// Whether the privacy-options form must be offered. The native side answers with a number or
// with a name; both are accepted, compared exactly and by type (the digits as text are neither).
#include <string>

#include "runtime/value/Value.h"

namespace game::ump {

class PrivacyOptionsRequirementStatus {
 public:
  static constexpr const char* UNKNOWN = "unknown";
  static constexpr const char* NOT_REQUIRED = "not_required";
  static constexpr const char* REQUIRED = "required";

  // Anything else gives "unknown" after a warning.
  static std::string convert(const rt::Value& value);
};

}  // namespace game::ump
