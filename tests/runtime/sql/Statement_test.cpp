/*
 * Checks how SQL statements bind parameters, run and hand back results, against a real SQLite file
 * made anew for each test. The fixture opens a connection and creates the table etc; a test then
 * builds statements on that connection, sets parameters by name or zero-based position, executes,
 * and reads the result from the return value or from result(). Parameters stay set between
 * executions, so several tests change one of them and run the same statement again. Expected
 * failures go through errorIdOf, which turns a thrown error into an id to compare.
 */
#include "runtime/sql/Statement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "tests/support/TempDir.h"

namespace {

using rt::Kind;
using rt::Value;
using rt::sql::Connection;
using rt::sql::OpenMode;
using rt::sql::Statement;
namespace ErrorID = rt::sql::ErrorID;

// Gives 0 when fn throws nothing, so an error that fails to appear shows up as an unequal id.
// Exceptions of other types pass through and fail the test.
template <class Fn>
int errorIdOf(Fn&& fn) {
  try {
    fn();
  } catch (const rt::sql::Error& e) {
    return e.errorID();
  }
  return 0;
}

// The directory is declared before the connection, so the connection is destroyed first, while its
// database file still exists.
struct Db : ::testing::Test {
  testsupport::TempDir dir;
  Connection c;
  void SetUp() override {
    c.open(dir.file("t.db"), OpenMode::Create);
    // The primary key is TEXT, so SQLite numbers the rows separately with its own rowid; the
    // lastInsertRowID checks rely on that.
    c.execute(
        "CREATE TABLE etc (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))");
  }
};

// A TEXT column turns a bound number into text as it stores it. A double 12.0 bound as a real
// would be kept as "12.0", so "text:12" proves it was bound as an integer, while 12.5 has to stay
// a real.
TEST_F(Db, NumbersReachATextColumnAsIntegersWhenIntegral) {
  struct Case {
    Value bound;
    const char* stored;  // typeof(value) || ':' || value, as SQLite keeps it
  };
  // 4000000000 is above the signed 32-bit range and must not wrap. A negative zero loses its sign
  // by becoming the integer 0. The literal 9007199254740993.0 is 2^53 + 1, which a double cannot
  // hold, so it is already 9007199254740992 before it is bound.
  const Case cases[] = {
      {Value(12.0), "text:12"},
      {Value(std::int32_t{12}), "text:12"},
      {Value(std::uint32_t{4000000000u}), "text:4000000000"},
      {Value(-0.0), "text:0"},
      {Value(12.5), "text:12.5"},
      {Value(-3.25), "text:-3.25"},
      {Value(9007199254740993.0), "text:9007199254740992"},
      {Value(true), "text:1"},
      {Value("true"), "text:true"},
      {Value(""), "text:"},
      {Value::null(), "null:"},
      {Value(), "null:"},
  };
  Statement insert(c, "INSERT INTO etc (key, value, type) VALUES (:key, :value, :type)");
  // In SQL, joining NULL to a string gives NULL, so ifnull is needed to keep the "null:" prefix.
  // The prefix then tells an empty string ("text:") from a null ("null:").
  Statement read(c,
                 "SELECT typeof(value) || ':' || ifnull(value, '') AS s FROM etc WHERE key = :key");
  int n = 0;
  for (const Case& k : cases) {
    // The key column is the primary key, so each case needs its own key: k0, k1 and so on.
    const std::string key = 'k' + std::to_string(n++);
    insert.setParameter(":key", key);
    insert.setParameter(":value", k.bound);
    insert.setParameter(":type", "P");
    insert.execute();
    read.setParameter(":key", key);
    EXPECT_EQ(read.execute().data.at(0).get("s")->asString(), k.stored) << rt::debugString(k.bound);
  }
}

TEST_F(Db, ColumnsComeBackAsValuesInColumnOrder) {
  // Column n has no declared type and therefore no affinity.
  c.execute("CREATE TABLE k (i INTEGER, big INTEGER, r REAL, t TEXT, b BLOB, n)");
  Statement insert(c, "INSERT INTO k VALUES (?, ?, ?, ?, ?, ?)");
  insert.setParameter(0, Value(std::int32_t{-7}));
  // 5000000000 does not fit 32 bits: it is stored as an integer but has to come back as a Number,
  // whereas -7 comes back as an Int.
  insert.setParameter(1, Value(5000000000.0));
  insert.setParameter(2, Value(1.5));
  insert.setParameter(3, Value("日本語"));
  insert.setParameter(4, Value(rt::Bytes{0, 1, 255}));
  insert.setParameter(5, Value::null());
  insert.execute();

  // The columns are selected in another order than the table declares them, so the key check below
  // shows that a row follows the select list.
  const auto& rows = c.execute("SELECT n, i, big, r, t, b FROM k").data;
  ASSERT_EQ(rows.size(), 1u);
  const rt::Object& row = rows[0];
  EXPECT_EQ(row.keys(), (std::vector<std::string>{"n", "i", "big", "r", "t", "b"}));
  EXPECT_TRUE(row.get("n")->isNull());
  EXPECT_EQ(row.get("i")->kind(), Kind::Int);
  EXPECT_EQ(row.get("i")->toInt32(), -7);
  EXPECT_EQ(row.get("big")->kind(), Kind::Number);
  EXPECT_EQ(row.get("big")->asNumber(), 5000000000.0);
  EXPECT_EQ(row.get("r")->kind(), Kind::Number);
  EXPECT_EQ(row.get("t")->asString(), "日本語");
  EXPECT_EQ(row.get("b")->bytes(), (rt::Bytes{0, 1, 255}));
}

TEST_F(Db, APreparedStatementIsReusedWithItsParametersUntilCleared) {
  Statement insert(c, "INSERT INTO etc (key, value, type) VALUES (:key, :value, :type)");
  insert.setParameter("key", "a");  // a bare name means :key
  insert.setParameter(":value", "1");
  insert.setParameter(":type", "P");
  EXPECT_EQ(insert.execute().rowsAffected, 1);
  // The table is new, so its first row gets rowid 1 and the next one 2.
  EXPECT_EQ(insert.result().lastInsertRowID, 1);
  insert.setParameter(":key", "b");  // the other two are still set
  EXPECT_EQ(insert.execute().lastInsertRowID, 2);

  Statement update(c, "UPDATE etc SET value = :value, type = :type WHERE key = :key");
  update.setParameter(":key", "a");
  update.setParameter(":value", "2");
  update.setParameter(":type", "P");
  EXPECT_EQ(update.execute().rowsAffected, 1);
  // SQLite itself would still report rowid 2 from the earlier insert on this connection; a
  // statement that inserts nothing has to report 0.
  EXPECT_EQ(update.result().lastInsertRowID, 0);
  update.setParameter(":key", "zzz");
  EXPECT_EQ(update.execute().rowsAffected, 0);

  Statement select(c, "SELECT key FROM etc ORDER BY key");
  EXPECT_EQ(select.execute().rowsAffected, 0);
  EXPECT_EQ(select.result().data.size(), 2u);
  EXPECT_EQ(c.execute("CREATE TABLE other (x)").rowsAffected, 0);

  // SQLite treats an unbound parameter as NULL. Here the cleared statement must be refused instead
  // of inserting nulls.
  insert.clearParameters();
  EXPECT_EQ(errorIdOf([&] { insert.execute(); }), ErrorID::PARAMETER);
}

TEST_F(Db, StatementsSurviveTheirConnectionClosingAndReopening) {
  // The path is copied while the connection is open, for use in reopening the same file.
  const std::string path = c.path();
  Statement insert(c, "INSERT INTO etc (key, value, type) VALUES (?, ?, 'P')");
  insert.setParameter(0, "a");
  insert.setParameter(1, "1");
  insert.execute();
  c.close();
  EXPECT_EQ(errorIdOf([&] { insert.execute(); }), ErrorID::NOT_OPEN);
  c.open(path, OpenMode::Update);
  // Position 1 still holds "1" from before the close; the key alone must change, or the insert
  // would break the primary key.
  insert.setParameter(0, "b");
  insert.execute();
  EXPECT_EQ(c.execute("SELECT * FROM etc").data.size(), 2u);
}

TEST_F(Db, ParameterAndTextMistakesAreRefused) {
  struct Case {
    const char* sql;
    std::function<void(Statement&)> bind;
    int errorID;
  };
  // Covers an unknown name, a parameter left unset, a position past the end (1 where 0 is the
  // last), values with no SQL form, and a second statement in the text. The SQL errors are a
  // misspelt keyword, an unknown table and blank text.
  const Case cases[] = {
      {"SELECT :a", [](Statement& s) { s.setParameter(":b", 1); }, ErrorID::PARAMETER},
      {"SELECT :a", [](Statement&) {}, ErrorID::PARAMETER},
      {"SELECT ?", [](Statement& s) { s.setParameter(1, 1); }, ErrorID::PARAMETER},
      {"SELECT ?", [](Statement& s) { s.setParameter(0, Value(rt::Array{1})); },
       ErrorID::PARAMETER},
      {"SELECT :a", [](Statement& s) { s.setParameter(":a", Value(rt::Object{})); },
       ErrorID::PARAMETER},
      {"SELECT 1; DELETE FROM etc", [](Statement&) {}, ErrorID::PARAMETER},
      {"SELEC 1", [](Statement&) {}, ErrorID::SQL},
      {"SELECT * FROM missing", [](Statement&) {}, ErrorID::SQL},
      {"  ", [](Statement&) {}, ErrorID::SQL},
  };
  for (const Case& k : cases) {
    Statement s(c, k.sql);
    // Construction and binding happen outside errorIdOf, so neither may throw for these cases; the
    // mistake is reported by execute.
    k.bind(s);
    EXPECT_EQ(errorIdOf([&] { s.execute(); }), k.errorID) << k.sql;
  }
  // A trailing semicolon or comment is still one statement; a statement without a
  // connection cannot run.
  EXPECT_NO_THROW(c.execute("SELECT 1; -- done"));
  Statement orphan(nullptr, "SELECT 1");
  EXPECT_EQ(errorIdOf([&] { orphan.execute(); }), ErrorID::NOT_OPEN);
}

TEST_F(Db, ChangingTheTextPreparesTheNewStatement) {
  Statement s(c, "SELECT 1 AS x");
  EXPECT_EQ(s.execute().data[0].get("x")->toInt32(), 1);
  // The statement has already run with the old text, so a prepared form kept from then would give
  // 1 again.
  s.setText("SELECT 2 AS x");
  EXPECT_EQ(s.execute().data[0].get("x")->toInt32(), 2);
}

}  // namespace
