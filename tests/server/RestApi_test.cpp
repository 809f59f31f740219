// The game's REST API over real HTTP: keys and tokens, jewels and their limits, draws,
// replayed idempotency keys, parallel grants, and what the store keeps and prunes.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "RestClient.h"
#include "runtime/value/Json.h"
#include "server/Secrets.h"
#include "server/Storage.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/TempDir.h"

namespace {

using servertest::kApiKey;
using servertest::kNoon;
using servertest::Player;
using servertest::prizeList;
using servertest::Reply;
using servertest::tenPrizes;
using servertest::TestServer;

double code(const Reply& r) { return r.json()["code"].asNumber(); }
long long freeOf(const Reply& r) {
  return static_cast<long long>(r.json()["data"]["user_info"]["dia_free"].asNumber());
}
long long paidOf(const Reply& r) {
  return static_cast<long long>(r.json()["data"]["user_info"]["dia"].asNumber());
}

TEST(RestApi, LoginMakesAnAccountWithTheFirstRunJewelsAndListsTheSeriesOnOffer) {
  TestServer s;
  s.switches().editContent([](server::Content& c) { c.update = "optional"; });
  Player p(s, false);
  const auto reply = p.login();
  ASSERT_EQ(reply.status, 200);
  auto json = reply.json();
  EXPECT_EQ(json["code"].asNumber(), 200);
  EXPECT_EQ(json["accessToken"].asString().size(), 40u);
  EXPECT_EQ(json["data"]["update"].asString(), "optional");
  EXPECT_EQ(paidOf(reply), 0);
  EXPECT_EQ(freeOf(reply), 3000);
  // At the test's noon in December 2026 only the two standing series are on.
  auto& series = json["data"]["gacha_info"];
  ASSERT_EQ(series.size(), 2u);
  EXPECT_EQ(series[0]["gacha_id"].asNumber(), 1001);
  EXPECT_EQ(series[0]["name"].asString(), "チュートリアルカプセル");
  EXPECT_EQ(series[0]["end_at"].asString(), "2099-12-31 23:59:59");
  EXPECT_EQ(series[1]["gacha_id"].asNumber(), 1002);
  EXPECT_EQ(series[1]["multi_count"].asNumber(), 0);
  // A second login keeps the balances: the first-run jewels come once.
  EXPECT_EQ(freeOf(p.login()), 3000);

  // A limited series is offered while its term covers the clock (Japan's time).
  s.clock().set(1782918000);  // 2026-07-02 00:00 in Japan
  auto july = p.login().json()["data"]["gacha_info"];
  ASSERT_EQ(july.size(), 3u);
  EXPECT_EQ(july[2]["gacha_id"].asNumber(), 2006);
}

TEST(RestApi, KeysAndTokensAreChecked) {
  // Few password rounds: the transfer calls here hash, and no call should wait on how fast a
  // loaded machine hashes.
  server::Config config;
  config.passwordIterations = 100;
  TestServer s({}, config);
  Player p(s), other(s);
  Player before(s, false);  // launched, never logged in
  const std::string q = p.common();
  struct Path {
    std::string method, path;
    bool byBackup;  // the backup's id and password are the credential: "Bearer null" passes
  };
  const std::vector<Path> paths = {
      {"POST", "/api/v1/user/dia" + q + "&dia_num=50&dia_id=100&news_id=0", false},
      {"POST", "/api/v1/user/gacha" + q + "&dia_id=1&gacha_count_type=once&gacha_id=1001", false},
      {"POST", "/api/v1/message/inquiry" + q + "&category=1", false},
      {"GET", "/api/v1/message/list" + q, false},
      {"POST", "/api/v1/save/password" + q + "&password=abcd1234", false},
      {"POST", "/api/v1/save/upload" + q, false},
      {"GET", "/api/v1/save/download" + q + "&password=abcd1234&backup_id=AAAAAAAAAAAA", true},
      {"POST", "/api/v1/save/lock" + q + "&backup_id=AAAAAAAAAAAA", true},
  };
  auto send = [&](const Path& path, httplib::Headers headers) {
    return path.method == "GET" ? s.get(path.path, headers) : s.post(path.path, "{}", headers);
  };
  for (const auto& path : paths) {
    const std::string bearer = "Bearer " + p.token;
    const struct {
      const char* what;
      httplib::Headers headers;
      bool refused;
    } cases[] = {
        {"no key", {{"Authorization", bearer}, {"Idempotency-Key", "a"}}, true},
        {"wrong key",
         {{"Authorization", bearer}, {"Api-Key", "x"}, {"Idempotency-Key", "b"}},
         true},
        {"no token", {{"Api-Key", kApiKey}, {"Idempotency-Key", "c"}}, true},
        {"wrong token",
         {{"Authorization", "Bearer nope"}, {"Api-Key", kApiKey}, {"Idempotency-Key", "d"}},
         true},
        {"another user's token",
         {{"Authorization", "Bearer " + other.token},
          {"Api-Key", kApiKey},
          {"Idempotency-Key", "e"}},
         true},
        {"Bearer null",
         {{"Authorization", "Bearer null"}, {"Api-Key", kApiKey}, {"Idempotency-Key", "f"}},
         !path.byBackup},
        {"own token",
         {{"Authorization", bearer}, {"Api-Key", kApiKey}, {"Idempotency-Key", "g"}},
         false},
    };
    for (const auto& c : cases) {
      const auto reply = send(path, c.headers);
      EXPECT_EQ(reply.status == 401, c.refused) << path.path << ": " << c.what << " " << reply.body;
      if (c.refused) {
        EXPECT_EQ(reply.json()["code"].asNumber(), 401) << path.path;
      }
    }
  }
  EXPECT_EQ(s.get("/api/v1/user/login" + q, {{"Api-Key", "wrong"}}).status, 401);
  EXPECT_EQ(s.get("/api/v1/user/login" + q).status, 401);
  const auto stranger =
      s.get("/api/v1/user/login?app_id=225&zq_user_id=nobody", {{"Api-Key", kApiKey}});
  EXPECT_EQ(stranger.status, 200);
  EXPECT_EQ(code(stranger), 1400);
  EXPECT_FALSE(stranger.json()["message"].asString().empty());
  (void)before;
}

TEST(RestApi, TokensStayValidUntilTheyExpireAlsoAfterANewerLogin) {
  TestServer s;
  Player p(s);
  const std::string first = p.token;
  const std::string second = p.login().json()["accessToken"].asString();
  EXPECT_NE(first, second);
  EXPECT_EQ(p.dia(100).status, 200);
  p.token = second;
  EXPECT_EQ(p.dia(100).status, 200);
  s.clock().advance(24 * 3600);
  EXPECT_EQ(p.dia(100).status, 401);
  p.token = first;
  EXPECT_EQ(p.dia(100).status, 401);
}

// The first column of the first row of a query on the store's file, read beside the server;
// -1 without a row.
long long numberIn(const std::string& path, const std::string& sql,
                   const std::vector<std::string>& binds = {}) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr);
  for (std::size_t i = 0; i < binds.size(); ++i)
    sqlite3_bind_text(q, static_cast<int>(i + 1), binds[i].c_str(), -1, SQLITE_TRANSIENT);
  const long long n = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int64(q, 0) : -1;
  sqlite3_finalize(q);
  sqlite3_close(db);
  return n;
}

