#pragma once
// The one storage interface of the server. Every request's reads and changes run inside one
// transact() call: all of its changes land or none do, and no other transaction interleaves with
// it, so a check and the change it guards cannot be split by a parallel call. The SQLite store
// serialises whole transactions; a store over a database server would take a row lock on the
// user (SELECT ... FOR UPDATE) and lean on the unique keys of grants and stored answers.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace server {

// A key of the maker's older transfer scripts and the database file uploaded under it.
struct LegacyTransfer {
  std::string savekey;   // 8 characters
  std::string randId;    // 4 characters, the check code
  std::string zqUserId;  // the device's own id of 16 letters; one key per id
  std::int64_t createdAt = 0;
  bool uploaded = false;
  bool withdrawn = false;
  std::string data;  // the uploaded SQLite file, when uploaded
};

// A player of the REST API: the jewel balances and the login-bonus count.
struct Account {
  std::string userId;
  std::int64_t dia = 0;              // paid jewels
  std::int64_t diaFree = 0;          // free jewels
  int bonusDay = 0;                  // the day of the seven-day bonus paid last (0: none yet)
  std::int64_t bonusServerDay = -1;  // the server day it was paid on
  std::int64_t createdAt = 0;
};

// A transfer backup: one per user, found by its id and opened with its password.
struct Backup {
  std::string backupId;  // 12 characters
  std::string userId;
  std::string salt;  // bytes
  std::string hash;  // PBKDF2 of the password, bytes
  int iterations = 0;
  std::optional<std::string> saveData;  // none until an upload
  std::int64_t uploadedAt = 0;
  bool downloaded = false;
  bool locked = false;
};

// The answer a request with an Idempotency-Key received, kept to be replayed.
struct StoredAnswer {
  int status = 200;
  std::string body;
  // A hash of the request it answered, so the key reused on another request is told apart;
  // empty in answers kept before there was one.
  std::string fingerprint;
};

struct GachaCount {
  int oneCount = 0;
  int multiCount = 0;
};

struct NewsItem {
  std::int64_t id = 0;
  std::string type;
  std::string title;
  std::string message;
  int addDia = 0;
  std::string openAt;
};

// What the store keeps within a byte budget besides the records: the older transfer's keys
// and files, the launched users that never logged in, the stored answers, and the tokens of
// each user but their newest (the newest of every user stays, however many others log in, so
// a flood cannot log a player out; it is one row per account). Each row counts its fields'
// bytes and a fixed amount for its place in the store.
enum class Kept { LegacyTransfers, LaunchedUsers, StoredAnswers, Tokens };

// The tokens a user keeps: the newest of their logins.
inline constexpr int kTokensPerUser = 8;

class Transaction {
 public:
  virtual ~Transaction() = default;

  // The maker's game server.
  virtual bool hasMakerUser(const std::string& userId) = 0;
  virtual void addMakerUser(const std::string& userId, std::int64_t now) = 0;
  // Write-only records (install pings, debug reports, events, inquiries, push tokens, draws).
  virtual void addRecord(const std::string& kind, const std::string& userId,
                         const std::string& detail, std::int64_t now) = 0;
  virtual std::int64_t countRecords(const std::string& kind) = 0;
  // The details of the kind's records, oldest first.
  virtual std::vector<std::string> records(const std::string& kind) = 0;
  // What the kind's records hold: the bytes of their kind, user and detail.
  virtual std::int64_t recordBytes(const std::string& kind) = 0;
  // Drops the kind's oldest records until the rest hold at most budgetBytes.
  virtual void trimRecords(const std::string& kind, std::int64_t budgetBytes) = 0;

  // The older transfer scripts.
  virtual std::optional<LegacyTransfer> legacyTransfer(const std::string& savekey) = 0;
  virtual void putLegacyTransfer(const LegacyTransfer& transfer) = 0;
  // Drops the keys (and files) issued to the device's id.
  virtual void dropLegacyTransfersOf(const std::string& zqUserId) = 0;

  // What the budget of `what` counts now.
  virtual std::int64_t keptBytes(Kept what) = 0;
  // Drops the least recently written of `what` until the rest hold at most budgetBytes
  // (launched users that have an account are players and are never dropped).
  virtual void trimKept(Kept what, std::int64_t budgetBytes) = 0;

  // REST accounts and their tokens (kept as hashes).
  virtual std::optional<Account> account(const std::string& userId) = 0;
  // A new account of a launched user, who from then on is a player.
  virtual void addAccount(const Account& account) = 0;
  virtual void putAccount(const Account& account) = 0;
  // The user's newest token; their oldest past kTokensPerUser are dropped.
  virtual void addToken(const std::string& tokenHash, const std::string& userId,
                        std::int64_t expiresAt) = 0;
  // The user of an unexpired token; nullopt when unknown or expired.
  virtual std::optional<std::string> tokenOwner(const std::string& tokenHash, std::int64_t now) = 0;

  // Jewel grants, one row each; (user, code, key) is unique.
  virtual bool hasGrant(const std::string& userId, const std::string& code,
                        const std::string& key) = 0;
  virtual int countGrants(const std::string& userId, const std::string& code,
                          std::int64_t since) = 0;
  virtual void addGrant(const std::string& userId, const std::string& code, const std::string& key,
                        std::int64_t amount, std::int64_t now) = 0;

  virtual GachaCount gachaCount(const std::string& userId, int gachaId) = 0;
  virtual void putGachaCount(const std::string& userId, int gachaId, const GachaCount& count) = 0;

  virtual std::optional<Backup> backupById(const std::string& backupId) = 0;
  virtual std::optional<Backup> backupOfUser(const std::string& userId) = 0;
  virtual void putBackup(const Backup& backup) = 0;

  virtual std::optional<StoredAnswer> storedAnswer(const std::string& userId,
                                                   const std::string& key) = 0;
  virtual void putStoredAnswer(const std::string& userId, const std::string& key,
                               const StoredAnswer& answer, std::int64_t now) = 0;

  virtual std::vector<NewsItem> news() = 0;

  // Pruning as the server runs: stored answers kept before `before`, tokens expired by `now`,
  // and grant records of the code kept before `before`.
  virtual void dropStoredAnswers(std::int64_t before) = 0;
  virtual void dropExpiredTokens(std::int64_t now) = 0;
  virtual void dropGrants(const std::string& code, std::int64_t before) = 0;
};

class Storage {
 public:
  virtual ~Storage() = default;
  // Runs work as one transaction; a throw rolls everything back and is passed on.
  virtual void transact(const std::function<void(Transaction&)>& work) = 0;
};

// The SQLite store: a file (created with its tables when missing), or memory for "".
std::unique_ptr<Storage> openSqliteStorage(const std::string& path);

}  // namespace server
