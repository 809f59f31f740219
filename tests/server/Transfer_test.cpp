// The save transfer by id and password, and what a restart of the server keeps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "RestClient.h"
#include "server/Storage.h"
#include "tests/support/TempDir.h"

namespace {

using servertest::Player;
using servertest::Reply;
using servertest::TestServer;

double code(const Reply& r) { return r.json()["code"].asNumber(); }

const std::string kSave = R"({"System.AppVer":"1.0.0","coin":"12345"})";

struct Transfer {
  Player& p;
  Reply password(const std::string& pw) {
    return p.call("POST", "/api/v1/save/password" + p.common() + "&password=" + pw);
  }
  Reply upload(const std::string& body) {
    return p.call("POST", "/api/v1/save/upload" + p.common(), body);
  }
  Reply download(const std::string& pw, const std::string& id) {
    return p.call("GET",
                  "/api/v1/save/download" + p.common() + "&password=" + pw + "&backup_id=" + id);
  }
  Reply lock(const std::string& id) {
    return p.call("POST", "/api/v1/save/lock" + p.common() + "&backup_id=" + id);
  }
};

TEST(Transfer, PasswordsAreEightToSixteenLettersAndDigits) {
  TestServer s;
  Player p(s, false);  // before any login: "Bearer null"
  Transfer t{p};
  for (const char* bad : {"abc1234", "abcdefgh12345678X", "abcd-1234", "", "%E3%81%82bcdefgh"}) {
    const auto r = t.password(bad);
    EXPECT_EQ(code(r), 409) << bad;
    EXPECT_FALSE(r.json()["message"].asString().empty()) << bad;
  }
  const auto eight = t.password("abcd1234");
  ASSERT_EQ(code(eight), 200) << eight.body;
  const std::string id = eight.json()["data"]["backup_id"].asString();
  EXPECT_EQ(id.size(), 12u);
  for (char c : id)
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) ||
                std::isdigit(static_cast<unsigned char>(c)));
  // A new password keeps the id.
  EXPECT_EQ(t.password("ABCDEFGH12345678").json()["data"]["backup_id"].asString(), id);
  // An unknown user gets 1400 with a message.
  p.userId = "null";
  const auto stranger = t.password("abcd1234");
  EXPECT_EQ(code(stranger), 1400);
  EXPECT_FALSE(stranger.json()["message"].asString().empty());
}

TEST(Transfer, ASaveMovesOnceFromOneDeviceToAnother) {
  TestServer s;
  Player old(s);
  old.dia(100);  // 3050 free jewels travel with the account
  Transfer from{old};
  EXPECT_EQ(code(from.upload(kSave)), 1400) << "no password yet";
  const std::string id = from.password("secret123").json()["data"]["backup_id"].asString();
  ASSERT_EQ(code(from.upload(kSave)), 200);

  Player fresh(s, false);
  Transfer to{fresh};
  EXPECT_EQ(code(to.lock(id)), 409) << "only a downloaded backup can be locked";
  const struct {
    const char* what;
    std::string password, id;
  } wrong[] = {{"wrong password", "secret124", id},
               {"wrong id", "secret123", "ZZZZZZZZZZZZ"},
               {"no id", "secret123", ""}};
  for (const auto& w : wrong) {
    const auto r = to.download(w.password, w.id);
    EXPECT_EQ(code(r), 1400) << w.what;
    EXPECT_FALSE(r.json()["message"].asString().empty()) << w.what;
  }
  auto got = to.download("secret123", id).json();
  ASSERT_EQ(got["code"].asNumber(), 200);
  EXPECT_EQ(got["data"]["saveData"].asString(), kSave);
  EXPECT_EQ(got["data"]["user_id"].asString(), old.userId);
  EXPECT_EQ(got["data"]["user_info"]["dia_free"].asNumber(), 3050);
  EXPECT_EQ(code(to.lock(id)), 200);
  EXPECT_EQ(code(to.lock(id)), 201);
  EXPECT_EQ(code(to.download("secret123", id)), 201);
  EXPECT_EQ(code(from.upload(kSave)), 201) << "a locked backup takes no new upload";
  // A new password after the takeover starts a new backup.
  const std::string next = from.password("secret123").json()["data"]["backup_id"].asString();
  EXPECT_NE(next, id);
  EXPECT_EQ(code(to.download("secret123", next)), 1400) << "never uploaded";
}

