/*
 * Turns the store's key map into JSON text and back, for moving a save between devices. The short
 * overloads supply the application's store, version and clock to the full ones, which do the work
 * and report failure as an empty optional or false instead of letting a std::exception out. An
 * import is built in a separate map: parsed, migrated, checked by kind, stamped, given this
 * device's own keys and filled with nulls for missing ones. Only then does it replace so.data, and
 * a flush that reports failure puts the old map back. dataCheck() reads a few keys from a text
 * without touching a store.
 */
#include "game/system/SaveData/DataBackup.h"

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "game/Main.h"
#include "game/corvalt/core/Log.h"
#include "game/system/BaseSharedObject.h"
#include "game/system/MySqlLite.h"
#include "game/system/SaveData/Migration.h"
#include "runtime/app/Date.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/value/Json.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

constexpr const char* kClassName = "DataBackup";

// What a key of the player state or of the system must hold for an import to be taken.
enum class KeyKind {
  Number,  // a number, or a text that reads as one (values read back from the table are texts)
  Text,    // a text (date-time stamps)
  Scalar,  // a flag or a text: anything but a list or an object
  List,    // a list of numbers (the player state's lists are int vectors)
};

// The table is built on the first call and shared afterwards. A key that is not listed here is
// still imported, just without a check of its kind, so a new save key needs an entry if a wrong
// value under it should refuse the import.
const std::unordered_map<std::string, KeyKind>& knownKeys() {
  static const std::unordered_map<std::string, KeyKind> table = [] {
    std::unordered_map<std::string, KeyKind> t;
    for (const char* k : {"loadOK",
                          "kiyakuDoui",
                          "totalElapsedSec",
                          "money",
                          "point",
                          "paidJewel",
                          "freeJewel",
                          "paidAdSkipTicketStock",
                          "paidAdSkipTicketMax",
                          "freeAdSkipTicket",
                          "duplicateTicket",
                          "capsuleTicket",
                          "soundNgBGM",
                          "soundNgSE",
                          "bgmNo",
                          "nomalCookingTicketChargeRemainingSec",
                          "normalCookingTicketChargeBoostSec",
                          "logInBonusGetNo",
                          "todayCookingCount",
                          "todayMiniGameCount",
                          "todayGetChanceCount",
                          "todayKujiPlayCount",
                          "todayComboCount",
                          "todayCameraCount",
                          "todayPointTapCount",
                          "totalCookingCount",
                          "totalMiniGameCount",
                          "totalGetChanceCount",
                          "totalKujiPlayCount",
                          "totalFacilityUnlockedCount",
                          "lastStageNo",
                          "normalCookingTicketStock",
                          "goldCookingTicketStock",
                          "rainbowCookingTicketStock",
                          "uniformSelectedId",
                          "goldGachaNoHitCount",
                          "miniGameSelectLevel",
                          "miniGameNextBonusType",
                          "miniGameStockPoint",
                          "totalSkipCount",
                          "totalHouchiRewardCount",
                          "totalNormalTicketChargeRewardCount",
                          "totalGoldTicketChargeRewardCount",
                          "totalRainbowTicketChargeRewardCount",
                          "totalMiniGameResultRewardCount",
                          "totalCookingPointDoubleRewardCount",
                          "totalCoinChanceRewardCount",
                          "totalCoinTripleChanceRewardCount",
                          "totalPointChanceRewardCount",
                          "totalJewelChanceRewardCount",
                          "totalLuckeyKujiRewardCount",
                          "ini",
                          "op",
                          "ed",
                          "review",
                          "soundNg"})
      t.emplace(k, KeyKind::Number);
    // Lookup is by exact text. A name respelled here would no longer match saves that use the
    // present spelling, and their value would go in unchecked.
    for (const char* k :
         {"lastNormalCookingLoginChargeAt", "lastNormalCookingTicketUsedAt", "lastCoinChanceUsedAt",
          "lastCoinTripleChanceUsedAt", "lasPointChanceUsedAt", "lasJewelChance1UsedAt",
          "lasJewelChance2UsedAt", "lasJewelChance3UsedAt", "lastKujiPlayAt",
          "lastPlayTimeBonusGetAt", "lastMiniGamePlayAt", "lastPaidAdSkipTicketGetAt",
          "logInBonusGetAt", "dailyAt"})
      t.emplace(k, KeyKind::Text);
    // Device keys are checked as well, although importFromJson() later discards their incoming
    // values: a list under "System.FCMToken" still refuses the whole text.
    for (const char* k : {"isFinishedOpTutorial",
                          "isFinishedCookingTutorial",
                          "isFinishedUniformStory",
                          "isFinishedMinigameStory",
                          "isFinishedMiniGameFirstPlay",
                          "isFinishedAdvertizeStory",
                          "isFinishedFirstGachaTutorial",
                          "isFinishedEndingPop",
                          "isFinishedReview",
                          "System.QvPushFlg",
                          "System.NoAds",
                          "System.ZQUserId",
                          "System.FCMToken",
                          "System.FCMTokenSentAt",
                          "System.SendWaitingEvents",
                          "System.SentUniqueEvents",
                          "System.SentUniqueStageEvents",
                          "System.AppVer",
                          "System.BackupVer",
                          "System.BackupDate",
                          "System.MigrationNo",
                          "System.LastLaunch",
                          "System.EventUserKubun",
                          "System.PlayTimeSec",
                          "System.ISCount",
                          "System.RVCount"})
      // The system counters are read with an integer conversion that takes any text.
      t.emplace(k, KeyKind::Scalar);
    for (const char* k : {"pointCafeStats",
                          "todayDailyNos",
                          "todayDailyReceivedNos",
                          "achievementReceivedNos",
                          "stageStats",
                          "stageNoticeFlgs",
                          "facilityLevels",
                          "mealStats",
                          "mealStocks",
                          "uniformStats",
                          "uniformBillingStats",
                          "advertizeStats",
                          "kisekaeSkinHeadStat",
                          "kisekaeSkinBodyStat",
                          "kisekaeSkinHeadSelectedList",
                          "kisekaeSkinBodySelectedList",
                          "kisekaeCafeStat",
                          "cafeInteriorSelectedList",
                          "miniGameLevelStats",
                          "miniGameHighScores",
                          "newsDiaReceivedIds"})
      t.emplace(k, KeyKind::List);
    return t;
  }();
  return table;
}

