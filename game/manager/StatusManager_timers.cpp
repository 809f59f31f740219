// Recharge timers and chances, the normal-ticket recharge with its tap boost and the idle-bonus
// clock; the game second; the rebuild of every countdown from its stamp (after login and on
// resume); the scene-change interstitial guard; the sound settings.
//
// Every timer is kept as the server instant of its last use (saved) plus a countdown in whole
// seconds, which the game second counts down between rebuilds.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/Main.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/system/Ad/AdManager.h"

namespace game {
namespace {
// Testing first matters because invoking an empty std::function throws std::bad_function_call.
void call(const std::function<void()>& f) {
  if (f) f();
}
}  // namespace

// --- Rederiving countdowns -------------------------------------------------------------------

std::int32_t StatusManager::remainingSec(const rt::Date& stamp, std::int32_t intervalSec) const {
  // The product is taken in double so a long interval cannot overflow. Rounding down drops the
  // unfinished second: a 60 s interval with 1,500 ms elapsed leaves 58,500 ms, which reads 58.
  // With under a second left the result is already 0.
  const double r = intervalSec * 1000.0 - main->pro->getElapsedServerTime(stamp.getTime());
  return r <= 0 ? 0 : static_cast<std::int32_t>(std::floor(r / 1000));
}

// Without a stamp the countdown keeps its present value; it is not cleared.
void StatusManager::rederive(const std::optional<rt::Date>& stamp, std::int32_t intervalSec,
                             std::int32_t& countdown) const {
  if (stamp) countdown = remainingSec(*stamp, intervalSec);
}

void StatusManager::rederivePlayTime() {
  if (!lastPlayTimeBonusGetAt) return;
  // This clock counts up, unlike the others. The cap is compared in double before the cast, so a
  // very long absence cannot overflow the 32-bit field. Below the cap 90,500 ms reads 90.
  const double e = main->pro->getElapsedServerTime(lastPlayTimeBonusGetAt->getTime());
  playTimeBonusElapsedSec = e > PLAY_TIME_BONUS_MAX_SEC * 1000.0
                                ? PLAY_TIME_BONUS_MAX_SEC
                                : static_cast<std::int32_t>(std::floor(e / 1000));
}

// Fires on every call made while the countdown is 0, so firing only once is up to the caller.
// timeUpdate ensures it by checking only right after a decrement.
void StatusManager::readyCheck(std::int32_t countdown,
                               const std::function<void()>& callback) const {
  if (countdown == 0) call(callback);
}

// --- Uses ------------------------------------------------------------------------------------

void StatusManager::coinChanceUsed() {
  // The stamp comes first because rederive reads it. If serverNow fails, neither the countdown nor
  // the challenge count has been touched.
  lastCoinChanceUsedAt = serverNow();
  rederive(lastCoinChanceUsedAt, COIN_CHANCE_CHARGE_INTERVAL_SEC, coinChanceChargeRemainingSec);
  addChallenge("getChance");
}

void StatusManager::coinTripleChanceUsed() {
  lastCoinTripleChanceUsedAt = serverNow();
  rederive(lastCoinTripleChanceUsedAt, COIN_TRIPLE_CHANCE_CHARGE_INTERVAL_SEC,
           coinTripleChanceChargeRemainingSec);
  addChallenge("getChance");
}

void StatusManager::pointChanceUsed() {
  lasPointChanceUsedAt = serverNow();
  rederive(lasPointChanceUsedAt, POINT_CHANCE_CHARGE_INTERVAL_SEC, pointChanceChargeRemainingSec);
  addChallenge("getChance");
}

// The three jewel chances share one interval but each has its own stamp and countdown, so using
// one does not delay the others.
void StatusManager::jewelChance1Used() {
  lasJewelChance1UsedAt = serverNow();
  rederive(lasJewelChance1UsedAt, JEWEL_CHANCE_CHARGE_INTERVAL_SEC, jewelChanceChargeRemainingSec1);
  addChallenge("getChance");
}

void StatusManager::jewelChance2Used() {
  lasJewelChance2UsedAt = serverNow();
  rederive(lasJewelChance2UsedAt, JEWEL_CHANCE_CHARGE_INTERVAL_SEC, jewelChanceChargeRemainingSec2);
  addChallenge("getChance");
}

void StatusManager::jewelChance3Used() {
  lasJewelChance3UsedAt = serverNow();
  rederive(lasJewelChance3UsedAt, JEWEL_CHANCE_CHARGE_INTERVAL_SEC, jewelChanceChargeRemainingSec3);
  addChallenge("getChance");
}

void StatusManager::miniGamePlayed() {
  lastMiniGamePlayAt = serverNow();
  rederive(lastMiniGamePlayAt, MINIGAME_CHARGE_INTERVAL_SEC, miniGameChargeRemainingSec);
  addChallenge("miniGame");
}

void StatusManager::kujiPlayed() {
  lastKujiPlayAt = serverNow();
  rederive(lastKujiPlayAt, KUJI_INTERVAL_SEC, _kujiRemainingSec);
  addChallenge("kuji");
}

// Restarts the bonus clock and pays nothing itself. The amount from calcuratePlayTimeBonusValue
// has to be read before this call, since the elapsed seconds it multiplies are rebuilt here from
// the new stamp.
void StatusManager::playTimeBonusGet() {
  lastPlayTimeBonusGetAt = serverNow();
  rederivePlayTime();
  readyDataSave();
}

// --- Normal cooking tickets ------------------------------------------------------------------

void StatusManager::normalCookingTicketUsed() {
  // With no stock nothing changes; in particular, a running recharge is not restarted.
  if (_normalCookingTicketStock <= 0) return;
  --_normalCookingTicketStock;
  if (_normalCookingTicketStock == 0) {
    // The last ticket starts the recharge; a partial refill at login is no longer pending.
    lastNormalCookingTicketUsedAt = serverNow();
    rederive(lastNormalCookingTicketUsedAt, NORMAL_COOKING_TICKETI_CHARGE_INTERVAL_SEC,
             _normalCookingTicketChargeRemainingSec);
    lastNormalCookingLoginChargeAt = initDate;
  } else {
    // A use that leaves tickets in stock moves only this stamp and starts no recharge countdown.
    lastNormalCookingLoginChargeAt = serverNow();
  }
}

// The boost accumulates in milliseconds, while the countdown it shortens is in whole seconds. The
// sum is formed in 64 bits so it cannot wrap before clamping, and the floor of 0 keeps a negative
// argument from lengthening the recharge.
void StatusManager::amiChargeBoost(std::int32_t milliseconds) {
  const std::int64_t boost =
      static_cast<std::int64_t>(_normalCookingTicketChargeBoostSec) + milliseconds;
  _normalCookingTicketChargeBoostSec =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(boost, 0, INT32_MAX));
  updateAmiChargeRemainingSec();
}

