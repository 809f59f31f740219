// The maker's form API (app launch, time, debug reports), the install ping and the older
// transfer scripts: form-encoded answers.
#include "runtime/value/Base64.h"
#include "runtime/value/Json.h"
#include "server/Endpoints.h"
#include "server/Secrets.h"
#include "server/Server.h"
#include "server/Storage.h"

namespace server {

namespace {

constexpr std::size_t kUserIdLength = 16;
constexpr std::size_t kSavekeyLength = 8;
constexpr std::size_t kRandIdLength = 4;
// A debug report is kept whole up to this size, cut beyond.
constexpr std::size_t kMaxKeptReport = 64 * 1024;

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

// A whole SQLite database file: the header's magic text, and a size that is a whole number of
// pages of the size the header gives.
bool isSqliteFile(const rt::Bytes& bytes) {
  static constexpr char magic[] = "SQLite format 3";
  if (bytes.size() < 512) return false;
  for (std::size_t i = 0; i < sizeof magic; ++i)
    if (bytes[i] != static_cast<std::uint8_t>(magic[i])) return false;
  std::size_t pageSize = (static_cast<std::size_t>(bytes[16]) << 8) | bytes[17];
  if (pageSize == 1) pageSize = 65536;
  if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;
  return bytes.size() % pageSize == 0;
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
  rt::Object detail;
  detail.set("event", q.value("event"));
  detail.set("app_ver", q.value("app_ver"));
  detail.set("os", q.value("os"));
  detail.set("body", call.request.body.substr(0, kMaxKeptReport));
  storage_.transact([&](Transaction& tx) {
    tx.addRecord("debug_report", q.value("zq_user_id"), rt::json::stringify(rt::Value(detail)),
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
    tx.addRecord("install", "", rt::json::stringify(rt::Value(detail)), call.now);
  });
  return makerReply({});
}

Answer Endpoints::legacyKey(const Call& call) {
  const Params form = Params::fromText(call.request.body);
  if (!present(form, "app_id") || !present(form, "zq_user_id")) return legacyNg();
  LegacyTransfer t;
  storage_.transact([&](Transaction& tx) {
    do t.savekey = randomText(kLettersAndDigits, kSavekeyLength);
    while (tx.legacyTransfer(t.savekey));
    t.randId = randomText(kLettersAndDigits, kRandIdLength);
    t.zqUserId = form.value("zq_user_id");
    t.createdAt = call.now;
    tx.putLegacyTransfer(t);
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
  if (!present(form, "app_id") || !isSqliteFile(file)) return legacyNg();
  std::optional<LegacyTransfer> done;
  storage_.transact([&](Transaction& tx) {
    auto t = tx.legacyTransfer(form.value("savekey"));
    if (!t || t->withdrawn || !constantTimeEquals(t->randId, form.value("rand_id"))) return;
    t->uploaded = true;
    t->data.assign(file.begin(), file.end());
    tx.putLegacyTransfer(*t);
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
