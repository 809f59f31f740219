// Developer tools of the player state: presets that put the state into fixed situations (a new
// game, each tutorial step, given stages unlocked, everything complete) and the balance steps
// of the economy simulator and the time-skip buttons. They exist only while the application's
// debug switch is on: with it off, every one of them does nothing.
#include <algorithm>

#include "game/Main.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/BaseSharedObject.h"

namespace game {
namespace {
using CT = ConstantTag;

constexpr double kHourMs = 60.0 * 60 * 1000;

// Mini-game minutes of income by the level played.
double miniGameMinutes(std::int32_t level) {
  // Level 1 and unknown levels share the default. Callers multiply by 60 and by _spec, so level 3
  // at 10 coins per second pays 60 * 60 * 10 = 36000.
  switch (level) {
    case 2:
      return 45;
    case 3:
      return 60;
    case 4:
      return 75;
    default:
      return 30;
  }
}
}  // namespace

// The presets' shared opening: a new game with the given progress flags, the terms agreed, and
// "loadOK" 0 in the store so that the following initialize makes the first-run grants.
void StatusManager::startSteps(std::initializer_list<bool StatusManager::*> flags) {
  // The reset comes first so that the flags are laid over the new state. Each entry is a pointer
  // to a bool member, and this->*flag sets that field on this object.
  dataInit();
  for (bool StatusManager::*flag : flags) this->*flag = true;
  kiyakuDoui = 1;
  if (main->so) {
    main->so->data.set("kiyakuDoui", rt::Value(1));
    main->so->data.set("loadOK", rt::Value(0));
  }
}

// Must come after a preset has written its state, because initialize runs on that state and the
// save at the end stores the result. The ticket count is cleared after initialize, so free tickets
// left by that call are dropped. main and main->pro must exist.
void StatusManager::finishSteps() {
  resetAllPointCafeStats();
  initialize();
  _freeAdSkipTicket = 0;
  main->pro->isFinishedFirstTimeInterstitial = true;
  readyDataSave();
  dataSave();
}

void StatusManager::startPlayTimeClock() {
  lastPlayTimeBonusGetAt = serverNow();
  rederivePlayTime();
}

// --- Presets ---------------------------------------------------------------------------------

void StatusManager::testInitData() {
  if (!debugOn()) return;
  dataInit();
  initialize();
  mealStocks[1] = 0;
  resetAllPointCafeStats();
  readyDataSave();
  // The stored copy says the opening tutorial is done; the running state says it is not.
  isFinishedOpTutorial = true;
  dataSave();
  isFinishedOpTutorial = false;
}

void StatusManager::testCookingTutorial() {
  if (!debugOn()) return;
  // Built by hand instead of through startSteps, which would store the terms as agreed.
  dataInit();
  isFinishedOpTutorial = true;
  mealStocks[1] = 1;
  // The terms are asked again.
  kiyakuDoui = 0;
  if (main->so) {
    main->so->data.set("kiyakuDoui", rt::Value(0));
    main->so->data.set("loadOK", rt::Value(0));
  }
  finishSteps();
}

void StatusManager::testUniformTutorial() {
  if (!debugOn()) return;
  startSteps({&StatusManager::isFinishedOpTutorial, &StatusManager::isFinishedCookingTutorial});
  mealStocks[1] = 1;
  addPoint(1);
  finishSteps();
}

void StatusManager::testAdverTizeTutorial() {
  if (!debugOn()) return;
  startSteps({&StatusManager::isFinishedOpTutorial, &StatusManager::isFinishedCookingTutorial,
              &StatusManager::isFinishedUniformStory, &StatusManager::isFinishedMinigameStory});
  mealStocks[1] = 1;
  addPoint(1);
  uniformStats[1] = CT::STEP_POINT_UNIFORM_UNLOCKED;
  _uniformSelectedId = 1;
  isFinishedMiniGameFirstPlay = true;
  addCoin(10000);
  finishSteps();
}

void StatusManager::testTutorialEnd() {
  if (!debugOn()) return;
  startSteps({&StatusManager::isFinishedOpTutorial, &StatusManager::isFinishedCookingTutorial,
              &StatusManager::isFinishedUniformStory, &StatusManager::isFinishedMinigameStory,
              &StatusManager::isFinishedAdvertizeStory});
  mealStocks[1] = 1;
  addPoint(1);
  uniformStats[1] = CT::STEP_POINT_UNIFORM_UNLOCKED;
  _uniformSelectedId = 1;
  // uniformKisekaeId returns a number in the overall item numbering, and taking off the category's
  // start number gives the index into the head table: with a start of 100, id 103 would be index
  // 3.
  const std::int32_t head =
      uniformKisekaeId(1, CT::CHAR_TYPE_FUWAN, CT::KISEKAE_SKIN_CATEGORY_HEAD) -
      CT::KISEKAE_SKIN_CATEGORY_HEAD_START_NO;
  const std::int32_t body =
      uniformKisekaeId(1, CT::CHAR_TYPE_FUWAN, CT::KISEKAE_SKIN_CATEGORY_BODY) -
      CT::KISEKAE_SKIN_CATEGORY_BODY_START_NO;
  addKisekaeSkinHead(head);
  addKisekaeSkinBody(body);
  // Slot 0 is unused; the item goes on layer 1 and layers 2 and 3 stay empty. addKisekaeSkinHead
  // ignores an index outside the table, so the same test here puts 0 instead of an item that was
  // not added.
  kisekaeSkinHeadSelectedList = {0, head >= 1 && head <= CT::KISEKAE_SKIN_HEAD_MAX ? head : 0, 0,
                                 0};
  kisekaeSkinBodySelectedList = {0, body >= 1 && body <= CT::KISEKAE_SKIN_BODY_MAX ? body : 0, 0,
                                 0};
  advertizeStats[1] = CT::STEP_ADVERTIZE_UNLOCKED;
  isFinishedMiniGameFirstPlay = true;
  isFinishedFirstGachaTutorial = true;
  stageStats[2] = CT::STEP_STAGE_BUYABLE;
  // Closes without finishSteps, because the play-time clock has to start between initialize and
  // the save. The free tickets stay as initialize leaves them.
  resetAllPointCafeStats();
  initialize();
  startPlayTimeClock();
  readyDataSave();
  dataSave();
}

void StatusManager::testStageUnlocked(std::int32_t maxStage) {
  if (!debugOn()) return;
  // Works on the running state, with no reset and no save. A maxStage of 0 closes the stages and
  // leaves stage 1 buyable; values past STAGE_MAX open them all.
  const std::int32_t n = std::clamp(maxStage, 0, CT::STAGE_MAX);
  isFinishedEndingPop = false;
  for (std::int32_t i = 1; i <= CT::STAGE_MAX; ++i) {
    const bool open = i <= n;
    stageStats[i] = open ? CT::STEP_STAGE_KAIHO : CT::STEP_STAGE_MIKAIHO;
    if (open) totalFacilityUnlockedCount = i;
    stageNoticeFlgs[i] = 0;
    // Meals are numbered in a row, stage after stage: with 5 per stage, stage 3 would hold meals
    // 11 to 15.
    const std::int32_t first = (i - 1) * CT::MEAL_PER_STAGE_MAX + 1;
    for (std::int32_t m = first; m < first + CT::MEAL_PER_STAGE_MAX; ++m)
      mealStats[m] = open ? CT::STEP_MEAL_NOTICED : CT::STEP_MEAL_MIKAIHO;
  }
  // Done after the loop, which has just marked stage n + 1 as closed. With the last stage open
  // there is no next one to offer.
  if (n < CT::STAGE_MAX) stageStats[n + 1] = CT::STEP_STAGE_BUYABLE;
  // The table was written directly, so the stored highest stage has to be recomputed.
  updateStageSearchMaxId();
}

void StatusManager::testStage8Unlocked(std::int32_t maxStage) {
  if (!debugOn()) return;
  // At least 1, since stage n itself is opened below and the rewards go to the n - 1 stages before
  // it.
  const std::int32_t n = std::clamp(maxStage, 1, CT::STAGE_MAX);
  startSteps({&StatusManager::isFinishedOpTutorial, &StatusManager::isFinishedCookingTutorial,
              &StatusManager::isFinishedUniformStory, &StatusManager::isFinishedMinigameStory,
              &StatusManager::isFinishedAdvertizeStory, &StatusManager::isFinishedMiniGameFirstPlay,
              &StatusManager::isFinishedFirstGachaTutorial, &StatusManager::isFinishedReview});
  resetAllPointCafeStats();
  // Stops before stage n, whose own meals stay as the reset left them. With 5 meals per stage and
  // n = 8, meals 1 to 35 would be open with 7 in stock.
  for (std::int32_t m = 1; m <= (n - 1) * CT::MEAL_PER_STAGE_MAX; ++m) {
    mealStats[m] = CT::STEP_MEAL_NOTICED;
    mealStocks[m] = 7;
  }
  for (std::int32_t s = 1; s <= n; ++s) {
    stageStats[s] = CT::STEP_STAGE_KAIHO;
    stageNoticeFlgs[s] = 0;
  }
  if (n < CT::STAGE_MAX) stageStats[n + 1] = CT::STEP_STAGE_BUYABLE;
  totalFacilityUnlockedCount = n;
  for (std::int32_t l = 1; l <= CT::MINIGAME_LEVEL_MAX; ++l) miniGameLevelStats[l] = 1;
  for (std::int32_t i = 1; i <= n - 1; ++i) {
    uniformStats[i] = CT::STEP_POINT_UNIFORM_UNLOCKED;
    kisekaeSkinHeadStat[i] = CT::KISEKAE_STEP_OWN;
    kisekaeSkinBodyStat[i] = CT::KISEKAE_STEP_OWN;
    advertizeStats[i] = CT::STEP_ADVERTIZE_UNLOCKED;
  }
  // Assigned directly, so the caps and callbacks of addCoin and addPoint are not involved.
  _money = 1.8e+35;
  _point = 500;
  const std::int32_t levels[] = {100, 100, 100, 90, 67, 51, 33};
  // The array starts at 0 and facilities at 1, so facility 1 gets 100 and facility 7 gets 33.
  for (std::int32_t i = 1; i <= 7; ++i) facilityLevels[i] = levels[i - 1];
  _miniGameSelectLevel = CT::MINIGAME_LEVEL_DEMON;
  initialize();
  startPlayTimeClock();
  _freeAdSkipTicket = 0;
  main->pro->isFinishedFirstTimeInterstitial = true;
  readyDataSave();
  dataSave();
}

void StatusManager::testAllComplete(bool isEnding) {
  if (!debugOn()) return;
  startSteps({&StatusManager::isFinishedOpTutorial, &StatusManager::isFinishedCookingTutorial,
              &StatusManager::isFinishedUniformStory, &StatusManager::isFinishedMinigameStory,
              &StatusManager::isFinishedAdvertizeStory, &StatusManager::isFinishedMiniGameFirstPlay,
              &StatusManager::isFinishedFirstGachaTutorial, &StatusManager::isFinishedEndingPop,
              &StatusManager::isFinishedReview});
  resetAllPointCafeStats();
  for (std::int32_t m = 1; m <= CT::MEAL_MAX; ++m) {
    mealStats[m] = CT::STEP_MEAL_NOTICED;
    mealStocks[m] = CT::MEAL_STOCK_MAX;
  }
  for (std::int32_t s = 1; s <= CT::STAGE_MAX; ++s) {
    stageStats[s] = CT::STEP_STAGE_KAIHO;
    stageNoticeFlgs[s] = 0;
    facilityLevels[s] = CT::FACILITY_LEVEL_MAX;
  }
  totalFacilityUnlockedCount = CT::STAGE_MAX;
  for (std::int32_t l = 1; l <= CT::MINIGAME_LEVEL_MAX; ++l) miniGameLevelStats[l] = 1;
  for (std::int32_t u = 1; u <= CT::UNIFORM_POINT_MAX; ++u)
    uniformStats[u] = CT::STEP_POINT_UNIFORM_UNLOCKED;
  for (std::int32_t u = 1; u <= CT::UNIFORM_BILLING_MAX; ++u)
    uniformBillingStats[u] = CT::STEP_BILLING_UNIFORM_UNLOCKED;
  for (std::int32_t a = 1; a <= CT::ADVERTIZE_LEVEL_MAX; ++a)
    advertizeStats[a] = CT::STEP_ADVERTIZE_UNLOCKED;
  for (std::int32_t i = 1; i <= CT::KISEKAE_CAFE_MAX; ++i)
    kisekaeCafeStat[i] = CT::KISEKAE_STEP_OWN;
  for (std::int32_t i = 1; i <= CT::KISEKAE_SKIN_HEAD_MAX; ++i)
    kisekaeSkinHeadStat[i] = CT::KISEKAE_STEP_OWN;
  for (std::int32_t i = 1; i <= CT::KISEKAE_SKIN_BODY_MAX; ++i)
    kisekaeSkinBodyStat[i] = CT::KISEKAE_STEP_OWN;
  // The ending variant takes back the last step: the top area is locked again and coins are full,
  // so its purchase remains to be made. This must follow the loops above, which had unlocked it.
  if (isEnding) {
    isFinishedEndingPop = false;
    advertizeStats[CT::ADVERTIZE_LEVEL_MAX] = CT::STEP_ADVERTIZE_LOCKED;
    _money = COIN_MAX;
  }
  initialize();
  startPlayTimeClock();
  _freeAdSkipTicket = 0;
  main->pro->isFinishedFirstTimeInterstitial = true;
  readyDataSave();
  dataSave();
}

// Returns milliseconds, not a date: 6 hours take off 21,600,000. An empty date gives 0, which
// reads as the epoch, so callers that must keep an empty stamp test it first.
double StatusManager::minusDataTime(const std::optional<rt::Date>& date, std::int32_t hours) {
  if (!date) return 0;
  return date->getTime() - hours * kHourMs;
}

// --- Balance tests ---------------------------------------------------------------------------

void StatusManager::balanceTestHouchiBonus() {
  if (!debugOn()) return;
  addCoin(PLAY_TIME_BONUS_MAX_SEC * _spec);
}

void StatusManager::balanceTestCooking() {
  if (!debugOn()) return;
  const std::int32_t s = stageSearchMaxId();
  const std::int32_t first = (s - 1) * CT::MEAL_PER_STAGE_MAX + 1;
  for (std::int32_t k = 0; k < CT::MEAL_PER_STAGE_MAX; ++k) changeMealUnlock(first + k);
  // Two rounds and one extra for the third meal add 2 to each stock and 3 to the third; at the
  // stock limit addMealStock does nothing.
  for (std::int32_t round = 0; round < 2; ++round)
    for (std::int32_t k = 0; k < CT::MEAL_PER_STAGE_MAX; ++k) addMealStock(first + k);
  addMealStock(first + 2);
  // The two loops add s * 28 and s * 10 points, so stage 3 earns 84 + 30 = 114, subject to the
  // cap.
  for (std::int32_t k = 1; k <= 7; ++k) addPoint(s * k);
  for (std::int32_t k = 1; k <= 4; ++k) addPoint(s * k);
}

void StatusManager::balanceTestCheckUnlock() {
  if (!debugOn()) return;
  // Each purchase recomputes the hint the next pass reads; a free thing (hint 0) is not bought.
  while (nextFacilityUnlockCoin > 0 && nextFacilityUnlockCoin <= _money) {
    subMoney(nextFacilityUnlockCoin);
    // The stage search is called afresh each time and relies on changeStageStat having moved it:
    // with 3 stages open, this opens 4 and the next call marks 5 as buyable.
    changeStageStat(stageSearchMaxId() + 1, CT::STEP_STAGE_KAIHO);
    if (stageSearchMaxId() + 1 <= CT::STAGE_MAX)
      changeStageStat(stageSearchMaxId() + 1, CT::STEP_STAGE_BUYABLE);
  }
  while (nextAdvertiseUnlockCoin > 0 && nextAdvertiseUnlockCoin <= _money) {
    subMoney(nextAdvertiseUnlockCoin);
    changeAdvertizeAreaUnlocked(advetizeSearchMaxLevel() + 1);
  }
  while (nextFacilityLevelUpCoin > 0 && nextFacilityLevelUpCoin <= _money) {
    // Kept in a local because the purchase changes the hint. The match below compares doubles
    // exactly, so the hint has to be one of the values facilityCost returns.
    const double paid = nextFacilityLevelUpCoin;
    subMoney(paid);
    bool raised = false;
    for (std::int32_t i = 1; i <= stageSearchMaxId() && !raised; ++i) {
      if (facilityLevels[i] < CT::FACILITY_LEVEL_MAX &&
          facilityCost(i, facilityLevels[i]) == paid) {
        addFacilityLevel(i);
        raised = true;
      }
    }
    if (!raised) break;  // nothing matches the hint: stop rather than pay for nothing again
  }
  while (nextUniformUnlockPoint > 0 && nextUniformUnlockPoint <= _point) {
    const std::int32_t paid = nextUniformUnlockPoint;
    usePoint(paid);
    bool bought = false;
    for (std::int32_t i = 1; i <= CT::UNIFORM_POINT_MAX && !bought; ++i) {
      // Owned uniforms are skipped, since one with the same price could otherwise match and the
      // purchase would unlock nothing.
      if (!isBoughtEpron(i) && uniformPointCost(i) == paid) {
        changeUniformUnlocked(i);
        bought = true;
      }
    }
    if (!bought) break;
  }
}

void StatusManager::balanceTestMiniGamePlay() {
  if (!debugOn()) return;
  std::int32_t level = 1;
  // Searches from the hardest level down and stops at the first open one; level 1 stands when none
  // is found.
  for (std::int32_t l = CT::MINIGAME_LEVEL_MAX; l >= 1; --l) {
    if (isUnlockedMiniGameLevel(l)) {
      level = l;
      break;
    }
  }
  addCoin(miniGameMinutes(level) * 60 * _spec);
}

void StatusManager::balanceTestGetChanceCoin() {
  if (!debugOn()) return;
  addCoin(3600 * _spec);
}

void StatusManager::balanceTestGetChancePoint() {
  if (!debugOn()) return;
  addPoint(stageSearchMaxId() * CT::POINT_REWARD_BONUS);
}

void StatusManager::balanceTestGetPointAtCafe() {
  if (!debugOn()) return;
  addPoint(stageSearchMaxId() * 4);
}

void StatusManager::balanceTestDataSave() {
  if (!debugOn()) return;
  isFinishedOpTutorial = true;
  readyDataSave();
  dataSave();
}

void StatusManager::balanceSkip() {
  if (!debugOn()) return;
  ++totalSkipCount;
  // Every second skip lets the next login run the day change.
  if (totalSkipCount % 2 == 0) dailyAt = initDate;
  lastMiniGamePlayAt = initDate;
  lastCoinChanceUsedAt = initDate;
  lasPointChanceUsedAt = initDate;
  lastKujiPlayAt = initDate;
  lastNormalCookingLoginChargeAt = initDate;
  // Moves a stamp back in time, as if the hours had passed. An empty stamp would become a date and
  // a never marker would stop being recognised, so both are left alone.
  const auto earlier = [this](std::optional<rt::Date>& stamp, std::int32_t hours) {
    if (stamp && !isNever(stamp)) stamp = rt::Date(minusDataTime(stamp, hours));
  };
  earlier(lastCoinTripleChanceUsedAt, 6);
  earlier(lasJewelChance1UsedAt, 4);
  earlier(lasJewelChance2UsedAt, 4);
  earlier(lasJewelChance3UsedAt, 4);
  lastNormalCookingTicketUsedAt = testDate;
  lastPlayTimeBonusGetAt = testDate;
  // Runs after the stamps are changed, so the timers are worked out from the new ones.
  refreshTimers();
  readyDataSave();
  Debug::loggingPlayData();
}

void StatusManager::balanceMiniGameSkip(std::int32_t levelTemp) {
  if (!debugOn()) return;
  setMiniGameSelectLevel(levelTemp);
  miniGamePlayed();
  // Reads the level back instead of using levelTemp, so the pay follows the level that is really
  // selected.
  addCoin(miniGameMinutes(miniGameSelectLevel()) * 60 * _spec);
  setFinishedMiniGameFirstPlay();
  readyDataSave();
}

}  // namespace game