// Blank text is refused before the conversion, so the result for an empty or all-space text never
// matters; for other texts a NaN marks them as not numeric.
bool isNumericText(const std::string& s) {
  if (s.find_first_not_of(" \t\r\n") == std::string::npos) return false;
  return !std::isnan(rt::toNumber(s));
}

bool isNumberLike(const rt::Value& v) {
  if (v.isNumeric()) return true;
  return v.isString() && isNumericText(v.asString());
}

// The elements joined with commas give the empty text: an empty list, or one whose single
// element is null, empty or itself empty. Such a list imports as an empty int vector.
bool joinsEmpty(const rt::Value& list) { return rt::Value(list).toString().empty(); }

// True for a list without elements. One element that is neither a number nor a numeric text makes
// the whole list fail, which refuses a known list key and leaves an unknown one a plain array.
bool allNumbers(const rt::Value& list) {
  for (const auto& e : list.list())
    if (!isNumberLike(e)) return false;
  return true;
}

bool kindFits(KeyKind kind, const rt::Value& v) {
  if (v.isNull()) return true;  // a key deleted on the giving device
  switch (kind) {
    case KeyKind::Number:
      return isNumberLike(v);
    case KeyKind::Text:
      return v.isString();
    case KeyKind::Scalar:
      return v.isBool() || v.isNumeric() || v.isString();
    case KeyKind::List:
      // Both tests are needed. [""] is not all numbers and passes only because it joins to the
      // empty text; ["5", 6] passes as numbers; ["", ""] joins to "," and holds blank texts, so it
      // fails both.
      return v.isList() && (joinsEmpty(v) || allNumbers(v));
  }
  return false;
}

