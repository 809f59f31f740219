#pragma once
// The database layer under the save store: names and opens the save, backup and master files,
// refuses to start without free space or without the master database, recovers by itself from a
// damaged or missing save when the backup is sound and at least as new, keeps the backup copy
// fresh at scene switches, runs statements and the difference flush, and shows the full-screen
// error screen when the database cannot be used. Once the screen is up the layer does no more
// database work in this run; the player restarts the app.
//
// Writes keep SQLite's rollback journal (journal_mode DELETE, synchronous FULL), so the save file
// is whole after every commit and after a crash at any moment. Copies of a database always go
// through SQLite's online-backup API into a temporary file that is renamed into place.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/system/SaveErrorView.h"
#include "runtime/fs/File.h"
#include "runtime/sql/Connection.h"
#include "runtime/sql/Statement.h"
#include "runtime/value/Value.h"

namespace game {

class OneSQL {
 public:
  // Free bytes the save folder must have at start-up.
  static constexpr std::uint64_t REQUIRED_FREE_BYTES = 50000000;

  // The one layer of the application, made at the first call; later calls return it whatever
  // prefix they pass.
  static std::shared_ptr<OneSQL> getInstance(const std::string& appPrefix);

  // Runs the whole opening. `view` receives the error screen (also attachable later).
  explicit OneSQL(const std::string& appPrefix, std::shared_ptr<SaveErrorView> view = nullptr);
  ~OneSQL();
  OneSQL(const OneSQL&) = delete;
  OneSQL& operator=(const OneSQL&) = delete;

  void _open();
  // Copies the save file over the backup file when something was written since the last copy.
  void backupEXE();
  // The error screen's restore button: once per run, copies a sound backup over the save file.
  void _backup();

  // Statements on the read (selectAction) and write (execute) connection, with positional
  // parameters; the rows go to the cursor.
  void selectAction(const std::string& sql, const rt::Array& param = {});
  void execute(const std::string& sql, const rt::Array& param = {});
  int getResultLength() const;
  // The cursor's next row (an Object) and advances; null at the end and in the error state.
  rt::Value fetchRow();

  // The difference flush of the save store: one transaction that inserts, updates or deletes
  // the keys whose values changed since they were last written. True when it committed. On a
  // failure it rolls back, leaves `dataLast` as it was (the changes stay pending), shows the
  // statement-failure screen and enters the error state.
  bool flush(rt::Object& data, rt::Object& dataLast, rt::sql::Statement& flushInsStmt,
             rt::sql::Statement& flushUpdStmt, rt::sql::Statement& flushDelStmt);

  // Writes of one logical step, committed as one. While a group is open anywhere in the
  // program, every statement and flush on a layer's write connection joins one transaction (each
  // flush in a savepoint of its own), begun at the first write and committed when the outermost
  // group ends, so the step waits on the disk once. A crash before that loses the whole step,
  // never a part of it; a flush that fails inside undoes only itself, and what the group wrote
  // before is committed at once, before the error screen shows. Only for steps whose end is
  // bounded (the start-up's spans a few frames, until the install ping's answer); no backup
  // copy is taken while the transaction is open.
  class Group {
   public:
    Group();
    ~Group() { end(); }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    void end();

   private:
    bool open_ = true;
  };

  // Shows the error screen and enters the error state for good.
  void disp_err_pop(const std::string& errMSG, const std::string& btnMsg = "",
                    std::function<void()> _func = nullptr);
  // Attaches the view that draws the screen; a screen already due is shown at once.
  void setErrorView(std::shared_ptr<SaveErrorView> view);

  bool errorState() const { return openErrFlg != 0; }

  // The file date shown for the backup: 2024年3月5日 9時7分3秒 (local time).
  static std::string fileDateText(double epochMs);

  // Files and connections (the legacy transfer reads dbFileBackup; the flush uses connIns).
  std::string appPrefix;
  rt::File dbFile;
  rt::File dbFileBackup;
  rt::File dbMster;
  rt::sql::Connection conn;
  rt::sql::Connection connIns;
  rt::sql::Connection connMaster;

  // 0 while all is well; 1 the read connection failed to open; 2 the write connection failed;
  // 3 the master connection failed; 4 the error screen is up. Anything but 0 is the error state.
  int openErrFlg = 0;
  int backUpupdFlg = 0;  // something was written since the last backup copy
  int firstFLg = 0;      // the backup file did not exist as the layer was made
  int autoRekabari = 0;  // the automatic recovery has been tried in this run
  int backFlg = 0;       // the restore button has run in this run
  int flushFlg = 0;      // a difference flush is running

  // The error screen as last shown.
  std::string errMSG;
  std::string btnMsg;
  std::function<void()> errLastFunc;

 private:
  static std::shared_ptr<OneSQL> instance;

  void keepUnreadableBackup();
  // A folder standing where a file of the store belongs would make every copy to it fail: it
  // is moved to a free name beside the file. False when it is still in the way.
  bool moveFolderAside(const rt::File& f);

  void openWrite();
  void openRead();
  void openMaster();
  // Copies a backup that opens and passes its check over the save file, with every connection
  // on the save file closed first. False when the backup is unsound or the copy failed.
  bool restoreFromBackup();
  void showSaveDataError(int code);
  void showStatementError(const std::exception& e, int errorID);
  void execute_in(rt::sql::Statement& stmt, const std::string& sql, const rt::Array& param);
  // The free bytes of the save folder; nothing when the query itself failed (why says how).
  std::optional<std::uint64_t> freeBytes(std::string& why) const;
  // "残容量：" continues with this: the comma-grouped bytes and " byte", or what hid them.
  std::string freeSpaceText() const;

  rt::sql::Statement selectStmt;
  rt::sql::Statement createStmt;
  rt::sql::Statement masterStmt;
  std::vector<rt::Object> result;
  int resultRows = 0;
  int fetchCnt = 0;
  bool firstWriteOpenDone = false;
  // Open groups, and the layers whose write connection holds a group's transaction.
  static int groupDepth;
  static std::vector<OneSQL*>& groupedLayers();
  // Before a write: inside a group, begins the group's transaction when it is not open yet.
  // False (the error screen shown) when that failed.
  bool joinGroup();
  void commitGroup();
  // A failing backup copy is logged once per run; it is tried again at every scene switch.
  bool backupFailureLogged = false;
  std::shared_ptr<SaveErrorView> errorView;
};

}  // namespace game
