/*
 * Copies SQLite databases, from an open connection or from a closed file, and checks both the
 * target's contents and the files left in the folder. The copy is built under a temporary name
 * beside the target and then renamed over it, so a failure on the way leaves the old target
 * readable. The tests change key "a" between copies, and the value found later tells which copy is
 * in place.
 */
#include "runtime/sql/Backup.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "runtime/sql/Statement.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempDir.h"

namespace {

using rt::sql::Connection;
using rt::sql::OpenMode;
using rt::sql::Statement;
namespace ErrorID = rt::sql::ErrorID;

// The connection is declared last, so it is destroyed first and closes before the folder object
// goes.
struct Backup : ::testing::Test {
  testsupport::TempDir dir;
  std::string save = dir.file("toffilDB.db");
  std::string backup = dir.file("toffilDB_BACKUP.db");
  Connection c;

  void SetUp() override {
    c.open(save, OpenMode::Create,
           rt::sql::OpenOptions().pragma("journal_mode", "DELETE").pragma("synchronous", "FULL"));
    c.execute("CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT)");
    put(c, "a", "1");
  }
  static void put(Connection& conn, const std::string& key, const std::string& value) {
    Statement s(conn, "INSERT OR REPLACE INTO kv VALUES (?, ?)");
    s.setParameter(0, key);
    s.setParameter(1, value);
    s.execute();
  }
  static std::string valueIn(const std::string& path, const std::string& key) {
    Connection r;
    r.open(path, OpenMode::Read);
    Statement s(r, "SELECT value FROM kv WHERE key = ?");
    s.setParameter(0, key);
    const auto& rows = s.execute().data;
    return rows.empty() ? "<none>" : rows[0].get("value")->asString();
  }
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      names.push_back(e.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Backup, CopiesAnOpenDatabaseAndLeavesNoTemporaryFile) {
  rt::sql::backupDatabase(c, backup);
  EXPECT_EQ(valueIn(backup, "a"), "1");
  put(c, "a", "2");
  rt::sql::backupDatabase(c, backup);  // replaces the older copy
  EXPECT_EQ(valueIn(backup, "a"), "2");
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"toffilDB.db", "toffilDB_BACKUP.db"}));

  // The file form restores a copy over a closed save file.
  put(c, "a", "3");
  // Closed before its file is replaced; the value 3 written just above must be gone after the
  // restore.
  c.close();
  rt::sql::backupDatabaseFile(backup, save);
  EXPECT_EQ(valueIn(save, "a"), "2");
}

TEST_F(Backup, AStrayTemporaryFileFromACrashIsReplaced) {
  rt::sql::backupDatabase(c, backup);
  // The names must match those the backup uses, or the leftovers would stay and show up in the
  // listing below. A stale journal matters as much as the database, since SQLite could play it
  // back into the new temporary file.
  dir.write("toffilDB_BACKUP.db.toffil-tmp", "half a database");
  dir.write("toffilDB_BACKUP.db.toffil-tmp-journal", "junk");
  put(c, "a", "2");
  rt::sql::backupDatabase(c, backup);
  EXPECT_EQ(valueIn(backup, "a"), "2");
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"toffilDB.db", "toffilDB_BACKUP.db"}));
}

TEST_F(Backup, AFailedCopyLeavesTheOldTargetIntact) {
  rt::sql::backupDatabase(c, backup);
  put(c, "a", "2");

  testsupport::FaultVfs vfs;
  vfs.failWrites(SQLITE_FULL);
  try {
    // The failing VFS is passed for the target alone; the source connection was opened without it.
    rt::sql::backupDatabase(c, backup, rt::sql::OpenOptions().useVfs(vfs.name()));
    FAIL() << "the copy should fail";
  } catch (const rt::sql::Error& e) {
    EXPECT_EQ(e.errorID(), ErrorID::WRITE_FAILED);
  }
  // The source already holds 2, so reading 1 proves that the old copy survived.
  EXPECT_EQ(valueIn(backup, "a"), "1");
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"toffilDB.db", "toffilDB_BACKUP.db"}));

  // A damaged source is refused and the target is kept.
  const std::string junk = dir.write("junk.db", std::string(8192, '\x7f'));
  try {
    rt::sql::backupDatabaseFile(junk, backup);
    FAIL() << "a damaged source should be refused";
  } catch (const rt::sql::Error& e) {
    EXPECT_EQ(e.errorID(), ErrorID::NOT_A_DATABASE);
  }
  EXPECT_EQ(valueIn(backup, "a"), "1");

  c.begin();
  try {
    rt::sql::backupDatabase(c, backup);
    FAIL() << "no backup inside a transaction";
  } catch (const rt::sql::Error& e) {
    EXPECT_EQ(e.errorID(), ErrorID::TRANSACTION);
  }
  c.rollback();
}

// A process killed inside a write transaction leaves a hot journal beside the file. A copy
// renamed into that place must not have the old journal played back onto it.
TEST_F(Backup, AStaleJournalOfTheTargetIsNeverPlayedBackOntoTheCopy) {
  // Closed so that the plain file copy takes a complete database.
  c.close();
  std::filesystem::copy_file(save, backup);
  c.open(save, OpenMode::Update);
  // The source gets values of v and the killed process writes x, so the content later shows whose
  // pages won.
  for (int i = 0; i < 200; ++i) put(c, 'k' + std::to_string(i), std::string(500, 'v'));

  // The block runs in a child process, and _exit skips destructors, so nothing rolls the
  // transaction back. The tiny cache forces changed pages into the file before any commit, which
  // makes the journal a hot one.
  EXPECT_EXIT(
      {
        Connection victim;
        victim.open(backup, OpenMode::Update, rt::sql::OpenOptions().pragma("cache_size", "1"));
        victim.begin();
        for (int i = 0; i < 200; ++i) put(victim, 'k' + std::to_string(i), std::string(500, 'x'));
        _exit(3);  // killed with the transaction open and pages already spilled
      },
      ::testing::ExitedWithCode(3), "");
  // Without this journal the rest of the test would prove nothing.
  ASSERT_TRUE(dir.exists("toffilDB_BACKUP.db-journal"));

  rt::sql::backupDatabase(c, backup);
  EXPECT_FALSE(dir.exists("toffilDB_BACKUP.db-journal"));
  EXPECT_EQ(valueIn(backup, "k5"), std::string(500, 'v'));
  Connection check;
  check.open(backup, OpenMode::Read);
  // On a sound database integrity_check gives one row holding "ok"; old pages mixed into the new
  // file would be reported here.
  EXPECT_EQ(check.execute("PRAGMA integrity_check").data.at(0).begin()->second.asString(), "ok");
}

}  // namespace