// Past a limit a grant answers 200 with the balances unchanged: a client that lost the reply of
// the grant that paid is not stuck on a refusal.
void expectUnpaid(const Reply& r, long long free, const char* what) {
  EXPECT_EQ(code(r), 200) << what << ": " << r.body;
  EXPECT_EQ(freeOf(r), free) << what;
}

TEST(RestApi, GrantsPayTheServersAmountsWithinTheirLimits) {
  TestServer s;
  Player p(s);
  // The amount comes from the id; the client's dia_num is ignored.
  EXPECT_EQ(
      freeOf(p.call("POST", "/api/v1/user/dia" + p.common() + "&dia_num=99999&dia_id=100&news_id=0",
                    "{}")),
      3050);
  EXPECT_EQ(freeOf(p.dia(100)), 3100);
  EXPECT_EQ(freeOf(p.dia(100)), 3150);
  expectUnpaid(p.dia(100), 3150, "three rewards in 8 hours");
  EXPECT_EQ(p.balances().second, 3150);
  s.clock().advance(28800);
  EXPECT_EQ(freeOf(p.dia(100)), 3200);

  // Daily challenges once per server day; the facility prize 17 times per user.
  EXPECT_EQ(freeOf(p.dia(101)), 3300);
  expectUnpaid(p.dia(101), 3300, "a second training prize today");
  EXPECT_EQ(freeOf(p.dia(102)), 3450);
  expectUnpaid(p.dia(102), 3450, "a second complete prize today");
  long long expected = 3450;
  for (int i = 0; i < 17; ++i) EXPECT_EQ(freeOf(p.dia(103)), expected += 200);
  expectUnpaid(p.dia(103), expected, "an 18th facility prize");
  EXPECT_EQ(p.balances().second, expected);
  s.clock().advance(24 * 3600);
  p.relogin();
  EXPECT_EQ(freeOf(p.dia(101)), expected += 100);
  expectUnpaid(p.dia(103), expected, "an 18th facility prize on another day");

  // Unknown codes and the first-run grant are refused, changing nothing.
  for (int id : {0, 1, 4, 111, 998, 5000}) {
    const auto r = p.dia(id);
    EXPECT_EQ(code(r), 409) << id;
    EXPECT_FALSE(r.json()["message"].asString().empty()) << id;
  }
  EXPECT_EQ(p.balances().second, expected);
}

