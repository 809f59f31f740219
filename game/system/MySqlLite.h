#pragma once
// The save store: every key of `data` is one row of the table "etc_data_" + app prefix in the
// save file. A shadow copy of what the table holds, `dataLast`, lets a flush write only the keys
// that changed, in one transaction (the difference flush of OneSQL).
//
// It also carries out the legacy device transfer: the whole save file is uploaded to the older
// transfer scripts of the game-server host, which issue a transfer key and a check code, and an
// upload can be withdrawn. Both are credentials: the store logs nothing of the transfer.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/system/BaseSharedObject.h"
#include "game/system/OneSQL.h"
#include "runtime/sql/Statement.h"
#include "runtime/value/Value.h"

namespace rt {
class FileLoader;
}

namespace game {

class MyHTTP;

class MySqlLite : public BaseSharedObject {
 public:
  // The store made for appPrefix, made on first call (the application calls it once).
  static std::shared_ptr<MySqlLite> getLocal(const std::string& appPrefix);
  // The first store made; null before any.
  static std::shared_ptr<MySqlLite> getInstance();

  // Builds the store on a database layer: prepares the table and loads every row.
  MySqlLite(const std::string& appPrefix, std::shared_ptr<OneSQL> oneSQL);
  ~MySqlLite() override;

  // False, writing nothing, when the write connection is not open; otherwise the result of the
  // difference flush (false when it failed or the layer is in its error state).
  bool flush() override;
  void backupEXE() override;

  // Uploads the save: fresh key and code from the server, then the backup copy (brought up to
  // date first, so it holds "savekey") as Base64. The callback receives (1, key, code) or
  // (0, "", "") once, whatever happens; it may start another transfer.
  void sendSaveData(SendSaveDataCallback callback) override;
  // Withdraws the upload of that key and code; the callback receives 1 or 0 once.
  void sendSaveCan(const std::string& key, const std::string& code,
                   std::function<void(int okFlag)> callback) override;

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

  // The legacy transfer.
  void makeClient();
  void uploadKeyAnswered(const rt::Object& result);
  void uploadFileRead();
  void uploadAnswered(const rt::Object& result);
  void uploadEnd(int okFlag, std::string key, std::string code);
  std::string transferKey;
  std::string transferCode;
  SendSaveDataCallback sendCallback;
  std::function<void(int)> canCallback;
  std::unique_ptr<MyHTTP> myHttp;
  std::unique_ptr<rt::FileLoader> fileLoader;
};

}  // namespace game
