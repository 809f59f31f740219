#pragma once
// The jewel-change codes: every jewel movement on the game server is named by one, which gives
// its amount and the numeric id the server knows it by.
#include <cstdint>
#include <string>

namespace game {

class DiaMaster {
 public:
  DiaMaster() = delete;

  static const std::string GACHA_1;
  static const std::string GACHA_10;
  static const std::string GACHA_10_2;
  static const std::string GACHA_10_3;
  static const std::string DIA_REWARD;
  static const std::string CHALLENGE_TRAINING;
  static const std::string CHALLENGE_COMPLETE;
  static const std::string CHALLENGE_FACILITY;
  static const std::string LOGIN_BONUS_1;
  static const std::string LOGIN_BONUS_2;
  static const std::string LOGIN_BONUS_3;
  static const std::string LOGIN_BONUS_4;
  static const std::string LOGIN_BONUS_5;
  static const std::string LOGIN_BONUS_6;
  static const std::string LOGIN_BONUS_7;
  static const std::string CAMPAIGN;
  static const std::string NEWS;

  // The jewel amount of a code; 0 for any other text.
  static std::int32_t diaNum(const std::string& code);
  // The server's id of a code; 0 for any other text.
  static std::int32_t diaId(const std::string& code);
};

}  // namespace game