void StatusManager::updateAmiChargeRemainingSec() {
  if (!lastNormalCookingTicketUsedAt) return;
  // The recharge ends once the boost covers what is left: 10 s with a boost of 10,000 ms ends it,
  // while 9,500 ms leaves half a second. Both fields are cleared together so that no boost carries
  // over into the next recharge.
  if (_normalCookingTicketChargeRemainingSec - _normalCookingTicketChargeBoostSec / 1000.0 <= 0) {
    _normalCookingTicketChargeRemainingSec = 0;
    _normalCookingTicketChargeBoostSec = 0;
  }
  // A stamp of never means no recharge is running. Without this exit, a countdown resting at 0
  // would refill the stock on any tap.
  if (isNever(lastNormalCookingTicketUsedAt)) return;
  if (_normalCookingTicketChargeRemainingSec == 0) {
    // The stamp is reset before the refill, so a later call stops at the check above and one
    // recharge fills the stock once. The callback comes last and sees the full stock.
    lastNormalCookingTicketUsedAt = initDate;
    if (_normalCookingTicketStock < NORMAL_COOKING_TICKET_STOCK_MAX) {
      _normalCookingTicketStock = NORMAL_COOKING_TICKET_STOCK_MAX;
      call(normalCookingTicketChargeCallback);
    }
  }
}

// Fills the stock at once, whatever the countdown says. Unlike the timed refill, it runs the
// callback even when the stock was already full, and it also clears the login refill stamp.
void StatusManager::normalTicketChargeNow() {
  _normalCookingTicketChargeRemainingSec = 0;
  _normalCookingTicketChargeBoostSec = 0;
  _normalCookingTicketStock = NORMAL_COOKING_TICKET_STOCK_MAX;
  lastNormalCookingTicketUsedAt = initDate;
  lastNormalCookingLoginChargeAt = initDate;
  call(normalCookingTicketChargeCallback);
}

// --- Readings --------------------------------------------------------------------------------

double StatusManager::kujiRemainingPercentage() const {
  // A fraction, not a figure out of 100: 1 for a full interval left, 0 when ready. The cast avoids
  // integer division.
  return _kujiRemainingSec / static_cast<double>(KUJI_INTERVAL_SEC);
}

