// Construction, new-game defaults, the login initialisation, the shared helpers (server clock,
// master lookups, bounds after a load) of the player state.
#include "game/manager/StatusManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <regex>
#include <stdexcept>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/core/Log.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/SysUtil.h"
#include "runtime/value/Errors.h"

namespace game {

const std::vector<std::string> StatusManager::RANK_NAME_VEC = {"-", "N", "R", "SR"};

namespace {
using CT = ConstantTag;

// Without an application object, a store or the key this gives 0, so a missing loadOK reads as a
// game that was never saved.
std::int32_t storeInt(const Main* main, const char* key) {
  if (main == nullptr || !main->so) return 0;
  const rt::Value* v = main->so->data.get(key);
  return v == nullptr ? 0 : v->toInt32();
}

// A fixed-length vector of the default value (slot 0 included).
std::vector<std::int32_t> slots(std::int32_t n, std::int32_t value = 0) {
  // The extra element lets numbers that start at 1 index the list directly, without subtracting 1:
  // slots(3) has four elements, 0 to 3.
  return std::vector<std::int32_t>(static_cast<std::size_t>(n) + 1, value);
}
}  // namespace

// The three lists sized here are not touched by dataInit, so calling dataInit again does not reset
// them. loadOK must be read before the last line, which uses it to decide whether there is a save
// to load.
StatusManager::StatusManager(Main* m) : main(m) {
  cafeInteriorSelectedList = slots(CT::KISEKAE_CAFE_CATEGORY_MAX);
  _stageTotalMealSpecs.assign(CT::STAGE_MAX + 1, 0.0);
  _stageTotalMealStocks = slots(CT::STAGE_MAX);
  loadOK = storeInt(main, "loadOK");
  kiyakuDoui = storeInt(main, "kiyakuDoui");
  // The load path starts from the defaults too: a key missing from the save keeps its default.
  dataInit();
  if (loadOK > 0) dataLoad();
}

// Sets the state in memory only and writes nothing to the store. The date stamps are not set here,
// and the starting gifts of a new game are not given here but in initialize. A few values do not
// start at 0, because 0 lies outside the range normalize accepts for them, such as bgmNo,
// _lastStageNo and totalFacilityUnlockedCount.
void StatusManager::dataInit() {
  _money = 0;
  _point = 0;
  _paidJewel = 0;
  _freeJewel = 0;
  _freeAdSkipTicket = 0;
  _paidAdSkipTicketStock = 0;
  _paidAdSkipTicketMax = 0;
  _duplicateTicket = 0;
  _capsuleTicket = 0;
  _normalCookingTicketStock = NORMAL_COOKING_TICKET_STOCK_MAX;
  _goldCookingTicketStock = 0;
  _rainbowCookingTicketStock = 0;
  _normalCookingTicketChargeRemainingSec = 0;
  _normalCookingTicketChargeBoostSec = 0;
  totalElapsedSec = 0;
  soundNgBGM = 0;
  soundNgSE = 0;
  bgmNo = 1;
  isFinishedReview = false;
  _uniformSelectedId = CT::UNIFORM_DEF_ID;
  _lastStageNo = 1;
  _miniGameSelectLevel = 1;
  miniGameNextBonusType = 1;
  miniGameStockPoint = 0;
  logInBonusGetNo = 0;
  todayTargetLoginBonusNo = 0;
  totalFacilityUnlockedCount = 1;
  todayCookingCount = todayMiniGameCount = todayGetChanceCount = todayKujiPlayCount = 0;
  todayComboCount = todayCameraCount = todayPointTapCount = 0;
  totalCookingCount = totalMiniGameCount = totalGetChanceCount = totalKujiPlayCount = 0;
  totalSkipCount = 0;
  totalHouchiRewardCount = totalNormalTicketChargeRewardCount = 0;
  totalGoldTicketChargeRewardCount = totalRainbowTicketChargeRewardCount = 0;
  totalMiniGameResultRewardCount = totalCookingPointDoubleRewardCount = 0;
  totalCoinChanceRewardCount = totalCoinTripleChanceRewardCount = 0;
  totalPointChanceRewardCount = totalJewelChanceRewardCount = totalLuckeyKujiRewardCount = 0;
  goldGachaNoHitCount = 5;

  coinChanceChargeRemainingSec = coinTripleChanceChargeRemainingSec = 0;
  pointChanceChargeRemainingSec = 0;
  jewelChanceChargeRemainingSec1 = jewelChanceChargeRemainingSec2 = 0;
  jewelChanceChargeRemainingSec3 = 0;
  _kujiRemainingSec = 0;
  miniGameChargeRemainingSec = 0;
  playTimeBonusElapsedSec = 0;

  isFinishedOpTutorial = isFinishedCookingTutorial = isFinishedUniformStory = false;
  isFinishedMinigameStory = isFinishedMiniGameFirstPlay = isFinishedAdvertizeStory = false;
  isFinishedFirstGachaTutorial = isFinishedEndingPop = false;

  // The lengths and fill values of these lists must agree with those in normalize, which pads a
  // short saved list with the same defaults. If one side changes alone, a new game and a loaded
  // game start new slots differently.
  pointCafeStats = slots(CT::CAFE_SEAT_NUM);
  stageStats = slots(CT::STAGE_MAX, CT::STEP_STAGE_MIKAIHO);
  stageNoticeFlgs = slots(CT::STAGE_MAX);
  facilityLevels = slots(CT::FACILITY_MAX, 1);
  mealStats = slots(CT::MEAL_MAX, CT::STEP_MEAL_MIKAIHO);
  mealStocks = slots(CT::MEAL_MAX);
  uniformStats = slots(CT::UNIFORM_POINT_MAX, CT::STEP_POINT_UNIFORM_LOCKED);
  uniformBillingStats = slots(CT::UNIFORM_BILLING_MAX, CT::STEP_BILLING_UNIFORM_LOCKED);
  advertizeStats = slots(CT::ADVERTIZE_LEVEL_MAX, CT::STEP_ADVERTIZE_LOCKED);
  kisekaeSkinHeadStat = slots(CT::KISEKAE_SKIN_HEAD_MAX);
  kisekaeSkinBodyStat = slots(CT::KISEKAE_SKIN_BODY_MAX);
  kisekaeCafeStat = slots(CT::KISEKAE_CAFE_MAX);
  kisekaeSkinHeadSelectedList = slots(CT::KISEKAE_SKIN_LAYER_MAX);
  kisekaeSkinBodySelectedList = slots(CT::KISEKAE_SKIN_LAYER_MAX);
  miniGameLevelStats = slots(CT::MINIGAME_LEVEL_MAX);
  miniGameHighScores = slots(CT::MINIGAME_LEVEL_MAX);

  todayDailyNos.clear();
  todayDailyReceivedNos.clear();
  achievementReceivedNos.clear();
}

// Reads loadOK again, so a save made since construction is noticed and the gifts are not given a
// second time. The gifts come before the calls at the end, so those calls work on a state that
// already holds them. A saved game skips the gifts and runs only that second part.
void StatusManager::initialize() {
  loadOK = storeInt(main, "loadOK");
  if (loadOK <= 0) {
    // Every grant is an assignment, so repeating them on each login before the first save gives
    // the same state.
    initDates();
    // Stage 1 and meal 1 are lifted above the fill values of dataInit; the other stages and meals
    // keep theirs.
    stageStats[1] = CT::STEP_STAGE_KAIHO;
    mealStats[1] = CT::STEP_MEAL_NOTICED;
    _goldCookingTicketStock = 1;
    _freeAdSkipTicket = FREE_AD_SKIP_TICKET_MAX;
    // The gift is cut to the room the paid jewels leave, so paid and free together stay within
    // TOTAL_JEWEL_MAX, the same rule normalize applies.
    _freeJewel = std::min(DiaMaster::diaNum(DiaMaster::CAMPAIGN), TOTAL_JEWEL_MAX - _paidJewel);
    for (std::int32_t c = 1; c <= CT::KISEKAE_CAFE_CATEGORY_MAX; ++c) {
      kisekaeCafeStat[c] = CT::KISEKAE_STEP_NOTED;
      // The piece chosen for category c is the start number plus c, so the starter pieces must be
      // numbered in category order without gaps.
      cafeInteriorSelectedList[c] = CT::BMP_INTERIOR_DEF_START_NO + c;
    }
    for (std::int32_t i : {19, 20, 21}) {
      kisekaeSkinHeadStat[i] = CT::KISEKAE_STEP_OWN;
      kisekaeSkinBodyStat[i] = CT::KISEKAE_STEP_OWN;
    }
    miniGameLevelStats[CT::MINIGAME_LEVEL_EASY] = 1;
  }
  calculateTotalBonus();
  updateStageSearchMaxId();
  updateAdvertizeSearchMaxLevel();
  refreshTimers();
  updateNormalTicketCharge();
  updateLogInBonus();
  updateDaily();
  updateExistsCanReceiveChallengePrize();
}

// Accepts finite numbers and text that is a decimal number from end to end, such as "12", "-.5",
// "3." or "1e5". Empty text, text with blanks around it and hexadecimal text fail, as do null,
// NaN, infinity and values of other kinds.
bool StatusManager::isNumber(const rt::Value* value) {
  if (value == nullptr || value->isNullish()) return false;
  if (value->isNumeric()) return std::isfinite(value->asNumber());
  if (!value->isString()) return false;
  // Being static, the pattern is built once, on the first text tested, and reused after that.
  static const std::regex decimal(R"([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)");
  return std::regex_match(value->asString(), decimal);
}

// A bonus that is due is held back until the opening tutorial is finished. testFlg only adds log
// lines and does not change the answer.
bool StatusManager::needsShowLogInBonusPop() {
  const bool due = todayTargetLoginBonusNo > 0;
  if (testFlg > 0) {
    const std::string rule(72, '>');
    corvalt::Log::logInfo("StatusManager", rule);
    corvalt::Log::logInfo("StatusManager", "needsShowLogInBonusPop");
    corvalt::Log::logInfo("StatusManager", std::string("isFinishedOpTutorial = ") +
                                               (isFinishedOpTutorial ? "true" : "false"));
    corvalt::Log::logInfo("StatusManager", std::string("(todayTargetLoginBonusNo > 0) = ") +
                                               (due ? "true" : "false"));
    corvalt::Log::logInfo("StatusManager", rule);
  }
  return isFinishedOpTutorial && due;
}

// --- Shared helpers ------------------------------------------------------------------------

rt::Date StatusManager::serverNow() const {
  // Throws when no valid server time is known and does not fall back on the device clock, so
  // callers must be ready for the exception.
  const std::optional<rt::Date> now = SysUtil::serverTime(main);
  if (!now || !now->isValid()) throw rt::Error("StatusManager: no server time has arrived yet");
  return *now;
}

// An empty stamp is not "never": only the exact instant initDate is. After a load normalize puts
// initDate into empty stamps, so that this test works for them.
bool StatusManager::isNever(const std::optional<rt::Date>& d) const {
  return d && d->getTime() == initDate.getTime();
}

bool StatusManager::debugOn() const { return main != nullptr && main->DEBUG_MODE; }

// Brings every value it handles back into its range, changing members in place and reporting
// nothing. The order matters where one limit depends on another value: that value has to be
// clamped first.
void StatusManager::normalize() {
  // The test is written as !(v >= lo) because every comparison with NaN is false: v < lo would let
  // NaN through, while this form replaces it with the lower bound.
  const auto clampTo = [](auto& v, auto lo, auto hi) {
    if (!(v >= lo)) v = lo;  // also NaN
    if (v > hi) v = hi;
  };
  // A list from an older or damaged save is cut or padded to today's length; the new slots
  // take the defaults, and every element is brought into its range.
  const auto fit = [&](std::vector<std::int32_t>& v, std::int32_t n, std::int32_t fill,
                       std::int32_t lo, std::int32_t hi) {
    // Slot 0 is set back to the fill value whatever the save held, and the clamping starts at 1.
    // With n = 3 and fill and lower bound 1, a saved {7, 0, 1} grows to {7, 0, 1, 1} and ends as
    // {1, 1, 1, 1}.
    v.resize(static_cast<std::size_t>(n) + 1, fill);
    v[0] = fill;
    for (std::size_t i = 1; i < v.size(); ++i) clampTo(v[i], lo, hi);
  };
  fit(pointCafeStats, CT::CAFE_SEAT_NUM, 0, 0, 1);
  fit(stageStats, CT::STAGE_MAX, CT::STEP_STAGE_MIKAIHO, CT::STEP_STAGE_MIKAIHO,
      CT::STEP_STAGE_KAIHO);
  fit(stageNoticeFlgs, CT::STAGE_MAX, 0, 0, 1);
  // Levels start at 1, so a saved 0 becomes 1 and not "no level".
  fit(facilityLevels, CT::FACILITY_MAX, 1, 1, CT::FACILITY_LEVEL_MAX);
  fit(mealStats, CT::MEAL_MAX, CT::STEP_MEAL_MIKAIHO, CT::STEP_MEAL_MIKAIHO, CT::STEP_MEAL_NOTICED);
  fit(mealStocks, CT::MEAL_MAX, 0, 0, CT::MEAL_STOCK_MAX);
  fit(uniformStats, CT::UNIFORM_POINT_MAX, CT::STEP_POINT_UNIFORM_LOCKED,
      CT::STEP_POINT_UNIFORM_LOCKED, CT::STEP_POINT_UNIFORM_UNLOCKED);
  fit(uniformBillingStats, CT::UNIFORM_BILLING_MAX, CT::STEP_BILLING_UNIFORM_LOCKED,
      CT::STEP_BILLING_UNIFORM_LOCKED, CT::STEP_BILLING_UNIFORM_UNLOCKED);
  fit(advertizeStats, CT::ADVERTIZE_LEVEL_MAX, CT::STEP_ADVERTIZE_LOCKED, CT::STEP_ADVERTIZE_LOCKED,
      CT::STEP_ADVERTIZE_UNLOCKED);
  fit(kisekaeSkinHeadStat, CT::KISEKAE_SKIN_HEAD_MAX, 0, 0, CT::KISEKAE_STEP_NOTED);
  fit(kisekaeSkinBodyStat, CT::KISEKAE_SKIN_BODY_MAX, 0, 0, CT::KISEKAE_STEP_NOTED);
  fit(kisekaeCafeStat, CT::KISEKAE_CAFE_MAX, 0, 0, CT::KISEKAE_STEP_NOTED);
  fit(kisekaeSkinHeadSelectedList, CT::KISEKAE_SKIN_LAYER_MAX, 0, 0, CT::KISEKAE_SKIN_HEAD_MAX);
  fit(kisekaeSkinBodySelectedList, CT::KISEKAE_SKIN_LAYER_MAX, 0, 0, CT::KISEKAE_SKIN_BODY_MAX);
  // 0 stays: it is repaired to the category's starter piece when read.
  fit(cafeInteriorSelectedList, CT::KISEKAE_CAFE_CATEGORY_MAX, 0, 0, CT::KISEKAE_CAFE_MAX);
  fit(miniGameLevelStats, CT::MINIGAME_LEVEL_MAX, 0, 0, 1);
  fit(miniGameHighScores, CT::MINIGAME_LEVEL_MAX, 0, 0, MINIGAME_SCORE_MAX);

  clampTo(_money, 0.0, COIN_MAX);
  clampTo(_point, 0, POINT_MAX);
  clampTo(_paidJewel, 0, TOTAL_JEWEL_MAX);
  // Must come after the clamp of _paidJewel, whose result sets the room left. When the two
  // together are too many, the free jewels are cut and the paid ones kept.
  clampTo(_freeJewel, 0, TOTAL_JEWEL_MAX - _paidJewel);
  clampTo(_freeAdSkipTicket, 0, FREE_AD_SKIP_TICKET_MAX);
  clampTo(_paidAdSkipTicketMax, 0, PAID_AD_SKIP_TICKET_MAX);
  // The upper limit is the player's own maximum, which the line above has just brought into range.
  // In the other order a damaged maximum could let too large a stock through.
  clampTo(_paidAdSkipTicketStock, 0, _paidAdSkipTicketMax);
  clampTo(_duplicateTicket, 0, DUPLICATE_TICKET_MAX);
  clampTo(_capsuleTicket, 0, CAPSULE_TICKET_MAX);
  clampTo(_normalCookingTicketStock, 0, NORMAL_COOKING_TICKET_STOCK_MAX);
  clampTo(_goldCookingTicketStock, 0, COOKING_ITEM_MAX);
  clampTo(_rainbowCookingTicketStock, 0, COOKING_ITEM_MAX);
  clampTo(_normalCookingTicketChargeRemainingSec, 0, NORMAL_COOKING_TICKETI_CHARGE_INTERVAL_SEC);
  clampTo(_normalCookingTicketChargeBoostSec, 0, std::numeric_limits<std::int32_t>::max());
  clampTo(totalElapsedSec, 0.0, PLAY_TIME_MAX);
  clampTo(soundNgBGM, 0, 1);
  clampTo(soundNgSE, 0, 1);
  // A choice outside its range is no choice: it falls back to the new-game one.
  const auto choice = [](std::int32_t& v, std::int32_t max, std::int32_t fallback) {
    // Unlike clampTo, this does not move a value to the nearest bound: with max 5 and fallback 1,
    // a saved 9 becomes 1, not 5.
    if (v < 1 || v > max) v = fallback;
  };
  choice(bgmNo, CT::MAIN_BGM_NUM, 1);
  // Valid ids are the default, 1 to UNIFORM_POINT_MAX, and 101 to 100 + UNIFORM_BILLING_MAX. An id
  // between the two ranges is unknown, so one range check from lowest to highest would not do.
  const bool knownUniform =
      _uniformSelectedId == CT::UNIFORM_DEF_ID ||
      (_uniformSelectedId >= 1 && _uniformSelectedId <= CT::UNIFORM_POINT_MAX) ||
      (_uniformSelectedId >= 101 && _uniformSelectedId <= 100 + CT::UNIFORM_BILLING_MAX);
  if (!knownUniform) _uniformSelectedId = CT::UNIFORM_DEF_ID;
  choice(_lastStageNo, CT::STAGE_MAX, 1);
  choice(_miniGameSelectLevel, CT::MINIGAME_LEVEL_MAX, 1);
  choice(miniGameNextBonusType, CT::MINIGAME_BONUS_TYPE_MAX, 1);
  clampTo(miniGameStockPoint, 0, MINIGAME_STOCK_POINT_MAX);
  clampTo(logInBonusGetNo, 0, CT::LOGIN_BONUS_MAX);
  clampTo(totalFacilityUnlockedCount, 1, CT::STAGE_MAX);
  for (std::int32_t* c :
       {&todayCookingCount, &todayMiniGameCount, &todayGetChanceCount, &todayKujiPlayCount,
        &totalCookingCount, &totalMiniGameCount, &totalGetChanceCount, &totalKujiPlayCount})
    clampTo(*c, 0, CHALLENGE_COUNT_MAX);
  clampTo(todayComboCount, 0, CHALLENGE_COUNT_MAX);
  clampTo(todayCameraCount, 0, 1);
  clampTo(todayPointTapCount, 0, 2);
  // The upper limit is the largest 32-bit value, so for these counters the clamp only lifts
  // negative values to 0.
  for (std::int32_t* c :
       {&totalSkipCount, &totalHouchiRewardCount, &totalNormalTicketChargeRewardCount,
        &totalGoldTicketChargeRewardCount, &totalRainbowTicketChargeRewardCount,
        &totalMiniGameResultRewardCount, &totalCookingPointDoubleRewardCount,
        &totalCoinChanceRewardCount, &totalCoinTripleChanceRewardCount,
        &totalPointChanceRewardCount, &totalJewelChanceRewardCount, &totalLuckeyKujiRewardCount})
    clampTo(*c, 0, std::numeric_limits<std::int32_t>::max());

  // Every stamp is set after a load: a missing one (or one whose text was unreadable) is the
  // never instant, which reads as "never used".
  for (std::optional<rt::Date>* d :
       {&lastNormalCookingTicketUsedAt, &lastNormalCookingLoginChargeAt, &lastCoinChanceUsedAt,
        &lastCoinTripleChanceUsedAt, &lasPointChanceUsedAt, &lasJewelChance1UsedAt,
        &lasJewelChance2UsedAt, &lasJewelChance3UsedAt, &lastKujiPlayAt, &lastMiniGamePlayAt,
        &lastPlayTimeBonusGetAt, &lastPaidAdSkipTicketGetAt, &logInBonusGetAt, &dailyAt})
    if (!*d || !(*d)->isValid()) *d = initDate;
}

// --- Master data -----------------------------------------------------------------------------

namespace {
// Gives access to the tables that the application object holds. Calling a lookup before they are
// built is an error in the order of start-up, so it throws std::logic_error and does not return a
// default that would pass for data.
Tables& tables(const Main* main) {
  if (main == nullptr || !main->dataTables)
    throw std::logic_error("StatusManager: the data tables are not built yet");
  return *main->dataTables;
}
// Does the same for a single master table: a null pointer becomes an exception here and is not
// dereferenced.
template <class M>
M& built(const std::shared_ptr<M>& master) {
  if (!master) throw std::logic_error("StatusManager: a master table is not built yet");
  return *master;
}
// Numbers start at 1, so 0, the spare slot of the lists, counts as out of range.
bool inRange(std::int32_t n, std::int32_t max) { return n >= 1 && n <= max; }
}  // namespace

// The range is checked first, so a number outside it gives 0 even when the tables are not built. A
// valid number needs them and throws without them. The other lookups that begin with inRange work
// the same way.
double StatusManager::mealBaseSpec(std::int32_t meal) const {
  return inRange(meal, CT::MEAL_MAX) ? tables(main).getMealBaseSpec(meal) : 0;
}

std::int32_t StatusManager::mealStage(std::int32_t meal) const {
  return inRange(meal, CT::MEAL_MAX) ? tables(main).getMealExistStage(meal) : 0;
}

double StatusManager::facilityEffect(std::int32_t facility, std::int32_t level) const {
  // Level 0 is let through although facility numbers start at 1, and FACILITY_LEVEL_MAX itself is
  // included. facilityCost uses the same limits.
  if (!inRange(facility, CT::FACILITY_MAX) || level < 0 || level > CT::FACILITY_LEVEL_MAX) return 0;
  return built(tables(main).facilityMaster).getFacilityRealEffect(facility, level);
}

double StatusManager::facilityCost(std::int32_t facility, std::int32_t level) const {
  if (!inRange(facility, CT::FACILITY_MAX) || level < 0 || level > CT::FACILITY_LEVEL_MAX) return 0;
  return built(tables(main).facilityMaster).getFacilityRealCost(facility, level);
}

// 0 is returned for a number out of range and for a facility without a row, as well as for a price
// that is really 0.
double StatusManager::facilityUnlockPrice(std::int32_t facility) const {
  if (!inRange(facility, CT::FACILITY_MAX)) return 0;
  const auto data = built(tables(main).facilityMaster).getData(facility);
  return data ? data->unlockPrice() : 0;
}

// Uniform ids lie in separate ranges, so there is no inRange test here. An id for which the master
// gives no row yields 0, as in the three lookups that follow. Since no test comes first, the
// tables must be built whatever the id.
std::int32_t StatusManager::uniformType(std::int32_t uniform) const {
  const auto data = built(tables(main).uniformDataMaster).getData(uniform);
  return data ? data->type() : 0;
}

double StatusManager::uniformBonusRate(std::int32_t uniform) const {
  const auto data = built(tables(main).uniformDataMaster).getData(uniform);
  return data ? data->bonusRate() : 0;
}

std::int32_t StatusManager::uniformPointCost(std::int32_t uniform) const {
  const auto data = built(tables(main).uniformDataMaster).getData(uniform);
  return data ? data->pointCost() : 0;
}

std::int32_t StatusManager::uniformDispStage(std::int32_t uniform) const {
  const auto data = built(tables(main).uniformDataMaster).getData(uniform);
  return data ? data->dispUnlockStageNo() : 0;
}

std::int32_t StatusManager::uniformKisekaeId(std::int32_t uniform, std::int32_t charType,
                                             std::int32_t part) const {
  const auto data = built(tables(main).uniformDataMaster).getData(uniform);
  // The missing value is -1 here, not 0 as in the other uniform lookups, so callers must test for
  // it separately.
  return data ? data->getKisekaeID(charType, part) : -1;
}

double StatusManager::areaBonusRate(std::int32_t area) const {
  return inRange(area, CT::ADVERTIZE_LEVEL_MAX) ? tables(main).getAdvertizeAreaBonusRate(area) : 0;
}

double StatusManager::areaUnlockPrice(std::int32_t area) const {
  return inRange(area, CT::ADVERTIZE_LEVEL_MAX) ? tables(main).getAdvertizeAreaUnlockePrice(area)
                                                : 0;
}

std::int32_t StatusManager::areaDispStage(std::int32_t area) const {
  return inRange(area, CT::ADVERTIZE_LEVEL_MAX)
             ? tables(main).getAdvertizeAreaDispUnlockStageNo(area)
             : 0;
}

// Any type other than CHALLENGE_TYPE_DAILY is checked against the achievement limit. An empty text
// means there is no such challenge.
std::string StatusManager::challengeCategory(std::int32_t type, std::int32_t id) const {
  const std::int32_t max =
      type == CT::CHALLENGE_TYPE_DAILY ? CT::CHALLENGE_DAILY_MAX : CT::CHALLENGE_ACHIEVEMENT_MAX;
  if (!inRange(id, max)) return "";
  const auto data = built(tables(main).challengeDataMaster).getData(type, id);
  return data ? data->categoryCode() : "";
}

// Uses the same limits as challengeCategory, so both accept the same ids. A missing challenge
// gives 0, and a count compared with that would already have reached the target, so the id should
// be known to exist.
std::int32_t StatusManager::challengeTarget(std::int32_t type, std::int32_t id) const {
  const std::int32_t max =
      type == CT::CHALLENGE_TYPE_DAILY ? CT::CHALLENGE_DAILY_MAX : CT::CHALLENGE_ACHIEVEMENT_MAX;
  if (!inRange(id, max)) return 0;
  const auto data = built(tables(main).challengeDataMaster).getData(type, id);
  return data ? data->mokuhyoValue() : 0;
}

// 0 can stand for "no category", because categories are counted from 1, as the loop in initialize
// shows.
std::int32_t StatusManager::cafeCategory(std::int32_t furniture) const {
  if (!inRange(furniture, CT::KISEKAE_CAFE_MAX)) return 0;
  const auto data = built(tables(main).kisekaeMaster).getCafeData(furniture);
  return data ? data->categoryNo() : 0;
}

}  // namespace game