TEST(RestApi, GrantsStopAtThe32BitTotalAndRecordWhatTheyPaid) {
  testsupport::TempDir dir;
  TestServer s(dir.file("server.db"));
  Player p(s);
  // Already past the total (paid jewels bought elsewhere): a grant keeps what is there.
  p.setBalances(2147483647, 100);
  expectUnpaid(p.dia(100), 100, "a grant over a full total");
  EXPECT_EQ(p.balances(), (std::pair<long long, long long>{2147483647, 100}));
  // Twenty jewels of room: the training prize pays 20 of its 100, and is recorded so.
  p.setBalances(2147483647 - 3020, 3000);
  EXPECT_EQ(freeOf(p.dia(101)), 3020);
  const auto recorded = [&](const char* code) {
    return numberIn(dir.file("server.db"),
                    "SELECT amount FROM grants WHERE user_id = ? AND code = ?", {p.userId, code});
  };
  EXPECT_EQ(recorded("challenge_training"), 20);
  EXPECT_EQ(recorded("dia_reward"), 0);
}

TEST(RestApi, EachGrantIsOnTheDiskBeforeItIsAnswered) {
  // Every sync of the store's files goes through this VFS and is counted.
  testsupport::FaultVfs vfs("server-syncs", true);
  testsupport::TempDir dir;
  TestServer s(dir.file("server.db"));
  Player p(s);
  const int before = vfs.syncs();
  for (int id : {100, 101, 102}) ASSERT_EQ(code(p.dia(id)), 200);
  EXPECT_GE(vfs.syncs() - before, 3) << "a commit answered before it reached the disk";
}

TEST(RestApi, NewsPresentsPayTheItemsJewelsOnce) {
  TestServer s;
  Player p(s);
  auto list = p.call("GET", "/api/v1/message/list" + p.common()).json()["data"]["message_info"];
  ASSERT_GE(list.size(), 2u);
  long long present = 0, presentDia = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i]["add_dia"].asNumber() > 0) {
      present = static_cast<long long>(list[i]["id"].asNumber());
      presentDia = static_cast<long long>(list[i]["add_dia"].asNumber());
    }
  ASSERT_GT(present, 0);
  EXPECT_FALSE(list[0]["news_title"].asString().empty());
  EXPECT_FALSE(list[0]["open_at"].asString().empty());
  const std::string news = "&news_id=" + std::to_string(present);
  EXPECT_EQ(freeOf(p.dia(999, news)), 3000 + presentDia);
  expectUnpaid(p.dia(999, news), 3000 + presentDia, "once per news item");
  EXPECT_EQ(p.balances().second, 3000 + presentDia);
  EXPECT_EQ(code(p.dia(999, "&news_id=424242")), 409);
  // Another player takes the same present once too.
  Player q(s);
  EXPECT_EQ(freeOf(q.dia(999, news)), 3000 + presentDia);
}

TEST(RestApi, TheLoginBonusPaysTheServersNextDayOncePerServerDay) {
  TestServer s;
  Player p(s);
  // Days 1..7 pay 0, 150, 0, 0, 150, 0, 700, then day 1 again, whatever day the client names.
  const long long pays[] = {0, 150, 0, 0, 150, 0, 700, 0, 150};
  long long expected = 3000;
  for (int day = 0; day < 9; ++day) {
    const int named = day % 2 == 0 ? 110 : 104;
    EXPECT_EQ(freeOf(p.dia(named)), expected += pays[day]) << "day " << day + 1;
    EXPECT_EQ(freeOf(p.dia(named)), expected) << "again on day " << day + 1;
    // Noon in Japan: half a day to the server's midnight.
    s.clock().advance(11 * 3600 + 59 * 60);
    EXPECT_EQ(freeOf(p.dia(105)), expected) << "still the same server day";
    s.clock().advance(12 * 3600 + 60);
    p.relogin();
  }
}