// "yyyy-MM-dd HH:mm:ss" in local time.
std::string localDateTimeText(double epochMs) {
  // The month counts from zero, hence the + 1 below: month 1 is February and is written "02".
  // two() pads a single digit and leaves longer texts alone.
  const rt::Date d(epochMs);
  const auto two = [](double v) {
    const std::string t = rt::numberToString(v);
    return t.size() < 2 ? "0" + t : t;
  };
  return rt::numberToString(d.getFullYear()) + "-" + two(d.getMonth() + 1) + "-" +
         two(d.getDate()) + " " + two(d.getHours()) + ":" + two(d.getMinutes()) + ":" +
         two(d.getSeconds());
}

std::string appVersion() {
  return rt::NativeApplication::nativeApplication().applicationDescriptor().versionNumber;
}

// The application object's store (`so`), or the first SQLite store made when there is none.
BaseSharedObject& applicationStore() {
  // The caller gets a reference and no ownership. With neither store available this throws, which
  // the short overloads catch and report as a failed export or import.
  if (Main* main = Main::getInstance(); main != nullptr && main->so) return *main->so;
  auto so = MySqlLite::getInstance();
  if (!so) throw std::logic_error("the save store is not open");
  return *so;
}

void logFailure(const char* message, const std::exception& e) {
  corvalt::Log::logError(kClassName, std::string(message));
  corvalt::Log::logError(kClassName, std::string(e.what()));
}

rt::Value toIntVector(const rt::Value& list) {
  rt::Array elements;
  // A list such as [null] has one element but must give a vector of length zero, so it skips the
  // loop that would convert that element.
  if (!joinsEmpty(list)) {
    elements.reserve(list.size());
    for (const auto& e : list.list()) elements.push_back(rt::Value(e.toInt32()));
  }
  return rt::Value::vector(rt::Kind::Int, std::move(elements));
}

}  // namespace

const std::vector<std::string>& DataBackup::deviceKeys() {
  // The filter works on the taking side: importFromJson() replaces or erases each of these names
  // in the incoming map. Adding a name here stops its value from travelling, and the order of the
  // names has no effect.
  static const std::vector<std::string> keys = {"System.ZQUserId",
                                                "System.FCMToken",
                                                "System.FCMTokenSentAt",
                                                "System.QvPushFlg",
                                                "System.SendWaitingEvents",
                                                "System.SentUniqueEvents",
                                                "System.SentUniqueStageEvents",
                                                "System.NoAds"};
  return keys;
}

std::optional<std::string> DataBackup::exportToJson() {
  // The full overload catches its own errors, but applicationStore() and appVersion() run before
  // it is entered, so their exceptions need this block.
  try {
    return exportToJson(applicationStore(), appVersion(), rt::Date::now().getTime());
  } catch (const std::exception& e) {
    logFailure("exportToJson() @ エクスポートエラー", e);
    return std::nullopt;
  }
}

bool DataBackup::importFromJson(const std::string& saveDataJson, bool flush) {
  try {
    // The migration keeps no state between runs but the map it is given, so a migration
    // of our own does exactly what the app shell's would.
    Migration migration;
    return importFromJson(applicationStore(), migration, appVersion(), saveDataJson, flush);
  } catch (const std::exception& e) {
    logFailure("importFromJson() @ インポートエラー", e);
    return false;
  }
}

std::optional<std::string> DataBackup::exportToJson(BaseSharedObject& so, const std::string& appVer,
                                                    double nowEpochMs) {
  try {
    // The stamps go into the live map because the whole map is what gets written as text, so they
    // must be set before stringify().
    so.data.set("System.AppVer", rt::Value(appVer));
    so.data.set("System.BackupVer", rt::Value(VERSION));
    so.data.set("System.BackupDate", rt::Value(localDateTimeText(nowEpochMs)));
    std::string json = rt::json::stringify(rt::Value(so.data));
    // The two backup stamps describe the exported text, not the running store, so they are nulled
    // once the text exists. "System.AppVer" stays set.
    so.data.set("System.BackupVer", rt::Value::null());
    so.data.set("System.BackupDate", rt::Value::null());
    return json;
  } catch (const std::exception& e) {
    logFailure("exportToJson() @ エクスポートエラー", e);
    return std::nullopt;
  }
}