// Subtracts the boost only for reading, leaving both fields as they are: 10 s with a boost of
// 2,500 ms gives 7. It can read 0 while a last fraction of a second is still pending.
std::int32_t StatusManager::normalCookingTicketChargeRemainingSec() const {
  if (_normalCookingTicketChargeRemainingSec == 0) return 0;
  return static_cast<std::int32_t>(std::trunc(_normalCookingTicketChargeRemainingSec -
                                              _normalCookingTicketChargeBoostSec / 1000.0));
}

// Rises with the time elapsed and reaches 1 when the bonus is at its cap.
double StatusManager::playTimeRemainingPercentage() const {
  return playTimeBonusElapsedSec / static_cast<double>(PLAY_TIME_BONUS_MAX_SEC);
}

std::int32_t StatusManager::playTimeBonusAtMinute() const { return playTimeBonusElapsedSec / 60; }

// The comparison is strict, so exactly PLAY_TIME_BONUS_DISP_SEC seconds is not yet enough.
bool StatusManager::needsShowPlayTimeBonusPop() const {
  return isFinishedFirstGachaTutorial && lastPlayTimeBonusGetAt &&
         !isNever(lastPlayTimeBonusGetAt) && playTimeBonusElapsedSec > PLAY_TIME_BONUS_DISP_SEC;
}

// --- Ready checks ----------------------------------------------------------------------------

void StatusManager::updateCoinChanceCharge() {
  // The coin, triple coin, point and jewel chances all report through this one callback, which
  // receives no argument saying which of them is ready.
  readyCheck(coinChanceChargeRemainingSec, getChanceChargedCallback);
}
void StatusManager::updateCoinTripleChanceCharge() {
  readyCheck(coinTripleChanceChargeRemainingSec, getChanceChargedCallback);
}
void StatusManager::updatePointChanceCharge() {
  readyCheck(pointChanceChargeRemainingSec, getChanceChargedCallback);
}
void StatusManager::updateJewelChanceCharge1() {
  readyCheck(jewelChanceChargeRemainingSec1, getChanceChargedCallback);
}
void StatusManager::updateJewelChanceCharge2() {
  readyCheck(jewelChanceChargeRemainingSec2, getChanceChargedCallback);
}
void StatusManager::updateJewelChanceCharge3() {
  readyCheck(jewelChanceChargeRemainingSec3, getChanceChargedCallback);
}
void StatusManager::updateMiniGameCharge() {
  readyCheck(miniGameChargeRemainingSec, miniGameChargedCallback);
}
void StatusManager::updateKujiCharge() { readyCheck(_kujiRemainingSec, kujiChargeCallback); }

// --- The game second -------------------------------------------------------------------------

void StatusManager::timeUpdate() {
  totalElapsedSec += 1;
  if (totalElapsedSec > PLAY_TIME_MAX) totalElapsedSec = PLAY_TIME_MAX;

  // Tickets are counted apart from the rest because the boost can end them early: 30 s with a
  // boost of 12,000 ms refills after 18 ticks.
  if (_normalCookingTicketChargeRemainingSec > 0) {
    --_normalCookingTicketChargeRemainingSec;
    updateAmiChargeRemainingSec();
  }
  // A countdown already at 0 is left alone, so each ready callback fires once, in the second
  // in which its countdown reaches 0.
  const auto countDown = [this](std::int32_t& countdown, void (StatusManager::*check)()) {
    if (countdown > 0) {
      // The decrement has to come first, because the check reads the same field: a countdown of 1
      // becomes 0 and fires in this tick.
      --countdown;
      (this->*check)();
    }
  };
  // Each check reads its own member, not the reference passed here, so the two arguments must name
  // the same timer.
  countDown(_kujiRemainingSec, &StatusManager::updateKujiCharge);
  if (playTimeBonusElapsedSec < PLAY_TIME_BONUS_MAX_SEC) ++playTimeBonusElapsedSec;
  countDown(miniGameChargeRemainingSec, &StatusManager::updateMiniGameCharge);
  countDown(coinChanceChargeRemainingSec, &StatusManager::updateCoinChanceCharge);
  countDown(coinTripleChanceChargeRemainingSec, &StatusManager::updateCoinTripleChanceCharge);
  countDown(pointChanceChargeRemainingSec, &StatusManager::updatePointChanceCharge);
  countDown(jewelChanceChargeRemainingSec1, &StatusManager::updateJewelChanceCharge1);
  countDown(jewelChanceChargeRemainingSec2, &StatusManager::updateJewelChanceCharge2);
  countDown(jewelChanceChargeRemainingSec3, &StatusManager::updateJewelChanceCharge3);

  addCoin(_spec);
  // Runs last, so the listener sees this second's countdowns and coins already applied.
  call(timeUpdateCallBack);
}

