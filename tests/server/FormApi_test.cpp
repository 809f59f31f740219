// The maker's form API, the install ping and the older transfer scripts over real HTTP.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RestClient.h"
#include "TestServer.h"
#include "runtime/value/Base64.h"
#include "server/Storage.h"
#include "tests/support/TempDir.h"

namespace {

using servertest::kNoon;
using servertest::TestServer;

const char* kLaunch = "/api_v1/app_launch.php?app_id=225&app_ver=1.0.0&os=3";

bool isLettersAndDigits(const std::string& s) {
  for (char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

TEST(FormApi, AppLaunchIssuesAnIdForAMissingOrUnknownOneAndKeepsAKnownOne) {
  TestServer s;
  const auto first = s.get(std::string(kLaunch) + "&rnd=17").form();
  EXPECT_EQ(first.value("result"), "OK1");
  EXPECT_EQ(first.value("time"), std::to_string(kNoon));
  EXPECT_EQ(first.value("send_debug"), "0");
  const std::string id = first.value("zq_user_id");
  EXPECT_EQ(id.size(), 16u);
  EXPECT_TRUE(isLettersAndDigits(id));

  EXPECT_EQ(s.get(std::string(kLaunch) + "&zq_user_id=" + id).form().value("zq_user_id"), id);
  for (const char* unknown : {"&zq_user_id=null", "&zq_user_id=nobodyknowsthis1", "&zq_user_id="}) {
    const std::string other = s.get(std::string(kLaunch) + unknown).form().value("zq_user_id");
    EXPECT_EQ(other.size(), 16u) << unknown;
    EXPECT_NE(other, id) << unknown;
  }
}

TEST(FormApi, AppLaunchWithoutAppIdOrOsIsInvalid) {
  TestServer s;
  for (const char* q : {"/api_v1/app_launch.php?os=3", "/api_v1/app_launch.php?app_id=225",
                        "/api_v1/app_launch.php"})
    EXPECT_EQ(s.get(q).body, "result=NG0") << q;
}

TEST(FormApi, TimeFollowsTheServerClock) {
  TestServer s;
  EXPECT_EQ(s.get("/api_v1/get_time.php?rnd=3").form().value("time"), std::to_string(kNoon));
  s.clock().advance(90);
  EXPECT_EQ(s.get("/api_v1/get_time.php").form().value("time"), std::to_string(kNoon + 90));
  s.clock().set(1000);
  EXPECT_EQ(s.get("/api_v1/get_time.php").form().value("time"), "1000");
}

TEST(FormApi, DebugReportsAreKeptAndNeedAnEvent) {
  TestServer s;
  const auto ok = s.post(
      "/api_v1/send_debug_data.php?app_id=225&app_ver=1.0.0&os=3&event=Main-StackTrace"
      "&zq_user_id=abc&rnd=4",
      R"({"trace":"Error: x"})");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.body, "result=OK1");
  EXPECT_EQ(s.post("/api_v1/send_debug_data.php?app_id=225", "{}").body, "result=NG0");
  EXPECT_EQ(s.get("/api_v1/send_debug_data.php?event=x").status, 405);
  std::int64_t kept = 0;
  s.server().storage().transact(
      [&](server::Transaction& tx) { kept = tx.countRecords("debug_report"); });
  EXPECT_EQ(kept, 1);
}

TEST(FormApi, ReportsAndRecordsKeepTheirNewestWithinABudget) {
  testsupport::TempDir dir;
  server::Config config;
  config.recordBudgetBytes = 192 * 1024;
  const std::string db = dir.file("server.db");
  TestServer s(db, config);
  servertest::Player player(s);
  // A marker per request, so the records kept can be told apart; the padding fills the budget in
  // a few requests.
  const std::string pad(3000, 'p');
  const std::string controlBytes(64 * 1024, '\x01');
  const struct {
    const char* kind;
    int requests;
    std::function<servertest::Reply(const std::string& marker)> send;
  } kinds[] = {
      {"debug_report", 40,
       [&](const std::string& m) {
         return s.post("/api_v1/send_debug_data.php?app_id=225&app_ver=1.0.0&os=3&event=" + m,
                       controlBytes);
       }},
      {"event", 100,
       [&](const std::string& m) {
         return s.get("/api_v1/send_event_ver2.php?app_id=225&os=2&prefix=" + m + "&pad=" + pad);
       }},
      {"install", 100,
       [&](const std::string& m) {
         return s.get("/install/toffil_install.php?mode=ini&app_id=225&os=2&install_date=" + m +
                      pad);
       }},
      {"push_token", 100,
       [&](const std::string& m) {
         return s.post("/api/v1/firebase_token?app_id=225&os=android&token=" + m + "&pad=" + pad,
                       "");
       }},
      {"apn_token", 100,
       [&](const std::string& m) {
         return s.get("/APN/regist.php?app_id=225&registration_id=" + m + "&pad=" + pad);
       }},
      {"inquiry", 100,
       [&](const std::string& m) {
         return player.call("POST", "/api/v1/message/inquiry" + player.common() + "&category=5",
                            R"({"message":")" + m + pad + R"(","device_info":"AppVer:1.0.0"})");
       }},
  };
  for (const auto& k : kinds) {
    for (int i = 0; i < k.requests; ++i)
      ASSERT_EQ(k.send('M' + std::to_string(1000 + i) + "M").status, 200) << k.kind;
    std::vector<std::string> kept;
    std::int64_t bytes = 0;
    s.server().storage().transact([&](server::Transaction& tx) {
      kept = tx.records(k.kind);
      bytes = tx.recordBytes(k.kind);
    });
    EXPECT_LE(bytes, config.recordBudgetBytes) << k.kind;
    ASSERT_GE(kept.size(), 2u) << k.kind;
    // The newest, in order, up to the last one sent.
    const int first = k.requests - static_cast<int>(kept.size());
    for (std::size_t j = 0; j < kept.size(); ++j)
      EXPECT_NE(kept[j].find('M' + std::to_string(1000 + first + static_cast<int>(j)) + "M"),
                std::string::npos)
          << k.kind << " record " << j;
  }
  // A report stores at most 64 KB however its body's bytes are escaped, and as much of the body
  // as fits.
  std::vector<std::string> reports;
  s.server().storage().transact(
      [&](server::Transaction& tx) { reports = tx.records("debug_report"); });
  for (const auto& r : reports) {
    EXPECT_LE(r.size(), 64u * 1024);
    const std::string body = servertest::Reply{200, r}.json()["body"].asString();
    EXPECT_GT(body.size(), 10000u);
    EXPECT_EQ(body, controlBytes.substr(0, body.size()));
  }
  // The store's files hold the budget, not the flood: 40 reports escaped whole were 15 MB.
  std::uintmax_t onDisk = 0;
  for (const char* suffix : {"", "-wal"})
    if (std::filesystem::exists(db + suffix)) onDisk += std::filesystem::file_size(db + suffix);
  EXPECT_LT(onDisk, 8u * 1024 * 1024);
}

// A store as an older server left it, written by `sql`.
void writeOldStore(const std::string& db, const char* sql) {
  sqlite3* old = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &old), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(old, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(old);
}

TEST(FormApi, AStoreWrittenBeforeTheBudgetIsBroughtWithinIt) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  // Twenty reports of 50 KB each, kept by a server that dropped none.
  writeOldStore(db,
                "CREATE TABLE records(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, "
                "user_id TEXT NOT NULL, detail TEXT NOT NULL, at INTEGER NOT NULL);"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                "WHERE i < 20) INSERT INTO records(kind, user_id, detail, at) "
                "SELECT 'debug_report', '', hex(zeroblob(25000)), i FROM n;");
  server::Config config;
  config.recordBudgetBytes = 192 * 1024;
  TestServer s(db, config);
  ASSERT_EQ(s.post("/api_v1/send_debug_data.php?app_id=225&os=3&event=Newest", "{}").status, 200);
  std::vector<std::string> kept;
  std::int64_t bytes = 0;
  s.server().storage().transact([&](server::Transaction& tx) {
    kept = tx.records("debug_report");
    bytes = tx.recordBytes("debug_report");
  });
  EXPECT_LE(bytes, config.recordBudgetBytes);
  ASSERT_FALSE(kept.empty());
  EXPECT_LE(kept.size(), 4u);
  EXPECT_NE(kept.back().find("Newest"), std::string::npos);
}

TEST(FormApi, InstallPingTakesBothModes) {
  TestServer s;
  EXPECT_EQ(s.get("/install/toffil_install.php?ram=77&os=2&mode=ini&app_id=225").body,
            "result=OK1");
  EXPECT_EQ(
      s.get("/install/toffil_install.php?ram=8&os=2&mode=act&app_id=225&install_date=2026-12-01")
          .body,
      "result=OK1");
  EXPECT_EQ(s.get("/install/toffil_install.php?os=2&mode=other&app_id=225").body, "result=NG0");
  std::int64_t kept = 0;
  s.server().storage().transact(
      [&](server::Transaction& tx) { kept = tx.countRecords("install"); });
  EXPECT_EQ(kept, 2);
}

// The bytes of a small real SQLite database file.
std::string sqliteFileBytes(const testsupport::TempDir& dir) {
  const std::string path = dir.file("save.db");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE t(k TEXT, v TEXT); INSERT INTO t VALUES('savekey', 'x');", nullptr,
               nullptr, nullptr);
  sqlite3_close(db);
  return dir.read("save.db");
}

