#include "runtime/sql/Connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

#include "runtime/sql/Statement.h"

namespace rt::sql {

namespace {

bool isWord(const std::string& s, bool allowLeadingMinus) {
  if (s.empty()) return false;
  std::size_t i = (allowLeadingMinus && s[0] == '-') ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (!std::isalnum(c) && c != '_') return false;
  }
  return true;
}

}  // namespace

Connection::~Connection() {
  close();
  // Statements may outlive the connection, so their back pointers are cleared to keep them from
  // reaching a destroyed object.
  for (Statement* s : statements_) s->connection_ = nullptr;
}

void Connection::detach(Statement* s) {
  statements_.erase(std::remove(statements_.begin(), statements_.end(), s), statements_.end());
}

void Connection::requireOpen(const char* operation) const {
  if (!db_) {
    throw Error(ErrorID::NOT_OPEN, "the connection is not open", operation);
  }
}

void Connection::fail(int rc, const std::string& operation, const std::string& sql) const {
  const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
  // The handle's extended code is used only when its low byte agrees with rc; otherwise it belongs
  // to some other call. For rc 10 and a handle code of 778, 778 & 0xFF is 10, so 778 is reported.
  const int effective = (code & 0xFF) == (rc & 0xFF) ? code : rc;
  std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  std::string details = operation + " on " + path_;
  if (!sql.empty()) details += ": " + sql;
  throw Error(errorIdForSqliteCode(effective), std::move(message), std::move(details), effective);
}

void Connection::open(const std::string& path, OpenMode mode, const OpenOptions& options) {
  if (db_) throw Error(ErrorID::NOT_OPEN, "the connection is already open", "open " + path);
  int flags = SQLITE_OPEN_NOMUTEX;
  switch (mode) {
    case OpenMode::Read:
      flags |= SQLITE_OPEN_READONLY;
      break;
    case OpenMode::Update:
      flags |= SQLITE_OPEN_READWRITE;
      break;
    case OpenMode::Create:
      flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
      break;
  }
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, flags,
                                 options.vfs.empty() ? nullptr : options.vfs.c_str());
  // SQLite usually returns a handle even when opening fails. It is stored before rc is checked so
  // that fail() can read its message and the catch block can close it.
  db_ = db;
  path_ = path;
  mode_ = mode;
  if (db_) sqlite3_extended_result_codes(db_, 1);
  try {
    if (rc != SQLITE_OK) fail(rc, "open");
    // Set before the first read, so that the schema query below already waits for locks.
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);
    // Reading the schema reads the header: a damaged or foreign file fails now.
    execFixed("SELECT count(*) FROM sqlite_master", "open");
    for (const auto& [name, value] : options.pragmas) setPragma(name, value);
  } catch (...) {
    sqlite3_close_v2(db_);
    db_ = nullptr;
    throw;
  }
}

void Connection::close() {
  if (!db_) return;
  // Prepared statements are released while the handle still exists. They stay in the list, so a
  // later close() or the destructor still reaches them.
  for (Statement* s : statements_) s->release();
  // close_v2 never leaves the handle half-open, whatever is still attached to it.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void Connection::execFixed(const char* sql, const char* operation) {
  requireOpen(operation);
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc, operation, sql);
}

// Asks SQLite instead of keeping a flag, so the answer stays right when SQLite rolls back by
// itself or when BEGIN was run through execute().
bool Connection::inTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

void Connection::begin(BeginMode mode) {
  requireOpen("begin");
  if (inTransaction()) {
    throw Error(ErrorID::TRANSACTION, "a transaction is already open", "begin on " + path_);
  }
  switch (mode) {
    case BeginMode::Deferred:
      execFixed("BEGIN DEFERRED", "begin");
      break;
    case BeginMode::Immediate:
      execFixed("BEGIN IMMEDIATE", "begin");
      break;
    case BeginMode::Exclusive:
      execFixed("BEGIN EXCLUSIVE", "begin");
      break;
  }
}

void Connection::commit() {
  requireOpen("commit");
  if (!inTransaction()) {
    throw Error(ErrorID::TRANSACTION, "no transaction is open", "commit on " + path_);
  }
  execFixed("COMMIT", "commit");
}

void Connection::rollback() {
  requireOpen("rollback");
  if (inTransaction()) execFixed("ROLLBACK", "rollback");
}

Result Connection::execute(std::string_view sql) {
  Statement statement(this, std::string(sql));
  return statement.execute();
}

Value Connection::setPragma(const std::string& name, const std::string& value) {
  if (!isWord(name, false) || !isWord(value, true)) {
    throw Error(ErrorID::PARAMETER, "a pragma takes a plain name and value",
                "pragma " + name + " = " + value);
  }
  const Result r = execute("PRAGMA " + name + " = " + value);
  if (r.data.empty() || r.data.front().empty()) return Value();
  return r.data.front().begin()->second;
}

Value Connection::pragma(const std::string& name) {
  if (!isWord(name, false)) {
    throw Error(ErrorID::PARAMETER, "a pragma takes a plain name", "pragma " + name);
  }
  const Result r = execute("PRAGMA " + name);
  if (r.data.empty() || r.data.front().empty()) return Value();
  return r.data.front().begin()->second;
}

}  // namespace rt::sql
