/*
 * Builds the text of SQL errors and maps SQLite result codes to the runtime's error numbers.
 * Connection::fail() passes its chosen code through the mapping and then throws the Error with
 * both numbers.
 */
#include "runtime/sql/Error.h"

#include <sqlite3.h>

namespace rt::sql {

namespace {
std::string fullText(int errorID, const std::string& message, const std::string& details) {
  std::string text = "Error #" + std::to_string(errorID) + ": " + message;
  if (!details.empty()) text += " (" + details + ")";
  return text;
}
}  // namespace

Error::Error(int errorID, std::string message, std::string details, int sqliteCode)
    : rt::Error(fullText(errorID, message, details), errorID),
      message_(std::move(message)),
      details_(std::move(details)),
      sqliteCode_(sqliteCode) {}

// Exact codes are tried first, because some I/O errors differ from the rest of their family; then
// the low byte, the primary code, decides. 778 (SQLITE_IOERR_WRITE) matches exactly and gives
// 3128, while 266 (SQLITE_IOERR_READ) falls through, reduces to 10 and gives 3127.
int errorIdForSqliteCode(int extendedCode) {
  switch (extendedCode) {
    case SQLITE_IOERR:
    case SQLITE_IOERR_WRITE:
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC:
    case SQLITE_IOERR_TRUNCATE:
    case SQLITE_IOERR_DELETE:
    case SQLITE_IOERR_SHMSIZE:
    case SQLITE_IOERR_BEGIN_ATOMIC:
    case SQLITE_IOERR_COMMIT_ATOMIC:
    case SQLITE_IOERR_ROLLBACK_ATOMIC:
      return ErrorID::WRITE_FAILED;
    case SQLITE_IOERR_NOMEM:
      return ErrorID::NO_MEMORY;
    default:
      break;
  }
  switch (extendedCode & 0xFF) {
    case SQLITE_FULL:
      return ErrorID::WRITE_FAILED;
    // Plain SQLITE_IOERR has already returned above, so only extended I/O codes arrive here.
    case SQLITE_IOERR:
      return ErrorID::READ_IO;
    case SQLITE_NOMEM:
      return ErrorID::NO_MEMORY;
    case SQLITE_INTERRUPT:
    case SQLITE_ABORT:
      return ErrorID::INTERRUPTED;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return ErrorID::LOCKED;
    case SQLITE_READONLY:
      return ErrorID::READ_ONLY;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return ErrorID::CANNOT_OPEN;
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
      return ErrorID::CONSTRAINT;
    case SQLITE_TOOBIG:
      return ErrorID::TOO_BIG;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return ErrorID::NOT_A_DATABASE;
    default:
      return ErrorID::SQL;
  }
}

}  // namespace rt::sql
