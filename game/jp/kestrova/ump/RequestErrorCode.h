#pragma once
// Why a consent-information request failed, as the iOS native side numbers it.
#include <cstdint>
#include <string>

namespace game::ump {

class RequestErrorCode {
 public:
  static constexpr const char* INTERNAL = "internal";
  static constexpr const char* INVALID_APP_ID = "invalid_app_id";
  static constexpr const char* NETWORK = "network";
  static constexpr const char* MISCONFIGURATION = "misconfiguration";

  // 1 to 4; any other value gives its decimal text after a warning.
  static std::string convert(std::int32_t value);
};

}  // namespace game::ump
