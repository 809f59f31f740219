#pragma once
// The one table of named constants the whole game shares: sizes of every state vector and loop,
// state steps, character types, cafe-floor numbers, dress-up numbering, gacha and prize-drum
// values, item numbers, reward tags, cooking and mini-game values, data-file columns, story-script
// keys, picture-name stems, colours and shared texts. Nothing changes them.
//
// A size N is the highest number of a 1-based series: the vectors it sizes have N + 1 slots, slot 0
// left empty, and loops run from 1 to N.
//
// Sections: sizes and limits; state steps; characters; cafe floor; dress-up; gacha and prize drum;
// items; rewards and shares; cooking; mini-game; uniform and challenge kinds; data-file columns;
// story-script keys; picture and clip names; colours; texts.
//
// The texts and lists are defined in ConstantTag.cpp: read them from code that runs after static
// initialisation (no static object of the game reads them while it is built).
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ConstantTag {
 public:
  ConstantTag() = delete;

  // --- Sizes and limits -------------------------------------------------------------------------
  static constexpr std::int32_t MEAL_MAX = 108;
  static constexpr std::int32_t MEAL_STOCK_MAX = 100;
  // Stage s owns meals 6(s - 1) + 1 .. 6s.
  static constexpr std::int32_t MEAL_PER_STAGE_MAX = 6;
  static constexpr std::int32_t STAGE_MAX = 18;
  static constexpr std::int32_t FACILITY_MAX = 18;
  static constexpr std::int32_t FACILITY_LEVEL_MAX = 100;
  // Replaces the per-level rates of income and cost at every tenth facility level.
  static constexpr std::int32_t FACILITY_RANK_UP_BONUS = 5;
  static constexpr std::int32_t ADVERTIZE_LEVEL_MAX = 18;
  static constexpr std::int32_t ADVERTIZE_PER_PAGE_MAX = 6;
  static constexpr std::int32_t STAGE_PER_PAGE = 4;
  static constexpr std::int32_t CUSTOMER_KAIHO_INIT = 2;
  // Types 1 .. 2 + 2 x highest open area may come.
  static constexpr std::int32_t CUSTOMER_KAIHO_PER_ONE_ADVERTIZE = 2;
  static constexpr std::int32_t MOB_MAX = 38;
  static constexpr std::int32_t ORDER_CUSTOMER_MAX = 14;
  static constexpr std::int32_t CAFE_SEAT_NUM = 8;
  static constexpr std::int32_t CUSTOMER_MAIN_NUM = 6;
  static constexpr std::int32_t CAFE_DESK_NUM = 4;
  static constexpr std::int32_t CAFE_CHAIR_NUM = 8;
  static constexpr std::int32_t CAFE_FENCE_NUM = 4;
  static constexpr std::int32_t CAFE_WINDOW_NUM = 2;
  static constexpr std::int32_t CAFE_COUNTER_BESIDES_NUM = 2;
  static constexpr std::int32_t TOFFILOO_TYPE_MAX = 6;
  static constexpr std::int32_t CHARACTER_PARTS_MAX = 12;
  static constexpr std::int32_t KISEKAE_SKIN_HEAD_MAX = 67;
  static constexpr std::int32_t KISEKAE_SKIN_BODY_MAX = 59;
  static constexpr std::int32_t KISEKAE_SKIN_CATEGORY_MAX = 2;
  static constexpr std::int32_t KISEKAE_SKIN_LAYER_MAX = 3;
  static constexpr std::int32_t KISEKAE_CAFE_MAX = 136;
  static constexpr std::int32_t KISEKAE_CAFE_CATEGORY_MAX = 8;
  static constexpr std::int32_t KISEKAE_SKIN_ELEMNT_PER_PAGE = 10;
  static constexpr std::int32_t KISEKAE_CAFE_ELEMNT_PER_PAGE = 10;
  static constexpr std::int32_t EPRON_DEF_MAX = 1;
  static constexpr std::int32_t UNIFORM_POINT_MAX = 18;
  static constexpr std::int32_t UNIFORM_BILLING_MAX = 5;
  // Length of the uniform list's row vector (no spare slot): one more than the uniform file's rows.
  static constexpr std::int32_t UNIFORM_MAX =
      EPRON_DEF_MAX + UNIFORM_POINT_MAX + UNIFORM_BILLING_MAX;
  static constexpr std::int32_t CHALLENGE_DAILY_MAX = 9;
  static constexpr std::int32_t CHALLENGE_ACHIEVEMENT_MAX = 57;
  static constexpr std::int32_t CHALLENGE_ACHIEVEMENT_POP_DISP_NUM = 5;
  static constexpr std::int32_t TALK_DATA_MAX = 66;
  static constexpr std::int32_t TALK_DATA_COMMON_MAX = 58;
  static constexpr std::int32_t SCENARIO_ROW_MAX = 507;
  static constexpr std::int32_t INQUIRY_REFERECE_MAX = 11;
  static constexpr std::int32_t LOGIN_BONUS_MAX = 7;
  static constexpr std::int32_t MAIN_BGM_NUM = 3;
  static constexpr std::int32_t MINIGAME_LEVEL_MAX = 4;
  static constexpr std::int32_t MINIGAME_BONUS_TYPE_MAX = 6;
  static constexpr std::int32_t COOKING_BET_MODE_MAX = 3;

  // --- State steps ------------------------------------------------------------------------------
  static constexpr std::int32_t STEP_MEAL_MIKAIHO = 0;
  static constexpr std::int32_t STEP_MEAL_KAIHO = 1;
  static constexpr std::int32_t STEP_MEAL_NOTICED = 2;
  static constexpr std::int32_t STEP_STAGE_MIKAIHO = 0;
  static constexpr std::int32_t STEP_STAGE_BUYABLE = 1;
  static constexpr std::int32_t STEP_STAGE_KAIHO = 2;
  static constexpr std::int32_t STEP_POINT_UNIFORM_LOCKED = 0;
  static constexpr std::int32_t STEP_POINT_UNIFORM_UNLOCKED = 1;
  static constexpr std::int32_t STEP_BILLING_UNIFORM_LOCKED = 0;
  static constexpr std::int32_t STEP_BILLING_UNIFORM_UNLOCKED = 1;
  static constexpr std::int32_t STEP_ADVERTIZE_LOCKED = 0;
  static constexpr std::int32_t STEP_ADVERTIZE_UNLOCKED = 1;
  // 0 (not named) is "not owned".
  static constexpr std::int32_t KISEKAE_STEP_OWN = 1;
  static constexpr std::int32_t KISEKAE_STEP_NOTED = 2;
  static constexpr std::int32_t UNIFORM_DEF_ID = 0;
  // The default furniture of category c is id 0 + c.
  static constexpr std::int32_t BMP_INTERIOR_DEF_START_NO = 0;

  // --- Characters -------------------------------------------------------------------------------
  static constexpr std::int32_t CHAR_TYPE_FUWAN = 1;
  static constexpr std::int32_t CHAR_TYPE_KOBBEL = 2;
  static constexpr std::int32_t CHAR_TYPE_RIRINE = 3;
  static constexpr std::int32_t CHAR_TYPE_PEPURI = 4;
  static constexpr std::int32_t CHAR_TYPE_GARNEL = 5;
  static constexpr std::int32_t CHAR_TYPE_PUPURU = 6;
  static constexpr std::int32_t CHARACTER_DIRECTION_LEFT = 1;
  static constexpr std::int32_t CHARACTER_DIRECTION_RIGHT = 2;
  static constexpr std::int32_t CHARACTER_DIRECTION_UP = 3;
  static constexpr std::int32_t CHARACTER_DIRECTION_DOWN = 4;
  static constexpr std::int32_t CHARACTER_PARTS_FACE = 1;
  static constexpr std::int32_t CHARACTER_PARTS_EAR_RIGHT = 2;
  static constexpr std::int32_t CHARACTER_PARTS_EAR_LEFT = 3;
  static constexpr std::int32_t CHARACTER_PARTS_MOUTH = 4;
  static constexpr std::int32_t CHARACTER_PARTS_EYE = 5;
  static constexpr std::int32_t CHARACTER_PARTS_STOMACH = 6;
  static constexpr std::int32_t CHARACTER_PARTS_ARM_RIGHT = 7;
  static constexpr std::int32_t CHARACTER_PARTS_ARM_LEFT = 8;
  static constexpr std::int32_t CHARACTER_PARTS_FOOT_RIGHT = 9;
  static constexpr std::int32_t CHARACTER_PARTS_FOOT_LEFT = 10;
  static constexpr std::int32_t CHARACTER_PARTS_TAIL = 11;
  static constexpr std::int32_t CHARACTER_PARTS_SIT_FOOT = 12;
  // The friend who takes part in the story of facility n (slot n; slot 0 holds 0).
  static const std::vector<std::int32_t> STORY_CHARACTER_VEC;

  // --- Cafe floor -------------------------------------------------------------------------------
  // The counter seats 1..4 have type 2 and the desks 5..8 type 1.
  static constexpr std::int32_t SEAT_TYPE_DESK = 1;
  static constexpr std::int32_t SEAT_TYPE_COUNTER = 2;
  static constexpr std::int32_t SEAT_TYPE_TAKEOUT_LEFT = 3;
  static constexpr std::int32_t SEAT_TYPE_TAKEOUT_RIGHT = 4;
  static constexpr std::int32_t CARRY_LEFT = 1;
  static constexpr std::int32_t CARRY_RIGHT = 2;
  static constexpr std::int32_t COUNTER_UP = 1;
  static constexpr std::int32_t COUNTER_DOWN = 2;
  static constexpr std::int32_t TALK_USE_TYPE_MAIN_SCREEN = 0;
  static constexpr std::int32_t TALK_USE_TYPE_GACHA_POP = 1;

  // --- Dress-up numbering -----------------------------------------------------------------------
  static constexpr std::int32_t KISEKAE_SKIN_CATEGORY_HEAD = 1;
  static constexpr std::int32_t KISEKAE_SKIN_CATEGORY_BODY = 2;
  static constexpr std::int32_t KISEKAE_SKIN_CATEGORY_HEAD_START_NO = 1000;
  static constexpr std::int32_t KISEKAE_SKIN_CATEGORY_BODY_START_NO = 2000;
  // Skin ids from here on are friends' skins, not dress-up items.
  static constexpr std::int32_t KISEKAE_SKIN_CATEGORY_FRIEND_HEAD_START_NO = 3000;
  static constexpr std::int32_t KISEKAE_SKIN_CATEGORY_FRIEND_BODY_START_NO = 4000;
  static constexpr std::int32_t KISEKAE_CAFE_CATEGORY_COUNTER_MAIN = 1;
  static constexpr std::int32_t KISEKAE_CAFE_CATEGORY_COUNTER_SIDE = 2;
  static constexpr std::int32_t KISEKAE_CAFE_CATEGORY_WALL = 3;
  static constexpr std::int32_t KISEKAE_CAFE_CATEGORY_WINDOW = 4;
  static constexpr std::int32_t KISEKAE_CAFE_CATEGORY_DESK = 5;
  static constexpr std::int32_t KISEKAE_CAFE_CATEGORY_CHAIR = 6;
  static constexpr std::int32_t KISEKAE_CAFE_CATEGORY_FLOOR = 7;
  static constexpr std::int32_t KISEKAE_CAFE_CATEGORY_FENCE = 8;

  // --- Capsule gacha and prize drum -------------------------------------------------------------
  static constexpr std::int32_t GACHA_RANK_N = 1;
  static constexpr std::int32_t GACHA_RANK_R = 2;
  static constexpr std::int32_t GACHA_RANK_SR = 3;
  // Duplicate tickets given for a prize already owned, by its rank.
  static constexpr std::int32_t GACHA_TICKET_ECHANGE_N = 1;
  static constexpr std::int32_t GACHA_TICKET_ECHANGE_R = 5;
  static constexpr std::int32_t GACHA_TICKET_ECHANGE_SR = 25;
  static constexpr std::int32_t DUPLICATE_TICKET_GACHA_ONCE_COST = 50;
  static constexpr std::int32_t CAPSULE_TICKET_GACHA_ONCE_COST = 1;
  static constexpr std::int32_t TRIAL_GACHA_ID = 1001;
  static constexpr std::int32_t DIALOG_TAG_JEWEL_GACHA_PLAY_ONCE = 10;
  static constexpr std::int32_t DIALOG_TAG_JEWEL_GACHA_PLAY_JUREN = 20;
  static constexpr std::int32_t KUJI_TYPE_NORMAL = 1;
  static constexpr std::int32_t KUJI_TYPE_LUCKEY = 2;
  // A capsule ticket, a rainbow ticket, a gold ticket, nothing.
  static constexpr std::int32_t KUJI_PRIZE_1 = 1;
  static constexpr std::int32_t KUJI_PRIZE_2 = 2;
  static constexpr std::int32_t KUJI_PRIZE_3 = 3;
  static constexpr std::int32_t KUJI_PRIZE_4 = 4;

  // --- Items (the number also names the picture "item" + number) -------------------------------
  static constexpr std::int32_t ITEM_COIN_NO = 10001;
  static constexpr std::int32_t ITEM_POINT_NO = 10002;
  static constexpr std::int32_t ITEM_JEWEL_NO = 10003;
  static constexpr std::int32_t ITEM_CAPSULE_TICKET_NO = 10005;
  static constexpr std::int32_t ITEM_NORMAL_COOKING_TICKET_NO = 10006;
  static constexpr std::int32_t ITEM_GOLD_TICKET_NO = 10007;
  static constexpr std::int32_t ITEM_RAINBOW_TICKET_NO = 10008;
  static constexpr std::int32_t ITEM_A_LOT_COIN_NO = 10009;
  static constexpr std::int32_t ITEM_A_LOT_POINT_NO = 10010;
  static constexpr std::int32_t ITEM_A_LOT_JEWEL_NO = 10011;

  // --- Rewards, shares and their values ---------------------------------------------------------
  static constexpr std::int32_t REWARD_NONE = 0;
  static constexpr std::int32_t REWARD_TAG_NORMAL_TICKET = 1;
  static constexpr std::int32_t REWARD_TAG_GOLD_TICKET = 2;
  static constexpr std::int32_t REWARD_TAG_RAINBOW_TICKET = 3;
  static constexpr std::int32_t REWARD_TAG_GET_CHANCE_COIN = 4;
  static constexpr std::int32_t REWARD_TAG_GET_CHANCE_COIN_TRIPLE = 5;
  static constexpr std::int32_t REWARD_TAG_POINT = 6;
  static constexpr std::int32_t REWARD_TAG_JEWEL = 7;
  static constexpr std::int32_t REWARD_TAG_COOKING_POINT_DOUBLE = 8;
  static constexpr std::int32_t REWARD_TAG_MINIGAME_COIN_DOUBLE = 9;
  static constexpr std::int32_t REWARD_TAG_HOUCHI_COIN_DOUBLE = 10;
  static constexpr std::int32_t REWARD_JEWEL_NEWS = 100;
  static constexpr std::int32_t GOLD_COOKING_TICKET_REWARD_VALUE = 2;
  static constexpr std::int32_t RAIBOW_COOKING_TICKET_REWARD_VALUE = 1;
  // Happy coins of the happy-coin get-chance: highest unlocked stage x 25.
  static constexpr std::int32_t POINT_REWARD_BONUS = 25;
  static constexpr std::int32_t JEWEL_REWARD_VALUE = 50;
  static constexpr std::int32_t SHARE_TAG_TITLE = 1;
  static constexpr std::int32_t SHARE_TAG_NEW_MEAL = 2;
  static constexpr std::int32_t SHARE_TAG_MEAL = 3;
  static constexpr std::int32_t SHARE_TAG_COOKING_RESULT = 4;
  static constexpr std::int32_t SHARE_TAG_MINIGAME_RESULT = 5;

  // --- Cooking ----------------------------------------------------------------------------------
  static constexpr std::int32_t COOKING_PLAY_MODE_NORMAL = 1;
  static constexpr std::int32_t COOKING_PLAY_MODE_GOLD = 2;
  static constexpr std::int32_t COOKING_PLAY_MODE_RAINBOW = 3;
  static constexpr std::int32_t COOKING_STAGE_ANIMATION_RAPID_DELAY = 10;
  static constexpr std::int32_t COOKING_STAGE_ANIMATION_COMBO_DELAY = 20;
  static constexpr std::int32_t COOKING_MEAL_BIRTH_DELAY_FRAME = 30;
  static constexpr std::int32_t TYPE_FAILED = 0;
  static constexpr std::int32_t TYPE_MEAL = 1;
  static constexpr std::int32_t TYPE_COIN = 2;
  static constexpr std::int32_t TYPE_POINT = 3;
  static constexpr std::int32_t TYPE_JEWEL = 4;
  static constexpr std::int32_t TYPE_KISEKAE = 5;

  // --- Mini-game --------------------------------------------------------------------------------
  static constexpr std::int32_t ENEMY_NORMAL_CLOUD = 1;
  static constexpr std::int32_t ENEMY_PASTEL_CLOUD = 2;
  static constexpr std::int32_t ENEMY_RAINBOW_CLOUD = 3;
  static constexpr std::int32_t ENEMY_THUNDER_CLOUD = 4;
  static constexpr std::int32_t MINIGAME_NORMAL_POINT = 1;
  static constexpr std::int32_t MINIGAME_PASTEL_POINT = 5;
  static constexpr std::int32_t MINIGAME_RAINBOW_POINT = 10;
  static constexpr std::int32_t MINIGAME_LEVEL_EASY = 1;
  static constexpr std::int32_t MINIGAME_LEVEL_NORMAL = 2;
  static constexpr std::int32_t MINIGAME_LEVEL_HARD = 3;
  static constexpr std::int32_t MINIGAME_LEVEL_DEMON = 4;
  // The advertising area whose opening unlocks level 2, 3 or 4.
  static constexpr std::int32_t MINIGAME_RELEASE_CONDITION_NO_NORMAL = 2;
  static constexpr std::int32_t MINIGAME_RELEASE_CONDITION_NO_HARD = 3;
  static constexpr std::int32_t MINIGAME_RELEASE_CONDITION_NO_DEMON = 4;
  static constexpr std::int32_t MINIGAME_BONUS_SCORE_BASE = 300;

  // --- Uniform and challenge kinds --------------------------------------------------------------
  static constexpr std::int32_t UNIFORM_TYPE_POINT = 1;
  static constexpr std::int32_t UNIFORM_TYPE_BILLING = 2;
  // Also the numbers of the challenge popup's two tabs.
  static constexpr std::int32_t CHALLENGE_TYPE_DAILY = 1;
  static constexpr std::int32_t CHALLENGE_TYPE_ACHIEVEMENT = 2;

  // --- Data-file columns (0-based cells of a parsed row) ----------------------------------------
  // "mealData.txt"
  static constexpr std::int32_t MEAL_DATA_ID = 0;
  static constexpr std::int32_t MEAL_DATA_NAME = 1;
  static constexpr std::int32_t MEAL_DATA_SPEC = 2;
  static constexpr std::int32_t MEAL_STAGE_NO = 3;
  static constexpr std::int32_t MEAL_DATA_IMG_NO = 4;
  static constexpr std::int32_t MEAL_DATA_FACE_NO = 5;
  static constexpr std::int32_t MEAL_DATA_COMMENT = 6;
  // "facilityData.txt"; the facility master reads the id through ITEM_DATA_ID.
  static constexpr std::int32_t ITEM_DATA_ID = 0;
  static constexpr std::int32_t FACILITY_DATA_ID = 0;
  static constexpr std::int32_t FACILITY_DATA_NAME = 1;
  static constexpr std::int32_t FACILITY_DATA_EFFECT_BASE = 2;
  static constexpr std::int32_t FACILITY_DATA_EFFECT_RATE = 3;
  static constexpr std::int32_t FACILITY_DATA_COST_BASE = 4;
  static constexpr std::int32_t FACILITY_DATA_COST_RATE = 5;
  static constexpr std::int32_t FACILITY_DATA_MEAL_ANIM_Y_NO = 6;
  static constexpr std::int32_t FACILITY_UNLOCK_PRICE = 7;
  // "challengeData.txt"
  static constexpr std::int32_t CHALLENGE_DATA_ID = 0;
  static constexpr std::int32_t CHALLENGE_DATA_TYPE = 1;
  static constexpr std::int32_t CHALLENGE_DATA_CONTENT_NAME = 2;
  static constexpr std::int32_t CHALLENGE_DATA_MOKUHYO_VALUE = 3;
  static constexpr std::int32_t CHALLENGE_DATA_PRIZE_VALUE = 5;
  static constexpr std::int32_t CHALLENGE_DATA_CATEGORY_CODE = 7;
  static constexpr std::int32_t CHALLENGE_DATA_PRIZE_CODE = 8;
  // "kisekaeSkinData.txt"
  static constexpr std::int32_t KISEKAE_SKIN_DATA_ID = 0;
  static constexpr std::int32_t KISEKAE_SKIN_DATA_NAME = 1;
  static constexpr std::int32_t KISEKAE_SKIN_DATA_CATEGORY_NO = 2;
  static constexpr std::int32_t KISEKAE_SKIN_DATA_GACHA_RANK = 3;
  static constexpr std::int32_t KISEKAE_SKIN_DATA_GACHA_CODE = 4;
  // "kisekaeCafeData.txt"
  static constexpr std::int32_t KISEKAE_CAFE_DATA_ID = 0;
  static constexpr std::int32_t KISEKAE_CAFE_DATA_NAME = 1;
  static constexpr std::int32_t KISEKAE_CAFE_DATA_CATEGORY_NO = 2;
  static constexpr std::int32_t KISEKAE_CAFE_DATA_GACHA_RANK = 4;
  static constexpr std::int32_t KISEKAE_CAFE_DATA_GACHA_CODE = 5;
  static constexpr std::int32_t KISEKAE_CAFE_DATA_COMMENT_NO = 6;
  // "advertizeData.txt"
  static constexpr std::int32_t SENDEN_AREA_NAME = 1;
  static constexpr std::int32_t SENDEN_AREA_BMP_NO = 2;
  static constexpr std::int32_t SENDEN_AREA_BONUS_RATE = 3;
  static constexpr std::int32_t SENDEN_AREA_DATA_UNLOCK_PRICE = 4;
  static constexpr std::int32_t SENDEN_AREA_DATA_DISP_UNLOCK_STAGE_NO = 5;
  // "mobData.txt"
  static constexpr std::int32_t MOB_DATA_ID = 0;
  static constexpr std::int32_t MOB_DATA_NAME = 1;
  static constexpr std::int32_t MOB_DATA_AGE_TYPE = 2;
  static constexpr std::int32_t MOB_DATA_ORDER_NUM = 3;
  static constexpr std::int32_t MOB_DATA_IS_HIDDEN_EYE = 4;
  static constexpr std::int32_t MOB_DATA_IS_HIDDEN_MOUTH = 5;
  static constexpr std::int32_t MOB_DATA_AREA_NO = 6;
  // "talkData.txt"; bubble k of a talk line is cell TALK_DATA_CONTENTS_START_NO + k.
  static constexpr std::int32_t TALK_DATA_ID = 0;
  static constexpr std::int32_t TALK_DATA_CONTENTS_START_NO = 0;
  static constexpr std::int32_t TALK_DATA_CONTENTS_NUM = 4;
  static constexpr std::int32_t TALK_DATA_FACE_NO = 5;
  static constexpr std::int32_t TALK_DATA_ANIMATION_NO = 6;
  static constexpr std::int32_t TALK_DATA_DIRECTION_NO = 7;

  // --- Story-script keys (column 0 of "scenarioData.txt") ---------------------------------------
  // "story_start" followed by a facility number names that facility's story.
  static const std::string SCENARIO_STORY_START;
  static const std::string SCENARIO_STORY_FACILITY_1;
  static const std::string SCENARIO_STORY_FACILITY_2;
  static const std::string SCENARIO_STORY_FACILITY_3;
  static const std::string SCENARIO_STORY_FACILITY_4;
  static const std::string SCENARIO_STORY_FACILITY_5;
  static const std::string SCENARIO_STORY_FACILITY_6;
  static const std::string SCENARIO_STORY_FACILITY_7;
  static const std::string SCENARIO_STORY_FACILITY_8;
  static const std::string SCENARIO_STORY_FACILITY_9;
  static const std::string SCENARIO_STORY_FACILITY_10;
  static const std::string SCENARIO_STORY_FACILITY_11;
  static const std::string SCENARIO_STORY_FACILITY_12;
  static const std::string SCENARIO_STORY_FACILITY_13;
  static const std::string SCENARIO_STORY_FACILITY_14;
  static const std::string SCENARIO_STORY_FACILITY_15;
  static const std::string SCENARIO_STORY_FACILITY_16;
  static const std::string SCENARIO_STORY_FACILITY_17;
  static const std::string SCENARIO_STORY_FACILITY_18;
  static const std::string SCENARIO_MAIN_TUTORIAL;
  static const std::string SCENARIO_COOKING_START_TUTORIAL;
  static const std::string SCENARIO_COOKING_END_STORY;
  static const std::string SCENARIO_UNIFORM_TUTORIAL;
  static const std::string SCENARIO_ADVERTIZE_TUTORIAL;
  static const std::string SCENARIO_MINIGAME_STORY;
  static const std::string SCENARIO_GACHA_TUTORIAL;
  static const std::string SCENARIO_ENDING;

  // --- Picture and clip name stems --------------------------------------------------------------
  // + meal picture number padded to three digits (000 is the failed dish).
  static const std::string BMP_MEAL;
  // The plate under a served cafe dish.
  static const std::string BMP_DISH;
  // + skin id (1000 + head index, 2000 + body index, or a friend's skin id).
  static const std::string BMP_KISEKAE_SKIN;
  static const std::string BMP_MAIN_CHARACTER_MOUTH;
  static const std::string BMP_MAIN_CHARACTER_EYE;
  static const std::string BMP_MOB_CHARACTER_MOUTH;
  static const std::string BMP_MOB_CHARACTER_EYE;
  // + customer type + "_" + part number.
  static const std::string BMP_MOB_CHARACTER_PARTS;
  // + page number; each value also names its how-to-play page set.
  static const std::string BMP_HOW_TO_PLAY_MAIN;
  static const std::string BMP_HOW_TO_PLAY_COOKING;
  static const std::string BMP_HOW_TO_PLAY_MINIGAME;
  static const std::string BMP_HOW_TO_PLAY_UNIT;
  static const std::string BMP_ITEM;
  // + "_" + challenge category code.
  static const std::string BMP_CHALLENGE_ICON;
  static const std::string BMP_KUJI_PRIZE;
  static const std::string BMP_UNIFORM;
  static const std::string BMP_ADVERTIZE_AREA;
  // + furniture id padded to three digits.
  static const std::string BMP_INTERIOR;
  static const std::string BMP_INTERIOR_ICON;
  // + facility number: the kitchen facility's animated clip.
  static const std::string MC_FACILITY;
  static const std::string BMP_FACILITY_SMALL;
  static const std::string BMP_FACILITY_BIG;
  // + combo level.
  static const std::string BMP_NUMBER_BLUE;
  // + the photo tag of a script row.
  static const std::string BMP_STORY_IMAGE;
  static const std::string BMP_GACHA_RANK_BAR;
  static const std::string BMP_GACHA_RANK;
  static const std::string BMP_GACHA_SERIES;
  static const std::string BMP_GACHA_BANNER;
  static const std::string BMP_GACHA_DETAIL;
  static const std::string BMP_MAIN_BANNER;
  static const std::string BMP_STAGE_BG;
  static const std::string BMP_STAGE_FACILITY_IMAGE;

  // --- Colours of rich text ---------------------------------------------------------------------
  static const std::string COLOR_CODE_PINK;
  static const std::string COLOR_CODE_SKY_BLUE;

  // --- Texts and text lists ---------------------------------------------------------------------
  static const std::string ITEM_NAME_COIN;
  static const std::string ITEM_NAME_POINT;
  static const std::string ITEM_NAME_JEWEL;
  static const std::string ITEM_NAME_CAPSULE_TICKET;
  static const std::string TRIAL_GACHA_SERIES_NAME;
  // Cafe track 0..3 as the settings screen names it.
  static const std::vector<std::string> BGM_NAME_VEC;
  // Mini-game levels 0..4.
  static const std::vector<std::string> MINIGAME_LEVEL_NAME_VEC;
  // Furniture categories 0..8.
  static const std::vector<std::string> KISEKAE_CAFE_CATEGORY_NAME_VEC;
  static const std::string NETWORK_ERROR_TEMPLATE;
  // The network error dialog's message when the login answers with the code 5000.
  static const std::string NETWORK_ERROR_WITHDRAWAL;
  // Tabs of the legal-text popup: the terms (the default) and the trading notice, opened from
  // the jewel-use confirmation.
  static constexpr std::int32_t REGAL_AGREEMENT = 1;
  static constexpr std::int32_t REGAL_TRADING = 2;
};

}  // namespace game