struct LegacyKey {
  std::string savekey, randId;
};

LegacyKey issueKey(TestServer& s) {
  const auto reply =
      s.post("/ikou_ver2/get_savekey.php?xram=5&xtime=1", "app_id=225&zq_user_id=abcdefghABCDEFGH",
             {}, "application/x-www-form-urlencoded")
          .form();
  EXPECT_EQ(reply.value("res_stat"), "ok");
  return {reply.value("savekey"), reply.value("rand_id")};
}

std::string uploadBody(const std::string& jsonStr, const LegacyKey& k) {
  return "jsonStr=" + rt::urlEncode(jsonStr) + "&savekey=" + k.savekey + "&rand_id=" + k.randId +
         "&app_id=225";
}

TEST(FormApi, LegacyTransferIssuesAKeyTakesAnSqliteFileAndWithdraws) {
  TestServer s;
  testsupport::TempDir dir;
  const LegacyKey k = issueKey(s);
  EXPECT_EQ(k.savekey.size(), 8u);
  EXPECT_EQ(k.randId.size(), 4u);
  EXPECT_TRUE(isLettersAndDigits(k.savekey + k.randId));

  const std::string file = sqliteFileBytes(dir);
  const auto up =
      s.post("/ikou_ver2/save_json.php?xram=2&xtime=3", uploadBody(rt::base64Encode(file), k))
          .form();
  EXPECT_EQ(up.value("res_stat"), "ok");
  EXPECT_EQ(up.value("savekey"), k.savekey);
  EXPECT_EQ(up.value("rand_id"), k.randId);
  std::optional<server::LegacyTransfer> kept;
  s.server().storage().transact(
      [&](server::Transaction& tx) { kept = tx.legacyTransfer(k.savekey); });
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->uploaded);
  EXPECT_EQ(kept->data, file);

  const std::string withdraw = "savekey=" + k.savekey + "&rand_id=" + k.randId + "&app_id=225";
  EXPECT_EQ(s.post("/ikou_ver2/save_can.php", withdraw).body, "res_stat=ok");
  // Withdrawn: neither a second withdrawal nor an upload under the key.
  EXPECT_EQ(s.post("/ikou_ver2/save_can.php", withdraw).body, "res_stat=ng");
  EXPECT_EQ(s.post("/ikou_ver2/save_json.php", uploadBody(rt::base64Encode(file), k)).body,
            "res_stat=ng");
}

