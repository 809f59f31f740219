#include "game/system/OneSQL.h"

#include <algorithm>
#include <stdexcept>

#include "game/corvalt/core/Log.h"
#include "game/corvalt/utility/Device.h"
#include "game/corvalt/utility/Str.h"
#include "game/system/SaveData/SaveValueCodec.h"
#include "runtime/app/Date.h"
#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/IOError.h"
#include "runtime/sql/Backup.h"
#include "runtime/sql/Error.h"
#include "runtime/text/HtmlText.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

constexpr const char* kClassName = "OneSQL";

const char* const kStep1 = "<br> 【手順その１】<br>アプリを再起動してください。<br>";
const char* const kStep2 =
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
    "端末の電源を再起動し、アプリを起動してください。<br>";

// The save file keeps SQLite's rollback journal and syncs at every commit, so the main file is
// whole after each commit; the same settings serve the temporary copies of a backup.
rt::sql::OpenOptions saveOptions() {
  rt::sql::OpenOptions o;
  o.pragmas = {{"journal_mode", "DELETE"}, {"synchronous", "FULL"}};
  return o;
}

// The temporary copy of a backup needs no journal of its own: it is synced whole before it is
// renamed into place, and a copy cut short is thrown away, never used.
rt::sql::OpenOptions copyOptions() {
  rt::sql::OpenOptions o;
  o.pragmas = {{"journal_mode", "OFF"}, {"synchronous", "OFF"}};
  return o;
}

// A file that opens may still hold damaged pages; the store refuses to build on one.
void quickCheck(rt::sql::Connection& c) {
  const rt::Value v = c.pragma("quick_check");
  if (!(v.isString() && v.asString() == "ok"))
    throw rt::sql::Error(rt::sql::ErrorID::NOT_A_DATABASE, "quick_check failed",
                         v.isString() ? v.asString() : std::string());
}

