// The game's JSON REST API: accounts and tokens, jewel grants with their limits, capsule draws,
// news and inquiries, and the save transfer by id and password.
#include <algorithm>
#include <climits>
#include <string_view>
#include <vector>

#include "runtime/value/Json.h"
#include "server/Catalog.h"
#include "server/DiaCodes.h"
#include "server/Endpoints.h"
#include "server/Secrets.h"
#include "server/Server.h"
#include "server/Storage.h"

namespace server {

namespace {

constexpr int kOk = 200;
constexpr int kLocked = 201;
constexpr int kRefused = 409;
constexpr int kUnknown = 1400;
constexpr std::int64_t kTotalJewelMax = INT32_MAX;
constexpr std::size_t kTokenLength = 40;
constexpr std::size_t kBackupIdLength = 12;
constexpr std::int64_t kRewardWindowSec = 28800;
constexpr int kRewardsPerWindow = 3;
constexpr int kFacilityPrizesMax = 17;
constexpr std::size_t kMaxInquiryBytes = 64 * 1024;
// The game sends a UUID (36 characters); each key is kept with its answer for a day.
constexpr std::size_t kMaxIdempotencyKey = 128;

const DiaCode* diaCode(long long id) {
  for (const auto& c : kDiaCodes)
    if (c.id == id) return &c;
  return nullptr;
}

rt::Value refusal(int code, const std::string& message) {
  rt::Object o;
  o.set("code", code);
  o.set("message", message);
  return rt::Value(std::move(o));
}

rt::Value success(rt::Object data) {
  rt::Object o;
  o.set("code", kOk);
  o.set("data", rt::Value(std::move(data)));
  return rt::Value(std::move(o));
}

rt::Value userInfo(const Account& a) {
  rt::Object o;
  o.set("dia", static_cast<long long>(a.dia));
  o.set("dia_free", static_cast<long long>(a.diaFree));
  return rt::Value(std::move(o));
}

Answer userInfoAnswer(const Account& a) {
  rt::Object data;
  data.set("user_info", userInfo(a));
  return Answer::jsonOf(success(std::move(data)));
}

Answer unauthorised() { return Answer::jsonOf(refusal(401, "認証に失敗しました。"), 401); }

Answer unknownUser() { return Answer::jsonOf(refusal(kUnknown, "ユーザーが見つかりません。")); }

// Free jewels in, trimmed so paid + free stays within the client's 32-bit total; a balance
// already past it keeps what it has. What was actually granted.
std::int64_t addFree(Account& a, std::int64_t amount) {
  const std::int64_t room = std::max<std::int64_t>(0, kTotalJewelMax - a.dia - a.diaFree);
  const std::int64_t granted = std::clamp<std::int64_t>(amount, 0, room);
  a.diaFree += granted;
  return granted;
}

Answer tooManyAttempts() {
  return Answer::jsonOf(refusal(kUnknown, "しばらく時間をおいてからもう一度お試しください。"));
}

// What a request's Idempotency-Key stands for: its query and body. The "rnd" a client adds
// to every send (against caches) is left out, so a resend of the same request matches.
std::string requestFingerprint(const HttpRequest& request) {
  std::string query;
  std::size_t start = 0;
  while (start <= request.rawQuery.size()) {
    std::size_t end = request.rawQuery.find('&', start);
    if (end == std::string::npos) end = request.rawQuery.size();
    const std::string_view pair = std::string_view(request.rawQuery).substr(start, end - start);
    if (pair.substr(0, pair.find('=')) != "rnd") {
      query += pair;
      query += '&';
    }
    start = end + 1;
  }
  return sha256Hex(std::to_string(query.size()) + ":" + query + request.body);
}

// The stored answer of the key again, or a refusal when the key answered another request (a
// stored answer kept before fingerprints replays as it did).
Answer replayOf(const StoredAnswer& stored, const std::string& fingerprint) {
  if (!stored.fingerprint.empty() && stored.fingerprint != fingerprint)
    return Answer::jsonOf(
        refusal(422, "このIdempotency-Keyはすでに別のリクエストに使われています。"), 422);
  const auto json = parseJson(stored.body);
  return json ? Answer::jsonOf(*json, stored.status)
              : Answer::textOf(stored.status, stored.body, "application/json");
}

// A draw as the server read it: the series, the price and the prizes, none of the body's
// other bytes (spacing, members of no use).
std::string drawRecord(int seriesId, int priceId,
                       const std::vector<std::optional<DrawnPrize>>& slots) {
  rt::Array detail;
  for (const auto& slot : slots) {
    if (!slot) {
      detail.push_back(rt::Value(nullptr));
      continue;
    }
    rt::Object item;
    item.set("id", slot->key.id);
    item.set("category", slot->key.category);
    item.set("rank", slot->rank);
    detail.push_back(rt::Value(std::move(item)));
  }
  rt::Object record;
  record.set("gacha_id", seriesId);
  record.set("dia_id", priceId);
  record.set("detail", rt::Value(std::move(detail)));
  return rt::json::stringify(rt::Value(std::move(record)));
}

// Whether the call carries a token rather than "Bearer null" (rest() has checked that it is a
// token of the query's user before any work runs).
bool carriesToken(const Call& call) {
  const std::string* auth = call.request.header("Authorization");
  const auto token = auth ? bearerToken(*auth) : std::nullopt;
  return token && *token != "null";
}

bool validPassword(const std::string& p) {
  if (p.size() < 8 || p.size() > 16) return false;
  for (const char c : p)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::int64_t Endpoints::serverDay(std::int64_t now) const {
  const std::int64_t local = now + config_.dayOffsetSec;
  return local >= 0 ? local / 86400 : (local - 86399) / 86400;
}

std::optional<Account> Endpoints::ensureAccount(Transaction& tx, const std::string& userId,
                                                std::int64_t now) {
  if (auto a = tx.account(userId)) return a;
  if (!tx.hasMakerUser(userId)) return std::nullopt;
  Account a;
  a.userId = userId;
  a.createdAt = now;
  // The first-run jewels the client shows from the start.
  tx.addGrant(userId, "campaign", "", addFree(a, diaCode(111)->amount), now);
  tx.addAccount(a);
  return a;
}

rt::Value Endpoints::seriesList(Transaction& tx, const std::string& userId, std::int64_t now,
                                int firstId) {
  auto entry = [&](const Series& s) {
    const GachaCount count = tx.gachaCount(userId, s.id);
    rt::Object o;
    o.set("gacha_id", s.id);
    o.set("name", s.name);
    o.set("type", s.type);
    o.set("start_at", s.startAt);
    o.set("end_at", s.endAt);
    o.set("priority", s.priority);
    o.set("one_count", count.oneCount);
    o.set("multi_count", count.multiCount);
    return rt::Value(std::move(o));
  };
  rt::Array list;
  const auto offered = catalog_.offered(now);
  for (const Series* s : offered)
    if (s->id == firstId) list.push_back(entry(*s));
  for (const Series* s : offered)
    if (s->id != firstId) list.push_back(entry(*s));
  return rt::Value(std::move(list));
}

Answer Endpoints::rest(const Call& call, Access access, const Work& work, const Slow* slow,
                       bool keepsAnswer) {
  const std::string* key = call.request.header("Api-Key");
  if (config_.apiKey.empty() || !key || !constantTimeEquals(*key, config_.apiKey))
    return unauthorised();
  if (const std::string* k = call.request.header("Idempotency-Key");
      k && k->size() > kMaxIdempotencyKey)
    return Answer::jsonOf(refusal(400, "Idempotency-Keyが長すぎます。"), 400);
  const std::string userId = call.query.value("zq_user_id");
  std::optional<std::string> token;
  if (access != Access::Login) {
    const std::string* auth = call.request.header("Authorization");
    if (auth) token = bearerToken(*auth);
    if (!token) return unauthorised();
  }
  // "Bearer null" proves nothing: it may only name a backup, whose password (or download)
  // is what the call proves.
  const bool anonymous = token && *token == "null";
  if (anonymous && access != Access::ByBackup) return unauthorised();
  // Answers are kept per user and path, so a key reused on another call cannot replay the
  // answer of a different kind of request. A "Bearer null" call proves nothing about the user
  // it names, so nothing of it is kept for another caller to replay.
  const std::string* keyHeader = access == Access::Login || anonymous || !keepsAnswer
                                     ? nullptr
                                     : call.request.header("Idempotency-Key");
  const std::optional<std::string> idempotencyKey =
      keyHeader && !keyHeader->empty()
          ? std::optional<std::string>(call.request.path + " " + *keyHeader)
          : std::nullopt;
  const std::string fingerprint = idempotencyKey ? requestFingerprint(call.request) : std::string();
  // The credential first, then a stored answer; an answer here ends the call.
  const auto admit = [&](Transaction& tx) -> std::optional<Answer> {
    if (token && !anonymous) {
      const auto owner = tx.tokenOwner(sha256Hex(*token), call.now);
      if (!owner || *owner != userId) return unauthorised();
    }
    // As the login: only a user the server knows. A device that never had an id ("null") may
    // still take a backup over by its id and password.
    if (anonymous && !(access == Access::ByBackup && userId == "null") && !tx.account(userId) &&
        !tx.hasMakerUser(userId))
      return unknownUser();
    if (idempotencyKey)
      if (const auto stored = tx.storedAnswer(userId, *idempotencyKey))
        return replayOf(*stored, fingerprint);
    return std::nullopt;
  };
  const auto finish = [&](Transaction& tx) {
    Answer answer = work(tx, userId);
    if (idempotencyKey) {
      tx.putStoredAnswer(userId, *idempotencyKey,
                         StoredAnswer{answer.status, rt::json::stringify(answer.json), fingerprint},
                         call.now);
      tx.trimKept(Kept::StoredAnswers, config_.recordBudgetBytes);
    }
    return answer;
  };
  Answer answer;
  if (!slow) {
    storage_.transact([&](Transaction& tx) {
      auto early = admit(tx);
      answer = early ? std::move(*early) : finish(tx);
    });
    return answer;
  }
  std::optional<Answer> early;
  storage_.transact([&](Transaction& tx) {
    early = admit(tx);
    if (!early) early = slow->read(tx, userId);
  });
  if (early) return *early;
  if (auto refused = slow->compute()) return *refused;
  storage_.transact([&](Transaction& tx) {
    // A call with the same key may have finished while this one hashed.
    const auto stored = idempotencyKey ? tx.storedAnswer(userId, *idempotencyKey) : std::nullopt;
    answer = stored ? replayOf(*stored, fingerprint) : finish(tx);
  });
  return answer;
}

Answer Endpoints::login(const Call& call) {
  return rest(call, Access::Login, [&](Transaction& tx, const std::string& userId) {
    const auto account = ensureAccount(tx, userId, call.now);
    if (!account) return unknownUser();
    // One token per login, each valid until it expires, also after a newer login, while it is
    // among the user's newest few and within the budget.
    const std::string token = randomText(kLettersAndDigits, kTokenLength);
    tx.addToken(sha256Hex(token), userId, call.now + config_.tokenLifetimeSec);
    tx.trimKept(Kept::Tokens, config_.recordBudgetBytes);
    rt::Object data;
    data.set("update", switches_.content().update);
    data.set("user_info", userInfo(*account));
    data.set("gacha_info", seriesList(tx, userId, call.now, 0));
    rt::Object o;
    o.set("code", kOk);
    o.set("accessToken", token);
    o.set("data", rt::Value(std::move(data)));
    return Answer::jsonOf(rt::Value(std::move(o)));
  });
}

Answer Endpoints::dia(const Call& call) {
  return rest(call, Access::Player, [&](Transaction& tx, const std::string& userId) {
    auto account = tx.account(userId);
    if (!account) return unknownUser();
    const auto id = call.query.integer("dia_id");
    const DiaCode* code = id ? diaCode(*id) : nullptr;
    // Spending goes through draws; the first-run jewels come with the account.
    if (!code || code->id < 100 || code->id == 111)
      return Answer::jsonOf(refusal(kRefused, "不明なコードです。"));
    const std::string name = code->code;
    std::string grantKey;
    std::int64_t amount = code->amount;
    bool allowed = true;
    if (code->id == 999) {
      const auto newsId = call.query.integer("news_id");
      std::optional<NewsItem> item;
      for (const auto& n : tx.news())
        if (newsId && n.id == *newsId) item = n;
      if (!item) return Answer::jsonOf(refusal(kRefused, "お知らせが見つかりません。"));
      grantKey = std::to_string(item->id);
      amount = item->addDia;
      allowed = amount > 0 && !tx.hasGrant(userId, name, grantKey);
    } else if (code->id >= 104 && code->id <= 110) {
      // The server's own count decides the day paid, whatever day the client names.
      const std::int64_t today = serverDay(call.now);
      grantKey = std::to_string(today);
      allowed = account->bonusServerDay != today && !tx.hasGrant(userId, "login_bonus", grantKey);
      if (allowed) {
        const int day = account->bonusDay % 7 + 1;
        amount = diaCode(103 + day)->amount;
        account->bonusDay = day;
        account->bonusServerDay = today;
      }
    } else if (code->id == 100) {
      const int recent = tx.countGrants(userId, name, call.now - kRewardWindowSec + 1);
      allowed = recent < kRewardsPerWindow;
      // Unique also once older records are pruned.
      grantKey = std::to_string(call.now) + "." + std::to_string(recent + 1);
    } else if (code->id == 101 || code->id == 102) {
      grantKey = std::to_string(serverDay(call.now));
      allowed = !tx.hasGrant(userId, name, grantKey);
    } else if (code->id == 103) {
      const int paid = tx.countGrants(userId, name, 0);
      allowed = paid < kFacilityPrizesMax;
      grantKey = std::to_string(paid + 1);
    }
    const bool loginBonus = code->id >= 104 && code->id <= 110;
    // A grant past its limit answers 200 and pays nothing, so a client that lost the reply of
    // the grant that did pay is not stuck on a refusal. The record keeps what was paid.
    if (allowed) {
      tx.addGrant(userId, loginBonus ? "login_bonus" : name, grantKey, addFree(*account, amount),
                  call.now);
      tx.putAccount(*account);
    }
    return userInfoAnswer(*account);
  });
}

Answer Endpoints::gacha(const Call& call) {
  return rest(call, Access::Player, [&](Transaction& tx, const std::string& userId) {
    auto account = tx.account(userId);
    if (!account) return unknownUser();
    auto refuse = [](const char* why) { return Answer::jsonOf(refusal(kRefused, why)); };
    const auto seriesId = call.query.integer("gacha_id");
    const Series* series = nullptr;
    for (const Series* s : catalog_.offered(call.now))
      if (seriesId && s->id == *seriesId) series = s;
    if (!series) return refuse("このガチャは開催されていません。");
    const std::string type = call.query.value("gacha_count_type");
    if (type != "once" && type != "multi") return refuse("ガチャの内容が正しくありません。");
    const bool multi = type == "multi";
    GachaCount count = tx.gachaCount(userId, series->id);
    const int priceId = !multi ? 1 : count.multiCount == 0 ? 2 : count.multiCount == 1 ? 3 : 4;
    const auto diaId = call.query.integer("dia_id");
    if (!diaId || *diaId != priceId) return refuse("ガチャの価格が正しくありません。");
    const auto slots = decodePrizeList(call.request.body);
    if (!slots) return refuse("ガチャの内容が正しくありません。");
    const std::size_t drawn = multi ? 10 : 1;
    for (std::size_t i = 1; i < kPrizeSlots; ++i) {
      const auto& slot = (*slots)[i];
      if (slot.has_value() != (i <= drawn)) return refuse("ガチャの内容が正しくありません。");
      if (!slot) continue;
      const Prize* prize = catalog_.findPrize(slot->key);
      if (!prize || prize->series != series->id || prize->rank != slot->rank)
        return refuse("ガチャの内容が正しくありません。");
      if (multi && i == 10 && prize->rank == 1) return refuse("ガチャの内容が正しくありません。");
    }
    const std::int64_t price = diaCode(priceId)->amount;
    if (account->dia + account->diaFree < price) return refuse("ダイヤが足りません。");
    // Paid jewels first, as the client's mirror spends them.
    if (account->dia >= price) {
      account->dia -= price;
    } else {
      account->diaFree -= price - account->dia;
      account->dia = 0;
    }
    if (multi)
      ++count.multiCount;
    else
      ++count.oneCount;
    tx.putGachaCount(userId, series->id, count);
    tx.putAccount(*account);
    tx.addRecord("draw", userId, drawRecord(series->id, priceId, *slots), call.now);
    rt::Object data;
    data.set("user_info", userInfo(*account));
    data.set("gacha_info", seriesList(tx, userId, call.now, series->id));
    return Answer::jsonOf(success(std::move(data)));
  });
}

Answer Endpoints::savePassword(const Call& call) {
  const std::string password = call.query.value("password");
  const std::string userId = call.query.value("zq_user_id");
  std::string salt, hash;
  Slow slow;
  slow.read = [&](Transaction&, const std::string&) -> std::optional<Answer> {
    if (!validPassword(password))
      return Answer::jsonOf(refusal(kRefused, "パスワードは8～16文字の英数字で入力してください。"));
    return std::nullopt;
  };
  // The user's own token proves the call: it guesses nothing, so it takes no attempt. Its hash
  // waits in the pool's short queue like any other, or is refused at once.
  slow.compute = [&]() -> std::optional<Answer> {
    salt = randomText(kLettersAndDigits, 16);
    const auto hashed = hashPassword(password, salt, config_.passwordIterations);
    if (!hashed) return tooManyAttempts();
    hash = *hashed;
    return std::nullopt;
  };
  return rest(
      call, Access::Player,
      [&](Transaction& tx, const std::string&) {
        if (!ensureAccount(tx, userId, call.now)) return unknownUser();
        auto backup = tx.backupOfUser(userId);
        if (!backup || backup->locked) {
          // A backup taken over elsewhere is done with: the player starts a new one.
          Backup fresh;
          do fresh.backupId = randomText(kUpperAndDigits, kBackupIdLength);
          while (tx.backupById(fresh.backupId));
          fresh.userId = userId;
          backup = std::move(fresh);
        }
        backup->salt = salt;
        backup->iterations = config_.passwordIterations;
        backup->hash = hash;
        tx.putBackup(*backup);
        rt::Object data;
        data.set("backup_id", backup->backupId);
        return Answer::jsonOf(success(std::move(data)));
      },
      &slow);
}

Answer Endpoints::saveUpload(const Call& call) {
  if (call.request.body.size() > config_.maxUploadBytes)
    return Answer::jsonOf(refusal(413, "データが大きすぎます。"), 413);
  return rest(call, Access::Player, [&](Transaction& tx, const std::string& userId) {
    auto backup = tx.backupOfUser(userId);
    if (!backup) return Answer::jsonOf(refusal(kUnknown, "先にパスワードを設定してください。"));
    if (backup->locked)
      return Answer::jsonOf(refusal(kLocked, "この引き継ぎIDはすでに使用されています。"));
    const auto json = parseJson(call.request.body);
    if (!json || !json->isObject())
      return Answer::jsonOf(refusal(kRefused, "データが正しくありません。"));
    backup->saveData = call.request.body;
    backup->uploadedAt = call.now;
    backup->downloaded = false;
    tx.putBackup(*backup);
    return Answer::jsonOf(success(rt::Object()));
  });
}

Answer Endpoints::saveDownload(const Call& call) {
  const auto wrong = [] {
    return Answer::jsonOf(refusal(kUnknown, "引き継ぎIDまたはパスワードが正しくありません。"));
  };
  const std::string backupId = call.query.value("backup_id");
  const std::string userId = call.query.value("zq_user_id");
  std::optional<Backup> read;
  std::string hash;
  Slow slow;
  slow.read = [&](Transaction& tx, const std::string&) -> std::optional<Answer> {
    read = tx.backupById(backupId);
    return std::nullopt;
  };
  slow.compute = [&]() -> std::optional<Answer> {
    // Each backup id named, real or made up, has its own limit, and so has the user of a
    // token. A "Bearer null" call may name any user (every device that never had an id sends
    // "null"): counted under that user, a stranger's guesses would use up the player's own.
    std::vector<Attempts::Allowance> keys = {{"backup " + backupId, config_.transferAttempts}};
    if (carriesToken(call)) keys.push_back({"user " + userId, config_.transferAttempts});
    // Guesses at made-up ids reach no limit of a real backup, so together they have a wider
    // limit of their own; it never refuses a download of a real backup, so no one's failures
    // keep a player out of theirs. Refused, a made-up id answers as a real id past its own
    // limit does.
    if (!read) keys.push_back({"made-up ids", config_.failedDownloads});
    if (!transferAttempts_.reserve(keys, call.now)) return tooManyAttempts();
    // Within the limits the hash is computed for an unknown id too, so timing does not tell
    // ids apart.
    const auto hashed =
        hashPassword(call.query.value("password"), read ? read->salt : std::string(16, 'x'),
                     read ? read->iterations : config_.passwordIterations);
    // A guess the pool was too busy to hash does not count, nor does a right one.
    if (!hashed) {
      transferAttempts_.release(keys, call.now);
      return tooManyAttempts();
    }
    hash = *hashed;
    if (!read || !constantTimeEquals(hash, read->hash)) return wrong();
    transferAttempts_.release(keys, call.now);
    return std::nullopt;
  };
  // Never kept for a replay: the backup id and password are the credential, checked each time,
  // and a backup locked since must not hand out its save again.
  return rest(
      call, Access::ByBackup,
      [&](Transaction& tx, const std::string&) {
        auto backup = tx.backupById(backupId);
        // A new password set while this one was hashed: the old one no longer opens it.
        if (!backup || !constantTimeEquals(hash, backup->hash)) return wrong();
        if (backup->locked)
          return Answer::jsonOf(refusal(kLocked, "この引き継ぎIDはすでに使用されています。"));
        if (!backup->saveData)
          return Answer::jsonOf(refusal(kUnknown, "引き継ぎデータがありません。"));
        const auto owner = tx.account(backup->userId);
        if (!owner) return wrong();
        backup->downloaded = true;
        tx.putBackup(*backup);
        rt::Object data;
        data.set("saveData", *backup->saveData);
        data.set("user_info", userInfo(*owner));
        data.set("user_id", backup->userId);
        return Answer::jsonOf(success(std::move(data)));
      },
      &slow, false);
}

Answer Endpoints::saveLock(const Call& call) {
  return rest(call, Access::ByBackup, [&](Transaction& tx, const std::string&) {
    auto backup = tx.backupById(call.query.value("backup_id"));
    if (!backup) return Answer::jsonOf(refusal(kUnknown, "引き継ぎIDが見つかりません。"));
    if (backup->locked)
      return Answer::jsonOf(refusal(kLocked, "この引き継ぎIDはすでに使用されています。"));
    if (!backup->downloaded)
      return Answer::jsonOf(refusal(kRefused, "引き継ぎデータが読み込まれていません。"));
    backup->locked = true;
    tx.putBackup(*backup);
    return Answer::jsonOf(success(rt::Object()));
  });
}

std::optional<std::string> Endpoints::hashPassword(const std::string& password,
                                                   const std::string& salt, int iterations) {
  return hashPool_.run([&] {
    if (config_.hashGate) config_.hashGate();
    return pbkdf2(password, salt, iterations);
  });
}

void Endpoints::prune(std::int64_t now) {
  const std::int64_t before = now - config_.keepAnswersSec;
  storage_.transact([&](Transaction& tx) {
    tx.dropStoredAnswers(before);
    tx.dropExpiredTokens(now);
    // The limits of these look back a day at most; news, facility prizes and the first-run
    // jewels are once per user, so their records stay.
    for (const char* code :
         {"dia_reward", "challenge_training", "challenge_complete", "login_bonus"})
      tx.dropGrants(code, before);
  });
  transferAttempts_.prune(now);
}

Answer Endpoints::inquiry(const Call& call) {
  return rest(call, Access::Player, [&](Transaction& tx, const std::string& userId) {
    const auto category = call.query.integer("category");
    const auto body = parseJson(call.request.body);
    if (!category || !body || !body->isObject() || call.request.body.size() > kMaxInquiryBytes)
      return Answer::jsonOf(refusal(kRefused, "お問い合わせの内容が正しくありません。"));
    addBudgetedRecord(tx, "inquiry", userId,
                      "{\"category\":" + std::to_string(*category) +
                          ",\"body\":" + rt::json::stringify(*body) + "}",
                      call.now);
    return Answer::jsonOf(success(rt::Object()));
  });
}

Answer Endpoints::messageList(const Call& call) {
  return rest(call, Access::Player, [&](Transaction& tx, const std::string&) {
    rt::Array items;
    for (const auto& n : tx.news()) {
      rt::Object o;
      o.set("id", static_cast<long long>(n.id));
      o.set("news_type", n.type);
      o.set("news_title", n.title);
      o.set("news_message", n.message);
      o.set("add_dia", n.addDia);
      o.set("open_at", n.openAt);
      items.push_back(rt::Value(std::move(o)));
    }
    rt::Object data;
    data.set("message_info", rt::Value(std::move(items)));
    return Answer::jsonOf(success(std::move(data)));
  });
}

}  // namespace server