TEST(FormApi, LegacyTransferTakesAPlayedSaveAsAFormBody) {
  // A played save is far larger than the 8 KB the HTTP library allows a form body by default.
  TestServer s;
  testsupport::TempDir dir;
  const LegacyKey k = issueKey(s);
  const std::string path = dir.file("big.db");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE t(k TEXT, v BLOB);"
               "INSERT INTO t VALUES('savekey', randomblob(100000));",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  const std::string file = dir.read("big.db");
  ASSERT_GT(file.size(), 100000u);
  const auto up = s.post("/ikou_ver2/save_json.php", uploadBody(rt::base64Encode(file), k), {},
                         "application/x-www-form-urlencoded");
  EXPECT_EQ(up.status, 200);
  EXPECT_EQ(up.form().value("res_stat"), "ok");
  std::optional<server::LegacyTransfer> kept;
  s.server().storage().transact(
      [&](server::Transaction& tx) { kept = tx.legacyTransfer(k.savekey); });
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->data == file) << "kept " << kept->data.size() << " of " << file.size()
                                  << " bytes";
}

TEST(FormApi, LegacyTransferRefusesWrongCodesAndFilesThatAreNoDatabase) {
  TestServer s;
  testsupport::TempDir dir;
  const LegacyKey k = issueKey(s);
  const std::string file = rt::base64Encode(sqliteFileBytes(dir));
  std::string truncated = sqliteFileBytes(dir);
  truncated.resize(truncated.size() - 100);
  // Whole pages, but fewer than the header counts.
  const std::size_t pageSize = 4096;
  ASSERT_GE(sqliteFileBytes(dir).size(), 2 * pageSize);
  const std::string firstPage = sqliteFileBytes(dir).substr(0, pageSize);
  // Every page there, one of them overwritten.
  std::string damaged = sqliteFileBytes(dir);
  std::fill(damaged.begin() + pageSize, damaged.begin() + 2 * pageSize, '\x5a');
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"wrong code", uploadBody(file, {k.savekey, k.randId == "aaaa" ? "bbbb" : "aaaa"})},
      {"unknown key", uploadBody(file, {"ZZZZZZZZ", k.randId})},
      {"not Base64", uploadBody("%%%not base64", k)},
      {"not a database", uploadBody(rt::base64Encode(std::string(4096, 'x')), k)},
      {"cut short", uploadBody(rt::base64Encode(truncated), k)},
      {"cut at a page", uploadBody(rt::base64Encode(firstPage), k)},
      {"a damaged page", uploadBody(rt::base64Encode(damaged), k)},
      {"no app id",
       "jsonStr=" + rt::urlEncode(file) + "&savekey=" + k.savekey + "&rand_id=" + k.randId},
  };
  for (const auto& c : cases)
    EXPECT_EQ(s.post("/ikou_ver2/save_json.php", c.body).body, "res_stat=ng") << c.what;
  EXPECT_EQ(s.post("/ikou_ver2/get_savekey.php", "app_id=225").body, "res_stat=ng");
  EXPECT_EQ(
      s.post("/ikou_ver2/save_can.php", "savekey=" + k.savekey + "&rand_id=x&app_id=225").body,
      "res_stat=ng");
}