TEST(Transfer, UploadsAreCappedAtOneMegabyteAndMustBeASaveExport) {
  TestServer s;
  Player p(s);
  Transfer t{p};
  t.password("abcd1234");
  const std::string big = "{\"k\":\"" + std::string(1024 * 1024, 'x') + "\"}";
  const auto tooBig = t.upload(big);
  EXPECT_EQ(tooBig.status, 413);
  EXPECT_EQ(code(t.upload("not json")), 409);
  EXPECT_EQ(code(t.upload(kSave)), 200);
}

// A backup of the old device's save under "secret123", and its id.
std::string uploadedBackup(Player& old) {
  Transfer from{old};
  const std::string id = from.password("secret123").json()["data"]["backup_id"].asString();
  EXPECT_EQ(code(from.upload(kSave)), 200);
  return id;
}

Reply downloadWithKey(Player& who, const std::string& pw, const std::string& id,
                      const std::string& key) {
  return who.call("GET",
                  "/api/v1/save/download" + who.common() + "&password=" + pw + "&backup_id=" + id,
                  {}, key);
}

TEST(Transfer, StoredAnswersAreReplayedOnlyToTheirCredential) {
  TestServer s;
  Player old(s);
  const std::string id = uploadedBackup(old);
  // A device before its login downloads; another caller names the same user and key with a
  // wrong password.
  Player device(s, false);
  ASSERT_EQ(code(downloadWithKey(device, "secret123", id, "same-key")), 200);
  Player attacker(s, false);
  attacker.userId = device.userId;
  const auto stolen = downloadWithKey(attacker, "wrong9999", id, "same-key");
  EXPECT_EQ(code(stolen), 1400);
  EXPECT_EQ(stolen.body.find("coin"), std::string::npos) << stolen.body;
  // The same for a "Bearer null" password call: its answer (the backup id) is not kept.
  ASSERT_EQ(
      code(device.call("POST", "/api/v1/save/password" + device.common() + "&password=abcd1234", {},
                       "pw-key")),
      200);
  const auto again = attacker.call(
      "POST", "/api/v1/save/password" + attacker.common() + "&password=bad", {}, "pw-key");
  EXPECT_EQ(code(again), 409) << again.body;

  // A logged-in device's download is not replayed once the backup is locked.
  Player taker(s);
  ASSERT_EQ(code(downloadWithKey(taker, "secret123", id, "mine")), 200);
  ASSERT_EQ(code(Transfer{taker}.lock(id)), 200);
  EXPECT_EQ(code(downloadWithKey(taker, "secret123", id, "mine")), 201);
}

TEST(Transfer, BearerNullActsOnlyForAUserTheServerKnows) {
  TestServer s;
  Player old(s);
  const std::string id = uploadedBackup(old);
  Player stranger(s, false);
  stranger.userId = "nobody";
  Transfer t{stranger};
  const struct {
    const char* what;
    Reply reply;
  } calls[] = {{"password", t.password("abcd1234")},
               {"upload", t.upload(kSave)},
               {"download", t.download("secret123", id)},
               {"lock", t.lock(id)}};
  for (const auto& c : calls) {
    EXPECT_EQ(code(c.reply), 1400) << c.what << ": " << c.reply.body;
    EXPECT_EQ(c.reply.body.find("coin"), std::string::npos) << c.what;
  }
  s.server().storage().transact([&](server::Transaction& tx) {
    EXPECT_FALSE(tx.backupById(id)->downloaded);
    EXPECT_FALSE(tx.account("nobody"));
  });
  // A device that never had a user id takes a backup over by its id and password.
  Player fresh(s, false);
  fresh.userId = "null";
  Transfer to{fresh};
  EXPECT_EQ(code(to.download("secret123", id)), 200);
  EXPECT_EQ(code(to.lock(id)), 200);
}