bool DataBackup::importFromJson(BaseSharedObject& so, Migration& migration,
                                const std::string& appVer, const std::string& saveDataJson,
                                bool flush) {
  try {
    // Measured before parsing, so an oversized text costs no parse. The limit counts bytes, and a
    // text of exactly MAX_IMPORT_BYTES is accepted.
    if (saveDataJson.size() > MAX_IMPORT_BYTES)
      throw std::runtime_error("save text of " + std::to_string(saveDataJson.size()) +
                               " bytes exceeds the limit");
    rt::Value parsed = rt::json::parse(saveDataJson);
    if (!parsed.isObject()) throw std::runtime_error("save text is not a JSON object");
    // From here the work is done on incoming. so.data is only read until the swap below, so an
    // exception from any step before it leaves the store's map as it was.
    rt::Object incoming = std::move(parsed.object());
    // Checked after the migration, which may move an older key's value under a known key.
    migration.migrate(incoming);
    // A due migration moves "event_user_kubun" to "System.EventUserKubun", for example, and this
    // loop then judges the value as a Scalar. One misfit refuses the whole import; nothing is
    // taken in part.
    for (const auto& [key, value] : incoming) {
      const auto it = knownKeys().find(key);
      if (it != knownKeys().end() && !kindFits(it->second, value))
        throw std::runtime_error("save key " + key + " holds a value of the wrong kind");
    }
    // Replaces the giving device's version stamps with this application's version and this
    // format's. A "System.BackupDate" in the text is kept as it came.
    incoming.set("System.AppVer", rt::Value(appVer));
    incoming.set("System.BackupVer", rt::Value(VERSION));
    // Lists of numbers become int vectors again (JSON has no vector types); other lists, such
    // as lists of texts, stay plain arrays.
    for (auto& [key, value] : incoming)
      if (value.isList() && (joinsEmpty(value) || allNumbers(value))) value = toIntVector(value);
    // This device's identity stays this device's.
    for (const auto& key : deviceKeys()) {
      // Has to read so.data before it is moved away below. If this device has no value for the
      // key, the incoming one is erased rather than adopted, so another device's push token never
      // stands in for a missing one.
      const rt::Value* own = so.data.get(key);
      if (own != nullptr && !own->isUndefined())
        incoming.set(key, *own);
      else
        incoming.erase(key);
    }
    // Keys this device holds and the import lacks go, so memory and the table agree.
    const auto dropMissing = [&incoming](const rt::Object& held) {
      for (const auto& [key, value] : held)
        if (!incoming.has(key)) incoming.set(key, rt::Value::null());
    };
    // Follows the device-key loop on purpose: a key erased there but still present in dataLast is
    // added again here as null.
    dropMissing(so.data);
    // dataLast belongs to the SQLite store only; for another kind of store the cast gives a null
    // pointer and so.data alone is compared.
    if (auto* store = dynamic_cast<MySqlLite*>(&so)) dropMissing(store->dataLast);

    // The old map is held until the flush has reported success, since so.data must already contain
    // the new one for flush() to write it. With flush false, the new map stays in memory and true
    // is returned without a write.
    rt::Object previous = std::move(so.data);
    so.data = std::move(incoming);
    if (flush && !so.flush()) {
      so.data = std::move(previous);
      throw std::runtime_error("the imported save could not be written");
    }
    return true;
  } catch (const std::exception& e) {
    logFailure("importFromJson() @ インポートエラー", e);
    return false;
  }
}

std::optional<rt::Object> DataBackup::dataCheck(const std::string& saveDataJson,
                                                const std::vector<std::string>& keys) {
  // Neither migrates the text nor checks kinds or size, so the values are what the text holds
  // under those exact names. The two stamps lose their "System." prefix in the result, while the
  // caller's keys keep their full names and are set last, so a key called "AppVer" would replace
  // the stamp.
  try {
    const rt::Value parsed = rt::json::parse(saveDataJson);
    if (!parsed.isObject()) throw std::runtime_error("save text is not a JSON object");
    rt::Object out;
    out.set("AppVer", parsed.get("System.AppVer"));
    out.set("BackupDate", parsed.get("System.BackupDate"));
    for (const auto& key : keys) out.set(key, parsed.get(key));
    return out;
  } catch (const std::exception& e) {
    logFailure("dataCheck() @ データチェックエラー", e);
    return std::nullopt;
  }
}

}  // namespace game
