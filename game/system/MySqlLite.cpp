/*
 * Loads one prefix's saved rows into memory, writes changes back through the database layer, and
 * uploads or withdraws a save. Callers change `data`, and flush() compares it with `dataLast` to
 * find what to write. The upload is a chain of callbacks: sendSaveData asks for a key,
 * uploadKeyAnswered stores it and starts reading the backup file, uploadFileRead posts the bytes,
 * and uploadAnswered judges the reply. Success and failure both leave through uploadEnd. The
 * handlers capture a bare `this`, so the store must outlive its open requests; getLocal's static
 * list holds a shared pointer to what it makes.
 */
#include "game/system/MySqlLite.h"

#include "game/Main.h"
#include "game/system/MyHTTP.h"
#include "game/system/SaveData/SaveValueCodec.h"
#include "runtime/fs/FileLoader.h"
#include "runtime/value/Base64.h"
#include "runtime/value/Crypto.h"

namespace game {

// Built on first use, so it is ready whenever the first caller arrives. Entries are appended and
// not removed, which is what lets getInstance() take the front as the first store.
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
  // The name is joined into the SQL text because a table name cannot be a bound parameter, so the
  // prefix must form a valid unquoted name: "abc" gives etc_data_abc.
  const std::string table = tableName();
  // A table that does not exist yet has no rows to load. Asked first, on the read connection,
  // because a schema statement made inside a group of writes stays invisible to that connection
  // until the group commits.
  oneSQL->selectAction("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?",
                       rt::Array{rt::Value(table)});
  const bool tableExisted = oneSQL->getResultLength() > 0;
  // The table must exist before SQLite can prepare statements on it, so the schema statement
  // runs first; the flush statements are prepared on their first use.
  oneSQL->execute("CREATE TABLE IF NOT EXISTS " + table +
                  " (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))");
  // The three statements sit on the write connection, the one flush() tests before it uses them.
  flushInsStmt.setConnection(&oneSQL->connIns);
  flushInsStmt.setText("INSERT INTO " + table + " (key, value, type) VALUES (:key, :value, :type)");
  flushUpdStmt.setConnection(&oneSQL->connIns);
  flushUpdStmt.setText("UPDATE " + table + " SET value = :value, type = :type WHERE key = :key");
  flushDelStmt.setConnection(&oneSQL->connIns);
  flushDelStmt.setText("DELETE FROM " + table + " WHERE key = :key");

