// The SQLite store: one connection, one transaction at a time (a mutex around each), every
// statement prepared once with bound parameters.
#include <sqlite3.h>

#include <map>
#include <mutex>
#include <stdexcept>

#include "server/Storage.h"

namespace server {

namespace {

// A failed statement; `reason` is SQLite's own message.
struct SqlError : std::runtime_error {
  // what() carries the "database: " prefix, while reason keeps the bare message so that the
  // SqliteStorage constructor can wrap it again with the file's name.
  explicit SqlError(const std::string& why) : std::runtime_error("database: " + why), reason(why) {}
  std::string reason;
};

// Owns the connection and the statements prepared on it, hence no copying: two owners would
// finalize and close the same handles. The connection is opened with NOMUTEX, so SQLite does no
// locking of its own and callers must take turns; SqliteStorage does that with its mutex.
class Db {
 public:
  // An empty path opens a database in memory, which is gone once the connection closes.
  explicit Db(const std::string& path) : name_(path.empty() ? ":memory:" : path) {
    const std::string& name = name_;
    if (sqlite3_open_v2(name.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails. It holds the message, which
      // must be copied before the close; only a null handle means there was no memory for one.
      const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
      // The destructor does not run for a constructor that throws, so the handle is closed by hand
      // here.
      sqlite3_close(db_);
      db_ = nullptr;
      throw std::runtime_error("cannot open the database " + name + ": " + message);
    }
    // Waits up to 5000 ms for a lock held by another connection to the same file before a
    // statement fails as busy.
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Db() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  Db(const Db&) = delete;
  Db& operator=(const Db&) = delete;

  const std::string& name() const { return name_; }

  // Runs one or more statements separated by semicolons, without parameters: the schema, the
  // migrations, and BEGIN and COMMIT. The message is allocated by SQLite, so it is copied and then
  // released with sqlite3_free before the throw.
  void exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string message = error ? error : "unknown error";
      sqlite3_free(error);
      throw SqlError(message);
    }
  }

  // The cache is keyed by a copy of the SQL text, so the caller's string may be a temporary, as in
  // dropCounted. Equal text means the same statement: two Query objects with the same SQL must not
  // be alive at once, or the second would reset the first in the middle of its rows. Values belong
  // in parameters, not in the text, or the cache would grow with every value.
  sqlite3_stmt* prepare(const char* sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
      // A statement that was stepped must be reset before it takes new bindings. A reset keeps the
      // old values, so they are cleared too; a parameter left unbound is then NULL and not a value
      // from the previous use.
      sqlite3_reset(it->second);
      sqlite3_clear_bindings(it->second);
      return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in the text is compiled; SQL with several goes through exec.
    if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) fail();
    statements_.emplace(sql, stmt);
    return stmt;
  }

  // Reads the connection's latest error, so it has to be called right after the failing call,
  // before another one on the same connection replaces the message.
  [[noreturn]] void fail() const { throw SqlError(sqlite3_errmsg(db_)); }

