#include "game/system/MySqlLite.h"

#include "game/system/SaveData/SaveValueCodec.h"

namespace game {

std::vector<std::pair<std::string, std::shared_ptr<MySqlLite>>>& MySqlLite::instance_all() {
  static std::vector<std::pair<std::string, std::shared_ptr<MySqlLite>>> all;
  return all;
}

std::shared_ptr<MySqlLite> MySqlLite::getLocal(const std::string& appPrefix) {
  for (const auto& [prefix, store] : instance_all())
    if (prefix == appPrefix) return store;
  auto store = std::make_shared<MySqlLite>(appPrefix, OneSQL::getInstance(appPrefix));
  instance_all().emplace_back(appPrefix, store);
  return store;
}

std::shared_ptr<MySqlLite> MySqlLite::getInstance() {
  return instance_all().empty() ? nullptr : instance_all().front().second;
}

MySqlLite::MySqlLite(const std::string& prefix, std::shared_ptr<OneSQL> layer)
    : appPrefix(prefix), oneSQL(std::move(layer)) {
  const std::string table = tableName();
  // The table must exist before SQLite can prepare statements on it, so the schema statement
  // runs first; the flush statements are prepared on their first use.
  oneSQL->execute("CREATE TABLE IF NOT EXISTS " + table +
                  " (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))");
  flushInsStmt.setConnection(&oneSQL->connIns);
  flushInsStmt.setText("INSERT INTO " + table + " (key, value, type) VALUES (:key, :value, :type)");
  flushUpdStmt.setConnection(&oneSQL->connIns);
  flushUpdStmt.setText("UPDATE " + table + " SET value = :value, type = :type WHERE key = :key");
  flushDelStmt.setConnection(&oneSQL->connIns);
  flushDelStmt.setText("DELETE FROM " + table + " WHERE key = :key");

  oneSQL->selectAction("SELECT key, value, type FROM " + table);
  const int rows = oneSQL->getResultLength();
  for (int i = 0; i < rows; ++i) {
    const rt::Value row = oneSQL->fetchRow();
    if (!row.isObject()) break;
    const rt::Value key = row.get("key");
    if (!key.isString()) continue;
    const rt::Value type = row.get("type");
    rt::Value value =
        SaveValueCodec::decode(type.isString() ? type.asString() : "P", row.get("value"));
    dataLast.set(key.asString(), value);
    data.set(key.asString(), std::move(value));
  }
}

bool MySqlLite::flush() {
  if (!oneSQL->connIns.connected()) return false;
  return oneSQL->flush(data, dataLast, flushInsStmt, flushUpdStmt, flushDelStmt);
}

void MySqlLite::backupEXE() { oneSQL->backupEXE(); }

}  // namespace game
