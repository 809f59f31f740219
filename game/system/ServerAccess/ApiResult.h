#pragma once
// The result names a server call ends with, and their three-letter codes for error texts.
#include <string>

namespace game {

struct ApiResult {
  static constexpr const char* SUCCESS = "success";
  static constexpr const char* NETWORK_ERROR = "network_error";
  static constexpr const char* INVALID_RESPONSE = "invalid_response";
  static constexpr const char* OTHER_ERROR = "other_error";
  static constexpr const char* INVALID_PARAMS = "invalid_params";
  static constexpr const char* MAINTENANCE = "maintenance";

  // "SUC", "NET", "IVR", "OTH", "IVP", "MNT"; "???" for any other name.
  static std::string convertShortCode(const std::string& name);
};

}  // namespace game
