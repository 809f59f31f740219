// Saving and loading the player state: one store key per saved field, all written at once by
// dataSave and read at once by dataLoad. The key names are the save format and stay as they are
// spelled (the normal-ticket countdown lives under "nomalCookingTicketChargeRemainingSec").
#include <cmath>

#include "game/Main.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/BaseSharedObject.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

// Stamps travel as the text of their local date and time to the whole second, without a zone,
// so a never-used stamp reads back as the never instant on a device in any time zone.
std::string timeText(const rt::Date& d) {
  // Pads to two digits, so that the text has a fixed form from the month onward.
  const auto two = [](double v) {
    const std::string t = rt::numberToString(v);
    return t.size() < 2 ? "0" + t : t;
  };
  // getMonth counts from 0, hence the + 1. The fifth of January 2024 at 9:07:03 becomes
  // "2024-01-05 09:07:03"; fractions of a second are lost.
  return rt::numberToString(d.getFullYear()) + "-" + two(d.getMonth() + 1) + "-" +
         two(d.getDate()) + " " + two(d.getHours()) + ":" + two(d.getMinutes()) + ":" +
         two(d.getSeconds());
}

// Copies the whole list in order, slot 0 included, because the position of an entry is the stage,
// meal or level number it belongs to.
rt::Value intList(const std::vector<std::int32_t>& v) {
  rt::Array a;
  a.reserve(v.size());
  for (std::int32_t e : v) a.emplace_back(e);
  return rt::Value::vector(rt::Kind::Int, std::move(a));
}

// A key counts as present when it holds a value that is not null.
const rt::Value* present(const rt::Object& data, const char* key) {
  const rt::Value* v = data.get(key);
  return v == nullptr || v->isNullish() ? nullptr : v;
}

// An absent key leaves the field as it was. A save written before a field existed therefore keeps
// the value that was set before loading.
void readInt(const rt::Object& data, const char* key, std::int32_t& field) {
  if (const rt::Value* v = present(data, key)) field = v->toInt32();
}

void readReal(const rt::Object& data, const char* key, double& field) {
  if (const rt::Value* v = present(data, key)) {
    const double d = v->toNumber();
    // NaN is refused because each comparison with it is false, so it could slip through a later
    // bounds check and spoil every sum it enters.
    if (!std::isnan(d)) field = d;
  }
}

void readFlag(const rt::Object& data, const char* key, bool& field) {
  if (const rt::Value* v = present(data, key)) field = v->toBoolean();
}

// An unreadable text gives an invalid date, which the bounds step turns into the never instant.
void readTime(const rt::Object& data, const char* key, std::optional<rt::Date>& field) {
  // A value that is no string also becomes an invalid date instead of being skipped. The field is
  // then set but invalid, so a plain test for presence is not enough until the bounds step has
  // run.
  if (const rt::Value* v = present(data, key))
    field = rt::Date(v->isString() ? rt::Date::parse(v->asString()) : std::nan(""));
}

// A value that is no list is damage, not a list: the field keeps what it had.
void readList(const rt::Object& data, const char* key, std::vector<std::int32_t>& field) {
  const rt::Value* v = present(data, key);
  if (v == nullptr || !v->isList()) return;
  // Built aside and moved in at the end. An empty list is still a list and does empty the field,
  // and the length is whatever was saved, so indexes are not to be relied on before the bounds
  // step.
  std::vector<std::int32_t> out;
  out.reserve(v->list().size());
  for (const rt::Value& e : v->list()) out.push_back(e.toInt32());
  field = std::move(out);
}

}  // namespace

// Changes are gathered under soFlushFlg and written together here, so several changes between two
// calls cost one write.
void StatusManager::saveCheck() {
  if (soFlushFlg != 0) dataSave();
}