// Whether the file opens as a database and passes its check.
bool isSoundDatabase(const rt::File& f) {
  if (!f.exists()) return false;
  try {
    rt::sql::Connection c;
    c.open(f.nativePath(), rt::sql::OpenMode::Read);
    quickCheck(c);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::shared_ptr<OneSQL> OneSQL::instance;

std::shared_ptr<OneSQL> OneSQL::getInstance(const std::string& appPrefix) {
  if (!instance) instance = std::make_shared<OneSQL>(appPrefix);
  return instance;
}

OneSQL::OneSQL(const std::string& prefix, std::shared_ptr<SaveErrorView> view)
    : appPrefix(prefix),
      selectStmt(conn),
      createStmt(connIns),
      masterStmt(connMaster),
      errorView(std::move(view)) {
  const rt::File storage = rt::File::applicationStorageDirectory();
  dbFile = storage.resolvePath(appPrefix + "DB.db");
  dbFileBackup = storage.resolvePath(appPrefix + "DB_BACKUP.db");
  dbMster = rt::File::applicationDirectory().resolvePath(appPrefix + "DB_Master.db");

  firstFLg = dbFileBackup.exists() ? 0 : 1;

  std::string why;
  if (const auto free = freeBytes(why); !free) {
    // Nothing says the space is short: the start goes on, and a folder that cannot be used
    // shows as the save-data screen when the files fail to open.
    corvalt::Log::logWarning(kClassName, "OneSQL() @ 空き容量を確認できません: " + why);
  } else if (*free < REQUIRED_FREE_BYTES) {
    disp_err_pop("空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" +
                 freeSpaceText());
    return;
  }
  if (!dbMster.exists() && !corvalt::Device::isWindows())
    disp_err_pop("マスターデータが存在しません");
  _open();
}

OneSQL::~OneSQL() {
  auto& grouped = groupedLayers();
  grouped.erase(std::remove(grouped.begin(), grouped.end(), this), grouped.end());
  conn.close();
  connIns.close();
  connMaster.close();
}

std::optional<std::uint64_t> OneSQL::freeBytes(std::string& why) const {
  try {
    return dbFile.parent().spaceAvailable();
  } catch (const std::exception& e) {
    why = e.what();
    return std::nullopt;
  }
}

std::string OneSQL::freeSpaceText() const {
  std::string why;
  if (const auto free = freeBytes(why))
    return corvalt::Str::numberFormat(static_cast<double>(*free)) + " byte";
  // Not "0 byte": the player would free space that is not the problem.
  return "不明（" + rt::text::escapeHtml(why) + "）";
}

void OneSQL::openWrite() {
  try {
    connIns.open(dbFile.nativePath(), rt::sql::OpenMode::Create, saveOptions());
    quickCheck(connIns);
  } catch (const std::exception&) {
    connIns.close();
    openErrFlg = 2;
    return;
  }
  // First run: the backup is made, empty, the moment the save file exists.
  if (!firstWriteOpenDone) {
    firstWriteOpenDone = true;
    if (firstFLg == 1) {
      try {
        rt::sql::backupDatabase(connIns, dbFileBackup.nativePath(), copyOptions());
      } catch (const std::exception& e) {
        backUpupdFlg = 1;  // tried again at the next scene switch
        corvalt::Log::logWarning(kClassName, std::string("_open() @ ") + e.what());
      }
    }
  }
}

void OneSQL::openRead() {
  try {
    conn.open(dbFile.nativePath(), rt::sql::OpenMode::Read);
  } catch (const std::exception&) {
    conn.close();
    openErrFlg = 1;
  }
}

void OneSQL::openMaster() {
  // The desktop build opens the master read-write and creates it when missing.
  const auto mode =
      corvalt::Device::isWindows() ? rt::sql::OpenMode::Create : rt::sql::OpenMode::Read;
  try {
    connMaster.open(dbMster.nativePath(), mode);
  } catch (const std::exception&) {
    connMaster.close();
    openErrFlg = 3;
  }
}

void OneSQL::keepUnreadableBackup() {
  const rt::File aside(dbFileBackup.nativePath() + ".unreadable");
  try {
    dbFileBackup.copyTo(aside, true);
  } catch (const std::exception& e) {
    corvalt::Log::logWarning(kClassName, std::string("_open() @ ") + e.what());
  }
}

bool OneSQL::moveFolderAside(const rt::File& f) {
  if (!f.isDirectory()) return true;
  std::string aside = f.nativePath() + ".unreadable";
  for (int n = 2; rt::File(aside).exists(); ++n)
    aside = f.nativePath() + ".unreadable" + std::to_string(n);
  try {
    rt::fs::renameFile(f.nativePath(), aside);
  } catch (const std::exception& e) {
    corvalt::Log::logWarning(kClassName, std::string("moveFolderAside() @ ") + e.what());
    return false;
  }
  corvalt::Log::logWarning(kClassName, "moveFolderAside() @ " + f.nativePath() +
                                           " はフォルダでした。" + aside + " へ移しました。");
  return true;
}

void OneSQL::_open() {
  if (errorState()) return;

  // A missing save beside a backup is a lost save, not a first run: restore it.
  if (autoRekabari == 0 && !dbFile.exists() && dbFileBackup.exists()) {
    autoRekabari = 1;
    if (!isSoundDatabase(dbFileBackup)) {
      corvalt::Log::logWarning(kClassName,
                               "_open() @ セーブデータがなく、バックアップデータも読めません。");
      // Nothing can be restored now, but the unreadable copy may still hold the progress:
      // keep it aside, since the fresh store's first backup would otherwise replace it.
      keepUnreadableBackup();
    } else if (!restoreFromBackup()) {
      // The backup holds the progress: an empty start would copy itself over it at the next
      // scene switch. The player can try the copy again with the button.
      showSaveDataError(2);
      return;
    }
  }
  // An empty save file beside a backup was cut short; SQLite would read it as a new database.
  const bool cutShort = dbFile.exists() && dbFile.size() == 0 && dbFileBackup.exists();

  if (!connIns.connected()) {
    if (cutShort)
      openErrFlg = 2;
    else
      openWrite();
  }
  if (!conn.connected()) {
    if (cutShort)
      openErrFlg = 1;
    else
      openRead();
  }
  if (!connMaster.connected()) openMaster();
  if (openErrFlg == 0) return;

  if ((openErrFlg == 1 || openErrFlg == 2) && autoRekabari == 0) {
    autoRekabari = 1;
    // Only a backup made after the save's last change replaces it without the player's say.
    if (dbFile.exists() && dbFileBackup.exists() &&
        dbFile.modificationDate() <= dbFileBackup.modificationDate()) {
      const int code = openErrFlg;
      openErrFlg = 0;
      if (restoreFromBackup()) {
        _open();
        return;
      }
      openErrFlg = code;
    }
  }
  if (openErrFlg == 3) {
    disp_err_pop(std::string("<br> エラーコード：3") + "\u3000" +
                 "マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" +
                 kStep1 + kStep2);
  } else {
    showSaveDataError(openErrFlg);
  }
}

void OneSQL::showSaveDataError(int code) {
  std::string date;
  try {
    if (dbFileBackup.exists()) date = fileDateText(dbFileBackup.modificationDate());
  } catch (const std::exception&) {
  }
  disp_err_pop(std::string("<br> エラーコード：") + std::to_string(code) + "\u3000\t" +
                   "セーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" +
                   kStep1 + kStep2 +
                   "<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>"
                   "バックアップデータを使用します。<br>" +
                   "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" +
                   date + "】 までのデータになります。以降のデータは消失します。<br>" +
                   "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。",
               "バックアップデータを使う", [this] { _backup(); });
}

bool OneSQL::restoreFromBackup() {
  if (!isSoundDatabase(dbFileBackup)) return false;
  // No connection may go on using the file that is about to be replaced.
  conn.close();
  connIns.close();
  if (!moveFolderAside(dbFile)) return false;
  try {
    rt::sql::backupDatabaseFile(dbFileBackup.nativePath(), dbFile.nativePath(), copyOptions());
  } catch (const std::exception& e) {
    corvalt::Log::logWarning(kClassName, std::string("restore @ ") + e.what());
    return false;
  }
  return true;
}

void OneSQL::_backup() {
  if (backFlg == 1) return;
  backFlg = 1;
  if (restoreFromBackup()) {
    backUpupdFlg = 0;
    disp_err_pop("バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
  } else {
    disp_err_pop("バックアップデータから復旧できませんでした。");
  }
}

void OneSQL::backupEXE() {
  if (errorState() || backUpupdFlg == 0 || connIns.inTransaction()) return;
  try {
    if (!moveFolderAside(dbFileBackup))
      throw rt::IOError("a folder stands where the backup belongs: " + dbFileBackup.nativePath(),
                        rt::IOError::WRONG_KIND);
    if (connIns.connected())
      rt::sql::backupDatabase(connIns, dbFileBackup.nativePath(), copyOptions());
    else
      rt::sql::backupDatabaseFile(dbFile.nativePath(), dbFileBackup.nativePath(), copyOptions());
    backUpupdFlg = 0;
  } catch (const std::exception& e) {
    // Silent for the player; the mark stays set so the next scene switch tries again, and the
    // log says it once rather than at every switch.
    if (!backupFailureLogged) {
      backupFailureLogged = true;
      corvalt::Log::logWarning(kClassName, std::string("backupEXE() @ ") + e.what());
    }
  }
}

void OneSQL::selectAction(const std::string& sql, const rt::Array& param) {
  execute_in(selectStmt, sql, param);
}

void OneSQL::execute(const std::string& sql, const rt::Array& param) {
  execute_in(createStmt, sql, param);
}

void OneSQL::execute_in(rt::sql::Statement& stmt, const std::string& sql, const rt::Array& param) {
  if (errorState()) return;
  if (&stmt == &createStmt && !joinGroup()) return;
  result.clear();
  resultRows = 0;
  fetchCnt = 0;
  try {
    stmt.clearParameters();
    for (std::size_t i = 0; i < param.size(); ++i) stmt.setParameter(static_cast<int>(i), param[i]);
    stmt.setText(sql);
    result = stmt.execute().data;
    resultRows = static_cast<int>(result.size());
  } catch (const rt::Error& e) {
    showStatementError(e, e.errorID());
  }
}

int OneSQL::getResultLength() const { return errorState() ? 0 : resultRows; }

rt::Value OneSQL::fetchRow() {
  if (errorState() || fetchCnt >= resultRows) return rt::Value::null();
  return rt::Value(result[static_cast<std::size_t>(fetchCnt++)]);
}

void OneSQL::showStatementError(const std::exception& e, int errorID) {
  if (errorID == rt::sql::ErrorID::WRITE_FAILED) {
    disp_err_pop(
        "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。"
        "<br>残容量：" +
        freeSpaceText());
    return;
  }
  const auto* sqlError = dynamic_cast<const rt::sql::Error*>(&e);
  const std::string message = sqlError ? sqlError->message() : std::string(e.what());
  disp_err_pop(std::string("SQLエラー<br>-------------------<br>") + "<br>" +
               std::to_string(errorID) + "<br>" + message + "<br>" + e.what());
}

bool OneSQL::flush(rt::Object& data, rt::Object& dataLast, rt::sql::Statement& flushInsStmt,
                   rt::sql::Statement& flushUpdStmt, rt::sql::Statement& flushDelStmt) {
  if (errorState()) return false;
  // New shadow values, taken into dataLast only once the transaction has committed.
  std::vector<std::pair<const std::string*, const rt::Value*>> written;
  if (!joinGroup()) return false;
  flushFlg = 1;
  // Inside a group the flush is a savepoint of the group's transaction.
  const bool grouped = connIns.inTransaction();
  try {
    if (grouped)
      connIns.execute("SAVEPOINT flush");
    else
      connIns.begin();
    for (const auto& entry : data) {
      const std::string& key = entry.first;
      const rt::Value& value = entry.second;
      const rt::Value* last = dataLast.get(key);
      const bool lastNull = last == nullptr || last->isNullish();
      const auto run = [&key](rt::sql::Statement& stmt, const rt::Value* v) {
        stmt.setParameter(":key", rt::Value(key));
        if (v != nullptr) {
          const auto enc = SaveValueCodec::encode(*v);
          stmt.setParameter(":value", rt::Value(enc.text));
          stmt.setParameter(":type", rt::Value(enc.type));
        }
        stmt.execute();
      };
      if (lastNull && !value.isNullish()) {
        run(flushInsStmt, &value);
        written.emplace_back(&key, &value);
      } else if (value.isNullish()) {
        // Runs at every flush while the value stays null, although the row went at the first.
        run(flushDelStmt, nullptr);
        written.emplace_back(&key, nullptr);
      } else if (SaveValueCodec::changed(value, *last)) {
        run(flushUpdStmt, &value);
        written.emplace_back(&key, &value);
      }
    }
    if (grouped)
      connIns.execute("RELEASE flush");
    else
      connIns.commit();
  } catch (const rt::Error& e) {
    try {
      if (grouped) {
        // Only this flush is undone; the group's earlier flushes were acknowledged and are
        // committed before the layer stops writing.
        connIns.execute("ROLLBACK TO flush");
        connIns.execute("RELEASE flush");
        connIns.commit();
      } else {
        connIns.rollback();
      }
    } catch (const std::exception&) {
      // The journal left on disk rolls the file back when it is next opened.
      try {
        connIns.rollback();
      } catch (const std::exception&) {
      }
    }
    flushFlg = 0;
    showStatementError(e, e.errorID());
    return false;
  }
  flushFlg = 0;
  if (!written.empty()) backUpupdFlg = 1;
  for (const auto& [key, value] : written)
    dataLast.set(*key, value != nullptr ? *value : rt::Value::null());
  return true;
}

int OneSQL::groupDepth = 0;

std::vector<OneSQL*>& OneSQL::groupedLayers() {
  static std::vector<OneSQL*> layers;
  return layers;
}

OneSQL::Group::Group() { ++groupDepth; }

void OneSQL::Group::end() {
  if (!open_) return;
  open_ = false;
  if (--groupDepth > 0) return;
  // Taken out first: a failed commit shows the error screen, which may run anything.
  std::vector<OneSQL*> layers;
  layers.swap(groupedLayers());
  for (OneSQL* layer : layers) layer->commitGroup();
}

bool OneSQL::joinGroup() {
  if (groupDepth == 0 || connIns.inTransaction()) return true;
  try {
    connIns.begin();
  } catch (const rt::Error& e) {
    showStatementError(e, e.errorID());
    return false;
  }
  groupedLayers().push_back(this);
  return true;
}

void OneSQL::commitGroup() {
  if (!connIns.inTransaction()) return;
  try {
    connIns.commit();
  } catch (const rt::Error& e) {
    try {
      connIns.rollback();
    } catch (const std::exception&) {
    }
    showStatementError(e, e.errorID());
  }
}

void OneSQL::disp_err_pop(const std::string& msg, const std::string& btn,
                          std::function<void()> func) {
  openErrFlg = 4;
  errMSG = msg;
  btnMsg = btn;
  errLastFunc = std::move(func);
  corvalt::Log::logError(kClassName, "disp_err_pop() @ " + msg);
  if (errorView) errorView->show(errMSG, btnMsg, errLastFunc);
}

void OneSQL::setErrorView(std::shared_ptr<SaveErrorView> view) {
  errorView = std::move(view);
  if (errorView && openErrFlg == 4) errorView->show(errMSG, btnMsg, errLastFunc);
}

std::string OneSQL::fileDateText(double epochMs) {
  const rt::Date d(epochMs);
  const auto n = [](double v) { return rt::numberToString(v); };
  return n(d.getFullYear()) + "年" + n(d.getMonth() + 1) + "月" + n(d.getDate()) + "日 " +
         n(d.getHours()) + "時" + n(d.getMinutes()) + "分" + n(d.getSeconds()) + "秒";
}

}  // namespace game
