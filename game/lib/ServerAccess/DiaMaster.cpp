/*
 * Holds the code names as strings and one table that gives each code its amount and server id.
 * Both lookups search the same table by text, so a code's two values come from one row. A new code
 * needs a constant here and a row with the same spelling.
 */
#include "game/lib/ServerAccess/DiaMaster.h"

namespace game {

const std::string DiaMaster::GACHA_1 = "gacha_1";
const std::string DiaMaster::GACHA_10 = "gacha_10";
const std::string DiaMaster::GACHA_10_2 = "gacha_10_2";
const std::string DiaMaster::GACHA_10_3 = "gacha_10_3";
const std::string DiaMaster::DIA_REWARD = "dia_reward";
const std::string DiaMaster::CHALLENGE_TRAINING = "challenge_training";
const std::string DiaMaster::CHALLENGE_COMPLETE = "challenge_complete";
const std::string DiaMaster::CHALLENGE_FACILITY = "challenge_facility";
const std::string DiaMaster::LOGIN_BONUS_1 = "login_bonus_1";
const std::string DiaMaster::LOGIN_BONUS_2 = "login_bonus_2";
const std::string DiaMaster::LOGIN_BONUS_3 = "login_bonus_3";
const std::string DiaMaster::LOGIN_BONUS_4 = "login_bonus_4";
const std::string DiaMaster::LOGIN_BONUS_5 = "login_bonus_5";
const std::string DiaMaster::LOGIN_BONUS_6 = "login_bonus_6";
const std::string DiaMaster::LOGIN_BONUS_7 = "login_bonus_7";
const std::string DiaMaster::CAMPAIGN = "campaign";
const std::string DiaMaster::NEWS = "news";

namespace {
// The code is a plain literal pointer, so the whole table is a compile-time constant and does not
// depend on the order in which string objects are constructed.
struct Entry {
  const char* code;
  std::int32_t num;
  std::int32_t id;
};
// Read through functions, never at static initialisation.
constexpr Entry kTable[] = {
    {"gacha_1", 200, 1},
    {"gacha_10", 1000, 2},
    {"gacha_10_2", 1500, 3},
    {"gacha_10_3", 2000, 4},
    {"dia_reward", 50, 100},
    {"challenge_training", 100, 101},
    {"challenge_complete", 150, 102},
    {"challenge_facility", 200, 103},
    {"login_bonus_1", 0, 104},
    {"login_bonus_2", 150, 105},
    {"login_bonus_3", 0, 106},
    {"login_bonus_4", 0, 107},
    {"login_bonus_5", 150, 108},
    {"login_bonus_6", 0, 109},
    {"login_bonus_7", 700, 110},
    {"campaign", 3000, 111},
    {"news", 0, 999},
};

const Entry* find(const std::string& code) {
  // Compares texts from the top; the first match wins, so codes have to be unique.
  for (const auto& e : kTable)
    if (code == e.code) return &e;
  return nullptr;
}
}  // namespace

std::int32_t DiaMaster::diaNum(const std::string& code) {
  const Entry* e = find(code);
  // An amount of 0 does not prove a code unknown: "login_bonus_1" is listed with 0. The id tells
  // them apart, since "news" gives 0 and 999 while an unlisted text gives 0 and 0.
  return e ? e->num : 0;
}

std::int32_t DiaMaster::diaId(const std::string& code) {
  const Entry* e = find(code);
  return e ? e->id : 0;
}

}  // namespace game
