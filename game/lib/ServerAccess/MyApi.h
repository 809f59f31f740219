#pragma once
// The game's API names on top of the request layer's: registry and dispatch keys, never sent.
#include "game/system/ServerAccess/Api.h"

namespace game {

struct MyApi : Api {
  static constexpr const char* LOGIN = "login";
  static constexpr const char* GACHA = "gacha";
  static constexpr const char* DIA = "dia";
  static constexpr const char* SAVE_UPLOAD = "save_upload";
  static constexpr const char* SAVE_DOWNLOAD = "save_download";
  static constexpr const char* SAVE_LOCK = "save_lock";
  static constexpr const char* SAVE_PASSWORD = "save_password";
  static constexpr const char* MESSAGE_INQUIRY = "message_inquiry";
  static constexpr const char* MESSAGE_LIST = "message_list";
};

}  // namespace game