double StatusManager::calcuratePlayTimeBonusValue() const {
  if (!lastPlayTimeBonusGetAt || isNever(lastPlayTimeBonusGetAt)) return 0;
  // Pays one _spec for each elapsed second up to the cap: 600 s at a _spec of 5 gives 3,000.
  return std::min(playTimeBonusElapsedSec, PLAY_TIME_BONUS_MAX_SEC) * _spec;
}

void StatusManager::bgmUpdate() {
  if (main == nullptr || !main->soundMaster) return;
  SoundMaster& sound = *main->soundMaster;
  // The volumes are settled before any track is started below. Each setting mutes its channel when
  // above 0, independently of the other.
  if (soundNgBGM > 0)
    sound.volOffBGM();
  else
    sound.volOnBGM();
  if (soundNgSE > 0)
    sound.volOffSE();
  else
    sound.volOnSE();
  // Another track starts nothing; the catalogue ignores a track already playing.
  if (bgmNo >= 1 && bgmNo <= 3) sound.playBGM("bgm_main" + std::to_string(bgmNo));
}

// --- Rebuild on login and resume -------------------------------------------------------------

void StatusManager::refreshTimers() {
  serverNow();  // fails before anything changes while no server time has arrived
  // Each countdown is rebuilt before its check, which reads it. The checks fire for every
  // countdown at 0, including those that were ready before, so the ready callbacks must tolerate
  // being repeated on each refresh.
  rederive(lastNormalCookingTicketUsedAt, NORMAL_COOKING_TICKETI_CHARGE_INTERVAL_SEC,
           _normalCookingTicketChargeRemainingSec);
  // Applies the kept boost to the rebuilt countdown; a recharge that ran out in the meantime
  // refills the stock here.
  updateAmiChargeRemainingSec();
  rederive(lastKujiPlayAt, KUJI_INTERVAL_SEC, _kujiRemainingSec);
  updateKujiCharge();
  // The bonus clock has no ready callback, so no check follows.
  rederivePlayTime();
  rederive(lastMiniGamePlayAt, MINIGAME_CHARGE_INTERVAL_SEC, miniGameChargeRemainingSec);
  updateMiniGameCharge();
  rederive(lastCoinChanceUsedAt, COIN_CHANCE_CHARGE_INTERVAL_SEC, coinChanceChargeRemainingSec);
  updateCoinChanceCharge();
  rederive(lastCoinTripleChanceUsedAt, COIN_TRIPLE_CHANCE_CHARGE_INTERVAL_SEC,
           coinTripleChanceChargeRemainingSec);
  updateCoinTripleChanceCharge();
  rederive(lasPointChanceUsedAt, POINT_CHANCE_CHARGE_INTERVAL_SEC, pointChanceChargeRemainingSec);
  updatePointChanceCharge();
  rederive(lasJewelChance1UsedAt, JEWEL_CHANCE_CHARGE_INTERVAL_SEC, jewelChanceChargeRemainingSec1);
  updateJewelChanceCharge1();
  rederive(lasJewelChance2UsedAt, JEWEL_CHANCE_CHARGE_INTERVAL_SEC, jewelChanceChargeRemainingSec2);
  updateJewelChanceCharge2();
  rederive(lasJewelChance3UsedAt, JEWEL_CHANCE_CHARGE_INTERVAL_SEC, jewelChanceChargeRemainingSec3);
  updateJewelChanceCharge3();
}

// --- Interstitial guard ----------------------------------------------------------------------

bool StatusManager::isGuardInterStatial() {
  Pro& pro = *main->pro;
  // A one-shot guard: this scene change is held back and the flag is used up, so the next one is
  // judged by the conditions below.
  if (pro.isGurdInterStatial) {
    pro.isGurdInterStatial = false;
    return true;
  }
  // The first judgement of a run is made like every other.
  if (pro.isFinishedFirstTimeInterstitial) pro.isFinishedFirstTimeInterstitial = false;
  // Without an ad manager every clock reads 0 (no interstitial is due).
  const AdManager* ads = main->adManager.get();
  // True means no interstitial. A reading of 119 still holds it back and 120 passes. The null test
  // returns here, so the next line can use the pointer.
  if (!ads || ads->getLastInterSec() < 120) return true;
  if (ads->getLastRewardVideoSec() < 30) return true;
  // No interstitial before the second facility is open.
  if (!isUnlockedStage(2)) return true;
  return false;
}

}  // namespace game
