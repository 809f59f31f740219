#pragma once
// Whether a consent form can be shown, as the iOS native side numbers it. iOS also puts these
// numbers into the "error_code" of a form-load failure.
#include <cstdint>
#include <string>

namespace game::ump {

class FormStatus {
 public:
  static constexpr const char* UNKNOWN = "unknown";
  static constexpr const char* AVAILABLE = "available";
  static constexpr const char* UNAVAILABLE = "unavailable";

  // 0, 1, 2; any other value gives its decimal text after a warning.
  static std::string convert(std::int32_t value);
};

}  // namespace game::ump