  if (!tableExisted) return;
  oneSQL->selectAction("SELECT key, value, type FROM " + table);
  const int rows = oneSQL->getResultLength();
  for (int i = 0; i < rows; ++i) {
    const rt::Value row = oneSQL->fetchRow();
    if (!row.isObject()) break;
    const rt::Value key = row.get("key");
    // A row without a text key enters neither `data` nor `dataLast`, so the difference flush does
    // not see it.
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

// Defined here because the header merely declares MyHTTP and FileLoader, and destroying their
// unique_ptr members needs the complete types.
MySqlLite::~MySqlLite() = default;

// --- Legacy device transfer ------------------------------------------------------------------

namespace {

constexpr const char* kKeyScript = "ikou_ver2/get_savekey.php";
constexpr const char* kUploadScript = "ikou_ver2/save_json.php";
constexpr const char* kWithdrawScript = "ikou_ver2/save_can.php";
// 26 lower-case and 26 upper-case letters; the bound 52 in sendSaveData must match this length.
constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string appIdText() {
  Main* main = Main::getInstance();
  return std::to_string(main != nullptr ? main->appID : 225);
}

// A missing or null field becomes "", which isIssued() then refuses.
std::string field(const rt::Object& result, const char* name) {
  const rt::Value* v = result.get(name);
  return v == nullptr || v->isNullish() ? "" : v->toString();
}

bool succeeded(const rt::Object& result) {
  const rt::Value* stat = result.get("as_stat");
  return stat != nullptr && stat->toNumber() == 1 && field(result, "res_stat") == "ok";
}

// A key or code the server issued: shown to the player and sent back, so only a short run of
// printable ASCII is taken.
bool isIssued(const std::string& text) {
  // A text of 64 characters passes, one of 65 does not. Read as unsigned, the bytes of a non-ASCII
  // character are 0x80 or more and fail the upper test.
  if (text.empty() || text.size() > 64) return false;
  for (unsigned char c : text)
    if (c <= ' ' || c >= 0x7F) return false;
  return true;
}

}  // namespace

// The host is read when the client is first made; later transfers reuse that client and its host.
void MySqlLite::makeClient() {
  if (myHttp) return;
  Main* main = Main::getInstance();
  myHttp = std::make_unique<MyHTTP>(main != nullptr ? main->domain : "");
}

void MySqlLite::sendSaveData(SendSaveDataCallback callback) {
  sendCallback = std::move(callback);
  transferKey.clear();
  transferCode.clear();
  // The old key and code are blanked on file before the request, so a transfer that fails early
  // does not leave them looking current.
  data.set("savekey", "");
  data.set("rand_id", "");
  flush();
  makeClient();

  const rt::Value* stored = data.get("zq_user_id");
  std::string userId = stored != nullptr && !stored->isNullish() ? stored->toString() : "";
  if (userId.empty()) {
    // The legacy user id: 16 letters from the cryptographic source, each of the 52 equally
    // likely, so no two installs share one.
    for (int i = 0; i < 16; ++i) userId += kLetters[rt::secureRandomBelow(52)];
    // Written out before the request, so the id stays the same on the next attempt even if this
    // one fails.
    data.set("zq_user_id", userId);
    flush();
  }

  rt::URLVariables fields;
  fields.set("app_id", appIdText());
  fields.set("zq_user_id", userId);
  if (!myHttp->_request(kKeyScript, fields,
                        [this](const rt::Object& result) { uploadKeyAnswered(result); }))
    uploadEnd(0, "", "");
}

void MySqlLite::uploadKeyAnswered(const rt::Object& result) {
  const std::string key = field(result, "savekey");
  const std::string code = field(result, "rand_id");
  // Status, key and code are checked together before anything is stored, so a half-valid answer
  // changes neither the members nor `data`.
  if (!succeeded(result) || !isIssued(key) || !isIssued(code)) {
    uploadEnd(0, "", "");
    return;
  }
  // Kept in members because the file read finishes later, in another callback that has to send
  // them.
  transferKey = key;
  transferCode = code;
  data.set("savekey", key);
  data.set("rand_id", code);
  flush();
  // The key is on file before the copy is taken, so the uploaded save holds it.
  backupEXE();
  // Loader and listeners are made once and reused; adding the listeners at each transfer would run
  // uploadFileRead several times for one load.
  if (!fileLoader) {
    fileLoader = std::make_unique<rt::FileLoader>();
    fileLoader->addEventListener(rt::Event::COMPLETE, [this](rt::Event&) { uploadFileRead(); });
    fileLoader->addEventListener(rt::FileLoader::IO_ERROR,
                                 [this](rt::Event&) { uploadEnd(0, "", ""); });
  }
  fileLoader->load(oneSQL->dbFileBackup, rt::FileLoader::DataFormat::Binary);
}

void MySqlLite::uploadFileRead() {
  rt::URLVariables fields;
  // The whole file is held in memory and grows by a third as Base64: 3 bytes become 4 characters,
  // so 3 MB is sent as about 4 MB before URL encoding.
  fields.set("jsonStr", rt::base64Encode(fileLoader->bytes()));
  fields.set("savekey", transferKey);
  fields.set("rand_id", transferCode);
  fields.set("app_id", appIdText());
  if (!myHttp->_request(kUploadScript, fields,
                        [this](const rt::Object& result) { uploadAnswered(result); }))
    uploadEnd(0, "", "");
}

void MySqlLite::uploadAnswered(const rt::Object& result) {
  if (!succeeded(result)) {
    uploadEnd(0, "", "");
    return;
  }
  const std::string key = field(result, "savekey");
  const std::string code = field(result, "rand_id");
  // A reply that succeeds but carries no usable key or code falls back to the pair issued in the
  // first step.
  uploadEnd(1, isIssued(key) ? key : transferKey, isIssued(code) ? code : transferCode);
}

void MySqlLite::uploadEnd(int okFlag, std::string key, std::string code) {
  // Taken out first: the callback may start another transfer.
  SendSaveDataCallback callback = std::move(sendCallback);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly. A second
  // uploadEnd for the same transfer then finds nothing to call.
  sendCallback = nullptr;
  if (callback) callback(okFlag, key, code);
}

void MySqlLite::sendSaveCan(const std::string& key, const std::string& code,
                            std::function<void(int okFlag)> callback) {
  canCallback = std::move(callback);
  makeClient();
  rt::URLVariables fields;
  fields.set("savekey", key);
  fields.set("rand_id", code);
  fields.set("app_id", appIdText());
  // Shared by the immediate refusal and the later answer. The request's handler copies it, since
  // this local is gone by the time a later answer arrives.
  const auto end = [this](int okFlag) {
    std::function<void(int)> done = std::move(canCallback);
    canCallback = nullptr;
    if (done) done(okFlag);
  };
  if (!myHttp->_request(kWithdrawScript, fields,
                        [end](const rt::Object& result) { end(succeeded(result) ? 1 : 0); }))
    end(0);
}

}  // namespace game