// Writes the complete state each time, with no record of which field changed. Derived values such
// as the next-cost hints, the highest unlocked stage and the prize flags are left out because they
// can be worked out again. A new saved field needs a line here and one in dataLoad with the same
// key.
void StatusManager::dataSave() {
  // Nothing is stored until the opening tutorial is finished, so a player who leaves during it
  // starts over.
  if (!isFinishedOpTutorial) return;
  if (main == nullptr || !main->so) return;
  // Cleared only after both early returns. A save that could not run leaves the request standing,
  // and a later saveCheck tries again.
  soFlushFlg = 0;
  rt::Object& d = main->so->data;
  // A stamp that is unset or invalid is written as the never instant, so the store receives a
  // readable date for each key.
  const auto time = [&](const char* key, const std::optional<rt::Date>& t) {
    d.set(key, rt::Value(timeText(t && t->isValid() ? *t : initDate)));
  };
  d.set("loadOK", rt::Value(1));
  // True whenever this line is reached, because of the test at the top. dataLoad uses the presence
  // of this key to tell whether the tutorial flags were saved.
  d.set("isFinishedOpTutorial", rt::Value(isFinishedOpTutorial));
  d.set("isFinishedCookingTutorial", rt::Value(isFinishedCookingTutorial));
  d.set("isFinishedUniformStory", rt::Value(isFinishedUniformStory));
  d.set("isFinishedMinigameStory", rt::Value(isFinishedMinigameStory));
  d.set("isFinishedMiniGameFirstPlay", rt::Value(isFinishedMiniGameFirstPlay));
  d.set("isFinishedAdvertizeStory", rt::Value(isFinishedAdvertizeStory));
  d.set("isFinishedFirstGachaTutorial", rt::Value(isFinishedFirstGachaTutorial));
  d.set("isFinishedEndingPop", rt::Value(isFinishedEndingPop));
  d.set("isFinishedReview", rt::Value(isFinishedReview));
  d.set("totalElapsedSec", rt::Value(totalElapsedSec));
  // Written as a number, which dataLoad insists on for this key.
  d.set("money", rt::Value(_money));
  d.set("point", rt::Value(_point));
  d.set("paidJewel", rt::Value(_paidJewel));
  d.set("freeJewel", rt::Value(_freeJewel));
  d.set("paidAdSkipTicketStock", rt::Value(_paidAdSkipTicketStock));
  d.set("paidAdSkipTicketMax", rt::Value(_paidAdSkipTicketMax));
  d.set("freeAdSkipTicket", rt::Value(_freeAdSkipTicket));
  d.set("duplicateTicket", rt::Value(_duplicateTicket));
  d.set("capsuleTicket", rt::Value(_capsuleTicket));
  d.set("pointCafeStats", intList(pointCafeStats));
  d.set("soundNgBGM", rt::Value(soundNgBGM));
  d.set("soundNgSE", rt::Value(soundNgSE));
  d.set("bgmNo", rt::Value(bgmNo));
  time("lastNormalCookingLoginChargeAt", lastNormalCookingLoginChargeAt);
  time("lastNormalCookingTicketUsedAt", lastNormalCookingTicketUsedAt);
  time("lastCoinChanceUsedAt", lastCoinChanceUsedAt);
  time("lastCoinTripleChanceUsedAt", lastCoinTripleChanceUsedAt);
  time("lasPointChanceUsedAt", lasPointChanceUsedAt);
  time("lasJewelChance1UsedAt", lasJewelChance1UsedAt);
  time("lasJewelChance2UsedAt", lasJewelChance2UsedAt);
  time("lasJewelChance3UsedAt", lasJewelChance3UsedAt);
  time("lastKujiPlayAt", lastKujiPlayAt);
  time("lastPlayTimeBonusGetAt", lastPlayTimeBonusGetAt);
  time("lastMiniGamePlayAt", lastMiniGamePlayAt);
  // The remaining time is saved next to the stamp of the last ticket use above; both belong to the
  // normal-ticket recharge and have to come from the same moment.
  d.set("nomalCookingTicketChargeRemainingSec", rt::Value(_normalCookingTicketChargeRemainingSec));
  d.set("normalCookingTicketChargeBoostSec", rt::Value(_normalCookingTicketChargeBoostSec));
  time("lastPaidAdSkipTicketGetAt", lastPaidAdSkipTicketGetAt);
  time("logInBonusGetAt", logInBonusGetAt);
  d.set("logInBonusGetNo", rt::Value(logInBonusGetNo));
  // The date belongs with the two lists and the today counters below. On the next login
  // updateDaily compares it with the current day and, if they match, keeps those values as loaded;
  // saved apart, they could be taken for another day's progress.
  time("dailyAt", dailyAt);
  d.set("todayDailyNos", intList(todayDailyNos));
  d.set("todayDailyReceivedNos", intList(todayDailyReceivedNos));
  d.set("todayCookingCount", rt::Value(todayCookingCount));
  d.set("todayMiniGameCount", rt::Value(todayMiniGameCount));
  d.set("todayGetChanceCount", rt::Value(todayGetChanceCount));
  d.set("todayKujiPlayCount", rt::Value(todayKujiPlayCount));
  d.set("todayComboCount", rt::Value(todayComboCount));
  d.set("todayCameraCount", rt::Value(todayCameraCount));
  d.set("todayPointTapCount", rt::Value(todayPointTapCount));
  // The ids of collected prizes are what stops an achievement from being offered again, as the
  // lifetime counters below stay above their targets for good.
  d.set("achievementReceivedNos", intList(achievementReceivedNos));
  d.set("totalCookingCount", rt::Value(totalCookingCount));
  d.set("totalMiniGameCount", rt::Value(totalMiniGameCount));
  d.set("totalGetChanceCount", rt::Value(totalGetChanceCount));
  d.set("totalKujiPlayCount", rt::Value(totalKujiPlayCount));
  d.set("totalFacilityUnlockedCount", rt::Value(totalFacilityUnlockedCount));
  d.set("lastStageNo", rt::Value(_lastStageNo));
  // These three lists are indexed by stage or facility number, so entries must not be reordered or
  // removed without converting old saves.
  d.set("stageStats", intList(stageStats));
  d.set("stageNoticeFlgs", intList(stageNoticeFlgs));
  d.set("facilityLevels", intList(facilityLevels));
  d.set("normalCookingTicketStock", rt::Value(_normalCookingTicketStock));
  d.set("goldCookingTicketStock", rt::Value(_goldCookingTicketStock));
  d.set("rainbowCookingTicketStock", rt::Value(_rainbowCookingTicketStock));
  d.set("mealStats", intList(mealStats));
  d.set("mealStocks", intList(mealStocks));
  d.set("uniformSelectedId", rt::Value(_uniformSelectedId));
  d.set("uniformStats", intList(uniformStats));
  d.set("uniformBillingStats", intList(uniformBillingStats));
  d.set("advertizeStats", intList(advertizeStats));
  d.set("kisekaeSkinHeadStat", intList(kisekaeSkinHeadStat));
  d.set("kisekaeSkinBodyStat", intList(kisekaeSkinBodyStat));
  d.set("kisekaeSkinHeadSelectedList", intList(kisekaeSkinHeadSelectedList));
  d.set("kisekaeSkinBodySelectedList", intList(kisekaeSkinBodySelectedList));
  d.set("kisekaeCafeStat", intList(kisekaeCafeStat));
  d.set("cafeInteriorSelectedList", intList(cafeInteriorSelectedList));
  d.set("goldGachaNoHitCount", rt::Value(goldGachaNoHitCount));
  // Reads the field and not miniGameSelectLevel(), since that getter may correct the level and
  // request another save in the middle of this one.
  d.set("miniGameSelectLevel", rt::Value(_miniGameSelectLevel));
  d.set("miniGameNextBonusType", rt::Value(miniGameNextBonusType));
  d.set("miniGameStockPoint", rt::Value(miniGameStockPoint));
  d.set("miniGameLevelStats", intList(miniGameLevelStats));
  d.set("miniGameHighScores", intList(miniGameHighScores));
  d.set("totalSkipCount", rt::Value(totalSkipCount));
  d.set("totalHouchiRewardCount", rt::Value(totalHouchiRewardCount));
  d.set("totalNormalTicketChargeRewardCount", rt::Value(totalNormalTicketChargeRewardCount));
  d.set("totalGoldTicketChargeRewardCount", rt::Value(totalGoldTicketChargeRewardCount));
  d.set("totalRainbowTicketChargeRewardCount", rt::Value(totalRainbowTicketChargeRewardCount));
  d.set("totalMiniGameResultRewardCount", rt::Value(totalMiniGameResultRewardCount));
  d.set("totalCookingPointDoubleRewardCount", rt::Value(totalCookingPointDoubleRewardCount));
  d.set("totalCoinChanceRewardCount", rt::Value(totalCoinChanceRewardCount));
  d.set("totalCoinTripleChanceRewardCount", rt::Value(totalCoinTripleChanceRewardCount));
  d.set("totalPointChanceRewardCount", rt::Value(totalPointChanceRewardCount));
  d.set("totalJewelChanceRewardCount", rt::Value(totalJewelChanceRewardCount));
  d.set("totalLuckeyKujiRewardCount", rt::Value(totalLuckeyKujiRewardCount));
  d.set("newsDiaReceivedIds", intList(newsDiaReceivedIds));
  // A refused flush is not retried: the values stay in the store's data for the next one.
  main->so->flush();
}

