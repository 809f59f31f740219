// Progress of the player state: stages and their facilities, mini-game levels, challenge
// counters and prize flags; the login-time day change (login bonus, daily challenges, the
// partial refill of normal tickets); the tutorial gates and setters; the progress analytics
// events and the next-cost hints.
#include <algorithm>

#include "game/Main.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/SysUtil.h"

namespace game {
namespace {
using CT = ConstantTag;

// Stage, facility and level numbers start at 1 and are used directly as list indexes. The upper
// bound is included, so a list indexed by such a number needs max + 1 slots, with slot 0 left
// over.
bool inRange(std::int32_t n, std::int32_t max) { return n >= 1 && n <= max; }

bool contains(const std::vector<std::int32_t>& v, std::int32_t id) {
  return std::find(v.begin(), v.end(), id) != v.end();
}

// Compares calendar fields and not elapsed time: 23:59 and 00:01 two minutes later are different
// days, while 00:01 and 23:59 of one date are the same day. An earlier date also counts as a
// different day.
bool sameCalendarDay(const rt::Date& a, const rt::Date& b) {
  return a.getFullYear() == b.getFullYear() && a.getMonth() == b.getMonth() &&
         a.getDate() == b.getDate();
}

// Stops at the cap instead of wrapping, so a counter that has met a challenge target can't fall
// back below it through overflow.
void bump(std::int32_t& counter) {
  if (counter < StatusManager::CHALLENGE_COUNT_MAX) ++counter;
}
}  // namespace

// --- Facilities and stages -------------------------------------------------------------------

std::int32_t StatusManager::getFacilityLevel(std::int32_t facility) const {
  return inRange(facility, CT::FACILITY_MAX) ? facilityLevels[facility] : 0;
}

// A level number outside the range or a facility already at its top level changes nothing.
// Otherwise the level is raised first, because the cheapest-upgrade hint recomputed below is
// priced from facilityLevels.
void StatusManager::addFacilityLevel(std::int32_t facility) {
  if (!inRange(facility, CT::FACILITY_MAX)) return;
  if (facilityLevels[facility] >= CT::FACILITY_LEVEL_MAX) return;
  ++facilityLevels[facility];
  calculateSpec();
  updateNextFacilityLevelUpMinCoin();
}

bool StatusManager::isUnlockedStage(std::int32_t stage) const {
  return checkStageStat(stage) >= CT::STEP_STAGE_KAIHO;
}

bool StatusManager::isBuyableStage(std::int32_t stage) const {
  return checkStageStat(stage) == CT::STEP_STAGE_BUYABLE;
}

// A stage outside the range reads as locked. isUnlockedStage and isBuyableStage rely on this and
// can be asked about any number without a check of their own.
std::int32_t StatusManager::checkStageStat(std::int32_t stage) const {
  return inRange(stage, CT::STAGE_MAX) ? stageStats[stage] : CT::STEP_STAGE_MIKAIHO;
}

bool StatusManager::checkStageComplete(std::int32_t stage) const {
  if (!inRange(stage, CT::STAGE_MAX)) return false;
  // Meals are numbered through all stages in equal blocks. If MEAL_PER_STAGE_MAX were 10, stage 3
  // would start at (3 - 1) * 10 + 1 = 21 and end at 30.
  const std::int32_t first = (stage - 1) * CT::MEAL_PER_STAGE_MAX + 1;
  for (std::int32_t m = first; m < first + CT::MEAL_PER_STAGE_MAX; ++m)
    if (!isUnlockedMeal(m)) return false;
  return true;
}

// A transition that skips a step, goes back or repeats the present state is ignored, which also
// keeps the stage events from being sent twice for one unlock. The save is requested in every
// case, even when nothing was taken.
void StatusManager::changeStageStat(std::int32_t stage, std::int32_t newStat) {
  if (inRange(stage, CT::STAGE_MAX)) {
    const std::int32_t now = stageStats[stage];
    // Locked -> buyable -> unlocked, one step at a time.
    const bool taken = (now == CT::STEP_STAGE_MIKAIHO && newStat == CT::STEP_STAGE_BUYABLE) ||
                       (now == CT::STEP_STAGE_BUYABLE && newStat == CT::STEP_STAGE_KAIHO);
    if (taken) {
      stageStats[stage] = newStat;
      if (newStat == CT::STEP_STAGE_KAIHO) {
        // This count feeds the "story" achievements and is set to the stage number, not
        // incremented. Unlocking stage 3 makes it 3, sends the start event for stage 3 and the
        // clear event for stage 2; stage 1 has no predecessor to clear.
        totalFacilityUnlockedCount = stage;
        sendStageStartEvents(stage);
        if (stage - 1 > 0) sendStageClearEvents(stage - 1);
      }
      // Needed for the buyable step too: the highest unlocked stage stays the same then, but the
      // unlock price hint goes from -1 to a real price.
      updateStageSearchMaxId();
    }
  }
  readyDataSave();
}

bool StatusManager::checkStageNew(std::int32_t stage) const {
  return inRange(stage, CT::STAGE_MAX) && stageNoticeFlgs[stage] == 1;
}

void StatusManager::changeStageNoticeFlag(std::int32_t stage, bool isNew) {
  if (inRange(stage, CT::STAGE_MAX)) stageNoticeFlgs[stage] = isNew ? 1 : 0;
}

// Selecting a stage counts as having seen it, so its "new" mark is taken off here. A number
// outside the range leaves the previous selection in place and requests no save.
void StatusManager::setSelectStageNo(std::int32_t stage) {
  if (!inRange(stage, CT::STAGE_MAX)) return;
  _lastStageNo = stage;
  changeStageNoticeFlag(stage, false);
  readyDataSave();
}

void StatusManager::updateStageSearchMaxId() {
  // Stays 1 when no stage is unlocked. The search runs from the top, so the highest unlocked stage
  // wins even if a lower one is locked.
  _stageSearchMaxId = 1;
  for (std::int32_t s = CT::STAGE_MAX; s >= 1; --s) {
    if (isUnlockedStage(s)) {
      _stageSearchMaxId = s;
      break;
    }
  }
  // Both hints depend on stage state, and the unlock hint looks at the stage after
  // stageSearchMaxId(), so they are refreshed only once the search is done.
  updateNextFacilityLevelUpMinCoin();
  updateNextFacilityUnlodkMinCoin();
}

void StatusManager::updateAdvertizeSearchMaxLevel() {
  // Unlike the stage search this falls back to 0, so that with no area unlocked the next-cost hint
  // looks at area 0 + 1 = 1.
  _advetizeSearchMaxLevel = 0;
  for (std::int32_t a = CT::ADVERTIZE_LEVEL_MAX; a >= 1; --a) {
    if (isUnlockedAdvertizeArea(a)) {
      _advetizeSearchMaxLevel = a;
      break;
    }
  }
  updateNextAdverTiseCoin();
}

// --- Mini-game levels ------------------------------------------------------------------------

bool StatusManager::isUnlockedMiniGameLevel(std::int32_t level) const {
  return inRange(level, CT::MINIGAME_LEVEL_MAX) && miniGameLevelStats[level] == 1;
}

// A newly unlocked level also becomes the selected one. Unlocking it again leaves the player's
// current selection alone.
void StatusManager::changeMiniGameLevelUnlock(std::int32_t level) {
  if (inRange(level, CT::MINIGAME_LEVEL_MAX) && miniGameLevelStats[level] != 1) {
    miniGameLevelStats[level] = 1;
    _miniGameSelectLevel = level;
  }
  readyDataSave();
}

std::int32_t StatusManager::getMiniGameHeighScore(std::int32_t level) const {
  return inRange(level, CT::MINIGAME_LEVEL_MAX) ? miniGameHighScores[level] : 0;
}

// Returns the score after the cap, which is also what gets stored, so a caller that shows the
// result matches the record. With a level outside the range nothing is stored, but the capped
// score is still returned.
std::int32_t StatusManager::setMiniGameHeighScore(std::int32_t level, std::int32_t score) {
  const std::int32_t stored = std::min(score, MINIGAME_SCORE_MAX);
  if (inRange(level, CT::MINIGAME_LEVEL_MAX)) miniGameHighScores[level] = stored;
  return stored;
}

// Reading can write: a selection outside the range, such as one from a damaged save, is replaced
// by level 1 and a save is requested. That is why this getter is not const.
std::int32_t StatusManager::miniGameSelectLevel() {
  if (!inRange(_miniGameSelectLevel, CT::MINIGAME_LEVEL_MAX)) setMiniGameSelectLevel(1);
  return _miniGameSelectLevel;
}

void StatusManager::setMiniGameSelectLevel(std::int32_t level) {
  _miniGameSelectLevel = level;
  readyDataSave();
}

// --- Challenges ------------------------------------------------------------------------------

void StatusManager::addChallenge(const std::string& tag, std::int32_t value) {
  if (tag == "cooking") {
    bump(totalCookingCount);
    bump(todayCookingCount);
  } else if (tag == "miniGame") {
    bump(totalMiniGameCount);
    bump(todayMiniGameCount);
  } else if (tag == "getChance") {
    bump(totalGetChanceCount);
    bump(todayGetChanceCount);
    updateExistsCanReceiveChallengePrize();
  } else if (tag == "kuji") {
    bump(totalKujiPlayCount);
    bump(todayKujiPlayCount);
    updateExistsCanReceiveChallengePrize();
  } else if (tag == "combo") {
    // Takes the value of the combo just reported instead of counting calls: a report of 7 makes
    // the count 7.
    if (todayComboCount < CHALLENGE_COUNT_MAX) todayComboCount = value;
  } else if (tag == "camera") {
    // Counts once a day. Later calls skip the prize check as well, since nothing it reads has
    // changed.
    if (todayCameraCount < 1) {
      ++todayCameraCount;
      updateExistsCanReceiveChallengePrize();
    }
  } else if (tag == "pointTap") {
    if (todayPointTapCount < 2) {
      ++todayPointTapCount;
      updateExistsCanReceiveChallengePrize();
    }
  }
}

// Counts prizes already collected today, not targets merely reached. The day has six challenges,
// but the result stops at 5.
std::int32_t StatusManager::todayDailyClearedCount() const {
  return std::min<std::int32_t>(static_cast<std::int32_t>(todayDailyReceivedNos.size()), 5);
}

// Any type other than daily lands in the achievement list. Record an id once only:
// todayDailyClearedCount counts entries, so a repeated id would count twice. The flags are
// recomputed after the entry is added, so the collected prize no longer lights them.
void StatusManager::recordReceivedChallengePrize(std::int32_t type, std::int32_t id) {
  if (type == CT::CHALLENGE_TYPE_DAILY)
    todayDailyReceivedNos.push_back(id);
  else
    achievementReceivedNos.push_back(id);
  updateExistsCanReceiveChallengePrize();
}

void StatusManager::updateExistsCanReceiveChallengePrize() {
  updateExistsCanReceiveDailyPrize();
  updateExistsCanReceiveAchievementPrize();
}

void StatusManager::updateExistsCanReceiveDailyPrize() {
  // Cleared first and set only when an open prize is found, so the flag goes out again once the
  // last reachable prize is collected.
  existsCanReceiveRewardDaily = false;
  for (std::int32_t id : todayDailyNos) {
    if (contains(todayDailyReceivedNos, id)) continue;
    const std::string category = challengeCategory(CT::CHALLENGE_TYPE_DAILY, id);
    // An id the challenge table does not have (a damaged save) can never be reached.
    if (category.empty()) continue;
    // A category that matches none of the names below keeps 0 and so can't reach a positive
    // target.
    std::int32_t current = 0;
    if (category == "complete")
      current = todayDailyClearedCount();
    else if (category == "cooking")
      current = todayCookingCount;
    else if (category == "miniGame")
      current = todayMiniGameCount;
    else if (category == "getChance")
      current = todayGetChanceCount;
    else if (category == "kuji")
      current = todayKujiPlayCount;
    else if (category == "combo")
      current = todayComboCount;
    else if (category == "camera")
      current = todayCameraCount;
    else if (category == "pointTap")
      current = todayPointTapCount;
    // Reaching the target exactly is enough: with a target of 3, a count of 3 passes and 2 does
    // not. One hit settles the flag, so the search ends there.
    if (current >= challengeTarget(CT::CHALLENGE_TYPE_DAILY, id)) {
      existsCanReceiveRewardDaily = true;
      return;
    }
  }
}

void StatusManager::updateExistsCanReceiveAchievementPrize() {
  existsCanReceiveRewardAchievement = false;
  // Achievements have no daily selection, so each id up to the maximum is tried, and the counters
  // are the lifetime totals that updateDaily leaves alone.
  for (std::int32_t id = 1; id <= CT::CHALLENGE_ACHIEVEMENT_MAX; ++id) {
    if (contains(achievementReceivedNos, id)) continue;
    const std::string category = challengeCategory(CT::CHALLENGE_TYPE_ACHIEVEMENT, id);
    if (category.empty()) continue;
    std::int32_t current = 0;
    if (category == "story")
      current = totalFacilityUnlockedCount;
    else if (category == "cooking")
      current = totalCookingCount;
    else if (category == "miniGame")
      current = totalMiniGameCount;
    else if (category == "getChance")
      current = totalGetChanceCount;
    else if (category == "kuji")
      current = totalKujiPlayCount;
    if (current >= challengeTarget(CT::CHALLENGE_TYPE_ACHIEVEMENT, id)) {
      existsCanReceiveRewardAchievement = true;
      return;
    }
  }
}

// --- Day change, login bonus, daily challenges -----------------------------------------------

void StatusManager::initDates() {
  // The list holds pointers to the members so that one loop can assign them all. It covers the
  // same stamps that dataSave writes; a new stamp belongs in both places.
  for (std::optional<rt::Date>* d :
       {&lastPaidAdSkipTicketGetAt, &dailyAt, &logInBonusGetAt, &lastMiniGamePlayAt,
        &lastCoinChanceUsedAt, &lastCoinTripleChanceUsedAt, &lasPointChanceUsedAt,
        &lasJewelChance1UsedAt, &lasJewelChance2UsedAt, &lasJewelChance3UsedAt,
        &lastNormalCookingLoginChargeAt, &lastNormalCookingTicketUsedAt, &lastKujiPlayAt,
        &lastPlayTimeBonusGetAt})
    *d = initDate;
}

void StatusManager::updateNormalTicketCharge() {
  // The never instant means that no refill is pending. Without this test the time since that
  // instant would pass for a long wait and fill the stock at once.
  if (!lastNormalCookingLoginChargeAt || isNever(lastNormalCookingLoginChargeAt)) return;
  if (!isFinishedCookingTutorial) return;
  // An empty stock comes back through the ordinary recharge.
  if (_normalCookingTicketStock == 0) return;
  const double elapsed = main->pro->getElapsedServerTime(lastNormalCookingLoginChargeAt->getTime());
  // The elapsed time is in milliseconds and the interval in seconds, hence the factor. The refill
  // goes straight to the maximum, and the stamp is put back to never so that it happens once per
  // stamp.
  if (elapsed >= NORMAL_COOKING_TICKETI_CHARGE_INTERVAL_SEC * 1000.0) {
    _normalCookingTicketStock = NORMAL_COOKING_TICKET_STOCK_MAX;
    lastNormalCookingLoginChargeAt = initDate;
  }
}

void StatusManager::updateLogInBonus() {
  if (!logInBonusGetAt) return;
  // 0 means that no bonus is due today.
  todayTargetLoginBonusNo = 0;
  if (!sameCalendarDay(serverNow(), *logInBonusGetAt)) {
    // Continues from the last bonus taken, however many days lie between: after number 4 comes 5,
    // and after LOGIN_BONUS_MAX the row starts again at 1.
    todayTargetLoginBonusNo = logInBonusGetNo + 1;
    if (todayTargetLoginBonusNo > CT::LOGIN_BONUS_MAX) todayTargetLoginBonusNo = 1;
  }
}

// updateLogInBonus must have run first, since the number it chose is taken over here; after a 0
// the row would restart at 1. The target itself stays set until the next updateLogInBonus, which
// then finds the same day and clears it.
void StatusManager::getLogInBonus() {
  logInBonusGetAt = serverNow();
  logInBonusGetNo = todayTargetLoginBonusNo;
}

void StatusManager::updateDaily() {
  const rt::Date now = serverNow();
  // Keeps this to one reset per calendar day, so a second login on the same day neither loses
  // progress nor draws a new sixth challenge.
  if (dailyAt && sameCalendarDay(now, *dailyAt)) return;
  dailyAt = now;
  todayCookingCount = todayMiniGameCount = todayGetChanceCount = todayKujiPlayCount = 0;
  todayComboCount = todayCameraCount = todayPointTapCount = 0;
  todayDailyReceivedNos.clear();
  // Ids 1..5 every day, one of 6, 7 and 8, never 9.
  const std::int32_t r = corvalt::Random::range(1, 3);
  // With r = 2 the list becomes {1, 2, 3, 4, 5, 7}.
  todayDailyNos = {1, 2, 3, 4, 5, 5 + r};
}

// --- Tutorial gates --------------------------------------------------------------------------

bool StatusManager::needsShowReview() const {
  return !isFinishedReview && jizenYoyakuFlg <= 0 && main != nullptr &&
         main->links.ads.sinsaCheck() && isUnlockedStage(3);
}

bool StatusManager::needsShowMealNoticePop() const {
  const std::int32_t first = (lastStageNo() - 1) * CT::MEAL_PER_STAGE_MAX + 1;
  for (std::int32_t m = first; m < first + CT::MEAL_PER_STAGE_MAX; ++m)
    if (isNecessaryNoticeMeal(m)) return true;
  return false;
}

// This gate and the next two follow one pattern: the story has not been seen, the step before it
// is done, and the step it introduces is not. A player who has already taken that step is not
// shown its story. The chain runs from the cooking tutorial to uniform 1, the first mini-game and
// area 1.
bool StatusManager::needsShowUniformTutorialStory() const {
  return !isFinishedUniformStory && isFinishedCookingTutorial && !isBoughtEpron(1);
}

bool StatusManager::needsShowMiniGameStory() const {
  return !isFinishedMinigameStory && isBoughtEpron(1) && !isFinishedMiniGameFirstPlay;
}

bool StatusManager::needsShowAdvertizeTutorialStory() const {
  return !isFinishedAdvertizeStory && isFinishedMiniGameFirstPlay && !isUnlockedAdvertizeArea(1);
}

bool StatusManager::needsShowGachaTutorial() const {
  return isUnlockedAdvertizeArea(1) && !isFinishedFirstGachaTutorial;
}

bool StatusManager::needsShowEnding() const {
  return isUnlockedAdvertizeArea(CT::ADVERTIZE_LEVEL_MAX) && !isFinishedEndingPop;
}

// Stays true from the end of the opening until all four steps of the chain are done, in whatever
// order they were finished.
bool StatusManager::needsShowTutorialFukidashi() const {
  return isFinishedOpTutorial && (!isFinishedCookingTutorial || !isBoughtEpron(1) ||
                                  !isFinishedMiniGameFirstPlay || !isUnlockedAdvertizeArea(1));
}

// dataSave writes nothing while this flag is false, so it has to be set before a save can take
// effect.
void StatusManager::setFinishedOpTutorial() {
  isFinishedOpTutorial = true;
  readyDataSave();
  sendStageStartEvents(1);
}

void StatusManager::setFinishedCookingTutorial() {
  isFinishedCookingTutorial = true;
  readyDataSave();
}

void StatusManager::setFinishedUniformStory() {
  isFinishedUniformStory = true;
  readyDataSave();
}

void StatusManager::setFinishedMinigameStory() {
  isFinishedMinigameStory = true;
  readyDataSave();
}

void StatusManager::setFinishedMiniGameFirstPlay() {
  isFinishedMiniGameFirstPlay = true;
  readyDataSave();
}

void StatusManager::setFinishedAdvertizeStory() {
  isFinishedAdvertizeStory = true;
  readyDataSave();
}

void StatusManager::setFinishedGachaTutorial() {
  isFinishedFirstGachaTutorial = true;
  // Taken only if stage 2 is still locked, so a repeated call can't set back a stage that is
  // already buyable or unlocked.
  changeStageStat(2, CT::STEP_STAGE_BUYABLE);
  // The idle bonus starts counting here.
  lastPlayTimeBonusGetAt = serverNow();
  rederivePlayTime();
  readyDataSave();
}

void StatusManager::setIsFinishedEndingPop() {
  isFinishedEndingPop = true;
  readyDataSave();
}

void StatusManager::setFinishedReview() {
  isFinishedReview = true;
  readyDataSave();
}

// dataSave does not write this key and does nothing before the opening tutorial ends, so the
// consent goes into the store directly.
void StatusManager::checkKiyakuDoui() {
  kiyakuDoui = 1;
  if (main == nullptr || !main->so) return;
  // On file at once, even while the state itself is not saved yet.
  main->so->data.set("kiyakuDoui", rt::Value(1));
  main->so->flush();
}

// --- Analytics events ------------------------------------------------------------------------

void StatusManager::sendNumberedEvent(const std::string& name, std::int32_t number) const {
  if (main == nullptr) return;
  SysUtil::sendEvent(name, number, 3);
}

void StatusManager::sendStageStartEvents(std::int32_t stage) const {
  // The first-time event (once per install) and the total event.
  if (main != nullptr) SysUtil::sendStageStartEvent(stage, false);
}

void StatusManager::sendStageClearEvents(std::int32_t stage) const {
  if (main != nullptr) SysUtil::sendStageClearEvent(stage, false);
}

void StatusManager::sendEventCapsule(std::int32_t gachaCode, std::int32_t rank, bool isJuren,
                                     bool isLast) {
  // The rank is used as an index into RANK_NAME_VEC, so one outside the list sends no event at
  // all.
  if (main == nullptr || rank < 0 || rank >= static_cast<std::int32_t>(RANK_NAME_VEC.size()))
    return;
  // isLast counts only within a ten-draw. For gacha code 2 the name starts "Capsule-2-1-" for a
  // single draw, "Capsule-2-10-" inside a ten-draw and "Capsule-2-10L-" for its last capsule; the
  // rank name follows.
  const char* draw = !isJuren ? "-1-" : (isLast ? "-10L-" : "-10-");
  SysUtil::sendEvent("Capsule-" + std::to_string(gachaCode) + draw + RANK_NAME_VEC[rank]);
}

// --- Next-cost hints -------------------------------------------------------------------------

void StatusManager::updateNextFacilityLevelUpMinCoin() {
  // In all of these hints -1 means that there is nothing to buy. The existsCan methods test for >=
  // 0 first, because -1 alone would pass as affordable.
  nextFacilityLevelUpCoin = -1;
  bool any = false;
  double cheapest = 0;
  // Facilities behind the first locked or unstocked stage are not considered.
  for (std::int32_t i = 1; i <= CT::FACILITY_MAX; ++i) {
    if (!isUnlockedStage(i) || stageTotalMealStocks(i) <= 0) break;
    // A facility at its top level is passed over, but the search goes on behind it, unlike at a
    // locked stage. With prices of 300, 120 and 200 on offer the hint becomes 120.
    if (facilityLevels[i] >= CT::FACILITY_LEVEL_MAX) continue;
    const double price = facilityCost(i, facilityLevels[i]);
    if (!any || price < cheapest) cheapest = price;
    any = true;
  }
  if (any) nextFacilityLevelUpCoin = cheapest;
}

void StatusManager::updateNextFacilityUnlodkMinCoin() {
  nextFacilityUnlockCoin = -1;
  // Only the stage right after the highest unlocked one is looked at. While it is still locked and
  // not yet buyable, the hint stays -1.
  const std::int32_t n = stageSearchMaxId() + 1;
  if (n > CT::STAGE_MAX) return;
  if (isBuyableStage(n)) nextFacilityUnlockCoin = facilityUnlockPrice(n);
}

void StatusManager::updateNextAdverTiseCoin() {
  nextAdvertiseUnlockCoin = -1;
  const std::int32_t n = advetizeSearchMaxLevel() + 1;
  if (n > CT::ADVERTIZE_LEVEL_MAX) return;
  // An area whose display condition is not met gives no hint, so the player is not pointed to
  // something that is not on show.
  if (!isUnlockedAdvertizeArea(n) && checkAdvertizeAreaDispCondition(n))
    nextAdvertiseUnlockCoin = areaUnlockPrice(n);
}

void StatusManager::updateNextUniformPoint() {
  nextUniformUnlockPoint = -1;
  bool any = false;
  std::int32_t cheapest = 0;
  for (std::int32_t i = 1; i <= CT::UNIFORM_POINT_MAX; ++i) {
    // Each uniform is judged by itself, so one that is bought, not on show or not sold for points
    // is skipped without ending the search.
    if (uniformType(i) != CT::UNIFORM_TYPE_POINT || isBoughtEpron(i) ||
        !checkUniformDispCondition(i))
      continue;
    const std::int32_t cost = uniformPointCost(i);
    if (!any || cost < cheapest) cheapest = cost;
    any = true;
  }
  if (any) nextUniformUnlockPoint = cheapest;
}

// Compares with the stored hint and does not recompute it, so the answer is as fresh as the last
// update call. A price equal to the money held counts as affordable. The three methods below work
// the same way, the last one with points.
bool StatusManager::existsCanFacilityLevelUp() const {
  return nextFacilityLevelUpCoin >= 0 && nextFacilityLevelUpCoin <= _money;
}

bool StatusManager::existsCanFacilityUnlock() const {
  return nextFacilityUnlockCoin >= 0 && nextFacilityUnlockCoin <= _money;
}

bool StatusManager::existsCanAdvertiseAreaUnlock() const {
  return nextAdvertiseUnlockCoin >= 0 && nextAdvertiseUnlockCoin <= _money;
}

bool StatusManager::existsCanUniformUnlock() const {
  return nextUniformUnlockPoint >= 0 && nextUniformUnlockPoint <= _point;
}

}  // namespace game
