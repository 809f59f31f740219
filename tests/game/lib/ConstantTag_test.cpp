// The constants that other constants or names are built from must agree with each other.
#include "game/lib/ConstantTag.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

// Repeats each computation or pairing, so that changing one constant without its partners fails
// here.
TEST(ConstantTagTest, ComputedAndPairedValuesAgree) {
  // One slot per uniform of the uniform file (23) plus the plain one.
  EXPECT_EQ(ConstantTag::UNIFORM_MAX, 24);
  EXPECT_EQ(ConstantTag::ITEM_DATA_ID, ConstantTag::FACILITY_DATA_ID);
  EXPECT_EQ(ConstantTag::TALK_DATA_ID, ConstantTag::TALK_DATA_CONTENTS_START_NO);
  EXPECT_EQ(ConstantTag::STAGE_MAX, ConstantTag::FACILITY_MAX);
  // Adding a stage raises the meal total by one stage's worth of meals, so both limits have to
  // move together.
  EXPECT_EQ(ConstantTag::MEAL_MAX, ConstantTag::STAGE_MAX * ConstantTag::MEAL_PER_STAGE_MAX);
  // The limit is the starting number plus the gain per level times the highest level.
  EXPECT_EQ(ConstantTag::MOB_MAX,
            ConstantTag::CUSTOMER_KAIHO_INIT +
                ConstantTag::ADVERTIZE_LEVEL_MAX * ConstantTag::CUSTOMER_KAIHO_PER_ONE_ADVERTIZE);
  // Counter seats carry type 2 although they are seats 1..4; desks carry type 1.
  EXPECT_EQ(ConstantTag::SEAT_TYPE_COUNTER, 2);
  EXPECT_EQ(ConstantTag::SEAT_TYPE_DESK, 1);
}

// Slot 0 is a filler that lets a number index its list directly, which is why each list is one
// longer than its highest number.
TEST(ConstantTagTest, ListsHaveASlotPerNumberFromZero) {
  ASSERT_EQ(ConstantTag::STORY_CHARACTER_VEC.size(), 19u);
  EXPECT_EQ(ConstantTag::STORY_CHARACTER_VEC[0], 0);
  // Starts at 1 because slot 0 holds 0, which is no character; the other 18 entries must lie
  // within the character range.
  for (std::size_t n = 1; n < ConstantTag::STORY_CHARACTER_VEC.size(); ++n) {
    EXPECT_GE(ConstantTag::STORY_CHARACTER_VEC[n], ConstantTag::CHAR_TYPE_KOBBEL) << n;
    EXPECT_LE(ConstantTag::STORY_CHARACTER_VEC[n], ConstantTag::CHAR_TYPE_PUPURU) << n;
  }
  EXPECT_EQ(ConstantTag::BGM_NAME_VEC.size(), std::size_t(ConstantTag::MAIN_BGM_NUM + 1));
  EXPECT_EQ(ConstantTag::MINIGAME_LEVEL_NAME_VEC.size(),
            std::size_t(ConstantTag::MINIGAME_LEVEL_MAX + 1));
  EXPECT_EQ(ConstantTag::KISEKAE_CAFE_CATEGORY_NAME_VEC.size(),
            std::size_t(ConstantTag::KISEKAE_CAFE_CATEGORY_MAX + 1));
  // Looks the name up by its own constant, so reordering the list is caught even when its length
  // stays right.
  EXPECT_EQ(ConstantTag::KISEKAE_CAFE_CATEGORY_NAME_VEC[ConstantTag::KISEKAE_CAFE_CATEGORY_FENCE],
            "柵");
}

TEST(ConstantTagTest, FacilityStoryKeysAreTheStemAndTheNumber) {
  // Pointers to the separately named constants in number order, so a loop can reach them.
  const std::string* keys[] = {
      &ConstantTag::SCENARIO_STORY_FACILITY_1,  &ConstantTag::SCENARIO_STORY_FACILITY_2,
      &ConstantTag::SCENARIO_STORY_FACILITY_3,  &ConstantTag::SCENARIO_STORY_FACILITY_4,
      &ConstantTag::SCENARIO_STORY_FACILITY_5,  &ConstantTag::SCENARIO_STORY_FACILITY_6,
      &ConstantTag::SCENARIO_STORY_FACILITY_7,  &ConstantTag::SCENARIO_STORY_FACILITY_8,
      &ConstantTag::SCENARIO_STORY_FACILITY_9,  &ConstantTag::SCENARIO_STORY_FACILITY_10,
      &ConstantTag::SCENARIO_STORY_FACILITY_11, &ConstantTag::SCENARIO_STORY_FACILITY_12,
      &ConstantTag::SCENARIO_STORY_FACILITY_13, &ConstantTag::SCENARIO_STORY_FACILITY_14,
      &ConstantTag::SCENARIO_STORY_FACILITY_15, &ConstantTag::SCENARIO_STORY_FACILITY_16,
      &ConstantTag::SCENARIO_STORY_FACILITY_17, &ConstantTag::SCENARIO_STORY_FACILITY_18};
  // Numbers start at 1 and the array at 0: for n = 7, keys[6] must equal the stem followed by "7".
  // A higher FACILITY_MAX needs its constant added to the array above.
  for (int n = 1; n <= ConstantTag::FACILITY_MAX; ++n) {
    EXPECT_EQ(*keys[n - 1], ConstantTag::SCENARIO_STORY_START + std::to_string(n));
  }
}

TEST(ConstantTagTest, NetworkErrorTemplateIsThreeLines) {
  // Compared in full, because the two line breaks are part of the text.
  EXPECT_EQ(ConstantTag::NETWORK_ERROR_TEMPLATE,
            "通信エラーが発生しました。\nネットワーク接続を確認して、\nもう一度お試しください。");
}

}  // namespace
}  // namespace game
