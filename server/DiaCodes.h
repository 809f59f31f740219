#pragma once
// The server's table of jewel movements: what each id pays or costs. The client names the same
// movements by code (game/lib/ServerAccess/DiaMaster); its tests hold the two tables together.
#include <cstdint>

namespace server {

struct DiaCode {
  int id;
  const char* code;
  std::int64_t amount;
};

inline constexpr DiaCode kDiaCodes[] = {
    {1, "gacha_1", 200},
    {2, "gacha_10", 1000},
    {3, "gacha_10_2", 1500},
    {4, "gacha_10_3", 2000},
    {100, "dia_reward", 50},
    {101, "challenge_training", 100},
    {102, "challenge_complete", 150},
    {103, "challenge_facility", 200},
    {104, "login_bonus_1", 0},
    {105, "login_bonus_2", 150},
    {106, "login_bonus_3", 0},
    {107, "login_bonus_4", 0},
    {108, "login_bonus_5", 150},
    {109, "login_bonus_6", 0},
    {110, "login_bonus_7", 700},
    {111, "campaign", 3000},
    {999, "news", 0},
};

}  // namespace server