LegacyKey keyFor(TestServer& s, const std::string& id) {
  const auto reply = s.post("/ikou_ver2/get_savekey.php", "app_id=225&zq_user_id=" + id).form();
  return {reply.value("savekey"), reply.value("rand_id")};
}

std::string withdrawBody(const LegacyKey& k) {
  return "savekey=" + k.savekey + "&rand_id=" + k.randId + "&app_id=225";
}

TEST(FormApi, LegacyKeysAreIssuedOnlyForTheIdsTheGameMakesOneAtATime) {
  TestServer s;
  testsupport::TempDir dir;
  const struct {
    const char* what;
    std::string id;
    bool issued;
  } ids[] = {
      {"16 letters", "abcdefghABCDEFGH", true},
      {"16 other letters", "ZyXwVuTsRqPoNmLk", true},
      {"15 letters", "abcdefghABCDEFG", false},
      {"17 letters", "abcdefghABCDEFGHi", false},
      {"a digit", "abcdefghABCDEFG1", false},
      {"a launched id's form", "a1B2c3D4e5F6g7H8", false},
      {"letters past ASCII", "%C3%A4bcdefghABCDEF", false},
      {"a space", "abcdefgh+BCDEFGH", false},
      {"empty", "", false},
      {"8 KB", std::string(8192, 'a'), false},
  };
  for (const auto& c : ids) {
    const auto reply = s.post("/ikou_ver2/get_savekey.php", "app_id=225&zq_user_id=" + c.id).form();
    EXPECT_EQ(reply.value("res_stat"), c.issued ? "ok" : "ng") << c.what;
    EXPECT_EQ(reply.value("savekey").size(), c.issued ? 8u : 0u) << c.what;
  }

  // A device's new key replaces its last one, with the file uploaded under it.
  const std::string file = rt::base64Encode(sqliteFileBytes(dir));
  const LegacyKey first = keyFor(s, "abcdefghABCDEFGH");
  const LegacyKey other = keyFor(s, "ZyXwVuTsRqPoNmLk");
  ASSERT_EQ(s.post("/ikou_ver2/save_json.php", uploadBody(file, first)).form().value("res_stat"),
            "ok");
  const LegacyKey second = keyFor(s, "abcdefghABCDEFGH");
  ASSERT_EQ(second.savekey.size(), 8u);
  EXPECT_NE(second.savekey, first.savekey);
  s.server().storage().transact([&](server::Transaction& tx) {
    EXPECT_FALSE(tx.legacyTransfer(first.savekey));
    EXPECT_TRUE(tx.legacyTransfer(second.savekey));
    EXPECT_TRUE(tx.legacyTransfer(other.savekey)) << "another device's key stays";
  });
  EXPECT_EQ(s.post("/ikou_ver2/save_can.php", withdrawBody(first)).body, "res_stat=ng");
  EXPECT_EQ(s.post("/ikou_ver2/save_json.php", uploadBody(file, first)).body, "res_stat=ng");
  EXPECT_EQ(s.post("/ikou_ver2/save_json.php", uploadBody(file, second)).form().value("res_stat"),
            "ok");
  EXPECT_EQ(s.post("/ikou_ver2/save_can.php", withdrawBody(second)).body, "res_stat=ok");
  EXPECT_EQ(s.post("/ikou_ver2/save_can.php", withdrawBody(other)).body, "res_stat=ok");
}

