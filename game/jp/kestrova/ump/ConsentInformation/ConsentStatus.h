#pragma once
// The player's consent status. The native side swaps the meanings of 1 and 2 between Android and
// iOS; every platform that is not Android reads them as iOS does.
#include <cstdint>
#include <string>

namespace game::ump {

class ConsentStatus {
 public:
  static constexpr const char* UNKNOWN = "unknown";
  static constexpr const char* NOT_REQUIRED = "not_required";
  static constexpr const char* REQUIRED = "required";
  static constexpr const char* OBTAINED = "obtained";

  // A value outside 0 to 3 gives "unknown" after a warning.
  static std::string convert(std::int32_t value);
};

}  // namespace game::ump
