/*
 * Runs one SQL text through SQLite and gathers its rows into a Result. The setters only record
 * what to run; execute() prepares the text if there is no prepared form, binds the stored values
 * and steps to the end. Changing the text or the connection goes through release(), so the next
 * execute() prepares again. The statement attaches itself to its connection and detaches when it
 * moves to another or is destroyed.
 */
#include "runtime/sql/Statement.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <limits>

namespace rt::sql {

namespace {

// Whether the text's first keyword is INSERT or REPLACE (leading blanks skipped).
bool startsInsertLike(const std::string& sql) {
  std::size_t i = 0;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  // The text must also end its word there: "insert into t" matches INSERT, "INSERTED" does not.
  auto keyword = [&](const char* word) {
    std::size_t j = 0;
    for (; word[j]; ++j) {
      if (i + j >= sql.size() || std::toupper(static_cast<unsigned char>(sql[i + j])) != word[j]) {
        return false;
      }
    }
    return i + j == sql.size() || !std::isalnum(static_cast<unsigned char>(sql[i + j]));
  };
  return keyword("INSERT") || keyword("REPLACE");
}

Value columnValue(sqlite3_stmt* stmt, int i) {
  switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 n = sqlite3_column_int64(stmt, i);
      // 2147483647 stays an int and 2147483648 becomes a Number; past 2^53 a Number no longer
      // holds every integer exactly.
      if (n >= std::numeric_limits<std::int32_t>::min() &&
          n <= std::numeric_limits<std::int32_t>::max()) {
        return Value(static_cast<std::int32_t>(n));
      }
      return Value(static_cast<double>(n));
    }
    case SQLITE_FLOAT:
      return Value(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT: {
      // The text is fetched before its length, since the length counts the form fetched last;
      // passing it on keeps embedded zero bytes.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
      return Value(
          std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
    }
    case SQLITE_BLOB: {
      // SQLite gives a null pointer for a zero-length blob, which reads back as empty bytes, not
      // as null.
      const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt, i));
      const auto size = static_cast<std::size_t>(sqlite3_column_bytes(stmt, i));
      return Value(data ? Bytes(data, data + size) : Bytes());
    }
    default:
      return Value::null();
  }
}

}  // namespace

Statement::Statement(Connection* connection, std::string text) : text_(std::move(text)) {
  setConnection(connection);
}

Statement::~Statement() {
  release();
  if (connection_) connection_->detach(this);
}

void Statement::setConnection(Connection* connection) {
  if (connection == connection_) return;
  // A prepared form belongs to the database handle it was made on, so it cannot follow the
  // statement to another connection.
  release();
  if (connection_) connection_->detach(this);
  connection_ = connection;
  if (connection_) connection_->attach(this);
}

void Statement::setText(std::string text) {
  if (text == text_) return;
  release();
  text_ = std::move(text);
}

void Statement::setParameter(const std::string& name, Value value) {
  if (name.empty()) throw Error(ErrorID::PARAMETER, "empty parameter name", text_);
  const char first = name.front();
  // Keys keep the prefix SQLite matches on: "id" and ":id" share one entry, where the later value
  // wins, while "@id" is a separate one.
  named_[first == ':' || first == '@' || first == '$' ? name : ":" + name] = std::move(value);
}

void Statement::setParameter(int index, Value value) {
  // The upper bound waits for bindAll(), as the parameter count is known only after preparing.
  if (index < 0) throw Error(ErrorID::PARAMETER, "negative parameter index", text_);
  positional_[index] = std::move(value);
}

void Statement::clearParameters() {
  named_.clear();
  positional_.clear();
}

