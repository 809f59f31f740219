#pragma once
// The request layer's own API names. They are registry and dispatch keys only, never sent.
namespace game {

struct Api {
  static constexpr const char* APP_LAUNCH = "app_launch";
  static constexpr const char* GET_TIME = "get_time";
  static constexpr const char* SEND_DEBUG_DATA = "send_debug_data";
};

}  // namespace game