TEST(Transfer, GuessesArePacedPerBackupAndPerUser) {
  TestServer s;
  Player old(s);
  const std::string id = uploadedBackup(old);
  const auto paced = [](const Reply& r, const char* what) {
    EXPECT_EQ(code(r), 1400) << what;
    EXPECT_NE(r.json()["message"].asString().find("しばらく"), std::string::npos) << r.body;
    EXPECT_EQ(r.body.find("coin"), std::string::npos) << what;
  };
  // Ten wrong passwords for one backup; then even the right one waits, for any caller.
  Player guesser(s, false);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(code(Transfer{guesser}.download("wrong" + std::to_string(1000 + i), id)), 1400);
  paced(Transfer{guesser}.download("secret123", id), "the eleventh try");
  Player owner(s, false);
  paced(Transfer{owner}.download("secret123", id), "another user, the same backup");
  s.clock().advance(61);
  EXPECT_EQ(code(Transfer{owner}.download("secret123", id)), 200) << "a minute later";

  // Ten ids that do not exist from one user; then that user's next try waits.
  Player prober(s, false);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(code(Transfer{prober}.download("secret123", "NOSUCHID00" + std::to_string(10 + i))),
              1400);
  paced(Transfer{prober}.download("secret123", id), "the same user, a real backup");

  // Password calls: ten a minute per user.
  Player setter(s);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(code(Transfer{setter}.password("abcd1234")), 200);
  paced(Transfer{setter}.password("abcd1234"), "an eleventh password");
  EXPECT_EQ(code(Transfer{old}.password("abcd1234")), 200) << "another user";
}

TEST(Transfer, WrongGuessesOfFreshDevicesBlockOnlyTheBackupTheyName) {
  TestServer s;
  Player old(s);
  const std::string id = uploadedBackup(old);
  Player other(s);
  const std::string otherId = uploadedBackup(other);
  // Devices that never had an id all send "null": their wrong guesses at one backup and at ids
  // that do not exist are not one device's.
  Player stranger(s, false);
  stranger.userId = "null";
  for (int i = 0; i < 12; ++i) {
    Transfer{stranger}.download("wrong" + std::to_string(1000 + i), otherId);
    Transfer{stranger}.download("secret123", "NOSUCHID00" + std::to_string(10 + i));
  }
  Player fresh(s, false);
  fresh.userId = "null";
  EXPECT_EQ(code(Transfer{fresh}.download("secret123", id)), 200);
  // The backup guessed at waits, whoever asks.
  EXPECT_NE(
      Transfer{fresh}.download("secret123", otherId).json()["message"].asString().find("しばらく"),
      std::string::npos);
}

TEST(Transfer, ParallelGuessesHashNoMoreThanTheLimit) {
  // Room in the hash queue for all ten at once.
  server::Config config;
  config.hashThreads = 3;
  TestServer s({}, config);
  Player old(s);
  const std::string id = uploadedBackup(old);
  const httplib::Headers headers = {{"Authorization", "Bearer null"},
                                    {"Api-Key", servertest::kApiKey}};
  const auto download = [&](const std::string& password) {
    return s.get(
        "/api/v1/save/download?app_id=225&app_ver=1.0.0&os=other&zq_user_id=null"
        "&password=" +
            password + "&backup_id=" + id,
        headers);
  };
  // Sent all at once: a guess that is refused for the pace was never hashed.
  std::vector<std::future<Reply>> guesses;
  for (int i = 0; i < 40; ++i)
    guesses.push_back(std::async(std::launch::async, download, "wrong" + std::to_string(1000 + i)));
  int hashed = 0, paced = 0;
  for (auto& g : guesses) {
    const auto r = g.get();
    ASSERT_EQ(code(r), 1400) << r.body;
    const std::string message = r.json()["message"].asString();
    if (message.find("しばらく") != std::string::npos)
      ++paced;
    else
      ++hashed;
  }
  EXPECT_EQ(hashed, 10);
  EXPECT_EQ(paced, 30);
  // The right password after them waits for the window like any other.
  const auto right = download("secret123");
  EXPECT_NE(right.json()["message"].asString().find("しばらく"), std::string::npos) << right.body;
  EXPECT_EQ(right.body.find("coin"), std::string::npos);
  s.clock().advance(61);
  EXPECT_EQ(code(download("secret123")), 200) << "a minute later";
}

bool pacedAnswer(const Reply& r) {
  return code(r) == 1400 && r.json()["message"].asString().find("しばらく") != std::string::npos;
}

// Sets the rounds of a backup's hash (more than a real one: a hash that takes long; the
// password no longer opens it until they are set back) and gives the rounds it had.
int setRounds(TestServer& s, const std::string& id, int iterations) {
  int before = 0;
  s.server().storage().transact([&](server::Transaction& tx) {
    auto b = tx.backupById(id);
    before = b->iterations;
    b->iterations = iterations;
    tx.putBackup(*b);
  });
  return before;
}