TEST(RestApi, DrawsChargeTheSeriesPricePaidFirstAndRaiseItsCount) {
  TestServer s;
  Player p(s);
  p.setBalances(100, 10000);
  const auto single = p.draw(1001, false, 1, prizeList(1001, {2}));
  ASSERT_EQ(code(single), 200) << single.body;
  EXPECT_EQ(paidOf(single), 0);
  EXPECT_EQ(freeOf(single), 9900);
  auto first = single.json()["data"]["gacha_info"][0];
  EXPECT_EQ(first["gacha_id"].asNumber(), 1001);
  EXPECT_EQ(first["one_count"].asNumber(), 1);

  // Ten-draw prices by the series' count: 0 → 1000, 1 → 1500, 2 and up → 2000.
  long long free = 9900;
  const struct {
    int diaId;
    long long price;
  } tens[] = {{2, 1000}, {3, 1500}, {4, 2000}, {4, 2000}};
  for (std::size_t i = 0; i < std::size(tens); ++i) {
    // The price of another count is refused first.
    const int wrong = tens[i].diaId == 4 ? 2 : tens[i].diaId + 1;
    EXPECT_EQ(code(p.draw(1002, true, wrong, tenPrizes(1002))), 409) << i;
    const auto r = p.draw(1002, true, tens[i].diaId, tenPrizes(1002));
    ASSERT_EQ(code(r), 200) << r.body;
    EXPECT_EQ(freeOf(r), free -= tens[i].price) << i;
    auto drawn = r.json()["data"]["gacha_info"][0];
    EXPECT_EQ(drawn["gacha_id"].asNumber(), 1002);
    EXPECT_EQ(drawn["multi_count"].asNumber(), static_cast<double>(i + 1));
  }
  // The count is the player's own.
  Player q(s);
  EXPECT_EQ(code(q.draw(1002, true, 2, tenPrizes(1002))), 200);
}

TEST(RestApi, DrawsThatDoNotFitAreRefusedChangingNothing) {
  TestServer s;
  Player p(s);
  const std::string ok = tenPrizes(1001);
  const struct {
    const char* what;
    int series;
    bool multi;
    int diaId;
    std::string prizes;
  } cases[] = {
      {"another series' item", 1001, true, 2, prizeList(1002, {1, 1, 1, 1, 1, 1, 1, 1, 1, 2})},
      {"an N tenth", 1001, true, 2, prizeList(1001, {1, 1, 1, 1, 1, 1, 1, 1, 2, 1})},
      {"one item for ten", 1001, true, 2, prizeList(1001, {2})},
      {"ten items for one", 1001, false, 1, ok},
      {"a wrong rank", 1001, false, 1,
       R"([null,{"id":9,"category":"cafe","rank":1},null,null,null,null,null,null,null,null,null])"},
      {"an unknown item", 1001, false, 1,
       R"([null,{"id":9999,"category":"cafe","rank":3},null,null,null,null,null,null,null,null,null])"},
      {"not a list", 1001, false, 1, "{}"},
      {"not JSON", 1001, false, 1, "draw"},
      {"a series out of its term", 2001, false, 1, prizeList(2001, {1})},
      {"an unknown series", 4242, false, 1, prizeList(1001, {1})},
      {"the ten-draw price for one", 1001, false, 2, prizeList(1001, {1})},
  };
  for (const auto& c : cases) {
    const auto r = p.draw(c.series, c.multi, c.diaId, c.prizes);
    EXPECT_EQ(r.status, 200) << c.what;
    EXPECT_EQ(code(r), 409) << c.what << ": " << r.body;
    EXPECT_FALSE(r.json()["message"].asString().empty()) << c.what;
  }
  // Not covered: 1000 jewels cost more than 999.
  p.setBalances(499, 500);
  EXPECT_EQ(code(p.draw(1001, true, 2, ok)), 409);
  EXPECT_EQ(p.balances(), (std::pair<long long, long long>{499, 500}));
  auto counts = p.login().json()["data"]["gacha_info"];
  EXPECT_EQ(counts[0]["multi_count"].asNumber(), 0);
  EXPECT_EQ(counts[0]["one_count"].asNumber(), 0);
}

TEST(RestApi, ARepeatedIdempotencyKeyReplaysTheStoredAnswer) {
  TestServer s;
  Player p(s);
  auto first = p.dia(100, {}, "same-key");
  const auto again = p.dia(100, {}, "same-key");
  EXPECT_EQ(again.body, first.body);
  EXPECT_EQ(p.balances().second, 3050);
  EXPECT_EQ(freeOf(p.dia(100, {}, "another-key")), 3100);
  // A refusal is replayed too, even once the draw would be covered.
  p.setBalances(0, 0);
  const auto refused = p.draw(1001, false, 1, prizeList(1001, {1}), "draw-key");
  EXPECT_EQ(code(refused), 409);
  p.setBalances(0, 500);
  EXPECT_EQ(p.draw(1001, false, 1, prizeList(1001, {1}), "draw-key").body, refused.body);
  EXPECT_EQ(p.balances().second, 500);
  // The same key on another path is another request.
  auto list = p.call("GET", "/api/v1/message/list" + p.common(), {}, "same-key").json();
  EXPECT_TRUE(list["data"].object().has("message_info"));
}

