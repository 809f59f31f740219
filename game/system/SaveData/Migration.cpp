/*
 * Moves values from old key names to "System." names, in place on the map given to migrate(). That
 * method points data at the map, reads the counter and runs the batches from that index on;
 * doBatch000() works through data, so it must be reached through migrate().
 */
#include "game/system/SaveData/Migration.h"

#include "runtime/value/Language.h"

namespace game {

Migration::Migration(bool enableDebugLog, std::shared_ptr<corvalt::IFLogger> logger)
    : corvalt::BaseClass("Migration", enableDebugLog, std::move(logger)) {
  // The position in this list is the batch number, so a later batch belongs at the end.
  batchList.push_back([this] { doBatch000(); });
}

rt::Object& Migration::migrate(rt::Object& map) {
  data = &map;
  const rt::Value* counter = map.get("System.MigrationNo");
  batchNo = counter == nullptr ? 0 : counter->toInt32();
  // A counter of 1 skips index 0; a missing counter runs everything.
  for (int n = 0; n < static_cast<int>(batchList.size()); ++n)
    if (n >= batchNo) batchList[static_cast<std::size_t>(n)]();
  return map;
}

void Migration::doBatch000() {
  rt::Object& d = *data;
  // A key counts when the map holds it at all, null included; removing sets it to null, so the
  // next flush deletes its row.
  const auto take = [&d](const char* key) { return *d.get(key); };
  const auto remove = [&d](const char* key) { d.set(key, rt::Value::null()); };
  const auto isOne = [](const rt::Value& v) { return rt::looseEquals(v, rt::Value(1)); };

  // When both old names exist, this one wins and the other value is dropped.
  if (d.has("System.LastAppData")) {
    d.set("System.LastLaunch", take("System.LastAppData"));
    remove("System.LastAppData");
    remove("lastAppData");
  } else if (d.has("lastAppData")) {
    d.set("System.LastLaunch", take("lastAppData"));
    remove("lastAppData");
  } else {
    d.set("System.LastLaunch", rt::Value(0));
  }

  if (d.has("event_user_kubun")) {
    d.set("System.EventUserKubun", take("event_user_kubun"));
    remove("event_user_kubun");
  } else {
    d.set("System.EventUserKubun", rt::Value(0));
  }

  if (d.has("pushFlg")) {
    d.set("System.QvPushFlg", rt::Value(isOne(take("pushFlg"))));
    remove("pushFlg");
  } else {
    d.set("System.QvPushFlg", rt::Value(false));
  }

  if (d.has("noad")) {
    d.set("System.NoAds", rt::Value(isOne(take("noad"))));
    remove("noad");
  } else {
    d.set("System.NoAds", rt::Value(false));
  }

  if (d.has("system_zq_user_id")) {
    d.set("System.ZQUserId", take("system_zq_user_id"));
    remove("system_zq_user_id");
  } else {
    d.set("System.ZQUserId", rt::Value(""));
  }

  // Without this mark a second run would find the nulled old keys still present and copy null over
  // the new values.
  d.set("System.MigrationNo", rt::Value(1));
}

}  // namespace game
