#pragma once
// rt::sql::Statement: one SQL statement on a connection, prepared once and reused.
// Parameters are named (":key", "@key", "$key"; a bare name means ":name") or positional from
// 0, and stay set across executions until cleared. Every parameter of the statement must be set.
// Binding: undefined and null → NULL; Boolean → 1/0; int, uint → INTEGER; a Number → INTEGER
// when it is integral and fits 64 bits, else REAL (so a TEXT column receives "12", not "12.0");
// a String → TEXT; bytes → BLOB. Lists and objects cannot be bound (3103).
// Note: SQLite writes a REAL into a TEXT column with 15 significant digits, which does not
// always read back as the same double (0.1 + 0.2 is kept as "0.3"); a caller that needs the
// exact text binds rt::numberToString(d) as a String instead.
// Columns read back as: INTEGER → int when it fits 32 bits, else Number; REAL → Number;
// TEXT → String; BLOB → bytes; NULL → null.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/sql/Connection.h"
#include "runtime/sql/Result.h"
#include "runtime/value/Value.h"

struct sqlite3_stmt;

namespace rt::sql {

class Statement {
 public:
  explicit Statement(Connection* connection = nullptr, std::string text = {});
  explicit Statement(Connection& connection, std::string text = {})
      : Statement(&connection, std::move(text)) {}
  ~Statement();
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void setConnection(Connection* connection);
  Connection* connection() const { return connection_; }
  // A new text is prepared at the next execute(); the same text keeps its prepared form.
  void setText(std::string text);
  const std::string& text() const { return text_; }

  void setParameter(const std::string& name, Value value);
  void setParameter(int index, Value value);
  void clearParameters();

  // Runs the statement to its end; throws rt::sql::Error (the statement stays usable).
  const Result& execute();
  const Result& result() const { return result_; }

  // Drops the prepared form (the connection calls this when it closes).
  void release();

 private:
  friend class Connection;
  void prepare();
  void bindAll();

  Connection* connection_ = nullptr;
  std::string text_;
  sqlite3_stmt* stmt_ = nullptr;
  bool insertLike_ = false;
  std::map<std::string, Value> named_;
  std::map<int, Value> positional_;
  Result result_;
};

}  // namespace rt::sql
