/*
 * Defines the texts and lists that the header only declares; the integer constants have their
 * values there. Most strings are lookup keys or stems that other code completes with a number, as
 * BitmapDataMaster does for library pictures, so a changed value must match the name of the asset
 * or script row it finds. The rest are texts shown to the player and colour codes. The lists are
 * indexed by the 1-based numbers of the header, with slot 0 as filler.
 */
#include "game/lib/ConstantTag.h"

namespace game {

// Holds FACILITY_MAX + 1 = 19 entries, so a new facility needs one more. Slot 4 holds 5, which is
// CHAR_TYPE_GARNEL; CHAR_TYPE_FUWAN does not occur.
const std::vector<std::int32_t> ConstantTag::STORY_CHARACTER_VEC = {0, 6, 2, 3, 5, 4, 6, 2, 3, 5,
                                                                    6, 4, 5, 2, 3, 4, 2, 6, 5};
const std::string ConstantTag::SCENARIO_STORY_START = "story_start";
// The eighteen keys from here equal the stem above plus an unpadded number, so a key built as stem
// + "7" matches the seventh constant.
const std::string ConstantTag::SCENARIO_STORY_FACILITY_1 = "story_start1";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_2 = "story_start2";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_3 = "story_start3";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_4 = "story_start4";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_5 = "story_start5";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_6 = "story_start6";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_7 = "story_start7";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_8 = "story_start8";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_9 = "story_start9";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_10 = "story_start10";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_11 = "story_start11";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_12 = "story_start12";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_13 = "story_start13";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_14 = "story_start14";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_15 = "story_start15";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_16 = "story_start16";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_17 = "story_start17";
const std::string ConstantTag::SCENARIO_STORY_FACILITY_18 = "story_start18";
const std::string ConstantTag::SCENARIO_MAIN_TUTORIAL = "main_tutorial";
// The value, not the constant's name, is what has to match the script: this one says TUTORIAL but
// reads "cooking_start_story".
const std::string ConstantTag::SCENARIO_COOKING_START_TUTORIAL = "cooking_start_story";
const std::string ConstantTag::SCENARIO_COOKING_END_STORY = "cooking_end_story";
const std::string ConstantTag::SCENARIO_UNIFORM_TUTORIAL = "uniform_story";
const std::string ConstantTag::SCENARIO_ADVERTIZE_TUTORIAL = "advertize_story";
const std::string ConstantTag::SCENARIO_MINIGAME_STORY = "miniGame_story";
const std::string ConstantTag::SCENARIO_GACHA_TUTORIAL = "gacha_story";
const std::string ConstantTag::SCENARIO_ENDING = "ending";
// Completed with three digits, as in "meal014", unlike the character stems below, which take plain
// numbers.
const std::string ConstantTag::BMP_MEAL = "meal";
const std::string ConstantTag::BMP_DISH = "dish";
// The number carries the category: 1005 is head item 5 and 2005 is body item 5.
const std::string ConstantTag::BMP_KISEKAE_SKIN = "kisekaeSkin";
const std::string ConstantTag::BMP_MAIN_CHARACTER_MOUTH = "mainMouth";
// Followed by 1 to 9, or by 11 to 19 for CHAR_TYPE_FUWAN.
const std::string ConstantTag::BMP_MAIN_CHARACTER_EYE = "mainEye";
const std::string ConstantTag::BMP_MOB_CHARACTER_MOUTH = "mobMouth";
const std::string ConstantTag::BMP_MOB_CHARACTER_EYE = "mobEye";
// Also the beginning of the two stems above, yet the names stay distinct because a digit follows
// directly here, as in "mob12_3".
const std::string ConstantTag::BMP_MOB_CHARACTER_PARTS = "mob";
const std::string ConstantTag::BMP_HOW_TO_PLAY_MAIN = "how_to_play_main";
const std::string ConstantTag::BMP_HOW_TO_PLAY_COOKING = "how_to_play_cooking";
const std::string ConstantTag::BMP_HOW_TO_PLAY_MINIGAME = "how_to_play_miniGame";
const std::string ConstantTag::BMP_HOW_TO_PLAY_UNIT = "how_to_play_unit";
const std::string ConstantTag::BMP_ITEM = "item";
const std::string ConstantTag::BMP_CHALLENGE_ICON = "challenge_icon";
const std::string ConstantTag::BMP_KUJI_PRIZE = "kujiPrize";
// Pictures 1 and 101 serve as substitutes for other uniforms, so they should stay in the library.
const std::string ConstantTag::BMP_UNIFORM = "uniform";
const std::string ConstantTag::BMP_ADVERTIZE_AREA = "area";
const std::string ConstantTag::BMP_INTERIOR = "interior";
const std::string ConstantTag::BMP_INTERIOR_ICON = "interiorIcon";
// The capital letter matters: string lookups are case-sensitive, and the two picture stems below
// start in lower case.
const std::string ConstantTag::MC_FACILITY = "Facility";
const std::string ConstantTag::BMP_FACILITY_SMALL = "facilitySmall";
const std::string ConstantTag::BMP_FACILITY_BIG = "facilityBig";
const std::string ConstantTag::BMP_NUMBER_BLUE = "number";
const std::string ConstantTag::BMP_STORY_IMAGE = "storyImage";
const std::string ConstantTag::BMP_GACHA_RANK_BAR = "gachaRankBar";
// A prefix of "gachaRankBar"; what is appended keeps the two series apart.
const std::string ConstantTag::BMP_GACHA_RANK = "gachaRank";
const std::string ConstantTag::BMP_GACHA_SERIES = "gachaSeries";
const std::string ConstantTag::BMP_GACHA_BANNER = "gachaBanner";
const std::string ConstantTag::BMP_GACHA_DETAIL = "gachaDetail";
const std::string ConstantTag::BMP_MAIN_BANNER = "mainBanner";
const std::string ConstantTag::BMP_STAGE_BG = "stageBackGround";
const std::string ConstantTag::BMP_STAGE_FACILITY_IMAGE = "stageFacilityImage";
// Kept as "#RRGGBB" text for use in rich text, not as a number like the silhouette colours.
const std::string ConstantTag::COLOR_CODE_PINK = "#F74865";
const std::string ConstantTag::COLOR_CODE_SKY_BLUE = "#1DBFFF";
// Encoded as UTF-8, each of these characters takes three bytes, so length() gives 9 for this
// three-character name. Cut or measure such texts by character, not by byte.
const std::string ConstantTag::ITEM_NAME_COIN = "コイン";
const std::string ConstantTag::ITEM_NAME_POINT = "ハッピーコイン";
const std::string ConstantTag::ITEM_NAME_JEWEL = "ダイヤ";
const std::string ConstantTag::ITEM_NAME_CAPSULE_TICKET = "カプセルチケット";
const std::string ConstantTag::TRIAL_GACHA_SERIES_NAME = "チュートリアルカプセル";
// Tracks 1 to 3 match MAIN_BGM_NUM. The number is part of the shown text, so reordering the list
// means editing the texts too.
const std::vector<std::string> ConstantTag::BGM_NAME_VEC = {"0.---", "1.にぎやかカフェ",
                                                            "2.明るいカフェ", "3.まったりカフェ"};
// Indexed by the MINIGAME_LEVEL constants; level 4, MINIGAME_LEVEL_DEMON, is shown to the player
// as "special".
const std::vector<std::string> ConstantTag::MINIGAME_LEVEL_NAME_VEC = {"---", "かんたん", "ふつう",
                                                                       "むずかしい", "スペシャル"};
// The order must follow the KISEKAE_CAFE_CATEGORY numbers: slot 3 is the wall, 7 the floor and 8
// the fence.
const std::vector<std::string> ConstantTag::KISEKAE_CAFE_CATEGORY_NAME_VEC = {
    "---", "メイン家具", "小物", "壁", "窓", "つくえ", "いす", "床", "柵"};
// The two line breaks are fixed in the text and split it into three lines, whatever the width of
// the dialog.
const std::string ConstantTag::NETWORK_ERROR_TEMPLATE =
    "通信エラーが発生しました。\nネットワーク接続を確認して、\nもう一度お試しください。";
const std::string ConstantTag::NETWORK_ERROR_WITHDRAWAL = "データを取得できませんでした。";

}  // namespace game
