#pragma once
// Copies of a database, made with SQLite's online-backup API (a raw file copy of an open
// database can catch it between writes). The copy is written to a temporary file in the
// target's folder, synced, and renamed over the target, and the folder is synced: the target is
// always either the old copy or the complete new one. A stale rollback journal (or WAL) of the
// old target is removed before the rename, so it can never be played back onto the new copy.
//
// Close every connection on the target first: a connection left open on the old file would go
// on using the replaced file.
#include <string>

#include "runtime/sql/Connection.h"

namespace rt::sql {

// Copies the main database of an open connection (outside a transaction) to targetPath.
// The temporary copy is written through options.vfs with options.pragmas applied.
void backupDatabase(Connection& source, const std::string& targetPath,
                    const OpenOptions& options = {});

// Opens sourcePath read-only on a connection of its own (proving it is a database) and copies
// it to targetPath.
void backupDatabaseFile(const std::string& sourcePath, const std::string& targetPath,
                        const OpenOptions& options = {});

// The temporary name a backup to targetPath writes first.
std::string backupTempPath(const std::string& targetPath);

}  // namespace rt::sql