TEST(RestApi, IdempotencyKeysPastTheirLengthAreRefusedChangingNothing) {
  TestServer s;
  Player p(s);
  const struct {
    const char* what;
    std::string key;
    int status;
  } keys[] = {
      {"a UUID, as the game sends", "3f2b8c1e-9d4a-4f6e-8b7c-2a1d0e9f8c7b", 200},
      {"128 bytes", std::string(128, 'k'), 200},
      {"129 bytes", std::string(129, 'k'), 400},
      {"8000 bytes", std::string(8000, 'k'), 400},
  };
  for (const auto& k : keys) {
    std::int64_t before = 0, after = 0;
    s.server().storage().transact(
        [&](server::Transaction& tx) { before = tx.keptBytes(server::Kept::StoredAnswers); });
    const long long free = p.balances().second;
    const auto r = p.dia(100, {}, k.key);
    EXPECT_EQ(r.status, k.status) << k.what;
    s.server().storage().transact(
        [&](server::Transaction& tx) { after = tx.keptBytes(server::Kept::StoredAnswers); });
    if (k.status == 200) {
      EXPECT_EQ(freeOf(r), free + 50) << k.what;
      EXPECT_EQ(p.dia(100, {}, k.key).body, r.body) << k.what << ": replayed";
      EXPECT_GT(after, before) << k.what;
    } else {
      EXPECT_EQ(code(r), 400) << k.what << ": " << r.body;
      EXPECT_FALSE(r.json()["message"].asString().empty()) << k.what;
      EXPECT_EQ(p.balances().second, free) << k.what;
      EXPECT_EQ(after, before) << k.what;
    }
  }
}

TEST(RestApi, StoredAnswersKeepTheNewestWithinTheBudget) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  server::Config config;
  config.recordBudgetBytes = 32 * 1024;
  std::string userId, token;
  {
    TestServer s(db, config);
    Player p(s);
    userId = p.userId;
    token = p.token;
    // The news list with a fresh key each time: about a kilobyte an answer.
    for (int i = 0; i < 100; ++i)
      ASSERT_EQ(code(p.call("GET", "/api/v1/message/list" + p.common())), 200);
    std::int64_t kept = 0;
    s.server().storage().transact(
        [&](server::Transaction& tx) { kept = tx.keptBytes(server::Kept::StoredAnswers); });
    EXPECT_LE(kept, config.recordBudgetBytes);
    EXPECT_GT(kept, config.recordBudgetBytes / 2);
    EXPECT_LT(numberIn(db, "SELECT COUNT(*) FROM stored_answers"), 60);
    // The newest answer is replayed: a repeated grant pays once.
    const long long free = freeOf(p.dia(100, {}, "newest"));
    EXPECT_EQ(freeOf(p.dia(100, {}, "newest")), free);
    EXPECT_EQ(p.balances().second, free);
  }
  servertest::expectCountedAsFromScratch(db, server::Kept::StoredAnswers, "stored_answers");
  // Restarted two days on, the prune takes them all before the server listens: no request
  // waits for it, and the budget counts none before the first request comes.
  TestServer s(db, config, kNoon + 2 * 24 * 3600);
  std::int64_t kept = -1;
  s.server().storage().transact(
      [&](server::Transaction& tx) { kept = tx.keptBytes(server::Kept::StoredAnswers); });
  EXPECT_EQ(kept, 0);
  EXPECT_EQ(numberIn(db, "SELECT COUNT(*) FROM stored_answers"), 0);
  EXPECT_TRUE(s.server().requests().empty());
  Player p(s, false);
  p.userId = userId;
  p.relogin();
  EXPECT_EQ(code(p.call("GET", "/api/v1/message/list" + p.common())), 200);
}

TEST(RestApi, ADrawIsRecordedAsTheServerReadItNotAsItWasSent) {
  TestServer s;
  Player p(s);
  p.setBalances(0, 10000);
  const struct {
    const char* what;
    bool multi;
    int diaId;
    std::string prizes;
  } draws[] = {
      {"single", false, 1, prizeList(1001, {2})},
      {"ten", true, 2, tenPrizes(1001)},
  };
  for (const auto& d : draws) {
    // A megabyte of blanks and a member of no use, as a client may send them.
    std::string padded = d.prizes;
    padded.insert(padded.find(',') + 1, std::string(1024 * 1024, ' '));
    const std::size_t item = padded.find("\"rank\":");
    padded.insert(padded.find('}', item), ",\"note\":\"" + std::string(4096, 'n') + "\"");
    ASSERT_EQ(code(p.draw(1001, d.multi, d.diaId, padded)), 200) << d.what;
    std::vector<std::string> records;
    s.server().storage().transact([&](server::Transaction& tx) { records = tx.records("draw"); });
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), "{\"gacha_id\":1001,\"dia_id\":" + std::to_string(d.diaId) +
                                  ",\"detail\":" + d.prizes + "}")
        << d.what;
  }
}

