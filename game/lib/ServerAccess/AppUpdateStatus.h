#pragma once
// The login reply's "update": play on, offer an update, or stop for a required one.
namespace game {

struct AppUpdateStatus {
  static constexpr const char* NONE = "none";
  static constexpr const char* OPTIONAL = "optional";
  static constexpr const char* REQUIRED = "required";
};

}  // namespace game
