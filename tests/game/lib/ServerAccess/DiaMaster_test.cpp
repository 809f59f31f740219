// The jewel-change codes: amounts and the server's ids, and texts outside the table.
#include "game/lib/ServerAccess/DiaMaster.h"

#include <gtest/gtest.h>

namespace {

using game::DiaMaster;

TEST(DiaMasterTest, CodesGiveTheirAmountAndId) {
  struct Case {
    const char* code;
    int num;
    int id;
  };
  const Case cases[] = {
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
      // Outside the table: nothing and no id.
      {"none", 0, 0},
      {"", 0, 0},
      {"login_bonus_8", 0, 0},
      {"GACHA_1", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(DiaMaster::diaNum(c.code), c.num);
    EXPECT_EQ(DiaMaster::diaId(c.code), c.id);
  }
  EXPECT_EQ(DiaMaster::GACHA_10_3, "gacha_10_3");
}

}  // namespace