TEST(RestApi, InquiriesAreKeptWithTheirCategory) {
  TestServer s;
  Player p(s);
  const std::string body =
      R"({"message":"ダイヤが増えません","device_info":"AppVer:1.0.0; Device:null; OS:Linux; Memory:1,024/2,048"})";
  const auto ok = p.call("POST", "/api/v1/message/inquiry" + p.common() + "&category=3", body);
  EXPECT_EQ(code(ok), 200);
  EXPECT_EQ(code(p.call("POST", "/api/v1/message/inquiry" + p.common() + "&category=x", body)),
            409);
  EXPECT_EQ(code(p.call("POST", "/api/v1/message/inquiry" + p.common() + "&category=1", "text")),
            409);
  std::int64_t kept = 0;
  s.server().storage().transact(
      [&](server::Transaction& tx) { kept = tx.countRecords("inquiry"); });
  EXPECT_EQ(kept, 1);
}

TEST(RestApi, TwentyParallelGrantsOfOneLimitedCodeGiveOne) {
  // The training prize pays 100 once a day; the login bonus's first day pays nothing, and the
  // next day's pays 150 once.
  for (const int id : {101, 105}) {
    TestServer s;
    Player p(s);
    std::vector<std::future<Reply>> calls;
    for (int i = 0; i < 20; ++i)
      calls.push_back(std::async(std::launch::async, [&p, i, id] {
        Player copy = p;  // own Idempotency-Key counter
        // A connection the loaded machine could not open is sent again with the same key, as a
        // client does after a lost reply; the replay must not grant twice either.
        Reply r;
        for (int attempt = 0; attempt < 5 && r.status == -1; ++attempt) {
          copy.idem = 1000 * (i + 1);
          r = copy.dia(id);
        }
        return r;
      }));
    for (auto& c : calls) {
      const auto r = c.get();
      EXPECT_EQ(r.status, 200) << id;
      EXPECT_EQ(code(r), 200) << id << ": " << r.body;
    }
    EXPECT_EQ(p.balances().second, id == 101 ? 3100 : 3000) << id;
    s.clock().advance(24 * 3600);
    p.relogin();
    EXPECT_EQ(freeOf(p.dia(id)), id == 101 ? 3200 : 3150) << id << ": the next day pays once";
  }
}

// Whether the condition holds within half a minute (the server's own rounds come each second
// here), looked at every 20 ms.
bool eventually(const std::function<bool()>& condition) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(RestApi, StoredAnswersTokensAndDailyGrantRecordsArePrunedAsTheServerRuns) {
  testsupport::TempDir dir;
  server::Config config;
  config.pruneIntervalSec = 1;
  TestServer s(dir.file("server.db"), config);
  Player p(s);
  const auto count = [&](const std::string& what) {
    return numberIn(dir.file("server.db"), "SELECT COUNT(*) FROM " + what);
  };
  for (int id : {100, 101, 102, 103}) ASSERT_EQ(code(p.dia(id)), 200);
  ASSERT_EQ(code(p.dia(999, "&news_id=2")), 200);
  EXPECT_EQ(count("stored_answers"), 5);
  EXPECT_EQ(count("tokens"), 1);
  EXPECT_EQ(count("grants"), 6);

  // Two days on, the server's own round finds them outlived, with no request to set it off.
  const std::size_t served = s.server().requests().size();
  s.clock().advance(2 * 24 * 3600);
  EXPECT_TRUE(eventually([&] { return count("stored_answers") == 0; }));
  EXPECT_EQ(count("tokens"), 0);
  EXPECT_EQ(s.server().requests().size(), served);
  p.relogin();
  EXPECT_EQ(count("tokens"), 1) << "only the new login's";
  EXPECT_EQ(count("grants WHERE code IN ('dia_reward', 'challenge_training', "
                  "'challenge_complete')"),
            0);
  EXPECT_EQ(count("grants"), 3) << "the first-run jewels, the facility prize and the news";
  // What limits for good still limits; the daily ones pay again.
  const long long free = p.balances().second;
  expectUnpaid(p.dia(999, "&news_id=2"), free, "the news present again");
  EXPECT_EQ(freeOf(p.dia(100)), free + 50);
}

// The user's tokens (token hashes) in the store's file.
long long tokensOf(const std::string& db, const std::string& userId) {
  return numberIn(db, "SELECT COUNT(*) FROM tokens WHERE user_id = ?", {userId});
}

