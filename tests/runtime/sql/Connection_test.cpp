/*
 * Opens real SQLite files in a temporary folder and checks what a connection may create, read and
 * write, how transactions end, and which errorID each failure gives. Failures come from misuse of
 * the calls, from a cap on the file's pages, and from a VFS whose writes or syncs fail on demand.
 * After a failure the tests roll back and count rows, to show that the data is unchanged and the
 * connection still works.
 */
#include "runtime/sql/Connection.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/sql/Statement.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempDir.h"

namespace {

using rt::sql::Connection;
using rt::sql::OpenMode;
using rt::sql::Statement;
namespace ErrorID = rt::sql::ErrorID;

// Runs fn and returns the errorID of the rt::sql::Error it throws (0 when it throws none).
template <class Fn>
int errorIdOf(Fn&& fn) {
  // An exception of another type passes through and fails the test, so 0 means that fn returned
  // normally.
  try {
    fn();
  } catch (const rt::sql::Error& e) {
    return e.errorID();
  }
  return 0;
}

// SetUp's connection is local and closes on return, so a test starts with a committed, empty table
// and opens the file itself.
struct SaveFile : ::testing::Test {
  testsupport::TempDir dir;
  std::string path = dir.file("save.db");

  void SetUp() override {
    Connection c;
    c.open(path, OpenMode::Create);
    c.execute("CREATE TABLE kv (key TEXT NOT NULL, value TEXT, PRIMARY KEY (key ASC))");
  }
  static std::size_t rows(Connection& c) { return c.execute("SELECT * FROM kv").data.size(); }
  static void insert(Connection& c, const std::string& key, rt::Value value) {
    Statement s(c, "INSERT INTO kv (key, value) VALUES (:key, :value)");
    // The colon is part of a named parameter's name.
    s.setParameter(":key", key);
    s.setParameter(":value", std::move(value));
    s.execute();
  }
};

TEST(SqlConnection, OpenModesDecideWhatMayBeCreatedAndWritten) {
  testsupport::TempDir dir;
  const std::string missing = dir.file("missing.db");
  EXPECT_EQ(errorIdOf([&] { Connection().open(missing, OpenMode::Read); }), ErrorID::CANNOT_OPEN);
  EXPECT_EQ(errorIdOf([&] { Connection().open(missing, OpenMode::Update); }), ErrorID::CANNOT_OPEN);
  // Neither failed open may leave an empty file behind, as Create would.
  EXPECT_FALSE(dir.exists("missing.db"));

  Connection writer;
  writer.open(missing, OpenMode::Create);
  EXPECT_TRUE(dir.exists("missing.db"));
  writer.execute("CREATE TABLE t (x)");
  // Opening a connection that is already open is refused with the same errorID as using a closed
  // one.
  EXPECT_EQ(errorIdOf([&] { writer.open(missing); }), ErrorID::NOT_OPEN);

  Connection reader;
  reader.open(missing, OpenMode::Read);
  EXPECT_EQ(errorIdOf([&] { reader.execute("INSERT INTO t VALUES (1)"); }), ErrorID::READ_ONLY);
  reader.close();
  EXPECT_FALSE(reader.connected());
  EXPECT_EQ(errorIdOf([&] { reader.execute("SELECT 1"); }), ErrorID::NOT_OPEN);
}

TEST(SqlConnection, AFileThatIsNotADatabaseFailsAtOpen) {
  testsupport::TempDir dir;
  const std::string path = dir.write("junk.db", std::string(4096, 'x'));
  // SQLite does not read the header when it opens a file, so open() must touch the content for the
  // error to appear here rather than at the first query. Create must not take the file over
  // either.
  for (OpenMode mode : {OpenMode::Read, OpenMode::Update, OpenMode::Create}) {
    Connection c;
    EXPECT_EQ(errorIdOf([&] { c.open(path, mode); }), ErrorID::NOT_A_DATABASE);
    EXPECT_FALSE(c.connected());
  }
}

TEST_F(SaveFile, TwoConnectionsOnOneFileSeeOnlyCommittedWrites) {
  Connection writer, reader;
  writer.open(path, OpenMode::Update);
  reader.open(path, OpenMode::Read);

  writer.begin();
  insert(writer, "a", "1");
  EXPECT_TRUE(writer.inTransaction());
  EXPECT_EQ(rows(reader), 0u);  // the reader never sees an open transaction
  writer.commit();
  EXPECT_FALSE(writer.inTransaction());
  EXPECT_EQ(rows(reader), 1u);

  // A reader's query finishes before execute() returns, so it never blocks the writer.
  Statement select(reader, "SELECT * FROM kv");
  select.execute();
  writer.begin();
  insert(writer, "b", "2");
  // With a rollback journal the commit needs the file to itself; a select still holding its read
  // lock would make it fail as busy.
  writer.commit();
  EXPECT_EQ(select.execute().data.size(), 2u);
}

TEST_F(SaveFile, RollbackAfterAFailedStatementUndoesTheWholeTransaction) {
  Connection c;
  c.open(path, OpenMode::Update);
  insert(c, "kept", "0");
  c.begin();
  insert(c, "new", "1");
  // SQLite undoes just the failed statement. The row "new" stays pending until the rollback, after
  // which "kept" is the one row left.
  EXPECT_EQ(errorIdOf([&] { insert(c, "kept", "dup"); }), ErrorID::CONSTRAINT);
  EXPECT_TRUE(c.inTransaction());  // a constraint failure leaves the transaction to the caller
  c.rollback();
  EXPECT_FALSE(c.inTransaction());
  EXPECT_EQ(rows(c), 1u);
  // The connection is usable afterwards.
  insert(c, "after", "2");
  EXPECT_EQ(rows(c), 2u);
}

TEST_F(SaveFile, TransactionMisuseIsRefusedButRollbackIsAlwaysSafe) {
  Connection c;
  c.open(path, OpenMode::Update);
  EXPECT_EQ(errorIdOf([&] { c.commit(); }), ErrorID::TRANSACTION);
  // Rolling back without a transaction does nothing, so error paths can call it without checking
  // first.
  EXPECT_NO_THROW(c.rollback());
  c.begin();
  EXPECT_EQ(errorIdOf([&] { c.begin(); }), ErrorID::TRANSACTION);
  insert(c, "a", "1");
  c.close();  // closing rolls the open transaction back
  c.open(path, OpenMode::Update);
  EXPECT_EQ(rows(c), 0u);
}

TEST_F(SaveFile, AFullDiskIsAFailedWrite3128AndLeavesTheDataAsItWas) {
  Connection c;
  c.open(path, OpenMode::Update);
  insert(c, "before", "x");
  // Cap the file at its present size: the next page it needs is refused as if the disk were full.
  const int pages = c.pragma("page_count").toInt32();
  // The cap belongs to this connection and is not stored in the file, so it can be raised again
  // further down.
  c.setPragma("max_page_count", std::to_string(pages));
  c.begin();
  try {
    insert(c, "big", std::string(64 * 1024, 'z'));
    FAIL() << "the insert should not fit";
  } catch (const rt::sql::Error& e) {
    EXPECT_EQ(e.errorID(), ErrorID::WRITE_FAILED);
    // The low byte of an extended result code is the primary code.
    EXPECT_EQ(e.sqliteCode() & 0xFF, SQLITE_FULL);
    EXPECT_FALSE(e.message().empty());
    EXPECT_NE(std::string(e.what()).find("Error #3128"), std::string::npos);
  }
  // On a full disk SQLite may already have ended the transaction by itself; rollback() has to work
  // in either case.
  c.rollback();
  EXPECT_EQ(rows(c), 1u);
  c.setPragma("max_page_count", "1000000");
  insert(c, "big", std::string(64 * 1024, 'z'));
  EXPECT_EQ(rows(c), 2u);
}

TEST_F(SaveFile, OpensThroughANamedVfsAndMapsItsWriteFaults) {
  // Declared before the connection, so the connection closes while its VFS still exists.
  testsupport::FaultVfs vfs;
  Connection c;
  c.open(path, OpenMode::Update,
         rt::sql::OpenOptions().useVfs(vfs.name()).pragma("journal_mode", "DELETE"));
  insert(c, "a", "1");
  // Proves that the file is really reached through this VFS; otherwise the faults below would test
  // nothing.
  EXPECT_GT(vfs.writes(), 0);

  struct Case {
    int code;
    int errorID;
  };
  for (const Case& k :
       {Case{SQLITE_IOERR_WRITE, ErrorID::WRITE_FAILED}, Case{SQLITE_FULL, ErrorID::WRITE_FAILED},
        Case{SQLITE_IOERR, ErrorID::WRITE_FAILED}}) {
    vfs.failWrites(k.code);
    EXPECT_EQ(errorIdOf([&] { insert(c, "b", "2"); }), k.errorID) << k.code;
    // Healed before the rollback, because undoing a transaction may itself need to write.
    vfs.heal();
    c.rollback();
  }
  // Here the writes are accepted and the sync fails, which must count as a failed write too.
  vfs.failSyncs(SQLITE_IOERR_FSYNC);
  EXPECT_EQ(errorIdOf([&] { insert(c, "b", "2"); }), ErrorID::WRITE_FAILED);
  vfs.heal();
  c.rollback();
  // Four inserts of "b" failed, three on writes and one on a sync, and none of them left a row.
  EXPECT_EQ(rows(c), 1u);

  // SQLite reports an unknown VFS name as a general error, so the result is SQL rather than
  // CANNOT_OPEN, even though the file exists.
  EXPECT_EQ(errorIdOf([&] {
              Connection().open(path, OpenMode::Read, rt::sql::OpenOptions().useVfs("no-such-vfs"));
            }),
            ErrorID::SQL);
}

TEST(SqlError, SqliteCodesMapToTheDocumentedIds) {
  struct Case {
    int code;
    int errorID;
  };
  // Extended codes must be looked at before their low byte: SQLITE_IOERR_READ and
  // SQLITE_IOERR_WRITE share the primary code SQLITE_IOERR but give 3127 and 3128. A bare
  // SQLITE_IOERR counts as a write failure. SQLITE_BUSY_SNAPSHOT gets the same errorID as its
  // primary code.
  const Case cases[] = {
      {SQLITE_FULL, 3128},
      {SQLITE_IOERR, 3128},
      {SQLITE_IOERR_WRITE, 3128},
      {SQLITE_IOERR_FSYNC, 3128},
      {SQLITE_IOERR_DIR_FSYNC, 3128},
      {SQLITE_IOERR_TRUNCATE, 3128},
      {SQLITE_IOERR_DELETE, 3128},
      {SQLITE_IOERR_READ, 3127},
      {SQLITE_IOERR_SHORT_READ, 3127},
      {SQLITE_IOERR_LOCK, 3127},
      {SQLITE_IOERR_NOMEM, 3116},
      {SQLITE_NOMEM, 3116},
      {SQLITE_ERROR, 3115},
      {SQLITE_RANGE, 3115},
      {SQLITE_SCHEMA, 3115},
      {SQLITE_BUSY, 3119},
      {SQLITE_LOCKED, 3119},
      {SQLITE_BUSY_SNAPSHOT, 3119},
      {SQLITE_READONLY, 3122},
      {SQLITE_READONLY_ROLLBACK, 3122},
      {SQLITE_CANTOPEN, 3125},
      {SQLITE_PERM, 3125},
      {SQLITE_CONSTRAINT_PRIMARYKEY, 3131},
      {SQLITE_MISMATCH, 3131},
      {SQLITE_CORRUPT, 3138},
      {SQLITE_NOTADB, 3138},
      {SQLITE_TOOBIG, 3133},
      {SQLITE_INTERRUPT, 3117},
      {SQLITE_ABORT, 3117},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(rt::sql::errorIdForSqliteCode(k.code), k.errorID) << "code " << k.code;
  }
}

TEST_F(SaveFile, PragmasAreSetAndReadBackButOnlyAsPlainWords) {
  Connection c;
  c.open(path, OpenMode::Update,
         rt::sql::OpenOptions().pragma("journal_mode", "DELETE").pragma("synchronous", "FULL"));
  // SQLite answers in its own form: the mode in lower case, and FULL as the number 2.
  EXPECT_EQ(c.pragma("journal_mode").toString(), "delete");
  EXPECT_EQ(c.pragma("synchronous").toInt32(), 2);
  // Setting cache_size returns no row, which comes back as undefined. The value also shows that a
  // leading minus sign must be accepted.
  EXPECT_EQ(c.setPragma("cache_size", "-2000").toString(), "undefined");
  EXPECT_EQ(c.pragma("cache_size").toInt32(), -2000);
  EXPECT_EQ(errorIdOf([&] { c.setPragma("journal_mode", "DELETE; DROP TABLE kv"); }),
            ErrorID::PARAMETER);
  EXPECT_EQ(errorIdOf([&] { c.pragma("x y"); }), ErrorID::PARAMETER);
  // The count would throw if the table had been dropped.
  EXPECT_EQ(rows(c), 0u);
}

}  // namespace