// A database file of about `bytes`, its blob marked so files can be told apart.
std::string sqliteFileOf(const testsupport::TempDir& dir, int bytes, const std::string& mark) {
  const std::string path = dir.file(mark + ".db");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  const std::string sql = "CREATE TABLE t(k TEXT, v BLOB); INSERT INTO t VALUES('" + mark +
                          "', randomblob(" + std::to_string(bytes) + "));";
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return dir.read(mark + ".db");
}

TEST(FormApi, LegacyKeysAndFilesKeepTheirNewestWithinABudget) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  server::Config config;
  config.legacyBudgetBytes = 400 * 1024;
  std::vector<std::pair<LegacyKey, std::string>> uploads;
  LegacyKey early;
  {
    TestServer s(db, config);
    // Twelve devices upload a save of about 100 KB each; a flood of keys without a file
    // between them.
    for (int i = 0; i < 12; ++i) {
      const std::string id = "abcdefghABCDEF" + std::string(1, static_cast<char>('a' + i)) + "Z";
      const LegacyKey k = keyFor(s, id);
      const std::string file = sqliteFileOf(dir, 100000, "save" + std::to_string(i));
      ASSERT_EQ(s.post("/ikou_ver2/save_json.php", uploadBody(rt::base64Encode(file), k))
                    .form()
                    .value("res_stat"),
                "ok")
          << i;
      uploads.emplace_back(k, file);
      // A device whose upload comes late, once the budget is full.
      if (i == 8) early = keyFor(s, "earlyearlyearlyE");
      for (int j = 0; j < 20; ++j)
        ASSERT_EQ(keyFor(s, "floodfloodflood" + std::string(1, static_cast<char>('A' + j % 26)))
                      .savekey.size(),
                  8u);
    }
    std::int64_t kept = 0;
    s.server().storage().transact([&](server::Transaction& tx) {
      kept = tx.keptBytes(server::Kept::LegacyTransfers);
      // The newest three files are kept whole; the oldest went first.
      for (std::size_t i = 0; i < uploads.size(); ++i) {
        const auto t = tx.legacyTransfer(uploads[i].first.savekey);
        if (i + 3 >= uploads.size()) {
          ASSERT_TRUE(t) << i;
          EXPECT_TRUE(t->data == uploads[i].second) << i;
        } else if (i < 6) {
          EXPECT_FALSE(t) << i;
        }
      }
    });
    EXPECT_LE(kept, config.legacyBudgetBytes);
    EXPECT_GT(kept, config.legacyBudgetBytes / 2);
    // Its file is the newest, however old its key: the oldest other file makes room.
    const std::string late = sqliteFileOf(dir, 100000, "late");
    ASSERT_EQ(s.post("/ikou_ver2/save_json.php", uploadBody(rt::base64Encode(late), early))
                  .form()
                  .value("res_stat"),
              "ok");
    s.server().storage().transact([&](server::Transaction& tx) {
      const auto t = tx.legacyTransfer(early.savekey);
      ASSERT_TRUE(t);
      EXPECT_TRUE(t->data == late);
      EXPECT_FALSE(tx.legacyTransfer(uploads[9].first.savekey));
      EXPECT_TRUE(tx.legacyTransfer(uploads[10].first.savekey));
    });
    EXPECT_EQ(s.post("/ikou_ver2/save_can.php", withdrawBody(uploads.back().first)).body,
              "res_stat=ok");
    EXPECT_EQ(s.post("/ikou_ver2/save_can.php", withdrawBody(uploads.front().first)).body,
              "res_stat=ng");
    // A file the whole budget cannot hold is refused, and drops nothing.
    const LegacyKey big = keyFor(s, "bigbigbigbigbigB");
    const std::string huge = sqliteFileOf(dir, 500 * 1024, "huge");
    EXPECT_EQ(s.post("/ikou_ver2/save_json.php", uploadBody(rt::base64Encode(huge), big)).body,
              "res_stat=ng");
    s.server().storage().transact([&](server::Transaction& tx) {
      EXPECT_TRUE(tx.legacyTransfer(uploads[uploads.size() - 2].first.savekey));
    });
  }
  std::uintmax_t onDisk = 0;
  for (const char* suffix : {"", "-wal"})
    if (std::filesystem::exists(db + suffix)) onDisk += std::filesystem::file_size(db + suffix);
  EXPECT_LT(onDisk, 4u * 1024 * 1024);
  servertest::expectCountedAsFromScratch(db, server::Kept::LegacyTransfers, "legacy_transfers");
}

