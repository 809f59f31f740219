#pragma once
// The server's endpoints: each path's handler turns one decoded request into an Answer, which
// the switches may then bend (a status, a "code", a "result", members left out, another body).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "runtime/value/Value.h"
#include "server/Attempts.h"
#include "server/Clock.h"
#include "server/Decode.h"
#include "server/HashPool.h"
#include "server/Http.h"
#include "server/Switches.h"

namespace server {

class Catalog;
class Storage;
class Transaction;
struct Account;
struct Config;

struct Answer {
  enum class Kind { Form, Json, Text };
  Kind kind = Kind::Text;
  int status = 200;
  Pairs form;
  rt::Value json;
  std::string text;
  std::string contentType = "text/plain; charset=utf-8";

  static Answer formOf(Pairs pairs);
  static Answer jsonOf(rt::Value value, int status = 200);
  static Answer textOf(int status, std::string text,
                       std::string contentType = "text/plain; charset=utf-8");
  static Answer html(std::string page);
};

// One request, decoded once.
struct Call {
  const HttpRequest& request;
  Params query;
  std::int64_t now;
};

class Endpoints {
 public:
  Endpoints(const Config& config, Clock& clock, Switches& switches, Storage& storage,
            const Catalog& catalog);

  // The answer of the path's handler with the switch (if any) applied.
  HttpResponse respond(const HttpRequest& request);
  // Drops what has outlived its use: stored answers, expired tokens, old records of the grants
  // whose limits look back a day at most, and old failed attempts. The server runs it before
  // it listens and then on a thread of its own, never inside a request.
  void prune(std::int64_t now);

 private:
  using Handler = std::function<Answer(Endpoints&, const Call&)>;
  struct Route {
    const char* method;
    Handler handler;
  };

  // The maker's form API, the install ping and the older transfer scripts.
  Answer appLaunch(const Call& call);
  Answer getTime(const Call& call);
  Answer sendDebugData(const Call& call);
  Answer install(const Call& call);
  Answer legacyKey(const Call& call);
  Answer legacyUpload(const Call& call);
  Answer legacyWithdraw(const Call& call);

  // Ad settings, review status, analytics, attribution, push registration and pages.
  Answer reviewStatus(const Call& call);
  Answer adUnits(const Call& call);
  Answer sendEvent(const Call& call);
  Answer attribution(const Call& call);
  Answer firebaseToken(const Call& call);
  Answer apnRegister(const Call& call);
  Answer fullScreenAd(const Call& call);
  Answer appWall(const Call& call);
  Answer browserPage(const Call& call);

  // The game's JSON REST API.
  enum class Access {
    Login,   // the Api-Key alone
    Player,  // a token of the query's user
    // A token of the query's user, or "Bearer null" (the backup's id and password are the
    // credential) for a user the server knows or a device that has no user id yet ("null").
    ByBackup,
  };
  using Work = std::function<Answer(Transaction&, const std::string& userId)>;
  // The slow part of a call (a password hash) runs between two transactions, so that it holds
  // no lock: `read` takes what it needs after the credential check, `compute` runs outside any
  // transaction, and the work checks again what it relies on. Either may end the call.
  struct Slow {
    std::function<std::optional<Answer>(Transaction&, const std::string& userId)> read;
    std::function<std::optional<Answer>()> compute;
  };
  // Checks the key and the credential, then replays a stored answer for a repeated
  // Idempotency-Key, else runs work and stores its answer (never for "Bearer null" calls, nor
  // when keepsAnswer is false). Without slow, all in one transaction.
  Answer rest(const Call& call, Access access, const Work& work, const Slow* slow = nullptr,
              bool keepsAnswer = true);
  Answer login(const Call& call);
  Answer dia(const Call& call);
  Answer gacha(const Call& call);
  Answer savePassword(const Call& call);
  Answer saveUpload(const Call& call);
  Answer saveDownload(const Call& call);
  Answer saveLock(const Call& call);
  Answer inquiry(const Call& call);
  Answer messageList(const Call& call);
  // A record of a kind kept within Config::recordBudgetBytes.
  void addBudgetedRecord(Transaction& tx, const std::string& kind, const std::string& userId,
                         const std::string& detail, std::int64_t now);
  // The account of a known maker user, made (with the first-run jewels) when it is missing.
  std::optional<Account> ensureAccount(Transaction& tx, const std::string& userId,
                                       std::int64_t now);
  rt::Value seriesList(Transaction& tx, const std::string& userId, std::int64_t now, int firstId);
  std::int64_t serverDay(std::int64_t now) const;
  // PBKDF2 on the pool's low-priority threads; nullopt when too many hashes wait already.
  std::optional<std::string> hashPassword(const std::string& password, const std::string& salt,
                                          int iterations);

  static HttpResponse serialise(const Answer& answer);
  static void applyFault(const Fault& fault, Answer& answer);

  const Config& config_;
  Clock& clock_;
  Switches& switches_;
  Storage& storage_;
  const Catalog& catalog_;
  std::map<std::string, Route> routes_;
  Attempts transferAttempts_;
  HashPool hashPool_;
};

}  // namespace server
