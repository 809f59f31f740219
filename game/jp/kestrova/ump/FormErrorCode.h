#pragma once
// Form and request error codes of the native side. Android and iOS number them differently.
#include <cstdint>
#include <string>

namespace game::ump {

class FormErrorCode {
 public:
  static constexpr const char* INTERNAL_ERROR = "internal_error";
  static constexpr const char* INTERNET_ERROR = "internet_error";
  static constexpr const char* INVALID_OPERATION = "invalid_operation";
  static constexpr const char* TIMEOUT = "timeout";
  static constexpr const char* ALREADY_USED = "already_used";
  static constexpr const char* UNAVAILABLE = "unavailable";
  static constexpr const char* INVALID_VIEW_CONTROLLER = "invalid_view_controller";

  // Android numbers 1 to 4, iOS 5 to 9. A value with no row for the running platform (and every
  // value elsewhere) gives its decimal text after a warning.
  static std::string convert(std::int32_t value);
};

}  // namespace game::ump