TEST(FormApi, AStoreWithKeysOfOtherIdsKeepsOnlyTheGamesOnes) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  // Keys a server that took any id issued: one to a device, one to an 8 KB id.
  writeOldStore(db,
                "CREATE TABLE legacy_transfers(savekey TEXT PRIMARY KEY, rand_id TEXT "
                "NOT NULL, zq_user_id TEXT NOT NULL, created_at INTEGER NOT NULL, "
                "uploaded INTEGER NOT NULL, withdrawn INTEGER NOT NULL, data BLOB);"
                "INSERT INTO legacy_transfers VALUES('DEVICE01', 'abcd', "
                "'abcdefghABCDEFGH', 1, 0, 0, x'');"
                "INSERT INTO legacy_transfers VALUES('FLOODED1', 'abcd', "
                "hex(zeroblob(4096)), 2, 0, 0, x'');");
  TestServer s(db);
  EXPECT_EQ(s.post("/ikou_ver2/save_can.php", withdrawBody({"FLOODED1", "abcd"})).body,
            "res_stat=ng");
  EXPECT_EQ(s.post("/ikou_ver2/save_can.php", withdrawBody({"DEVICE01", "abcd"})).body,
            "res_stat=ok");
  std::int64_t kept = 0;
  s.server().storage().transact(
      [&](server::Transaction& tx) { kept = tx.keptBytes(server::Kept::LegacyTransfers); });
  EXPECT_GT(kept, 0);
  EXPECT_LT(kept, 1024);
}

