#pragma once
// The jewel balances the game server holds for the player, as its last answer gave them.
#include <cstdint>

namespace game {

struct UserInfo {
  std::int32_t dia = 0;      // paid jewels
  std::int32_t diaFree = 0;  // free jewels
};

}  // namespace game