// Fills the fields directly from the store's data. A key that is absent mostly leaves its field
// alone, so defaults have to be in place before this runs; the tutorial flags and the money follow
// rules of their own.
void StatusManager::dataLoad() {
  if (main == nullptr || !main->so) return;
  const rt::Object& d = main->so->data;

  // The flags are taken as a group: without this key all of them keep their values, and with it
  // all of them are overwritten. This differs from readFlag, which decides for each key alone.
  if (present(d, "isFinishedOpTutorial") != nullptr) {
    // Within the group an absent flag reads as false.
    const auto flag = [&](const char* key) {
      const rt::Value* v = present(d, key);
      return v != nullptr && v->toBoolean();
    };
    isFinishedOpTutorial = flag("isFinishedOpTutorial");
    isFinishedCookingTutorial = flag("isFinishedCookingTutorial");
    isFinishedUniformStory = flag("isFinishedUniformStory");
    isFinishedMinigameStory = flag("isFinishedMinigameStory");
    isFinishedMiniGameFirstPlay = flag("isFinishedMiniGameFirstPlay");
    isFinishedAdvertizeStory = flag("isFinishedAdvertizeStory");
    isFinishedFirstGachaTutorial = flag("isFinishedFirstGachaTutorial");
    isFinishedEndingPop = flag("isFinishedEndingPop");
  }
  // Outside the group, so an absent key leaves this flag as it was even when the tutorial flags
  // are replaced.
  readFlag(d, "isFinishedReview", isFinishedReview);
  readReal(d, "totalElapsedSec", totalElapsedSec);

  // Fetched without present, so that a null value can be told from an absent key in the report
  // below. The pointer may be null when it reaches isNumber.
  const rt::Value* money = d.get("money");
  if (isNumber(money)) {
    _money = money->toNumber();
  } else {
    // Money that is absent or not a number becomes 0 instead of keeping the old value, and the
    // case is reported. Text such as "500" is not converted.
    _money = 0;
    // An empty optional stands for an absent key; otherwise the report carries the value that was
    // found.
    Pro::sendDataLoadDebug("money", money ? std::optional<rt::Value>(*money) : std::nullopt);
  }

  readInt(d, "point", _point);
  readInt(d, "paidJewel", _paidJewel);
  readInt(d, "freeJewel", _freeJewel);
  readInt(d, "paidAdSkipTicketStock", _paidAdSkipTicketStock);
  readInt(d, "paidAdSkipTicketMax", _paidAdSkipTicketMax);
  readInt(d, "freeAdSkipTicket", _freeAdSkipTicket);
  readInt(d, "duplicateTicket", _duplicateTicket);
  readInt(d, "capsuleTicket", _capsuleTicket);
  readList(d, "pointCafeStats", pointCafeStats);
  readInt(d, "soundNgBGM", soundNgBGM);
  readInt(d, "soundNgSE", soundNgSE);
  readInt(d, "bgmNo", bgmNo);
  // Stamps come back to the whole second, so an elapsed time measured from a loaded stamp can be
  // up to a second longer than before the save.
  readTime(d, "lastNormalCookingLoginChargeAt", lastNormalCookingLoginChargeAt);
  readTime(d, "lastNormalCookingTicketUsedAt", lastNormalCookingTicketUsedAt);
  readTime(d, "lastCoinChanceUsedAt", lastCoinChanceUsedAt);
  readTime(d, "lastCoinTripleChanceUsedAt", lastCoinTripleChanceUsedAt);
  readTime(d, "lasPointChanceUsedAt", lasPointChanceUsedAt);
  readTime(d, "lasJewelChance1UsedAt", lasJewelChance1UsedAt);
  readTime(d, "lasJewelChance2UsedAt", lasJewelChance2UsedAt);
  readTime(d, "lasJewelChance3UsedAt", lasJewelChance3UsedAt);
  readTime(d, "lastKujiPlayAt", lastKujiPlayAt);
  readTime(d, "lastPlayTimeBonusGetAt", lastPlayTimeBonusGetAt);
  readTime(d, "lastMiniGamePlayAt", lastMiniGamePlayAt);
  readInt(d, "nomalCookingTicketChargeRemainingSec", _normalCookingTicketChargeRemainingSec);
  readInt(d, "normalCookingTicketChargeBoostSec", _normalCookingTicketChargeBoostSec);
  readTime(d, "lastPaidAdSkipTicketGetAt", lastPaidAdSkipTicketGetAt);
  // updateLogInBonus uses this pair: the date decides whether a bonus is due and the number which
  // one. A loaded number of 4 with yesterday's date gives bonus 5.
  readTime(d, "logInBonusGetAt", logInBonusGetAt);
  readInt(d, "logInBonusGetNo", logInBonusGetNo);
  readTime(d, "dailyAt", dailyAt);
  // The day's selection is partly random, so it has to be loaded and can't be worked out again
  // from the date.
  readList(d, "todayDailyNos", todayDailyNos);
  readList(d, "todayDailyReceivedNos", todayDailyReceivedNos);
  readInt(d, "todayCookingCount", todayCookingCount);
  readInt(d, "todayMiniGameCount", todayMiniGameCount);
  readInt(d, "todayGetChanceCount", todayGetChanceCount);
  readInt(d, "todayKujiPlayCount", todayKujiPlayCount);
  readInt(d, "todayComboCount", todayComboCount);
  readInt(d, "todayCameraCount", todayCameraCount);
  readInt(d, "todayPointTapCount", todayPointTapCount);
  readList(d, "achievementReceivedNos", achievementReceivedNos);
  readInt(d, "totalCookingCount", totalCookingCount);
  readInt(d, "totalMiniGameCount", totalMiniGameCount);
  readInt(d, "totalGetChanceCount", totalGetChanceCount);
  readInt(d, "totalKujiPlayCount", totalKujiPlayCount);
  readInt(d, "totalFacilityUnlockedCount", totalFacilityUnlockedCount);
  // Set directly, as setSelectStageNo would take off the stage's "new" mark and request a save
  // while loading.
  readInt(d, "lastStageNo", _lastStageNo);
  // Assigned without changeStageStat, which would refuse most of these states as skipped steps and
  // send stage events again at each login.
  readList(d, "stageStats", stageStats);
  readList(d, "stageNoticeFlgs", stageNoticeFlgs);
  // The levels arrive without calculateSpec, so values that depend on them are out of date until
  // they are recomputed after loading.
  readList(d, "facilityLevels", facilityLevels);
  readInt(d, "normalCookingTicketStock", _normalCookingTicketStock);
  readInt(d, "goldCookingTicketStock", _goldCookingTicketStock);
  readInt(d, "rainbowCookingTicketStock", _rainbowCookingTicketStock);
  readList(d, "mealStats", mealStats);
  readList(d, "mealStocks", mealStocks);
  readInt(d, "uniformSelectedId", _uniformSelectedId);
  readList(d, "uniformStats", uniformStats);
  readList(d, "uniformBillingStats", uniformBillingStats);
  readList(d, "advertizeStats", advertizeStats);
  readList(d, "kisekaeSkinHeadStat", kisekaeSkinHeadStat);
  readList(d, "kisekaeSkinBodyStat", kisekaeSkinBodyStat);
  readList(d, "kisekaeSkinHeadSelectedList", kisekaeSkinHeadSelectedList);
  readList(d, "kisekaeSkinBodySelectedList", kisekaeSkinBodySelectedList);
  readList(d, "kisekaeCafeStat", kisekaeCafeStat);
  readList(d, "cafeInteriorSelectedList", cafeInteriorSelectedList);
  readInt(d, "goldGachaNoHitCount", goldGachaNoHitCount);
  // A level outside the range does no lasting harm here, since miniGameSelectLevel() replaces it
  // with 1 when it is read.
  readInt(d, "miniGameSelectLevel", _miniGameSelectLevel);
  readInt(d, "miniGameNextBonusType", miniGameNextBonusType);
  readInt(d, "miniGameStockPoint", miniGameStockPoint);
  readList(d, "miniGameLevelStats", miniGameLevelStats);
  readList(d, "miniGameHighScores", miniGameHighScores);
  readInt(d, "totalSkipCount", totalSkipCount);
  readInt(d, "totalHouchiRewardCount", totalHouchiRewardCount);
  readInt(d, "totalNormalTicketChargeRewardCount", totalNormalTicketChargeRewardCount);
  readInt(d, "totalGoldTicketChargeRewardCount", totalGoldTicketChargeRewardCount);
  readInt(d, "totalRainbowTicketChargeRewardCount", totalRainbowTicketChargeRewardCount);
  readInt(d, "totalMiniGameResultRewardCount", totalMiniGameResultRewardCount);
  readInt(d, "totalCookingPointDoubleRewardCount", totalCookingPointDoubleRewardCount);
  readInt(d, "totalCoinChanceRewardCount", totalCoinChanceRewardCount);
  readInt(d, "totalCoinTripleChanceRewardCount", totalCoinTripleChanceRewardCount);
  readInt(d, "totalPointChanceRewardCount", totalPointChanceRewardCount);
  readInt(d, "totalJewelChanceRewardCount", totalJewelChanceRewardCount);
  readInt(d, "totalLuckeyKujiRewardCount", totalLuckeyKujiRewardCount);
  readList(d, "newsDiaReceivedIds", newsDiaReceivedIds);

  // A damaged or older save must not drive an index past a list's end or a value past its
  // bounds; nothing derived is recomputed here (initialize does that after every login).
  normalize();
}

}  // namespace game
