#pragma once
// rt::sql::Connection: one SQLite database connection, synchronous, for the one thread.
// Several connections may be open on one file at once (a read-only one beside a writer);
// statements run to completion and release their locks before execute() returns, so they never
// hold each other up. Statements made on a connection survive its close() and reopen: they are
// prepared again on their next execute().
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/sql/Error.h"
#include "runtime/sql/Result.h"
#include "runtime/value/Value.h"

struct sqlite3;

namespace rt::sql {

class Statement;

enum class OpenMode {
  Read,    // read-only; the file must exist
  Update,  // read-write; the file must exist
  Create,  // read-write; the file is created when missing
};

enum class BeginMode { Deferred, Immediate, Exclusive };

struct OpenOptions {
  // A registered SQLite VFS by name (tests register fault-injecting ones); "" is the default.
  std::string vfs;
  // Applied in order right after the open, e.g. {"journal_mode", "DELETE"}, {"synchronous",
  // "FULL"}.
  std::vector<std::pair<std::string, std::string>> pragmas;
  // How long a statement waits for another process's lock before failing with 3119.
  int busyTimeoutMs = 0;

  // Chained set-up: OpenOptions().useVfs("fault").pragma("journal_mode", "DELETE").
  OpenOptions& useVfs(std::string name) {
    vfs = std::move(name);
    return *this;
  }
  OpenOptions& pragma(std::string name, std::string value) {
    pragmas.emplace_back(std::move(name), std::move(value));
    return *this;
  }
};

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens the file and reads its header, so a file that is not a database fails here (3138)
  // rather than at the first statement. Error 3101 when already open.
  void open(const std::string& path, OpenMode mode = OpenMode::Create,
            const OpenOptions& options = {});
  // Finalises the prepared statements and closes; an open transaction is rolled back.
  // Nothing when not open.
  void close();
  bool connected() const { return db_ != nullptr; }
  const std::string& path() const { return path_; }
  OpenMode mode() const { return mode_; }

  // Error 3102 for a begin inside a transaction or a commit outside one. rollback() outside a
  // transaction does nothing: SQLite itself ends a transaction on some failures (a full disk),
  // so a caller recovering from a failed statement may always call it.
  void begin(BeginMode mode = BeginMode::Deferred);
  void commit();
  void rollback();
  bool inTransaction() const;

  // Runs one statement without parameters (schema, maintenance) and returns its result.
  Result execute(std::string_view sql);

  // "PRAGMA name = value"; returns the first column of the reply (journal_mode reports the mode
  // now in force), undefined when there is none. Name and value must be plain words or numbers.
  Value setPragma(const std::string& name, const std::string& value);
  Value pragma(const std::string& name);

  // The raw handle, for the backup helper and tests; null when closed.
  sqlite3* handle() const { return db_; }

  // Throws the Error for the connection's last failure (result code rc) of the named operation.
  [[noreturn]] void fail(int rc, const std::string& operation, const std::string& sql = {}) const;
  void requireOpen(const char* operation) const;

 private:
  friend class Statement;
  void attach(Statement* s) { statements_.push_back(s); }
  void detach(Statement* s);
  void execFixed(const char* sql, const char* operation);

  sqlite3* db_ = nullptr;
  std::string path_;
  OpenMode mode_ = OpenMode::Create;
  std::vector<Statement*> statements_;
};

}  // namespace rt::sql