TEST(FormApi, LaunchesWithoutAnIdKeepTheNewestWithinTheBudgetAndEveryPlayer) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  server::Config config;
  config.recordBudgetBytes = 8 * 1024;
  const auto launch = [](TestServer& s, const std::string& id) {
    return s.get(std::string(kLaunch) + (id.empty() ? "" : "&zq_user_id=" + id))
        .form()
        .value("zq_user_id");
  };
  {
    TestServer s(db, config);
    servertest::Player player(s);
    std::vector<std::string> launched;
    for (int i = 0; i < 300; ++i) launched.push_back(launch(s, ""));
    // One of the newest logs in, and is a player from then on.
    servertest::Player late(s, false);
    late.userId = launched.back();
    late.relogin();
    ASSERT_FALSE(late.token.empty());
    for (int i = 0; i < 300; ++i) launched.push_back(launch(s, ""));

    std::int64_t kept = 0;
    s.server().storage().transact(
        [&](server::Transaction& tx) { kept = tx.keptBytes(server::Kept::LaunchedUsers); });
    EXPECT_LE(kept, config.recordBudgetBytes);
    EXPECT_GT(kept, config.recordBudgetBytes / 2);
    // The players keep their ids, and their tokens work.
    for (servertest::Player* p : {&player, &late}) {
      EXPECT_EQ(launch(s, p->userId), p->userId);
      EXPECT_EQ(p->call("GET", "/api/v1/message/list" + p->common()).json()["code"].asNumber(),
                200);
    }
    // The newest launched id is known; the oldest, never logged in, is not any more.
    EXPECT_EQ(launch(s, launched.back()), launched.back());
    const std::string again = launch(s, launched.front());
    EXPECT_NE(again, launched.front());
    EXPECT_EQ(again.size(), 16u);
  }
  servertest::expectCountedAsFromScratch(db, server::Kept::LaunchedUsers, "launched_users");
}

TEST(FormApi, RequestLogKeepsTheWireTextAndTheTraceMasksTheTransferKeys) {
  TestServer s;
  const LegacyKey k = issueKey(s);
  s.post("/ikou_ver2/save_can.php?xram=1",
         "savekey=" + k.savekey + "&rand_id=" + k.randId + "&app_id=225", {{"X-Probe", "1"}});
  const auto log = s.server().requests("/ikou_ver2/save_can.php");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].rawQuery, "xram=1");
  EXPECT_NE(log[0].body.find(k.randId), std::string::npos);
  EXPECT_EQ(log[0].answer, "res_stat=ok");
  bool probe = false;
  for (const auto& h : log[0].headers) probe = probe || (h.name == "X-Probe" && h.value == "1");
  EXPECT_TRUE(probe);
  for (const auto& line : s.traceLines()) {
    EXPECT_EQ(line.find(k.savekey), std::string::npos) << line;
    EXPECT_EQ(line.find(k.randId), std::string::npos) << line;
  }
}

}  // namespace
