#pragma once
// The save store: every key of `data` is one row of the table "etc_data_" + app prefix in the
// save file. A shadow copy of what the table holds, `dataLast`, lets a flush write only the keys
// that changed, in one transaction (the difference flush of OneSQL).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/system/BaseSharedObject.h"
#include "game/system/OneSQL.h"
#include "runtime/sql/Statement.h"

namespace game {

class MySqlLite : public BaseSharedObject {
 public:
  // The store made for appPrefix, made on first call (the application calls it once).
  static std::shared_ptr<MySqlLite> getLocal(const std::string& appPrefix);
  // The first store made; null before any.
  static std::shared_ptr<MySqlLite> getInstance();

  // Builds the store on a database layer: prepares the table and loads every row.
  MySqlLite(const std::string& appPrefix, std::shared_ptr<OneSQL> oneSQL);

  // False, writing nothing, when the write connection is not open; otherwise the result of the
  // difference flush (false when it failed or the layer is in its error state).
  bool flush() override;
  void backupEXE() override;

  // The shadow copy: each key's value as last read from or written to the table; null for a
  // key whose row was deleted. Never shares a list with `data`.
  rt::Object dataLast;
  std::string appPrefix;
  std::shared_ptr<OneSQL> oneSQL;

  // The table's name and its CREATE statement.
  std::string tableName() const { return "etc_data_" + appPrefix; }

 private:
  static std::vector<std::pair<std::string, std::shared_ptr<MySqlLite>>>& instance_all();

  rt::sql::Statement flushInsStmt;
  rt::sql::Statement flushUpdStmt;
  rt::sql::Statement flushDelStmt;
};

}  // namespace game