TEST(Transfer, GuessesPastAFullHashQueueAreRefusedWithoutHashing) {
  // One hash thread, so its queue holds four; no limit of an id or of all downloads is near.
  server::Config config;
  config.hashThreads = 1;
  config.transferAttempts = 1000;
  config.failedDownloads = 1000;
  TestServer s({}, config);
  Player old(s);
  const std::string id = uploadedBackup(old);
  const int rounds = setRounds(s, id, 600000);
  std::vector<std::future<Reply>> guesses;
  for (int i = 0; i < 24; ++i)
    guesses.push_back(std::async(std::launch::async, [&s, &id, i] {
      Player guesser(s, false);
      return Transfer{guesser}.download("wrong" + std::to_string(1000 + i), id);
    }));
  int paced = 0, wrong = 0;
  for (auto& g : guesses) {
    const auto r = g.get();
    ASSERT_EQ(code(r), 1400) << r.body;
    (pacedAnswer(r) ? paced : wrong)++;
  }
  // One hashing and four waiting while the rest arrive; refused, they were never hashed.
  EXPECT_GE(wrong, 5);
  EXPECT_GE(paced, 12) << "hashed " << wrong;
  // Once the queue has drained, the right password opens the backup.
  setRounds(s, id, rounds);
  Player owner(s, false);
  EXPECT_EQ(code(Transfer{owner}.download("secret123", id)), 200);
}

TEST(Transfer, FailedDownloadsOfAllIdsTogetherHaveALimit) {
  server::Config config;
  config.failedDownloads = 6;
  TestServer s({}, config);
  Player old(s);
  const std::string id = uploadedBackup(old);
  Player fresh(s, false);
  fresh.userId = "null";
  // A right password gives its attempt back.
  ASSERT_EQ(code(Transfer{fresh}.download("secret123", id)), 200);
  // Made-up ids from devices without an id: no id is tried twice, so only the limit of all
  // downloads stops them.
  for (int i = 0; i < 6; ++i) {
    const auto r = Transfer{fresh}.download("secret123", "MADEUP00" + std::to_string(1000 + i));
    EXPECT_EQ(code(r), 1400) << i;
    EXPECT_FALSE(pacedAnswer(r)) << i << ": " << r.body;
  }
  EXPECT_TRUE(pacedAnswer(Transfer{fresh}.download("secret123", "MADEUP009999")));
  const auto right = Transfer{fresh}.download("secret123", id);
  EXPECT_TRUE(pacedAnswer(right)) << right.body;
  EXPECT_EQ(right.body.find("coin"), std::string::npos);
  // The limit looks back a minute; the taken-over device then loads and locks as ever.
  s.clock().advance(61);
  ASSERT_EQ(code(Transfer{fresh}.download("secret123", id)), 200);
  EXPECT_EQ(code(Transfer{fresh}.lock(id)), 200);
}

TEST(Transfer, APasswordHashHoldsUpNoOtherCall) {
  TestServer s;
  Player old(s);
  const std::string id = uploadedBackup(old);
  setRounds(s, id, 2000000);
  std::atomic<bool> hashed{false};
  Player guesser(s, false);
  auto slow = std::async(std::launch::async, [&] {
    const auto r = Transfer{guesser}.download("wrong9999", id);
    hashed = true;
    return r;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto news = old.call("GET", "/api/v1/message/list" + old.common());
  EXPECT_EQ(code(news), 200);
  EXPECT_FALSE(hashed) << "the call waited for the hash";
  EXPECT_EQ(code(slow.get()), 1400);
}

TEST(Transfer, ARestartKeepsUsersBalancesAndBackups) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  std::string userId, token, backupId;
  {
    TestServer s(db);
    Player p(s);
    p.dia(100);
    userId = p.userId;
    token = p.token;
    Transfer t{p};
    backupId = t.password("abcd1234").json()["data"]["backup_id"].asString();
    t.upload(kSave);
  }
  TestServer s(db);
  // The launch knows the user, the token is still good, the balance and the backup are there.
  EXPECT_EQ(s.get("/api_v1/app_launch.php?app_id=225&os=3&zq_user_id=" + userId)
                .form()
                .value("zq_user_id"),
            userId);
  Player p(s, false);
  p.userId = userId;
  p.token = token;
  p.idem = 100;  // keys of its own: the ones before the restart would replay their answers
  EXPECT_EQ(p.dia(100).json()["data"]["user_info"]["dia_free"].asNumber(), 3100);
  Player other(s, false);
  auto got = Transfer{other}.download("abcd1234", backupId).json();
  EXPECT_EQ(got["data"]["saveData"].asString(), kSave);
}

}  // namespace
