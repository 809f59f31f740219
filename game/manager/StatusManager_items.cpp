// Income per game second with the bonus rate and the happy-coin seats; the meals and the
// dress-up items and furniture; the uniforms, the advertising areas and the gold and rainbow
// cooking tickets.
#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "game/lib/ConstantTag.h"
#include "game/manager/StatusManager.h"
#include "runtime/value/Language.h"

namespace game {
namespace {
using CT = ConstantTag;

// The tables are used from index 1, so 0 is rejected along with negative numbers and anything past
// max.
bool inRange(std::int32_t n, std::int32_t max) { return n >= 1 && n <= max; }
}  // namespace

// --- Income and bonus rate -------------------------------------------------------------------

void StatusManager::calculateTotalBonus() {
  // The rates multiply instead of adding up: bonuses of 0.1 and 0.2 give 1.1 * 1.2 = 1.32, not
  // 1.3.
  double rate = 1;
  // Paid uniforms add nothing.
  for (std::int32_t u = 1; u <= CT::UNIFORM_POINT_MAX; ++u)
    if (uniformStats[u] == CT::STEP_POINT_UNIFORM_UNLOCKED) rate *= 1 + uniformBonusRate(u);
  // Areas open in order: the walk stops at the first locked one.
  for (std::int32_t a = 1; a <= CT::ADVERTIZE_LEVEL_MAX && isUnlockedAdvertizeArea(a); ++a)
    rate *= 1 + areaBonusRate(a);
  // Stored before the call, because calculateSpec multiplies by it.
  _totoalBonusRate = rate;
  calculateSpec();
}

// Rebuilds the income from the tables, so it has to run after a change to a meal's state or stock,
// a facility level or the bonus rate. Otherwise _spec and the stage totals keep their old values.
void StatusManager::calculateSpec() {
  totalBonusPercentageDisp = 0;
  double base = 0;
  // assign both sizes and zeroes the tables, so repeated runs do not add up; the extra entry lets
  // a stage number serve as index.
  _stageTotalMealSpecs.assign(CT::STAGE_MAX + 1, 0.0);
  _stageTotalMealStocks.assign(CT::STAGE_MAX + 1, 0);
  for (std::int32_t m = 1; m <= CT::MEAL_MAX; ++m) {
    if (mealStats[m] <= CT::STEP_MEAL_MIKAIHO) continue;
    const std::int32_t s = mealStage(m);
    if (!inRange(s, CT::STAGE_MAX)) continue;
    const double income = mealBaseSpec(m) * mealStocks[m] * facilityEffect(s, facilityLevels[s]);
    base += income;
    _stageTotalMealSpecs[s] += income;
    _stageTotalMealStocks[s] += mealStocks[m];
  }
  _spec = base;
  if (_totoalBonusRate > 1) {
    _spec = base * _totoalBonusRate;
    // Shows the gain rounded up: base 200 at rate 1.25 gives 250 and shows 25, while rate 1.234
    // gains 23.4 percent and shows 24. A base of 0 would divide 0 by 0, so it is caught first.
    totalBonusPercentageDisp = base == 0 ? 0 : rt::toInt32(std::ceil((_spec - base) / base * 100));
    // Stage incomes get the same rate, so that they still add up to _spec apart from rounding.
    for (double& stageSpec : _stageTotalMealSpecs) stageSpec *= _totoalBonusRate;
  }
}

// Reads what the last calculateSpec stored; that must have run once, since it gives the table its
// size.
double StatusManager::stageTotalMealSpecs(std::int32_t stage) const {
  return inRange(stage, CT::STAGE_MAX) ? _stageTotalMealSpecs[stage] : 0;
}

std::int32_t StatusManager::stageTotalMealStocks(std::int32_t stage) const {
  return inRange(stage, CT::STAGE_MAX) ? _stageTotalMealStocks[stage] : 0;
}

// --- Happy-coin seats ------------------------------------------------------------------------

void StatusManager::setPointCafeTrue(std::int32_t seat) {
  if (inRange(seat, CT::CAFE_SEAT_NUM)) pointCafeStats[seat] = 1;
}

void StatusManager::setPointCafeFalse(std::int32_t seat) {
  if (inRange(seat, CT::CAFE_SEAT_NUM)) pointCafeStats[seat] = 0;
}

bool StatusManager::isPointCafeSeated(std::int32_t seat) const {
  return inRange(seat, CT::CAFE_SEAT_NUM) && pointCafeStats[seat] == 1;
}

void StatusManager::resetAllPointCafeStats() {
  for (std::int32_t s = 1; s <= CT::CAFE_SEAT_NUM; ++s) pointCafeStats[s] = 0;
}

// --- Dress-up items --------------------------------------------------------------------------

void StatusManager::addKisekaeSkinHead(std::int32_t index) {
  if (!inRange(index, CT::KISEKAE_SKIN_HEAD_MAX)) return;
  // Raised only from 0, so gaining an item again does not mark one already seen as new.
  if (kisekaeSkinHeadStat[index] == 0) kisekaeSkinHeadStat[index] = CT::KISEKAE_STEP_OWN;
  readyDataSave();
}

void StatusManager::addKisekaeSkinBody(std::int32_t index) {
  if (!inRange(index, CT::KISEKAE_SKIN_BODY_MAX)) return;
  if (kisekaeSkinBodyStat[index] == 0) kisekaeSkinBodyStat[index] = CT::KISEKAE_STEP_OWN;
  readyDataSave();
}

bool StatusManager::hasKisekaeSkin(std::int32_t category, std::int32_t index) const {
  // Any state above 0 counts as owned, seen or not; a category other than head or body gives
  // false.
  if (category == CT::KISEKAE_SKIN_CATEGORY_HEAD)
    return inRange(index, CT::KISEKAE_SKIN_HEAD_MAX) && kisekaeSkinHeadStat[index] > 0;
  if (category == CT::KISEKAE_SKIN_CATEGORY_BODY)
    return inRange(index, CT::KISEKAE_SKIN_BODY_MAX) && kisekaeSkinBodyStat[index] > 0;
  return false;
}

namespace {
// Wears three items on layers 1..3 (0 = none); refused whole when one is unknown. Wearing an
// item marks it seen when it was new.
bool wear(std::vector<std::int32_t>& layers, std::vector<std::int32_t>& stats, std::int32_t max,
          std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  const std::int32_t ids[] = {id1, id2, id3};
  // The three ids are checked before the first write, so a refusal leaves the worn layers
  // untouched.
  for (std::int32_t id : ids)
    if (id < 0 || id > max) return false;
  // Layers count from 1 and the ids array from 0, hence the - 1 below. KISEKAE_SKIN_LAYER_MAX must
  // not exceed 3, the length of ids.
  for (std::int32_t layer = 1; layer <= CT::KISEKAE_SKIN_LAYER_MAX; ++layer) {
    const std::int32_t id = ids[layer - 1];
    layers[layer] = id;
    if (id > 0 && stats[id] == CT::KISEKAE_STEP_OWN) stats[id] = CT::KISEKAE_STEP_NOTED;
  }
  return true;
}
}  // namespace

void StatusManager::setSkinHeadSelectedId(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  if (wear(kisekaeSkinHeadSelectedList, kisekaeSkinHeadStat, CT::KISEKAE_SKIN_HEAD_MAX, id1, id2,
           id3))
    readyDataSave();
}

void StatusManager::setSkinBodySelectedId(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  if (wear(kisekaeSkinBodySelectedList, kisekaeSkinBodyStat, CT::KISEKAE_SKIN_BODY_MAX, id1, id2,
           id3))
    readyDataSave();
}

void StatusManager::setKisekaeSkinHeadNoticed(std::int32_t index) {
  // The test for OWN keeps an item the player lacks from becoming owned through the notice.
  if (inRange(index, CT::KISEKAE_SKIN_HEAD_MAX) &&
      kisekaeSkinHeadStat[index] == CT::KISEKAE_STEP_OWN)
    kisekaeSkinHeadStat[index] = CT::KISEKAE_STEP_NOTED;
}

void StatusManager::setKisekaeSkinBodyNoticed(std::int32_t index) {
  if (inRange(index, CT::KISEKAE_SKIN_BODY_MAX) &&
      kisekaeSkinBodyStat[index] == CT::KISEKAE_STEP_OWN)
    kisekaeSkinBodyStat[index] = CT::KISEKAE_STEP_NOTED;
}

// --- Furniture -------------------------------------------------------------------------------

void StatusManager::addKisekaeCafeItem(std::int32_t id) {
  if (!inRange(id, CT::KISEKAE_CAFE_MAX)) return;
  if (kisekaeCafeStat[id] == 0) kisekaeCafeStat[id] = CT::KISEKAE_STEP_OWN;
  readyDataSave();
}

bool StatusManager::hasKisekaeCafeItem(std::int32_t id) const {
  return inRange(id, CT::KISEKAE_CAFE_MAX) && kisekaeCafeStat[id] > 0;
}

// This getter can write: a stored id outside the furniture range is replaced by the category's
// default and saved, and the entry is then read again.
std::int32_t StatusManager::getCafeSelectedId(std::int32_t category) {
  if (!inRange(category, CT::KISEKAE_CAFE_CATEGORY_MAX)) return 0;
  const std::int32_t id = cafeInteriorSelectedList[category];
  if (id <= 0 || id > CT::KISEKAE_CAFE_MAX) {
    resetKisekaeCafeSelectedId(category);
    readyDataSave();
  }
  return cafeInteriorSelectedList[category];
}

void StatusManager::setKisekaeCafeSelectedId(std::int32_t id) {
  if (!inRange(id, CT::KISEKAE_CAFE_MAX)) return;
  // The category comes from the item itself, so the choice replaces what was selected in that
  // category and leaves the others alone.
  const std::int32_t category = cafeCategory(id);
  if (!inRange(category, CT::KISEKAE_CAFE_CATEGORY_MAX)) return;
  cafeInteriorSelectedList[category] = id;
  if (kisekaeCafeStat[id] == CT::KISEKAE_STEP_OWN) kisekaeCafeStat[id] = CT::KISEKAE_STEP_NOTED;
  readyDataSave();
}

void StatusManager::setKisekaeCafeNoticed(std::int32_t id) {
  if (inRange(id, CT::KISEKAE_CAFE_MAX) && kisekaeCafeStat[id] == CT::KISEKAE_STEP_OWN)
    kisekaeCafeStat[id] = CT::KISEKAE_STEP_NOTED;
}

void StatusManager::resetKisekaeCafeSelectedId(std::int32_t category) {
  if (!inRange(category, CT::KISEKAE_CAFE_CATEGORY_MAX)) return;
  // The default items are numbered by category: with a start number of 100, category 3 would get
  // 103.
  cafeInteriorSelectedList[category] = CT::BMP_INTERIOR_DEF_START_NO + category;
}

// --- Meals -----------------------------------------------------------------------------------

bool StatusManager::isUnlockedMeal(std::int32_t meal) const { return checkMealStat(meal) > 0; }

void StatusManager::changeMealUnlock(std::int32_t meal) {
  if (!inRange(meal, CT::MEAL_MAX)) return;
  // Only a locked meal changes, so one already seen does not turn new again. The income is
  // recomputed because calculateSpec skips locked meals, and stock held before the unlock starts
  // to count.
  if (mealStats[meal] == CT::STEP_MEAL_MIKAIHO) {
    mealStats[meal] = CT::STEP_MEAL_KAIHO;
    calculateSpec();
  }
  readyDataSave();
}

bool StatusManager::isNecessaryNoticeMeal(std::int32_t meal) const {
  // Exactly KAIHO means open but not yet seen; changeMealChecked moves it on to NOTICED.
  return checkMealStat(meal) == CT::STEP_MEAL_KAIHO;
}

void StatusManager::changeMealChecked(std::int32_t meal) {
  if (inRange(meal, CT::MEAL_MAX) && mealStats[meal] == CT::STEP_MEAL_KAIHO)
    mealStats[meal] = CT::STEP_MEAL_NOTICED;
}

bool StatusManager::isNoticedMeal(std::int32_t meal) const {
  return checkMealStat(meal) >= CT::STEP_MEAL_NOTICED;
}

// An unknown meal reads as locked, so the query methods above can pass numbers on without a test
// of their own.
std::int32_t StatusManager::checkMealStat(std::int32_t meal) const {
  return inRange(meal, CT::MEAL_MAX) ? mealStats[meal] : CT::STEP_MEAL_MIKAIHO;
}

bool StatusManager::isCookedMeal(std::int32_t meal) const { return getMealStock(meal) > 0; }

std::int32_t StatusManager::getMealStock(std::int32_t meal) const {
  return inRange(meal, CT::MEAL_MAX) ? mealStocks[meal] : 0;
}

void StatusManager::addMealStock(std::int32_t meal) {
  if (!inRange(meal, CT::MEAL_MAX) || mealStocks[meal] >= CT::MEAL_STOCK_MAX) return;
  ++mealStocks[meal];
  calculateSpec();
}

// --- Uniforms --------------------------------------------------------------------------------

std::int32_t StatusManager::checkUniformStat(std::int32_t uniform) const {
  return inRange(uniform, CT::UNIFORM_POINT_MAX) ? uniformStats[uniform]
                                                 : CT::STEP_POINT_UNIFORM_LOCKED;
}

bool StatusManager::isBoughtEpron(std::int32_t uniform) const {
  return checkUniformStat(uniform) == CT::STEP_POINT_UNIFORM_UNLOCKED;
}

void StatusManager::changeUniformUnlocked(std::int32_t uniform) {
  if (!inRange(uniform, CT::UNIFORM_POINT_MAX)) return;
  // A uniform already unlocked returns here, so its items and event are not given twice.
  if (uniformStats[uniform] != CT::STEP_POINT_UNIFORM_LOCKED) return;
  uniformStats[uniform] = CT::STEP_POINT_UNIFORM_UNLOCKED;
  // The main character gets the uniform's own head and body items (ids of other characters'
  // skins lie outside the dress-up ranges and are passed over).
  addKisekaeSkinHead(
      uniformKisekaeId(uniform, CT::CHAR_TYPE_FUWAN, CT::KISEKAE_SKIN_CATEGORY_HEAD) -
      CT::KISEKAE_SKIN_CATEGORY_HEAD_START_NO);
  addKisekaeSkinBody(
      uniformKisekaeId(uniform, CT::CHAR_TYPE_FUWAN, CT::KISEKAE_SKIN_CATEGORY_BODY) -
      CT::KISEKAE_SKIN_CATEGORY_BODY_START_NO);
  // calculateTotalBonus reads uniformStats, so the state must be written before it. The next price
  // hint is refreshed too, or balanceTestCheckUnlock would go on seeing the old one.
  calculateTotalBonus();
  updateNextUniformPoint();
  sendNumberedEvent("Uniform", uniform);
  readyDataSave();
}

bool StatusManager::checkUniformDispCondition(std::int32_t uniform) const {
  return isUnlockedStage(uniformDispStage(uniform));
}

bool StatusManager::isBilledUniform(std::int32_t paidUniform) const {
  return inRange(paidUniform, CT::UNIFORM_BILLING_MAX) &&
         uniformBillingStats[paidUniform] >= CT::STEP_BILLING_UNIFORM_UNLOCKED;
}

void StatusManager::changeBillingUniformUnlocked(std::int32_t paidUniform) {
  // A second unlock ends here without a save. The bonus is not recomputed afterwards, since
  // calculateTotalBonus reads uniformStats and not this table.
  if (!inRange(paidUniform, CT::UNIFORM_BILLING_MAX) || isBilledUniform(paidUniform)) return;
  uniformBillingStats[paidUniform] = CT::STEP_BILLING_UNIFORM_UNLOCKED;
  readyDataSave();
}

// --- Advertising areas -----------------------------------------------------------------------

bool StatusManager::isUnlockedAdvertizeArea(std::int32_t area) const {
  return inRange(area, CT::ADVERTIZE_LEVEL_MAX) &&
         advertizeStats[area] >= CT::STEP_ADVERTIZE_UNLOCKED;
}

void StatusManager::changeAdvertizeAreaUnlocked(std::int32_t area) {
  if (!inRange(area, CT::ADVERTIZE_LEVEL_MAX)) return;
  if (advertizeStats[area] != CT::STEP_ADVERTIZE_LOCKED) return;
  advertizeStats[area] = CT::STEP_ADVERTIZE_UNLOCKED;
  // Opening one of three particular areas also opens a mini-game level; the rest match none of the
  // branches.
  if (area == CT::MINIGAME_RELEASE_CONDITION_NO_NORMAL)
    changeMiniGameLevelUnlock(CT::MINIGAME_LEVEL_NORMAL);
  else if (area == CT::MINIGAME_RELEASE_CONDITION_NO_HARD)
    changeMiniGameLevelUnlock(CT::MINIGAME_LEVEL_HARD);
  else if (area == CT::MINIGAME_RELEASE_CONDITION_NO_DEMON)
    changeMiniGameLevelUnlock(CT::MINIGAME_LEVEL_DEMON);
  // Both steps depend on the new state, so they follow the write. The highest area has to move on,
  // because balanceTestCheckUnlock unlocks the one after it.
  updateAdvertizeSearchMaxLevel();
  calculateTotalBonus();
  sendNumberedEvent("Advertise", area);
  readyDataSave();
}

bool StatusManager::checkAdvertizeAreaDispCondition(std::int32_t area) const {
  if (!inRange(area, CT::ADVERTIZE_LEVEL_MAX)) return false;
  if (!isUnlockedStage(areaDispStage(area))) return false;
  // Area 1 has no predecessor, and area 0 would read as locked, so it is let through by itself;
  // the others appear one at a time as the one before is unlocked.
  return area == 1 || isUnlockedAdvertizeArea(area - 1);
}

// --- Gold and rainbow cooking tickets --------------------------------------------------------

void StatusManager::goldHeartUsed() {
  if (_goldCookingTicketStock <= 0) return;
  --_goldCookingTicketStock;
  readyDataSave();
}

void StatusManager::rainbowHeartUsed() {
  if (_rainbowCookingTicketStock <= 0) return;
  --_rainbowCookingTicketStock;
  readyDataSave();
}

void StatusManager::addGoldTicketStock(std::int32_t count) {
  // The sum is taken in 64 bits so that it cannot overflow before the clamp. A negative count
  // takes tickets away and stops at 0: 3 and -5 give 0.
  _goldCookingTicketStock = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(_goldCookingTicketStock) + count, 0, COOKING_ITEM_MAX));
  readyDataSave();
}

void StatusManager::addRainbowTicketStock(std::int32_t count) {
  _rainbowCookingTicketStock = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      static_cast<std::int64_t>(_rainbowCookingTicketStock) + count, 0, COOKING_ITEM_MAX));
  readyDataSave();
}

}  // namespace game
