// The maker's form API (app launch, time, debug reports), the install ping and the older
// transfer scripts: form-encoded answers.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "runtime/value/Base64.h"
#include "runtime/value/Json.h"
#include "server/Endpoints.h"
#include "server/Secrets.h"
#include "server/Server.h"
#include "server/Storage.h"

namespace server {

namespace {

constexpr std::size_t kUserIdLength = 16;
// The id a device makes itself for the older transfer: 16 letters.
constexpr std::size_t kLegacyIdLength = 16;
constexpr std::size_t kSavekeyLength = 8;
constexpr std::size_t kRandIdLength = 4;
// A debug report's record, as stored, is at most this long: the body is cut to fit.
constexpr std::size_t kMaxKeptReport = 64 * 1024;
// The report's names from the query (event, version, system) are cut to this many bytes.
constexpr std::size_t kMaxReportName = 256;

Answer makerReply(Pairs pairs) {
  pairs.insert(pairs.begin(), {"result", "OK1"});
  return Answer::formOf(std::move(pairs));
}

Answer makerInvalid() { return Answer::formOf({{"result", "NG0"}}); }

Answer legacyOk(const LegacyTransfer& t) {
  return Answer::formOf({{"res_stat", "ok"}, {"savekey", t.savekey}, {"rand_id", t.randId}});
}

Answer legacyNg() { return Answer::formOf({{"res_stat", "ng"}}); }

bool present(const Params& p, std::string_view name) { return !p.value(name).empty(); }

bool isLegacyId(std::string_view id) {
  return id.size() == kLegacyIdLength && std::all_of(id.begin(), id.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
         });
}

std::uint32_t bigEndian(const rt::Bytes& b, std::size_t at, std::size_t n) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

// A whole SQLite database file: the header's magic text, a length of exactly the header's page
// count times its page size, and a quick check that passes on a copy of it.
bool isSqliteFile(const rt::Bytes& bytes) {
  static constexpr char magic[] = "SQLite format 3";
  if (bytes.size() < 512) return false;
  for (std::size_t i = 0; i < sizeof magic; ++i)
    if (bytes[i] != static_cast<std::uint8_t>(magic[i])) return false;
  std::size_t pageSize = bigEndian(bytes, 16, 2);
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;
  const std::size_t pages = bigEndian(bytes, 28, 4);
  if (pages == 0 || bytes.size() / pageSize != pages || bytes.size() % pageSize != 0) return false;

  sqlite3* db = nullptr;
  if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
  bool whole = false;
  if (copy) {
    std::memcpy(copy, bytes.data(), bytes.size());
    // A file saved in WAL mode reads as a plain one here; the copy alone is changed.
    if (copy[18] == 2) copy[18] = 1;
    if (copy[19] == 2) copy[19] = 1;
    const auto size = static_cast<sqlite3_int64>(bytes.size());
    sqlite3_stmt* check = nullptr;
    if (sqlite3_deserialize(db, "main", copy, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW) {
      const auto* result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      whole = result && std::strcmp(result, "ok") == 0 && sqlite3_step(check) == SQLITE_DONE;
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return whole;
}

// The stored record of a debug report: the query's names and as much of the body as fits in
// kMaxKeptReport once written as JSON, where a control byte takes six and a stray byte three.
std::string debugRecord(const Params& q, std::string_view body) {
  rt::Object detail;
  for (const char* name : {"event", "app_ver", "os"})
    detail.set(name, q.value(name).substr(0, kMaxReportName));
  std::size_t keep = std::min(body.size(), kMaxKeptReport);
  for (;;) {
    detail.set("body", std::string(body.substr(0, keep)));
    std::string text = rt::json::stringify(rt::Value(detail));
    if (text.size() <= kMaxKeptReport || keep == 0) return text;
    // In proportion to the overflow: a couple of rounds, however the bytes are escaped.
    keep = std::min(keep * kMaxKeptReport / text.size(), keep - 1);
    // Whole characters only: a cut one would turn into replacement characters.
    while (keep > 0 && (static_cast<unsigned char>(body[keep]) & 0xC0) == 0x80) --keep;
  }
}

}  // namespace

Answer Endpoints::appLaunch(const Call& call) {
  const Params& q = call.query;
  if (!present(q, "app_id") || !present(q, "os")) return makerInvalid();
  const std::string given = q.value("zq_user_id");
  std::string userId;
  storage_.transact([&](Transaction& tx) {
    if (!given.empty() && tx.hasMakerUser(given)) {
      userId = given;
      return;
    }
    do userId = randomText(kLettersAndDigits, kUserIdLength);
    while (tx.hasMakerUser(userId));
    tx.addMakerUser(userId, call.now);
    // Anyone may launch without an id; only the users that never logged in are dropped.
    tx.trimKept(Kept::LaunchedUsers, config_.recordBudgetBytes);
  });
  return makerReply({{"time", std::to_string(call.now)},
                     {"zq_user_id", userId},
                     {"send_debug", std::to_string(switches_.content().sendDebug)}});
}

Answer Endpoints::getTime(const Call& call) {
  return makerReply({{"time", std::to_string(call.now)}});
}

Answer Endpoints::sendDebugData(const Call& call) {
  const Params& q = call.query;
  if (!present(q, "event")) return makerInvalid();
  const std::string record = debugRecord(q, call.request.body);
  storage_.transact([&](Transaction& tx) {
    addBudgetedRecord(tx, "debug_report", q.value("zq_user_id").substr(0, kMaxReportName), record,
                      call.now);
  });
  return makerReply({});
}

Answer Endpoints::install(const Call& call) {
  const Params& q = call.query;
  const std::string mode = q.value("mode");
  if ((mode != "ini" && mode != "act") || !present(q, "app_id")) return makerInvalid();
  rt::Object detail;
  detail.set("mode", mode);
  detail.set("os", q.value("os"));
  detail.set("install_date", q.value("install_date"));
  storage_.transact([&](Transaction& tx) {
    addBudgetedRecord(tx, "install", "", rt::json::stringify(rt::Value(detail)), call.now);
  });
  return makerReply({});
}

Answer Endpoints::legacyKey(const Call& call) {
  const Params form = Params::fromText(call.request.body);
  const std::string id = form.value("zq_user_id");
  if (!present(form, "app_id") || !isLegacyId(id)) return legacyNg();
  LegacyTransfer t;
  storage_.transact([&](Transaction& tx) {
    // One key per device: a new upload starts over, so the key before it is done with.
    tx.dropLegacyTransfersOf(id);
    do t.savekey = randomText(kLettersAndDigits, kSavekeyLength);
    while (tx.legacyTransfer(t.savekey));
    t.randId = randomText(kLettersAndDigits, kRandIdLength);
    t.zqUserId = id;
    t.createdAt = call.now;
    tx.putLegacyTransfer(t);
    tx.trimKept(Kept::LegacyTransfers, config_.legacyBudgetBytes);
  });
  return legacyOk(t);
}

Answer Endpoints::legacyUpload(const Call& call) {
  const Params form = Params::fromText(call.request.body);
  rt::Bytes file;
  try {
    file = rt::base64Decode(form.value("jsonStr"));
  } catch (const std::exception&) {
    return legacyNg();
  }
  // A file the budget cannot hold would be dropped as soon as it is kept.
  if (!present(form, "app_id") ||
      file.size() > static_cast<std::uint64_t>(config_.legacyBudgetBytes) || !isSqliteFile(file))
    return legacyNg();
  std::optional<LegacyTransfer> done;
  storage_.transact([&](Transaction& tx) {
    auto t = tx.legacyTransfer(form.value("savekey"));
    if (!t || t->withdrawn || !constantTimeEquals(t->randId, form.value("rand_id"))) return;
    t->uploaded = true;
    t->data.assign(file.begin(), file.end());
    tx.putLegacyTransfer(*t);
    // The oldest keys and files go first; this one, just written, is the newest.
    tx.trimKept(Kept::LegacyTransfers, config_.legacyBudgetBytes);
    done = t;
  });
  return done ? legacyOk(*done) : legacyNg();
}

Answer Endpoints::legacyWithdraw(const Call& call) {
  const Params form = Params::fromText(call.request.body);
  if (!present(form, "app_id")) return legacyNg();
  bool ok = false;
  storage_.transact([&](Transaction& tx) {
    auto t = tx.legacyTransfer(form.value("savekey"));
    if (!t || t->withdrawn || !constantTimeEquals(t->randId, form.value("rand_id"))) return;
    t->withdrawn = true;
    t->uploaded = false;
    t->data.clear();
    tx.putLegacyTransfer(*t);
    ok = true;
  });
  return ok ? Answer::formOf({{"res_stat", "ok"}}) : legacyNg();
}

}  // namespace server
