/*
 * Checks that the source is open and outside a transaction, lets SQLite copy its pages into a
 * temporary database, then swaps that file in for the target. SQLite failures surface through the
 * fail() of whichever connection caused them, and file failures are converted to the same Error
 * type. Any failure clears the temporary files before it reaches the caller.
 */
#include "runtime/sql/Backup.h"

#include <sqlite3.h>

#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/IOError.h"
#include "runtime/fs/Path.h"

namespace rt::sql {

namespace {

// Swallows I/O errors because it also runs while another exception is being handled, and that one
// must reach the caller.
void removeDatabaseFiles(const std::string& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    try {
      fs::removeIfExists(path + suffix);
    } catch (const IOError&) {
      // Best effort: what cannot be removed now is removed before the next attempt.
    }
  }
}

[[noreturn]] void rethrowAsSql(const IOError& e, const std::string& step) {
  const int id = e.errorID() == IOError::NO_SPACE ? ErrorID::WRITE_FAILED : ErrorID::READ_IO;
  throw Error(id, e.what(), "backup: " + step);
}

}  // namespace

std::string backupTempPath(const std::string& targetPath) { return fs::tempPathFor(targetPath); }

void backupDatabase(Connection& source, const std::string& targetPath, const OpenOptions& options) {
  source.requireOpen("backup");
  if (source.inTransaction()) {
    throw Error(ErrorID::TRANSACTION, "a backup cannot be taken inside a transaction",
                "backup of " + source.path());
  }
  const std::string temp = backupTempPath(targetPath);
  // A crash in an earlier attempt may have left a partial copy and its journal.
  removeDatabaseFiles(temp);
  try {
    {
      Connection dest;
      dest.open(temp, OpenMode::Create, options);
      sqlite3_backup* backup = sqlite3_backup_init(dest.handle(), "main", source.handle(), "main");
      if (!backup) dest.fail(sqlite3_errcode(dest.handle()), "backup", source.path());
      // -1 copies all remaining pages in one call, so success is SQLITE_DONE, not SQLITE_OK. The
      // finish call comes before any throw because it frees the backup object.
      const int step = sqlite3_backup_step(backup, -1);
      const int finish = sqlite3_backup_finish(backup);
      if (step != SQLITE_DONE) {
        // The source's failure (a damaged page) or the copy's (a full disk).
        const int srcCode = sqlite3_extended_errcode(source.handle());
        if ((srcCode & 0xFF) == (step & 0xFF)) source.fail(step, "backup to " + targetPath);
        dest.fail(step, "backup from " + source.path());
      }
      if (finish != SQLITE_OK) dest.fail(finish, "backup from " + source.path());
      // The copy must be closed before it is synced and renamed.
      dest.close();
    }
    try {
      fs::syncFile(temp);
      for (const char* suffix : {"-journal", "-wal", "-shm"})
        fs::removeIfExists(targetPath + suffix);
      fs::renameFile(temp, targetPath);
      // If this sync fails, the caller gets an error although the target has already been
      // replaced.
      fs::syncDirectory(fs::parentOf(targetPath));
    } catch (const IOError& e) {
      rethrowAsSql(e, "publishing " + targetPath);
    }
  } catch (...) {
    removeDatabaseFiles(temp);
    throw;
  }
}

void backupDatabaseFile(const std::string& sourcePath, const std::string& targetPath,
                        const OpenOptions& options) {
  Connection source;
  OpenOptions readOptions;
  readOptions.vfs = options.vfs;
  source.open(sourcePath, OpenMode::Read, readOptions);
  backupDatabase(source, targetPath, options);
}

}  // namespace rt::sql
