#pragma once
// rt::sql::Error: every failure of the SQL layer. errorID follows the runtime's numbering;
// sqliteCode() keeps SQLite's extended result code (0 for a failure of our own layer).
//
// errorID  SQLite result codes (extended codes inherit their primary's row unless listed)
// 3101     (our layer) the connection is not open
// 3102     (our layer) transaction misuse: begin inside a transaction, commit without one
// 3103     (our layer) parameter misuse: a name the statement lacks, a parameter left unset,
//          a value that cannot be bound, more than one statement in one text
// 3115     SQL error: SQLITE_ERROR, INTERNAL, SCHEMA, RANGE, FORMAT, MISUSE, and any code
//          not listed here
// 3116     out of memory: SQLITE_NOMEM, SQLITE_IOERR_NOMEM
// 3117     interrupted: SQLITE_INTERRUPT, SQLITE_ABORT
// 3119     locked: SQLITE_BUSY, SQLITE_LOCKED
// 3122     read-only: SQLITE_READONLY
// 3125     cannot open: SQLITE_CANTOPEN, SQLITE_PERM, SQLITE_AUTH
// 3127     I/O error while reading or locking: every SQLITE_IOERR_* not listed under 3128
// 3128     a write failed (storage full or an I/O error on writing): SQLITE_FULL, SQLITE_IOERR
//          (plain), IOERR_WRITE, IOERR_FSYNC, IOERR_DIR_FSYNC, IOERR_TRUNCATE, IOERR_DELETE,
//          IOERR_SHMSIZE, IOERR_BEGIN_ATOMIC, IOERR_COMMIT_ATOMIC, IOERR_ROLLBACK_ATOMIC
// 3131     constraint violated: SQLITE_CONSTRAINT, SQLITE_MISMATCH
// 3133     too big: SQLITE_TOOBIG
// 3138     not a database or damaged: SQLITE_CORRUPT, SQLITE_NOTADB
#include <string>

#include "runtime/value/Errors.h"

namespace rt::sql {

namespace ErrorID {
inline constexpr int NOT_OPEN = 3101;
inline constexpr int TRANSACTION = 3102;
inline constexpr int PARAMETER = 3103;
inline constexpr int SQL = 3115;
inline constexpr int NO_MEMORY = 3116;
inline constexpr int INTERRUPTED = 3117;
inline constexpr int LOCKED = 3119;
inline constexpr int READ_ONLY = 3122;
inline constexpr int CANNOT_OPEN = 3125;
inline constexpr int READ_IO = 3127;
inline constexpr int WRITE_FAILED = 3128;
inline constexpr int CONSTRAINT = 3131;
inline constexpr int TOO_BIG = 3133;
inline constexpr int NOT_A_DATABASE = 3138;
}  // namespace ErrorID

// The errorID for an SQLite (extended) result code, per the table above.
int errorIdForSqliteCode(int extendedCode);

class Error : public rt::Error {
 public:
  // what() is the full text: "Error #<id>: <message>" and, when given, " (<details>)".
  Error(int errorID, std::string message, std::string details = {}, int sqliteCode = 0);

  const std::string& message() const { return message_; }
  const std::string& details() const { return details_; }
  int sqliteCode() const { return sqliteCode_; }

 private:
  std::string message_;
  std::string details_;
  int sqliteCode_;
};

}  // namespace rt::sql
