// Spendable balances of the player state: coins, happy coins, the local mirror of the jewels,
// ad-skip tickets with their daily paid refill, duplicate and capsule tickets, and the record of
// read news. Every operation clamps; none refuses a spend (callers test the balance first).
#include <algorithm>

#include "game/Main.h"
#include "game/corvalt/utility/Str.h"
#include "game/manager/StatusManager.h"
#include "game/system/SysUtil.h"

namespace game {
namespace {

// "99,999+" from 100000 on, else the comma-grouped count.
std::string dispMax99999(std::int32_t n) {
  return n >= 100000 ? "99,999+" : corvalt::Str::numberFormat(n);
}
std::string dispMax999(std::int32_t n) {
  return n >= 1000 ? "999+" : corvalt::Str::numberFormat(n);
}

// a + b capped at max, computed without overflow (both at least 0).
std::int32_t addCapped(std::int32_t a, std::int64_t b, std::int32_t max) {
  // The spending methods pass a negated amount as b, so the lower bound of 0 turns an overdraw
  // into an empty balance: 30 and -50 sum to -20, which returns 0. max must not be negative,
  // because std::clamp requires its low bound not to exceed its high one.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, max));
}

void call(const std::function<void()>& f) {
  if (f) f();
}

constexpr double kDayMs = 24.0 * 60 * 60 * 1000;

}  // namespace

// --- Coins and happy coins -----------------------------------------------------------------

void StatusManager::addCoin(double amount) {
  // Returns before the callback, so a zero amount does not wake the listener; an addition that is
  // cut off at the cap still does.
  if (amount == 0) return;
  _money = std::min(_money + amount, COIN_MAX);
  if (_money < 0) _money = 0;
  call(coinChangedCallback);
}

// Negative amounts are accepted and raise the balance, which is why the cap is applied here as
// well as the floor. With 100 coins, an amount of 150 leaves 0 and the caller is not told of the
// shortfall.
void StatusManager::subMoney(double amount) {
  if (amount == 0) return;
  _money = std::max(_money - amount, 0.0);
  if (_money > COIN_MAX) _money = COIN_MAX;
  call(coinChangedCallback);
}

void StatusManager::addPoint(std::int32_t amount) {
  if (amount == 0) return;
  _point = addCapped(_point, amount, POINT_MAX);
  call(pointChangedCallback);
}

void StatusManager::usePoint(std::int32_t amount) {
  if (amount == 0) return;
  // Widened before the sign change, because negating the smallest 32-bit value would overflow.
  _point = addCapped(_point, -static_cast<std::int64_t>(amount), POINT_MAX);
  call(pointChangedCallback);
}

// --- Jewels --------------------------------------------------------------------------------

std::int32_t StatusManager::totalServerDia() const {
  if (main == nullptr) return 0;
  const UserInfo info = SysUtil::serverUserInfo(main);
  // Adds the two counts held by the server, not the local _freeJewel and _paidJewel; 64 bits keep
  // the sum exact until it is clamped.
  const std::int64_t sum = static_cast<std::int64_t>(info.diaFree) + info.dia;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::string StatusManager::getTotalServerDiaDisp() const { return dispMax99999(totalServerDia()); }

void StatusManager::addFreeJewel(std::int32_t amount) {
  if (amount == 0) return;
  // The free balance may fill only what the paid one leaves, so this addition cannot take the two
  // together past TOTAL_JEWEL_MAX: were the limit 1000 with 300 paid, free would stop at 700.
  _freeJewel = addCapped(_freeJewel, amount, TOTAL_JEWEL_MAX - _paidJewel);
  readyDataSave();
}

void StatusManager::addPaidJewel(std::int32_t amount) {
  if (amount == 0) return;
  _paidJewel = addCapped(_paidJewel, amount, TOTAL_JEWEL_MAX - _freeJewel);
}

void StatusManager::useFreeJewel(std::int32_t amount) {
  if (amount == 0) return;
  _freeJewel =
      addCapped(_freeJewel, -static_cast<std::int64_t>(amount), TOTAL_JEWEL_MAX - _paidJewel);
}

void StatusManager::usePaidJewel(std::int32_t amount) {
  if (amount == 0) return;
  _paidJewel =
      addCapped(_paidJewel, -static_cast<std::int64_t>(amount), TOTAL_JEWEL_MAX - _freeJewel);
}

void StatusManager::useJewel(std::int32_t amount) {
  if (amount == 0) return;
  // Paid jewels go first and free ones cover the rest: with 30 paid and 100 free, spending 50
  // leaves 0 paid and 80 free.
  if (_paidJewel >= amount) {
    _paidJewel -= amount;
  } else {
    // Taken before _paidJewel is cleared below, since the rest depends on it; a rest larger than
    // the free balance leaves 0.
    const std::int64_t rest = static_cast<std::int64_t>(amount) - _paidJewel;
    _freeJewel = static_cast<std::int32_t>(std::max<std::int64_t>(_freeJewel - rest, 0));
    _paidJewel = 0;
  }
  readyDataSave();
}

// --- Ad-skip tickets -----------------------------------------------------------------------

void StatusManager::useAdSkipTicket() {
  // Free tickets go before the paid stock; with both empty nothing changes.
  if (_freeAdSkipTicket > 0) {
    --_freeAdSkipTicket;
  } else if (_paidAdSkipTicketStock > 0) {
    --_paidAdSkipTicketStock;
  }
}

void StatusManager::addPaidAdSkipTicketMax(std::int32_t amount) {
  _paidAdSkipTicketMax = addCapped(_paidAdSkipTicketMax, amount, PAID_AD_SKIP_TICKET_MAX);
  readyDataSave();
}

void StatusManager::addPaidAdSkipTicketStock(std::int32_t amount) {
  // The ceiling is the player's own allowance, so a refill can pass the full allowance without
  // looking at what is left: allowance 5 and stock 2 make 7, cut to 5.
  _paidAdSkipTicketStock = addCapped(_paidAdSkipTicketStock, amount, _paidAdSkipTicketMax);
  readyDataSave();
}

void StatusManager::updateLastPaidAdSkipTicketGetAt() {
  lastPaidAdSkipTicketGetAt = serverNow();
  readyDataSave();
}

// Decides by the server clock, with 6 o'clock as the daily turn. After a refill at 22:00 the next
// is due at 06:00, eight hours later; after one at 05:00 it is due at 06:00 the same day. Not
// const, because a never-stamped player with an allowance gets releaseDate written in.
bool StatusManager::isAvailablePaidAdSkipTicket() {
  if (!lastPaidAdSkipTicketGetAt) return false;
  if (isNever(lastPaidAdSkipTicketGetAt)) {
    if (_paidAdSkipTicketMax <= 0) return false;
    // The first check after an allowance was granted finds a top-up due.
    lastPaidAdSkipTicketGetAt = releaseDate;
    readyDataSave();
  }
  const rt::Date& last = *lastPaidAdSkipTicketGetAt;
  // The negated comparison also rejects NaN, for which a plain "< 0" test would be false.
  if (!(last.getTime() >= 0)) return false;
  const rt::Date now = serverNow();
  const double elapsed = now.getTime() - last.getTime();
  if (elapsed < 0) return false;
  if (elapsed >= kDayMs) return true;
  const bool sameDay = last.getFullYear() == now.getFullYear() &&
                       last.getMonth() == now.getMonth() && last.getDate() == now.getDate();
  if (sameDay) return last.getHours() < 6 && now.getHours() >= 6;
  return now.getHours() >= 6;
}

void StatusManager::updatePaidAdSkipTicket() {
  if (!isAvailablePaidAdSkipTicket()) return;
  // The stamp is renewed after the stock, and with it a second call straight afterwards finds
  // nothing due.
  addPaidAdSkipTicketStock(_paidAdSkipTicketMax);
  updateLastPaidAdSkipTicketGetAt();
}

// --- Duplicate and capsule tickets ---------------------------------------------------------

void StatusManager::addDuplicateTicket(std::int32_t amount) {
  _duplicateTicket = addCapped(_duplicateTicket, amount, DUPLICATE_TICKET_MAX);
}

void StatusManager::useDuplicateTicket(std::int32_t amount) {
  if (amount == 0) return;
  _duplicateTicket =
      addCapped(_duplicateTicket, -static_cast<std::int64_t>(amount), DUPLICATE_TICKET_MAX);
  readyDataSave();
}

void StatusManager::addCapsuleTicket(std::int32_t amount) {
  _capsuleTicket = addCapped(_capsuleTicket, amount, CAPSULE_TICKET_MAX);
}

void StatusManager::useCapsuleTicket(std::int32_t amount) {
  if (amount == 0) return;
  _capsuleTicket =
      addCapped(_capsuleTicket, -static_cast<std::int64_t>(amount), CAPSULE_TICKET_MAX);
  readyDataSave();
}

std::string StatusManager::getDuplicateTicketlDisp() const {
  return dispMax99999(_duplicateTicket);
}
std::string StatusManager::getCapsuleTicketlDisp() const { return dispMax99999(_capsuleTicket); }
std::string StatusManager::getDuplicateTicketlDispMax999() const {
  return dispMax999(_duplicateTicket);
}
std::string StatusManager::getCapsuleTicketlDispMax999() const {
  return dispMax999(_capsuleTicket);
}

// --- Read news -----------------------------------------------------------------------------

void StatusManager::recordViewdNews(std::int32_t id) {
  // An id already in the list is not added again and causes no save.
  if (isViewedNews(id)) return;
  newsDiaReceivedIds.push_back(id);
  readyDataSave();
}

bool StatusManager::isViewedNews(std::int32_t id) const {
  return std::find(newsDiaReceivedIds.begin(), newsDiaReceivedIds.end(), id) !=
         newsDiaReceivedIds.end();
}

}  // namespace game