void Statement::release() {
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

void Statement::prepare() {
  if (!connection_) throw Error(ErrorID::NOT_OPEN, "the statement has no connection", text_);
  connection_->requireOpen("prepare");
  sqlite3* db = connection_->handle();
  const char* tail = nullptr;
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v3(db, text_.c_str(), static_cast<int>(text_.size() + 1),
                              SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
  if (rc != SQLITE_OK) connection_->fail(rc, "prepare", text_);
  // Empty text or a lone comment prepares without error but yields no statement.
  if (!stmt) throw Error(ErrorID::SQL, "the text holds no statement", text_);
  // One statement per text: a second one would silently never run.
  if (tail && *tail) {
    sqlite3_stmt* extra = nullptr;
    // Compiling the rest tells what it is: blanks or a comment after the semicolon pass, "SELECT
    // 1; SELECT 2" is refused, and so is a rest that does not compile.
    rc = sqlite3_prepare_v2(db, tail, -1, &extra, nullptr);
    if (extra || rc != SQLITE_OK) {
      sqlite3_finalize(extra);
      sqlite3_finalize(stmt);
      throw Error(ErrorID::PARAMETER, "the text holds more than one statement", text_);
    }
  }
  // Stored last, so a refused text leaves stmt_ null and the next execute() prepares afresh.
  stmt_ = stmt;
  insertLike_ = startsInsertLike(text_);
}

void Statement::bindAll() {
  // SQLite refuses new bindings on a statement in mid-run, hence the reset; the reset alone would
  // keep the old bindings.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
  const int count = sqlite3_bind_parameter_count(stmt_);
  std::vector<bool> bound(static_cast<std::size_t>(count) + 1, false);

  auto bindOne = [&](int index, const Value& v, const std::string& label) {
    int rc = SQLITE_OK;
    switch (v.kind()) {
      case Kind::Undefined:
      case Kind::Null:
        rc = sqlite3_bind_null(stmt_, index);
        break;
      case Kind::Boolean:
        rc = sqlite3_bind_int(stmt_, index, v.asBool() ? 1 : 0);
        break;
      case Kind::Int:
      case Kind::Uint:
        rc = sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(v.asNumber()));
        break;
      case Kind::Number: {
        // The lower bound is inclusive and the upper one is not, because -2^63 fits a 64-bit
        // integer and 2^63 does not. 12.5 and the infinities go in as doubles.
        const double d = v.asNumber();
        // Integral values go in as integers: a TEXT column then holds "12", not "12.0".
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 &&
            d < 9223372036854775808.0) {
          rc = sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(d));
        } else {
          rc = sqlite3_bind_double(stmt_, index, d);
        }
        break;
      }
      case Kind::String: {
        const std::string& s = v.asString();
        rc = sqlite3_bind_text64(stmt_, index, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
      }
      case Kind::Bytes: {
        const Bytes& b = v.bytes();
        rc = sqlite3_bind_blob64(stmt_, index, b.data(), b.size(), SQLITE_TRANSIENT);
        break;
      }
      default:
        throw Error(ErrorID::PARAMETER,
                    std::string("a ") + kindName(v.kind()) + " cannot be bound to " + label, text_);
    }
    if (rc != SQLITE_OK) connection_->fail(rc, "bind " + label, text_);
    bound[static_cast<std::size_t>(index)] = true;
  };

  for (const auto& [name, value] : named_) {
    const int index = sqlite3_bind_parameter_index(stmt_, name.c_str());
    if (index == 0)
      throw Error(ErrorID::PARAMETER, "the statement has no parameter " + name, text_);
    bindOne(index, value, name);
  }
  // Positions come after names, so a position that meets a named parameter replaces its value.
  // Position 0 is SQLite's index 1.
  for (const auto& [position, value] : positional_) {
    if (position >= count) {
      throw Error(ErrorID::PARAMETER,
                  "the statement has no parameter at position " + std::to_string(position), text_);
    }
    bindOne(position + 1, value, "parameter " + std::to_string(position));
  }
  // SQLite would run an unset parameter as NULL; here it is an error. A nameless one is reported
  // by its position from 0.
  for (int i = 1; i <= count; ++i) {
    if (!bound[static_cast<std::size_t>(i)]) {
      const char* name = sqlite3_bind_parameter_name(stmt_, i);
      throw Error(ErrorID::PARAMETER,
                  "parameter " + (name ? std::string(name) : std::to_string(i - 1)) + " is not set",
                  text_);
    }
  }
}

const Result& Statement::execute() {
  if (!connection_) throw Error(ErrorID::NOT_OPEN, "the statement has no connection", text_);
  connection_->requireOpen("execute");
  if (!stmt_) prepare();
  sqlite3* db = connection_->handle();
  // Replaces the result that the reference returned by the previous call refers to.
  result_ = Result{};
  try {
    bindAll();
  } catch (...) {
    sqlite3_clear_bindings(stmt_);
    throw;
  }
  // sqlite3_changes64() keeps the count of the last write, so a SELECT after a 3-row UPDATE would
  // still read 3. Only a moved total shows that this run changed rows.
  const sqlite3_int64 changesBefore = sqlite3_total_changes64(db);
  const sqlite3_int64 rowidBefore = sqlite3_last_insert_rowid(db);
  const int columns = sqlite3_column_count(stmt_);
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    const char* n = sqlite3_column_name(stmt_, i);
    names.emplace_back(n ? n : "");
  }
  for (;;) {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
      Object row;
      for (int i = 0; i < columns; ++i)
        row.set(names[static_cast<std::size_t>(i)], columnValue(stmt_, i));
      result_.data.push_back(std::move(row));
      continue;
    }
    if (rc == SQLITE_DONE) break;
    // Rows read before the failure are dropped, so a failed run leaves no partial data.
    result_.data.clear();
    // Keep the failure's text before the reset; the reset releases the statement's locks.
    try {
      connection_->fail(rc, "execute", text_);
    } catch (...) {
      sqlite3_reset(stmt_);
      sqlite3_clear_bindings(stmt_);
      throw;
    }
  }
  sqlite3_reset(stmt_);
  if (sqlite3_total_changes64(db) != changesBefore) result_.rowsAffected = sqlite3_changes64(db);
  const sqlite3_int64 rowid = sqlite3_last_insert_rowid(db);
  // Replacing row 5 when the last rowid was already 5 leaves the rowid unmoved, so insertLike_
  // decides there; for other texts a moved rowid shows that a row was inserted.
  if (result_.rowsAffected > 0 && (insertLike_ || rowid != rowidBefore)) {
    result_.lastInsertRowID = rowid;
  }
  return result_;
}

}  // namespace rt::sql