TEST(RestApi, EachUserKeepsTheNewestTokensAndOthersLoginsKeepWithinTheBudget) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  server::Config config;
  // About 28 tokens besides each user's newest.
  config.recordBudgetBytes = 4096;
  {
    TestServer s(db, config);
    Player p(s);
    std::vector<std::string> tokens = {p.token};
    for (int i = 0; i < 11; ++i) {
      p.relogin();
      tokens.push_back(p.token);
    }
    EXPECT_EQ(tokensOf(db, p.userId), server::kTokensPerUser);
    // The newest 8 act for the player; the four before them no longer do.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      Player with = p;
      with.token = tokens[i];
      EXPECT_EQ(with.call("GET", "/api/v1/message/list" + p.common()).status, i < 4 ? 401 : 200)
          << "token " << i;
    }

    // Twenty others log in eight times each: their tokens besides each one's newest stay within
    // the budget, the oldest dropped first, and every user's newest still acts for them.
    std::vector<Player> others;
    for (int i = 0; i < 20; ++i) {
      others.emplace_back(s);
      for (int j = 0; j < 7; ++j) others.back().relogin();
    }
    std::int64_t kept = 0;
    s.server().storage().transact(
        [&](server::Transaction& tx) { kept = tx.keptBytes(server::Kept::Tokens); });
    EXPECT_LE(kept, config.recordBudgetBytes);
    EXPECT_GT(kept, config.recordBudgetBytes / 2);
    EXPECT_LT(numberIn(db, "SELECT COUNT(*) FROM tokens"), 21 + 30);
    others.push_back(p);
    for (auto& o : others)
      EXPECT_EQ(o.call("GET", "/api/v1/message/list" + o.common()).status, 200) << o.userId;
  }
  servertest::expectCountedAsFromScratch(db, server::Kept::Tokens, "tokens");
}

TEST(RestApi, AStoreWrittenBeforeKeepsEachUsersNewestTokensAndReplaysItsAnswers) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  std::string userId;
  {
    TestServer s(db);
    userId = Player(s).userId;
  }
  // The two tables as they were: tokens without a cap (20 logins of the player) and answers
  // without the fingerprint of their request.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  std::string sql =
      "DROP TABLE tokens; DROP TABLE stored_answers;"
      "DELETE FROM record_bytes WHERE kind IN ('tokens', 'stored_answers');"
      "CREATE TABLE tokens(hash TEXT PRIMARY KEY, user_id TEXT NOT NULL, "
      "expires_at INTEGER NOT NULL);"
      "CREATE TABLE stored_answers(user_id TEXT NOT NULL, key TEXT NOT NULL, "
      "status INTEGER NOT NULL, body TEXT NOT NULL, at INTEGER NOT NULL, "
      "PRIMARY KEY(user_id, key));"
      "INSERT INTO stored_answers VALUES('" +
      userId +
      "', '/api/v1/user/dia before', 200, "
      "'{\"code\":200,\"data\":{\"user_info\":{\"dia\":0,\"dia_free\":4242}}}', " +
      std::to_string(kNoon) + ");";
  for (int i = 0; i < 20; ++i)
    sql += "INSERT INTO tokens VALUES('" + server::sha256Hex("token" + std::to_string(i)) +
           "', '" + userId + "', " + std::to_string(kNoon + 86400) + ");";
  ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(raw);
  sqlite3_close(raw);

  {
    TestServer s(db);
    EXPECT_EQ(tokensOf(db, userId), server::kTokensPerUser);
    Player p(s, false);
    p.userId = userId;
    for (int i = 0; i < 20; ++i) {
      p.token = "token" + std::to_string(i);
      EXPECT_EQ(p.call("GET", "/api/v1/message/list" + p.common()).status, i < 12 ? 401 : 200)
          << p.token;
    }
    // The answer kept before replays for its key, whatever the request.
    for (const int id : {100, 101})
      EXPECT_EQ(freeOf(p.dia(id, {}, "before")), 4242) << id;
    EXPECT_EQ(p.balances().second, 3000);
  }
  servertest::expectCountedAsFromScratch(db, server::Kept::Tokens, "tokens");
  servertest::expectCountedAsFromScratch(db, server::Kept::StoredAnswers, "stored_answers");
}

