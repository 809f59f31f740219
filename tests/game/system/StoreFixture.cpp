/*
 * Gives each test a throwaway world on disk and ways to look at it from outside the store. SetUp
 * points the process-wide storage folders and device identity at a fresh temporary folder, open()
 * and close() stand for one run of the app, and TearDown undoes the global settings so the next
 * test starts clean. The inspection helpers use raw SQLite connections of their own, so they
 * report what is in the file rather than what the store holds in memory.
 */
#include "tests/game/system/StoreFixture.h"

#include <sqlite3.h>
#include <sys/time.h>

#include <cstdlib>
#include <optional>

#include "game/corvalt/utility/Device.h"
#include "runtime/app/Capabilities.h"
#include "runtime/app/Trace.h"
#include "runtime/fs/File.h"
#include "runtime/sql/Connection.h"

namespace storetest {
void useDevice(const std::string& osText) {
  rt::DeviceIdentity id = rt::Capabilities::linuxIdentity();
  id.os = osText;
  // Only a leading "iPhone" counts: "iPhone OS 17.2" gives "iOS", "Linux 6.1.0" gives "toffil
  // Linux".
  id.manufacturer = osText.rfind("iPhone", 0) == 0 ? "iOS" : "toffil Linux";
  rt::Capabilities::setOverride(id);
  corvalt::Device::reset();
}

void StoreFixture::SetUp() {
  rt::setTraceToStdout(false);
  // A writable array, since mkdtemp replaces the X's in place.
  char tmpl[] = "/tmp/toffil-store-XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  root = tmpl;
  saveDir = root / "save";
  appDir = root / "app";
  std::filesystem::create_directories(saveDir);
  std::filesystem::create_directories(appDir);
  rt::File::setApplicationStorageDirectory(saveDir.string());
  rt::File::setApplicationDirectory(appDir.string());
  {
    rt::sql::Connection master;
    master.open(masterPath(), rt::sql::OpenMode::Create);
    master.execute("CREATE TABLE IF NOT EXISTS master (id INTEGER)");
  }
  useDevice("Linux 6.1.0");
  view = std::make_shared<RecordingView>();
}

void StoreFixture::TearDown() {
  // Before remove_all, so no connection is open on files being deleted.
  close();
  rt::File::setFreeSpaceOverride(std::nullopt);
  rt::File::setFreeSpaceFailure(0);
  rt::File::setApplicationStorageDirectory("");
  rt::File::setApplicationDirectory("");
  rt::Capabilities::setOverride(std::nullopt);
  corvalt::Device::reset();
  // With an error code, a failed removal does not throw out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  rt::setTraceToStdout(true);
}

game::MySqlLite& StoreFixture::open() {
  layer = std::make_shared<game::OneSQL>("toffil", view);
  store = std::make_shared<game::MySqlLite>("toffil", layer);
  return *store;
}

void StoreFixture::close() {
  store.reset();
  layer.reset();
}

Rows StoreFixture::rowsOf(const std::string& path) const {
  Rows out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    ADD_FAILURE() << "cannot open " << path;
    return out;
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value, type FROM etc_data_toffil", -1, &st, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const auto text = [st](int i) {
        const auto* p = sqlite3_column_text(st, i);
        // A NULL column stays distinguishable from an empty text.
        return p ? std::string(reinterpret_cast<const char*>(p)) : std::string("<NULL>");
      };
      out[text(0)] = Row{text(1), text(2)};
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

std::string StoreFixture::quickCheckOf(const std::string& path) const {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  // Read-write, so SQLite can roll back a journal left by a killed writer before checking.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK) {
      result.clear();
      while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* p = sqlite3_column_text(st, 0);
        result += p ? reinterpret_cast<const char*>(p) : "";
      }
    } else {
      // A file that cannot be checked yields the error text, which never equals "ok".
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// Needs an open store. The count is cumulative per connection, so compare two readings within one
// run.
int StoreFixture::totalChanges() const { return sqlite3_total_changes(layer->connIns.handle()); }

void StoreFixture::setAge(const std::string& path, int secondsAgo) {
  timeval now{};
  gettimeofday(&now, nullptr);
  timeval times[2] = {now, now};
  times[0].tv_sec -= secondsAgo;
  times[1].tv_sec -= secondsAgo;
  utimes(path.c_str(), times);
}

}  // namespace storetest
