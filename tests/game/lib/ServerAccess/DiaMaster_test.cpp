// The jewel-change codes: the client's amounts and ids are the server's own, every code the
// client names is one the server knows, and texts outside the table give nothing.
#include "game/lib/ServerAccess/DiaMaster.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "server/DiaCodes.h"

namespace {

using game::DiaMaster;

TEST(DiaMasterTest, EveryServerCodeGivesTheServersAmountAndId) {
  for (const auto& c : server::kDiaCodes) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(DiaMaster::diaId(c.code), c.id);
    EXPECT_EQ(DiaMaster::diaNum(c.code), c.amount);
  }
}

TEST(DiaMasterTest, TheClientNamesNoCodeTheServerLacks) {
  std::set<std::string> known;
  for (const auto& c : server::kDiaCodes) known.insert(c.code);
  for (const std::string* code :
       {&DiaMaster::GACHA_1, &DiaMaster::GACHA_10, &DiaMaster::GACHA_10_2, &DiaMaster::GACHA_10_3,
        &DiaMaster::DIA_REWARD, &DiaMaster::CHALLENGE_TRAINING, &DiaMaster::CHALLENGE_COMPLETE,
        &DiaMaster::CHALLENGE_FACILITY, &DiaMaster::LOGIN_BONUS_1, &DiaMaster::LOGIN_BONUS_2,
        &DiaMaster::LOGIN_BONUS_3, &DiaMaster::LOGIN_BONUS_4, &DiaMaster::LOGIN_BONUS_5,
        &DiaMaster::LOGIN_BONUS_6, &DiaMaster::LOGIN_BONUS_7, &DiaMaster::CAMPAIGN,
        &DiaMaster::NEWS})
    EXPECT_TRUE(known.count(*code)) << *code;
}

TEST(DiaMasterTest, TextsOutsideTheTableGiveNothing) {
  for (const char* code : {"none", "", "login_bonus_8", "GACHA_1", "gacha_1 "}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(DiaMaster::diaNum(code), 0);
    EXPECT_EQ(DiaMaster::diaId(code), 0);
  }
}

}  // namespace
