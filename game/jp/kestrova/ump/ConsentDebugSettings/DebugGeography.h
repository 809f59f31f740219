#pragma once
// The region the native side pretends the device is in, for testing the consent form.
#include <cstdint>
#include <string>

namespace game::ump {

class DebugGeography {
 public:
  static constexpr const char* DEBUG_GEOGRAPHY_DISABLED = "disabled";
  static constexpr const char* DEBUG_GEOGRAPHY_EEA = "eea";
  static constexpr const char* DEBUG_GEOGRAPHY_NOT_EEA = "not_eea";

  // 0, 1, 2; any other value gives its decimal text after a warning.
  static std::string convert(std::int32_t value);
};

}  // namespace game::ump