TEST(RestApi, AnIdempotencyKeyUsedForAnotherRequestIsRefused) {
  TestServer s;
  Player p(s);
  p.setBalances(0, 10000);
  const auto refusedAsReused = [](const Reply& r, const char* what) {
    EXPECT_EQ(r.status, 422) << what;
    EXPECT_EQ(code(r), 422) << what << ": " << r.body;
    EXPECT_NE(r.json()["message"].asString().find("Idempotency-Key"), std::string::npos) << what;
  };
  const std::string dia = "/api/v1/user/dia" + p.common() + "&dia_num=0&news_id=0&dia_id=";
  const auto paid = p.call("POST", dia + "100", "{}", "grant");
  ASSERT_EQ(freeOf(paid), 10050);
  // The same request sent again, with the "rnd" every send carries changed: the same answer.
  EXPECT_EQ(p.call("POST", dia + "100&rnd=417", "{}", "grant").body, paid.body);
  const struct {
    const char* what;
    std::string query;
    std::string body;
  } others[] = {
      {"another code", dia + "101", "{}"},
      {"another amount asked", "/api/v1/user/dia" + p.common() + "&dia_num=9&news_id=0&dia_id=100",
       "{}"},
      {"another body", dia + "100", "{\"x\":1}"},
  };
  for (const auto& o : others) refusedAsReused(p.call("POST", o.query, o.body, "grant"), o.what);
  EXPECT_EQ(p.balances().second, 10050);
  // The refusals took nothing of the key: its request still replays.
  EXPECT_EQ(p.call("POST", dia + "100", "{}", "grant").body, paid.body);

  // A draw's prizes are its body.
  const auto drawn = p.draw(1001, false, 1, prizeList(1001, {2}), "draw");
  ASSERT_EQ(code(drawn), 200);
  refusedAsReused(p.draw(1001, false, 1, prizeList(1001, {3}), "draw"), "other prizes");
  EXPECT_EQ(p.draw(1001, false, 1, prizeList(1001, {2}), "draw").body, drawn.body);
  EXPECT_EQ(p.balances().second, freeOf(drawn)) << "one draw paid";

  // A password is checked, hashed and set once for its key.
  const std::string password = "/api/v1/save/password" + p.common() + "&password=";
  const auto set = p.call("POST", password + "first123", {}, "password");
  ASSERT_EQ(code(set), 200) << set.body;
  std::string hash;
  s.server().storage().transact(
      [&](server::Transaction& tx) { hash = tx.backupOfUser(p.userId)->hash; });
  refusedAsReused(p.call("POST", password + "other456", {}, "password"), "another password");
  s.server().storage().transact(
      [&](server::Transaction& tx) { EXPECT_EQ(tx.backupOfUser(p.userId)->hash, hash); });
}

TEST(RestApi, AFullDiskAnswersTheApisJsonAndChangesNothingUntilItHasRoom) {
  // Every write of the store's files goes through this VFS, which can say the disk is full.
  testsupport::FaultVfs vfs("server-full-disk", true);
  testsupport::TempDir dir;
  TestServer s(dir.file("server.db"));
  Player p(s);
  Player fresh(s, false);
  vfs.failWrites(SQLITE_FULL);
  const struct {
    const char* what;
    std::function<Reply()> call;
  } calls[] = {
      {"login", [&] { return fresh.login(); }},
      {"grant", [&] { return p.dia(100); }},
      {"draw", [&] { return p.draw(1001, false, 1, prizeList(1001, {2})); }},
      {"news", [&] { return p.call("GET", "/api/v1/message/list" + p.common()); }},
      {"inquiry",
       [&] {
         return p.call("POST", "/api/v1/message/inquiry" + p.common() + "&category=1",
                       "{\"message\":\"x\"}");
       }},
  };
  for (const auto& c : calls) {
    const auto r = c.call();
    EXPECT_EQ(r.status, 500) << c.what;
    EXPECT_EQ(code(r), 500) << c.what << ": " << r.body;
    EXPECT_FALSE(r.json()["message"].asString().empty()) << c.what;
  }
  vfs.heal();
  EXPECT_EQ(p.balances(), (std::pair<long long, long long>{0, 3000}));
  // With room again every call is served, and the grant refused above was never paid.
  for (const auto& c : calls) EXPECT_EQ(code(c.call()), 200) << c.what;
  EXPECT_EQ(p.balances().second, 3000 + 50 - 200) << "one grant and one single draw";

  // The API's other errors of the server itself come as its JSON too; other paths keep text.
  const auto notFound = p.call("GET", "/api/v1/user/nothing" + p.common());
  EXPECT_EQ(notFound.status, 404);
  EXPECT_EQ(code(notFound), 404);
  const auto wrongMethod = p.call("GET", "/api/v1/user/dia" + p.common());
  EXPECT_EQ(wrongMethod.status, 405);
  EXPECT_EQ(code(wrongMethod), 405);
  EXPECT_FALSE(wrongMethod.json()["message"].asString().empty());
  EXPECT_EQ(s.get("/nothing/here.php").body, "not found");
}

}  // namespace