 private:
  std::string name_;
  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};

// One use of a prepared statement: bind from 1 in order, then step.
class Query {
 public:
  Query(Db& db, const char* sql) : db_(db), stmt_(db.prepare(sql)) {}
  // Many queries stop at their first row, as hasMakerUser does. Without the reset such a statement
  // would keep its read open after the method returns. The result is ignored because step has
  // already reported an error.
  ~Query() { sqlite3_reset(stmt_); }
  Query& bind(std::int64_t v) {
    // index_ starts at 0 and is raised before use, so the first bind fills parameter 1. One bind
    // too many is refused by SQLite and throws through check.
    check(sqlite3_bind_int64(stmt_, ++index_, v));
    return *this;
  }
  Query& bind(const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may die before step. The
    // length is passed, so a zero byte inside the text does not end it.
    check(
        sqlite3_bind_text(stmt_, ++index_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Query& bindBlob(const std::string& v) {
    // An empty string is stored as a blob of length 0, not as NULL, since its data pointer is not
    // null.
    check(
        sqlite3_bind_blob(stmt_, ++index_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Query& bindNull() {
    check(sqlite3_bind_null(stmt_, ++index_));
    return *this;
  }
  // True while a row is there.
  bool step() {
    // Anything but a row or the end throws, including a broken constraint: a plain INSERT of an
    // existing key ends here and, by way of inTransaction, rolls back the whole transaction.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    db_.fail();
  }
  // For statements that return no rows, where a single step does all the work.
  void run() { step(); }
  std::int64_t integer(int col) const { return sqlite3_column_int64(stmt_, col); }
  bool isNull(int col) const { return sqlite3_column_type(stmt_, col) == SQLITE_NULL; }
  // Reads text and blob columns alike, byte for byte. SQLite gives a null pointer both for NULL
  // and for an empty blob, so both come back as an empty string; use isNull where the difference
  // matters, as readBackup does for save_data.
  std::string text(int col) const {
    const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt_, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, col)))
             : std::string();
  }

 private:
  void check(int rc) {
    if (rc != SQLITE_OK) db_.fail();
  }
  Db& db_;
  // Borrowed from the Db's cache, which finalizes it; a Query only resets it.
  sqlite3_stmt* stmt_;
  int index_ = 0;
};

// Runs at every opening, so each statement must be harmless when repeated. Column order matters:
// legacy_transfers, accounts, gacha_counts and backups are written with VALUES in table order,
// without column names. Indexes over columns that an older store lacks belong in kLaterIndexes,
// since CREATE TABLE IF NOT EXISTS does not add columns to a table that is there.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS maker_users(user_id TEXT PRIMARY KEY, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS records(id INTEGER PRIMARY KEY, kind TEXT NOT NULL,
  user_id TEXT NOT NULL, detail TEXT NOT NULL, at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS records_kind ON records(kind, id);
-- What each budget counts: a kind of records, or a table kept within a budget of its own.
CREATE TABLE IF NOT EXISTS record_bytes(kind TEXT PRIMARY KEY, bytes INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS legacy_transfers(savekey TEXT PRIMARY KEY, rand_id TEXT NOT NULL,
  zq_user_id TEXT NOT NULL, created_at INTEGER NOT NULL, uploaded INTEGER NOT NULL,
  withdrawn INTEGER NOT NULL, data BLOB);
-- Keys issued to ids the game never makes (anything but 16 letters) are of no device; gone
-- before the index over the ids is built.
DELETE FROM legacy_transfers
  WHERE length(zq_user_id) != 16 OR zq_user_id GLOB '*[^A-Za-z]*';
CREATE INDEX IF NOT EXISTS legacy_transfers_user ON legacy_transfers(zq_user_id);
CREATE TABLE IF NOT EXISTS accounts(user_id TEXT PRIMARY KEY, dia INTEGER NOT NULL,
  dia_free INTEGER NOT NULL, bonus_day INTEGER NOT NULL, bonus_server_day INTEGER NOT NULL,
  created_at INTEGER NOT NULL);
-- "older": 1 for each of a user's tokens but the newest, the ones the budget counts.
CREATE TABLE IF NOT EXISTS tokens(hash TEXT PRIMARY KEY, user_id TEXT NOT NULL,
  expires_at INTEGER NOT NULL, older INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS grants(user_id TEXT NOT NULL, code TEXT NOT NULL, key TEXT NOT NULL,
  amount INTEGER NOT NULL, at INTEGER NOT NULL, PRIMARY KEY(user_id, code, key));
CREATE TABLE IF NOT EXISTS gacha_counts(user_id TEXT NOT NULL, gacha_id INTEGER NOT NULL,
  one_count INTEGER NOT NULL, multi_count INTEGER NOT NULL, PRIMARY KEY(user_id, gacha_id));
CREATE TABLE IF NOT EXISTS backups(backup_id TEXT PRIMARY KEY, user_id TEXT NOT NULL UNIQUE,
  salt BLOB NOT NULL, hash BLOB NOT NULL, iterations INTEGER NOT NULL, save_data TEXT,
  uploaded_at INTEGER NOT NULL, downloaded INTEGER NOT NULL, locked INTEGER NOT NULL);
-- "fingerprint": a hash of the request answered (NULL in answers kept before there was one).
CREATE TABLE IF NOT EXISTS stored_answers(user_id TEXT NOT NULL, key TEXT NOT NULL,
  status INTEGER NOT NULL, body TEXT NOT NULL, at INTEGER NOT NULL, fingerprint TEXT,
  PRIMARY KEY(user_id, key));
CREATE INDEX IF NOT EXISTS stored_answers_at ON stored_answers(at);
CREATE INDEX IF NOT EXISTS tokens_expires_at ON tokens(expires_at);
CREATE TABLE IF NOT EXISTS news(id INTEGER PRIMARY KEY, news_type TEXT NOT NULL,
  title TEXT NOT NULL, message TEXT NOT NULL, add_dia INTEGER NOT NULL, open_at TEXT NOT NULL);
)sql";

// A store written before tokens were kept per user and in a budget: each user's newest stays
// the one not counted, and of the rest the newest are kept as a login keeps them.
const std::string kTokensPerUserMigration =
    "ALTER TABLE tokens ADD COLUMN older INTEGER NOT NULL DEFAULT 0;"
    "UPDATE tokens SET older = 1 WHERE rowid NOT IN (SELECT max(rowid) FROM tokens GROUP BY "
    "user_id);"
    "DELETE FROM tokens WHERE rowid IN (SELECT rowid FROM (SELECT rowid, row_number() OVER "
    "(PARTITION BY user_id ORDER BY rowid DESC) AS n FROM tokens) WHERE n > " +
    std::to_string(kTokensPerUser) + ");";
// A store written before answers kept their request's fingerprint: those replay as before.
constexpr const char* kFingerprintMigration =
    "ALTER TABLE stored_answers ADD COLUMN fingerprint TEXT";
// Indexes over the columns the migrations add.
constexpr const char* kLaterIndexes = R"sql(
CREATE INDEX IF NOT EXISTS tokens_user ON tokens(user_id);
CREATE INDEX IF NOT EXISTS tokens_older ON tokens(older);
)sql";

// The size of a record as the budget counts it (kind, user and detail, in bytes).
constexpr const char* kRecordSize =
    "length(CAST(kind AS BLOB)) + length(CAST(user_id AS BLOB)) + length(CAST(detail AS BLOB))";

// Must give the same number as kRecordSize, because this one is added on insert and the SQL one is
// taken off on trimming. The casts to BLOB there make length() count bytes like size(): two kana
// are 2 characters but 6 bytes in UTF-8. Kind "event", no user and a detail of 9 bytes make 14.
std::int64_t recordSize(const std::string& kind, const std::string& userId,
                        const std::string& detail) {
  return static_cast<std::int64_t>(kind.size() + userId.size() + detail.size());
}

// A store written before the sizes were kept counts them once.
const std::string kCountRecordBytes =
    std::string("INSERT INTO record_bytes SELECT kind, SUM(") + kRecordSize +
    ") FROM records WHERE NOT EXISTS (SELECT 1 FROM record_bytes) GROUP BY kind";

// The tables kept within a budget of their own count, beside their fields' bytes, this much
// for each row's place in the table and its indexes: a flood of small rows (keys without a
// file, launched ids) costs the disk several times its fields.
constexpr std::int64_t kRowOverhead = 64;

// Each of them: its size in SQL and in C++, counted alike, under the name of its table in
// record_bytes.
const std::string kOverhead = std::to_string(kRowOverhead);
// data is a blob, whose length() is already in bytes, so it needs no cast. The outer brackets let
// the sum be used whole inside SUM() and in a column list.
const std::string kLegacySize = "(" + kOverhead +
                                " + length(CAST(savekey AS BLOB)) + length(CAST(rand_id AS BLOB))"
                                " + length(CAST(zq_user_id AS BLOB)) + ifnull(length(data), 0))";
const std::string kLaunchedSize = "(" + kOverhead + " + length(CAST(user_id AS BLOB)))";
// A NULL fingerprint counts 0, as the empty string does in answerSize. It is measured without a
// cast, so both sides agree as long as it is plain ASCII.
const std::string kAnswerSize = "(" + kOverhead +
                                " + length(CAST(user_id AS BLOB)) + length(CAST(key AS BLOB))"
                                " + length(CAST(body AS BLOB)) + ifnull(length(fingerprint), 0))";
// There is no C++ twin for this one: addToken sums the size in SQL at the moment a token starts to
// count.
const std::string kTokenSize =
    "(" + kOverhead + " + length(CAST(hash AS BLOB)) + length(CAST(user_id AS BLOB)))";
// Launched users without an account, the only ones the budget counts or drops.
constexpr const char* kLaunchedOnly =
    "NOT EXISTS (SELECT 1 FROM accounts a WHERE a.user_id = maker_users.user_id)";

// Pairs with kLegacySize; change both together or the running count drifts. With a savekey of 10
// bytes, a randId of 8, an id of 16 and a file of 1000, a row counts 64 + 10 + 8 + 16 + 1000 =
// 1098. Times and flags are not counted.
std::int64_t legacySize(const LegacyTransfer& t) {
  return static_cast<std::int64_t>(kRowOverhead + t.savekey.size() + t.randId.size() +
                                   t.zqUserId.size() + t.data.size());
}
// Pairs with kLaunchedSize: an id of 16 bytes counts 64 + 16 = 80.
std::int64_t launchedSize(const std::string& userId) {
  return static_cast<std::int64_t>(kRowOverhead + userId.size());
}
// Pairs with kAnswerSize; status and time are left out of both.
std::int64_t answerSize(const std::string& userId, const std::string& key,
                        const StoredAnswer& answer) {
  return static_cast<std::int64_t>(kRowOverhead + userId.size() + key.size() + answer.body.size() +
                                   answer.fingerprint.size());
}

struct KeptTable {
  // For launched users this is only a label, as their rows are in maker_users. dropCounted uses
  // the budget as a table name and so cannot serve them.
  const char* budget;  // its row in record_bytes, the name of its table
  std::string count;   // what it holds now, counted once for a store written before
  std::string oldest;  // (rowid, size) of the rows it may drop, the oldest first
  std::string drop;    // drops those up to a rowid
};

// The entries are picked by the enum's number, so they must stand in the order of Kept's values.
// In each entry count, oldest and drop have to agree on which rows belong to the budget: a row
// dropped but not counted, or counted under another condition, would make the total wrong.
const KeptTable& keptTable(Kept what) {
  static const KeptTable tables[] = {
      {"legacy_transfers", "SELECT ifnull(SUM(" + kLegacySize + "), 0) FROM legacy_transfers",
       "SELECT rowid, " + kLegacySize + " FROM legacy_transfers ORDER BY rowid",
       "DELETE FROM legacy_transfers WHERE rowid <= ?"},
      {"launched_users",
       "SELECT ifnull(SUM(" + kLaunchedSize + "), 0) FROM maker_users WHERE " + kLaunchedOnly,
       "SELECT rowid, " + kLaunchedSize + " FROM maker_users WHERE " + kLaunchedOnly +
           " ORDER BY rowid",
       std::string("DELETE FROM maker_users WHERE rowid <= ? AND ") + kLaunchedOnly},
      {"stored_answers", "SELECT ifnull(SUM(" + kAnswerSize + "), 0) FROM stored_answers",
       "SELECT rowid, " + kAnswerSize + " FROM stored_answers ORDER BY rowid",
       "DELETE FROM stored_answers WHERE rowid <= ?"},
      // A user's newest token is never counted or dropped: a flood of others' logins cannot
      // log a player out.
      {"tokens", "SELECT ifnull(SUM(" + kTokenSize + "), 0) FROM tokens WHERE older = 1",
       "SELECT rowid, " + kTokenSize + " FROM tokens WHERE older = 1 ORDER BY rowid",
       "DELETE FROM tokens WHERE older = 1 AND rowid <= ?"},
  };
  return tables[static_cast<int>(what)];
}

// A few items so the news list has something to show on a fresh server.
constexpr const char* kSeedNews = R"sql(
INSERT OR IGNORE INTO news VALUES
 (1, 'info', 'トフィルーへようこそ！', 'カフェ「フワン」へようこそ！' || char(10) || 'お客さんにおいしい料理を届けて、お店を大きくしていきましょう。', 0, '2026/12/01'),
 (2, 'present', 'オープン記念プレゼント', 'オープンを記念して、ダイヤをプレゼントします。' || char(10) || 'これからもトフィルーをよろしくお願いします。', 100, '2026/12/01'),
 (3, 'info', '新しいガチャが登場！', '期間限定のきせかえガチャが登場しました。' || char(10) || 'かわいいアイテムを集めてみてください。', 0, '2026/12/10');
)sql";

// The work of one transaction. Its methods issue no BEGIN or COMMIT; they rely on running inside
// SqliteStorage::inTransaction, so that rows and their totals in record_bytes are kept or rolled
// back together.
class SqliteTransaction final : public Transaction {
 public:
  explicit SqliteTransaction(Db& db) : db_(db) {}

  bool hasMakerUser(const std::string& userId) override {
    Query q(db_, "SELECT 1 FROM maker_users WHERE user_id = ?");
    return q.bind(userId).step();
  }
  void addMakerUser(const std::string& userId, std::int64_t now) override {
    // A plain INSERT, which throws for an id already there; hasMakerUser tells beforehand.
    Query(db_, "INSERT INTO maker_users(user_id, created_at) VALUES(?, ?)")
        .bind(userId)
        .bind(now)
        .run();
    // The budget covers ids without an account, so this expects an id that has none yet;
    // addAccount takes the same amount off later.
    addKeptBytes(Kept::LaunchedUsers, launchedSize(userId));
  }
  void addRecord(const std::string& kind, const std::string& userId, const std::string& detail,
                 std::int64_t now) override {
    Query(db_, "INSERT INTO records(kind, user_id, detail, at) VALUES(?, ?, ?, ?)")
        .bind(kind)
        .bind(userId)
        .bind(detail)
        .bind(now)
        .run();
    addRecordBytes(kind, recordSize(kind, userId, detail));
  }
  std::int64_t countRecords(const std::string& kind) override {
    Query q(db_, "SELECT COUNT(*) FROM records WHERE kind = ?");
    // COUNT(*) yields one row even when nothing matches, so the result of step needs no check.
    q.bind(kind).step();
    return q.integer(0);
  }
  std::vector<std::string> records(const std::string& kind) override {
    Query q(db_, "SELECT detail FROM records WHERE kind = ? ORDER BY id");
    q.bind(kind);
    std::vector<std::string> details;
    while (q.step()) details.push_back(q.text(0));
    return details;
  }
  // A kind that has no total yet counts as 0.
  std::int64_t recordBytes(const std::string& kind) override {
    Query q(db_, "SELECT bytes FROM record_bytes WHERE kind = ?");
    return q.bind(kind).step() ? q.integer(0) : 0;
  }
  // Drops the oldest records of a kind until its total fits the budget. With 1000 bytes held, a
  // budget of 900 and oldest rows of 60 and 70, the excess is 100: 60 is not enough, so both go,
  // 130 bytes are freed and 870 remain.
  void trimRecords(const std::string& kind, std::int64_t budgetBytes) override {
    static const std::string oldest =
        std::string("SELECT id, ") + kRecordSize + " FROM records WHERE kind = ? ORDER BY id";
    // Both statements take the kind as their first parameter, and the delete then takes the last
    // id to drop, which is the order dropOldest binds in.
    const std::int64_t freed = dropOldest(oldest, "DELETE FROM records WHERE kind = ? AND id <= ?",
                                          &kind, recordBytes(kind) - budgetBytes);
    addRecordBytes(kind, -freed);
  }

  std::optional<LegacyTransfer> legacyTransfer(const std::string& savekey) override {
    Query q(db_,
            "SELECT savekey, rand_id, zq_user_id, created_at, uploaded, withdrawn, data "
            "FROM legacy_transfers WHERE savekey = ?");
    if (!q.bind(savekey).step()) return std::nullopt;
    LegacyTransfer t;
    t.savekey = q.text(0);
    t.randId = q.text(1);
    t.zqUserId = q.text(2);
    t.createdAt = q.integer(3);
    t.uploaded = q.integer(4) != 0;
    t.withdrawn = q.integer(5) != 0;
    // Rows with a NULL or an empty file both come back with empty data.
    t.data = q.text(6);
    return t;
  }
  void putLegacyTransfer(const LegacyTransfer& t) override {
    // The size of the row about to be replaced, 0 for a new savekey. Only the difference is
    // booked: a key first stored without a file at 98 bytes and then with one of 1000 bytes adds
    // 1098 - 98 = 1000. It has to be read before the write, which removes the old row.
    std::int64_t before = 0;
    {
      static const std::string size =
          "SELECT " + kLegacySize + " FROM legacy_transfers WHERE savekey = ?";
      Query q(db_, size.c_str());
      if (q.bind(t.savekey).step()) before = q.integer(0);
    }
    // A replaced row is written anew with the next rowid: the budget sees it as the newest.
    Query(db_, "INSERT OR REPLACE INTO legacy_transfers VALUES(?, ?, ?, ?, ?, ?, ?)")
        .bind(t.savekey)
        .bind(t.randId)
        .bind(t.zqUserId)
        .bind(t.createdAt)
        .bind(t.uploaded ? 1 : 0)
        .bind(t.withdrawn ? 1 : 0)
        .bindBlob(t.data)
        .run();
    addKeptBytes(Kept::LegacyTransfers, legacySize(t) - before);
  }
  void dropLegacyTransfersOf(const std::string& zqUserId) override {
    dropCounted(Kept::LegacyTransfers, kLegacySize, "zq_user_id = ?", zqUserId);
  }

  std::int64_t keptBytes(Kept what) override { return recordBytes(keptTable(what).budget); }
  void trimKept(Kept what, std::int64_t budgetBytes) override {
    const KeptTable& table = keptTable(what);
    // These statements have no leading parameter, hence the nullptr. When the total is within the
    // budget, dropOldest returns 0 and nothing is written.
    addKeptBytes(what, -dropOldest(table.oldest, table.drop.c_str(), nullptr,
                                   keptBytes(what) - budgetBytes));
  }

  std::optional<Account> account(const std::string& userId) override {
    Query q(db_,
            "SELECT user_id, dia, dia_free, bonus_day, bonus_server_day, created_at "
            "FROM accounts WHERE user_id = ?");
    if (!q.bind(userId).step()) return std::nullopt;
    Account a;
    a.userId = q.text(0);
    a.dia = q.integer(1);
    a.diaFree = q.integer(2);
    a.bonusDay = static_cast<int>(q.integer(3));
    a.bonusServerDay = q.integer(4);
    a.createdAt = q.integer(5);
    return a;
  }
  void addAccount(const Account& a) override {
    // A second account for the same id throws here, before the launched bytes could be taken off
    // twice.
    writeAccount("INSERT INTO accounts VALUES(?, ?, ?, ?, ?, ?)", a);
    // A player now: the budget of launched users no longer counts or drops the id.
    if (hasMakerUser(a.userId)) addKeptBytes(Kept::LaunchedUsers, -launchedSize(a.userId));
  }
  // For accounts that exist already. It leaves the launched users' budget alone, so a new account
  // has to go through addAccount, or its id would stay in that total.
  void putAccount(const Account& a) override {
    writeAccount("INSERT OR REPLACE INTO accounts VALUES(?, ?, ?, ?, ?, ?)", a);
  }
  void addToken(const std::string& tokenHash, const std::string& userId,
                std::int64_t expiresAt) override {
    // The newest so far becomes one of the older, which the budget counts.
    static const std::string newest =
        "SELECT ifnull(SUM(" + kTokenSize + "), 0) FROM tokens WHERE user_id = ? AND older = 0";
    // Size of the user's current newest token, 0 at a first login. It is summed before the UPDATE,
    // which clears the older = 0 condition it is found by.
    std::int64_t superseded = 0;
    {
      Query q(db_, newest.c_str());
      q.bind(userId).step();
      superseded = q.integer(0);
    }
    // Runs before the INSERT, or the new token would be marked older as well and counted at once.
    Query(db_, "UPDATE tokens SET older = 1 WHERE user_id = ? AND older = 0").bind(userId).run();
    addKeptBytes(Kept::Tokens, superseded);
    Query(db_, "INSERT INTO tokens(hash, user_id, expires_at, older) VALUES(?, ?, ?, 0)")
        .bind(tokenHash)
        .bind(userId)
        .bind(expiresAt)
        .run();
    // Past the user's newest few, the oldest go.
    std::int64_t cut = 0;
    {
      Query q(db_,
              "SELECT rowid FROM tokens WHERE user_id = ? AND older = 1 ORDER BY rowid DESC "
              "LIMIT 1 OFFSET ?");
      // The new token plus kTokensPerUser - 1 older ones may stay. The offset skips those to keep
      // and lands on the newest one to drop. If the limit were 3 and the older rowids 9, 7 and 4,
      // offset 2 would find 4: 9 and 7 stay, 4 and below go. No row means the user is within the
      // limit, and the method ends here.
      if (!q.bind(userId).bind(static_cast<std::int64_t>(kTokensPerUser - 1)).step()) return;
      cut = q.integer(0);
    }
    // Every row this picks has older = 1 and was therefore counted, so its bytes can be taken off
    // the budget.
    dropCounted(Kept::Tokens, kTokenSize, "user_id = ? AND older = 1 AND rowid <= ?", userId, cut);
  }
  std::optional<std::string> tokenOwner(const std::string& tokenHash, std::int64_t now) override {
    // A token whose expiry equals now is no longer accepted, which matches the <= in
    // dropExpiredTokens.
    Query q(db_, "SELECT user_id FROM tokens WHERE hash = ? AND expires_at > ?");
    if (!q.bind(tokenHash).bind(now).step()) return std::nullopt;
    return q.text(0);
  }

  bool hasGrant(const std::string& userId, const std::string& code,
                const std::string& key) override {
    Query q(db_, "SELECT 1 FROM grants WHERE user_id = ? AND code = ? AND key = ?");
    return q.bind(userId).bind(code).bind(key).step();
  }
  int countGrants(const std::string& userId, const std::string& code, std::int64_t since) override {
    // The bound is inclusive: a grant made exactly at since is counted.
    Query q(db_, "SELECT COUNT(*) FROM grants WHERE user_id = ? AND code = ? AND at >= ?");
    q.bind(userId).bind(code).bind(since).step();
    return static_cast<int>(q.integer(0));
  }
  void addGrant(const std::string& userId, const std::string& code, const std::string& key,
                std::int64_t amount, std::int64_t now) override {
    // User, code and key form the primary key, so recording the same grant again throws and takes
    // the rest of the transaction with it. A caller that wants to answer calmly asks hasGrant
    // first.
    Query(db_, "INSERT INTO grants(user_id, code, key, amount, at) VALUES(?, ?, ?, ?, ?)")
        .bind(userId)
        .bind(code)
        .bind(key)
        .bind(amount)
        .bind(now)
        .run();
  }

  GachaCount gachaCount(const std::string& userId, int gachaId) override {
    Query q(db_,
            "SELECT one_count, multi_count FROM gacha_counts WHERE user_id = ? AND gacha_id = ?");
    // Returned with its default values when the user has no row for this gacha.
    GachaCount c;
    if (q.bind(userId).bind(static_cast<std::int64_t>(gachaId)).step()) {
      c.oneCount = static_cast<int>(q.integer(0));
      c.multiCount = static_cast<int>(q.integer(1));
    }
    return c;
  }
  // Overwrites both counts, so the caller passes new totals, not increments.
  void putGachaCount(const std::string& userId, int gachaId, const GachaCount& c) override {
    Query(db_, "INSERT OR REPLACE INTO gacha_counts VALUES(?, ?, ?, ?)")
        .bind(userId)
        .bind(static_cast<std::int64_t>(gachaId))
        .bind(static_cast<std::int64_t>(c.oneCount))
        .bind(static_cast<std::int64_t>(c.multiCount))
        .run();
  }

  // This query and the one in backupOfUser must list their columns in the order readBackup reads
  // them by number.
  std::optional<Backup> backupById(const std::string& backupId) override {
    return readBackup(
        "SELECT backup_id, user_id, salt, hash, iterations, save_data, uploaded_at, downloaded, "
        "locked FROM backups WHERE backup_id = ?",
        backupId);
  }
  std::optional<Backup> backupOfUser(const std::string& userId) override {
    return readBackup(
        "SELECT backup_id, user_id, salt, hash, iterations, save_data, uploaded_at, downloaded, "
        "locked FROM backups WHERE user_id = ?",
        userId);
  }
  void putBackup(const Backup& b) override {
    // backup_id and user_id are both unique, and REPLACE removes a row that clashes on either. A
    // backup stored under a new id thus takes the place of the user's former one, and a user has
    // at most one.
    Query q(db_, "INSERT OR REPLACE INTO backups VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)");
    q.bind(b.backupId)
        .bind(b.userId)
        .bindBlob(b.salt)
        .bindBlob(b.hash)
        .bind(static_cast<std::int64_t>(b.iterations));
    // A backup without save data is stored as NULL, which readBackup tells apart from save data
    // that is an empty string.
    if (b.saveData)
      q.bind(*b.saveData);
    else
      q.bindNull();
    q.bind(b.uploadedAt).bind(b.downloaded ? 1 : 0).bind(b.locked ? 1 : 0).run();
  }

  std::optional<StoredAnswer> storedAnswer(const std::string& userId,
                                           const std::string& key) override {
    Query q(db_,
            "SELECT status, body, fingerprint FROM stored_answers WHERE user_id = ? AND key = ?");
    if (!q.bind(userId).bind(key).step()) return std::nullopt;
    // A NULL fingerprint, as in answers kept before the column existed, comes back as an empty
    // string.
    return StoredAnswer{static_cast<int>(q.integer(0)), q.text(1), q.text(2)};
  }
  void putStoredAnswer(const std::string& userId, const std::string& key,
                       const StoredAnswer& answer, std::int64_t now) override {
    // No REPLACE: a second answer under the same user and key throws, so the first one stands.
    Query q(db_,
            "INSERT INTO stored_answers(user_id, key, status, body, at, fingerprint) "
            "VALUES(?, ?, ?, ?, ?, ?)");
    q.bind(userId)
        .bind(key)
        .bind(static_cast<std::int64_t>(answer.status))
        .bind(answer.body)
        .bind(now);
    // Stored as NULL so that no fingerprint looks the same in rows from before and after the
    // migration.
    if (answer.fingerprint.empty())
      q.bindNull();
    else
      q.bind(answer.fingerprint);
    q.run();
    addKeptBytes(Kept::StoredAnswers, answerSize(userId, key, answer));
  }

  std::vector<NewsItem> news() override {
    Query q(db_, "SELECT id, news_type, title, message, add_dia, open_at FROM news ORDER BY id");
    std::vector<NewsItem> items;
    while (q.step())
      items.push_back(NewsItem{q.integer(0), q.text(1), q.text(2), q.text(3),
                               static_cast<int>(q.integer(4)), q.text(5)});
    return items;
  }

  // Rows at exactly the given time stay.
  void dropStoredAnswers(std::int64_t before) override {
    dropCounted(Kept::StoredAnswers, kAnswerSize, "at < ?", before);
  }
  void dropExpiredTokens(std::int64_t now) override {
    // Two steps, in this order. The older tokens are counted, so they leave through dropCounted,
    // which lowers the total. What the plain DELETE then finds are expired newest tokens, which
    // were not counted. Were the DELETE first, the older ones would vanish with their bytes still
    // in the budget.
    dropCounted(Kept::Tokens, kTokenSize, "expires_at <= ? AND older = 1", now);
    Query(db_, "DELETE FROM tokens WHERE expires_at <= ?").bind(now).run();
  }
  // A dropped grant is unknown to hasGrant and countGrants from then on, and its key can be
  // granted again, so the time passed must lie before every period in which the code's grants
  // still matter.
  void dropGrants(const std::string& code, std::int64_t before) override {
    Query(db_, "DELETE FROM grants WHERE code = ? AND at < ?").bind(code).bind(before).run();
  }

 private:
  // Both callers' statements take six values in the column order of accounts, which the binds
  // follow.
  void writeAccount(const char* sql, const Account& a) {
    Query(db_, sql)
        .bind(a.userId)
        .bind(a.dia)
        .bind(a.diaFree)
        .bind(static_cast<std::int64_t>(a.bonusDay))
        .bind(a.bonusServerDay)
        .bind(a.createdAt)
        .run();
  }

  // Drops the oldest rows `oldest` lists as (rowid, size) until at least `excess` bytes are
  // freed, with one `drop` up to the last of them; both take `param` first when given. What
  // was freed.
  std::int64_t dropOldest(const std::string& oldest, const char* drop, const std::string* param,
                          std::int64_t excess) {
    // At or under the budget there is nothing to do.
    if (excess <= 0) return 0;
    std::int64_t freed = 0, lastId = 0;
    {
      Query q(db_, oldest.c_str());
      if (param) q.bind(*param);
      // The freed bytes are checked before the step, so reading stops with the row that covers the
      // excess. The result can exceed the excess by part of that last row.
      while (freed < excess && q.step()) {
        lastId = q.integer(0);
        freed += q.integer(1);
      }
    }
    // No bytes were found to free, so there is no rowid to drop up to.
    if (freed == 0) return 0;
    // Deletes by rowid alone up to the last row read, so drop must carry the same conditions as
    // oldest. Without kLaunchedOnly in both, trimming launched users would also delete the ids of
    // players that lie between them. The reading query ended with its block, so its cursor is
    // closed by now.
    Query d(db_, drop);
    if (param) d.bind(*param);
    d.bind(lastId).run();
    return freed;
  }

  // Deletes the rows of the table of `what` that `where` (its parameters: `values`) picks, and
  // takes what they held off its budget; `size` is a row's size in SQL.
  template <typename... T>
  void dropCounted(Kept what, const std::string& size, const std::string& where,
                   const T&... values) {
    // The budget's name doubles as the table's name here.
    const std::string table = keptTable(what).budget;
    std::int64_t freed = 0;
    {
      // The text is put together from the constants above and the callers' fixed conditions, with
      // values bound, so each call site adds one text to the statement cache. SUM over no rows is
      // NULL, which ifnull turns into 0.
      Query q(db_,
              ("SELECT ifnull(SUM(" + size + "), 0) FROM " + table + " WHERE " + where).c_str());
      (q.bind(values), ...);
      q.step();
      freed = q.integer(0);
    }
    // The same condition and values as in the sum, inside the same transaction, so freed is
    // exactly what these rows held. It follows that where may pick only rows the budget counts:
    // for tokens it has to include older = 1.
    Query drop(db_, ("DELETE FROM " + table + " WHERE " + where).c_str());
    (drop.bind(values), ...);
    drop.run();
    addKeptBytes(what, -freed);
  }

  void addKeptBytes(Kept what, std::int64_t bytes) {
    // Spares a write when nothing changed, as at a user's first token or a drop that matched no
    // rows.
    if (bytes != 0) addRecordBytes(keptTable(what).budget, bytes);
  }

  // Adds to a running total, creating it at the first use; excluded.bytes is the amount just
  // passed and may be negative. A total of 500 becomes 630 with 130 and 370 with -130. Record
  // kinds and the budgets of the tables share these keys, so a kind must not be called after a
  // budget, such as "tokens".
  void addRecordBytes(const std::string& kind, std::int64_t bytes) {
    Query(db_,
          "INSERT INTO record_bytes(kind, bytes) VALUES(?, ?) "
          "ON CONFLICT(kind) DO UPDATE SET bytes = bytes + excluded.bytes")
        .bind(kind)
        .bind(bytes)
        .run();
  }

  std::optional<Backup> readBackup(const char* sql, const std::string& key) {
    Query q(db_, sql);
    if (!q.bind(key).step()) return std::nullopt;
    Backup b;
    b.backupId = q.text(0);
    b.userId = q.text(1);
    b.salt = q.text(2);
    b.hash = q.text(3);
    b.iterations = static_cast<int>(q.integer(4));
    // Checked for NULL first, since text() would make it an empty string and a backup without save
    // data would seem to have some.
    if (!q.isNull(5)) b.saveData = q.text(5);
    b.uploadedAt = q.integer(6);
    b.downloaded = q.integer(7) != 0;
    b.locked = q.integer(8) != 0;
    return b;
  }

  Db& db_;
};

class SqliteStorage final : public Storage {
 public:
  explicit SqliteStorage(const std::string& path) : db_(path) {
    try {
      // If this throws, db_ is already a complete member, so it is destroyed and closes the
      // connection.
      setUp(!path.empty());
    } catch (const SqlError& e) {
      // "file is not a database" alone does not say which file.
      throw std::runtime_error("cannot open the database " + db_.name() + ": " + e.reason);
    }
  }

  void transact(const std::function<void(Transaction&)>& work) override {
    // Held for the whole of work, so other threads wait until the commit or rollback is done. The
    // mutex is not recursive: work must not call transact again.
    std::lock_guard lock(mutex_);
    inTransaction([&] {
      // Lives only for this call; work must not keep a reference to it.
      SqliteTransaction tx(db_);
      work(tx);
    });
  }

 private:
  // Runs work between BEGIN IMMEDIATE and COMMIT; a throw rolls it back and is passed on.
  template <typename Work>
  void inTransaction(const Work& work) {
    // IMMEDIATE takes the write lock at the start. A plain BEGIN would take it at the first write,
    // which could then fail after work had already made decisions from what it read.
    db_.exec("BEGIN IMMEDIATE");
    try {
      work();
      // Inside the try, so that a failed commit is rolled back too, and the connection is free for
      // the next BEGIN.
      db_.exec("COMMIT");
    } catch (...) {
      try {
        db_.exec("ROLLBACK");
      } catch (...) {
        // SQLite may have ended the transaction itself (a full disk); nothing left to undo.
      }
      // Passes on the error that work or the commit threw, not one from the rollback.
      throw;
    }
  }

  bool hasColumn(const char* table, const char* column) {
    Query q(db_, "SELECT 1 FROM pragma_table_info(?) WHERE name = ?");
    return q.bind(std::string(table)).bind(std::string(column)).step();
  }

  // The tables, what stores written before lack, and the budgets' counts.
  void setUp(bool onDisk) {
    // These settings stand outside the transaction below because SQLite does not switch to WAL or
    // change synchronous within one. A database in memory has no file for them to matter to.
    if (onDisk) {
      db_.exec("PRAGMA journal_mode = WAL");
      // A money store answers only once its commit is on the disk.
      db_.exec("PRAGMA synchronous = FULL");
    }
    // SQLite rolls back table changes as well, so an opening that fails halfway leaves the store
    // as it was and the next one starts over.
    inTransaction([&] {
      db_.exec(kSchema);
      // A table just created by kSchema has the column already, so the migrations run only on
      // stores from before it.
      if (!hasColumn("tokens", "older")) db_.exec(kTokensPerUserMigration.c_str());
      if (!hasColumn("stored_answers", "fingerprint")) db_.exec(kFingerprintMigration);
      // Only now do all stores have the column older, which one of these indexes needs.
      db_.exec(kLaterIndexes);
      // Counts the records only while record_bytes is empty, so it must come before the loop: the
      // rows added there would make it look done, and the records would stay uncounted.
      db_.exec(kCountRecordBytes.c_str());
      for (const Kept what :
           {Kept::LegacyTransfers, Kept::LaunchedUsers, Kept::StoredAnswers, Kept::Tokens}) {
        // Comes after the migrations, as the counts read older and fingerprint. A budget that has
        // a row keeps it, so the running totals carry over from one opening to the next.
        const KeptTable& table = keptTable(what);
        const std::string name = std::string("'") + table.budget + "'";
        db_.exec(("INSERT INTO record_bytes SELECT " + name + ", (" + table.count +
                  ") WHERE NOT EXISTS (SELECT 1 FROM record_bytes WHERE kind = " + name + ")")
                     .c_str());
      }
      // INSERT OR IGNORE leaves rows with these ids as they are, so edited news stays edited; an
      // item that was deleted comes back at the next opening.
      db_.exec(kSeedNews);
    });
  }

  // Guards db_, whose connection does no locking of its own; outside the constructor it is used
  // only with this held.
  std::mutex mutex_;
  Db db_;
};

}  // namespace

// Failure to open or set up the store is an exception, not a null pointer. An empty path gives a
// store in memory.
std::unique_ptr<Storage> openSqliteStorage(const std::string& path) {
  return std::make_unique<SqliteStorage>(path);
}

}  // namespace server
