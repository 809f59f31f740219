// The save transfer by id and password, and what a restart of the server keeps.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>

#include "RestClient.h"
#include "server/Storage.h"
#include "tests/support/TempDir.h"

namespace {

using servertest::Player;
using servertest::Reply;
using servertest::TestServer;

double code(const Reply& r) { return r.json()["code"].asNumber(); }

const std::string kSave = R"({"System.AppVer":"1.0.0","coin":"12345"})";

// Few rounds of the password hash: what is checked here does not need the real cost, and a
// hash of the real cost on its low-priority thread can take seconds on a loaded machine.
server::Config quickHashes(server::Config config = {}) {
  config.passwordIterations = 100;
  return config;
}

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
  TestServer s({}, quickHashes());
  Player p(s);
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
}

TEST(Transfer, ASaveMovesOnceFromOneDeviceToAnother) {
  TestServer s({}, quickHashes());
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
  TestServer s({}, quickHashes());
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
  TestServer s({}, quickHashes());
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
  // A password call's answer (the backup id) is replayed to its user's token alone.
  Player setter(s);
  ASSERT_EQ(
      code(setter.call("POST", "/api/v1/save/password" + setter.common() + "&password=abcd1234", {},
                       "pw-key")),
      200);
  attacker.userId = setter.userId;
  const auto again = attacker.call(
      "POST", "/api/v1/save/password" + attacker.common() + "&password=abcd1234", {}, "pw-key");
  EXPECT_EQ(again.status, 401) << again.body;
  EXPECT_EQ(again.body.find("backup_id"), std::string::npos) << again.body;

  // A logged-in device's download is not replayed once the backup is locked.
  Player taker(s);
  ASSERT_EQ(code(downloadWithKey(taker, "secret123", id, "mine")), 200);
  ASSERT_EQ(code(Transfer{taker}.lock(id)), 200);
  EXPECT_EQ(code(downloadWithKey(taker, "secret123", id, "mine")), 201);
}

TEST(Transfer, OnlyTheUsersOwnTokenSetsItsPasswordOrUploadsItsSave) {
  TestServer s({}, quickHashes());
  Player owner(s);
  const std::string id = uploadedBackup(owner);
  // Strangers who know the owner's user id: one before any login, one with a token of its own.
  Player beforeLogin(s, false);
  Player withOwnToken(s);
  const struct {
    const char* what;
    Player& p;
  } strangers[] = {{"Bearer null", beforeLogin}, {"another user's token", withOwnToken}};
  for (const auto& stranger : strangers) {
    SCOPED_TRACE(stranger.what);
    stranger.p.userId = owner.userId;
    Transfer t{stranger.p};
    // Ten password calls: none replaces the password or hands out the backup id.
    for (int i = 0; i < 10; ++i) {
      const auto r = t.password("stolen" + std::to_string(1000 + i));
      EXPECT_EQ(r.status, 401) << r.body;
      EXPECT_EQ(code(r), 401);
      EXPECT_EQ(r.body.find(id), std::string::npos) << r.body;
    }
    const auto junk = t.upload(R"({"junk":"1"})");
    EXPECT_EQ(junk.status, 401) << junk.body;
    EXPECT_EQ(code(junk), 401);
  }
  // The owner's own calls still pass: the strangers used up nothing of the owner's, and a
  // password call with the owner's token is no guess, so none of them counts.
  Transfer mine{owner};
  for (int i = 0; i < 12; ++i) ASSERT_EQ(code(mine.password("secret123")), 200) << i;
  EXPECT_EQ(mine.password("secret123").json()["data"]["backup_id"].asString(), id);
  // The new phone loads the owner's save with the owner's password; the strangers' do not
  // open it.
  Player phone(s, false);
  phone.userId = "null";
  EXPECT_EQ(code(Transfer{phone}.download("stolen1000", id)), 1400);
  const auto got = Transfer{phone}.download("secret123", id);
  ASSERT_EQ(code(got), 200) << got.body;
  EXPECT_EQ(got.json()["data"]["saveData"].asString(), kSave);
  EXPECT_EQ(got.json()["data"]["user_id"].asString(), owner.userId);
}

TEST(Transfer, BearerNullActsOnlyForAUserTheServerKnows) {
  TestServer s({}, quickHashes());
  Player old(s);
  const std::string id = uploadedBackup(old);
  Player stranger(s, false);
  stranger.userId = "nobody";
  Transfer t{stranger};
  // The password and the upload need a token; the download and the lock take "Bearer null"
  // for a user the server knows.
  const struct {
    const char* what;
    Reply reply;
    int code;
  } calls[] = {{"password", t.password("abcd1234"), 401},
               {"upload", t.upload(kSave), 401},
               {"download", t.download("secret123", id), 1400},
               {"lock", t.lock(id), 1400}};
  for (const auto& c : calls) {
    EXPECT_EQ(code(c.reply), c.code) << c.what << ": " << c.reply.body;
    EXPECT_FALSE(c.reply.json()["message"].asString().empty()) << c.what;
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

bool pacedAnswer(const Reply& r) {
  return code(r) == 1400 && r.json()["message"].asString().find("しばらく") != std::string::npos;
}

TEST(Transfer, GuessesArePacedPerBackupAndPerUserOfAToken) {
  TestServer s({}, quickHashes());
  Player old(s);
  const std::string id = uploadedBackup(old);
  const auto paced = [](const Reply& r, const char* what) {
    EXPECT_TRUE(pacedAnswer(r)) << what << ": " << r.body;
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

  // Ten ids that do not exist from one logged-in user; then that user's next try waits.
  Player prober(s);
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(code(Transfer{prober}.download("secret123", "NOSUCHID00" + std::to_string(10 + i))),
              1400);
  paced(Transfer{prober}.download("secret123", id), "the same user, a real backup");

  // "Bearer null" proves no user: a stranger's wrong guesses naming a player's user id use up
  // nothing of that player's.
  Player player(s);
  Player stranger(s, false);
  stranger.userId = player.userId;
  for (int i = 0; i < 10; ++i)
    EXPECT_FALSE(pacedAnswer(
        Transfer{stranger}.download("secret123", "NOSUCHID20" + std::to_string(10 + i))));
  EXPECT_EQ(code(Transfer{player}.download("secret123", id)), 200);
}

TEST(Transfer, WrongGuessesOfFreshDevicesBlockOnlyTheBackupTheyName) {
  TestServer s({}, quickHashes());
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

// Holds every password hash on its pool thread where it starts, until the test opens the
// gate, and counts the hashes that came; open, it only counts. Tests wait for what they count,
// never for a time: no figure depends on how fast the machine hashes or schedules.
class HashGate {
 public:
  explicit HashGate(bool open = false) : open_(open) {}
  // What the server calls (Config::hashGate).
  std::function<void()> hook() {
    return [this] {
      std::unique_lock lock(mutex_);
      ++arrived_;
      changed_.notify_all();
      changed_.wait(lock, [this] { return open_; });
    };
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Closes the gate until the guard goes. Declared after the calls it holds, it opens the
  // gate before a failed test waits for them.
  struct Held {
    HashGate& gate;
    ~Held() { gate.open(); }
  };
  [[nodiscard]] Held hold() {
    std::lock_guard lock(mutex_);
    open_ = false;
    return Held{*this};
  }
  // Until n hashes have come (false after a minute: the test has failed).
  bool waitFor(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::minutes(1), [&] { return arrived_ >= n; });
  }
  int arrived() {
    std::lock_guard lock(mutex_);
    return arrived_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool open_;
};

// A server whose hashes pass the gate; the gate opens before the server stops, so a test that
// fails with hashes held still ends.
struct GatedServer {
  explicit GatedServer(server::Config config, bool open = false)
      : gate(open), s({}, withGate(quickHashes(std::move(config)), gate)) {}
  ~GatedServer() { gate.open(); }
  static server::Config withGate(server::Config config, HashGate& gate) {
    config.hashGate = gate.hook();
    return config;
  }
  HashGate gate;
  TestServer s;
};

// A download by a device without an id ("null"), with a client that waits as long as a held
// hash needs (the test's own waits end first).
Reply patientDownload(TestServer& s, const std::string& password, const std::string& id) {
  httplib::Client c("127.0.0.1", s.server().port());
  c.set_connection_timeout(60);
  c.set_read_timeout(300);
  const auto r =
      c.Get("/api/v1/save/download?app_id=225&app_ver=1.0.0&os=other&zq_user_id=null&password=" +
                password + "&backup_id=" + id,
            {{"Authorization", "Bearer null"}, {"Api-Key", servertest::kApiKey}});
  Reply out;
  if (r) {
    out.status = r->status;
    out.body = r->body;
  }
  return out;
}

// Sends each guess on a thread of its own.
std::vector<std::future<Reply>> sendAll(TestServer& s, const std::string& id, int n) {
  std::vector<std::future<Reply>> guesses;
  for (int i = 0; i < n; ++i)
    guesses.push_back(std::async(std::launch::async, patientDownload, std::ref(s),
                                 "wrong" + std::to_string(1000 + i), id));
  return guesses;
}

// The answers of n of the calls, whichever come first (a minute at most: the test has failed
// by then); those answered are taken out.
std::vector<Reply> firstAnswers(std::vector<std::future<Reply>>& calls, std::size_t n) {
  std::vector<Reply> out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (out.size() < n && std::chrono::steady_clock::now() < end) {
    for (auto& c : calls)
      if (out.size() < n && c.valid() &&
          c.wait_for(std::chrono::milliseconds(1)) == std::future_status::ready)
        out.push_back(c.get());
  }
  return out;
}

// The answers of the calls not yet taken out.
std::vector<Reply> theRest(std::vector<std::future<Reply>>& calls) {
  std::vector<Reply> out;
  for (auto& c : calls)
    if (c.valid()) out.push_back(c.get());
  return out;
}

TEST(Transfer, ParallelGuessesHashNoMoreThanTheLimit) {
  // Room in the hash queue for all ten at once; the gate holds the hashes until every guess
  // has been answered or waits for its hash.
  server::Config config;
  config.hashThreads = 3;
  GatedServer g(config, true);
  TestServer& s = g.s;
  Player old(s);
  const std::string id = uploadedBackup(old);
  std::vector<std::future<Reply>> guesses;
  const auto held = g.gate.hold();
  const int before = g.gate.arrived();
  // Sent all at once: a guess that is refused for the pace was never hashed.
  guesses = sendAll(s, id, 40);
  const auto refused = firstAnswers(guesses, 30);
  ASSERT_EQ(refused.size(), 30u);
  for (const auto& r : refused) EXPECT_TRUE(pacedAnswer(r)) << r.body;
  g.gate.open();
  const auto hashed = theRest(guesses);
  ASSERT_EQ(hashed.size(), 10u);
  for (const auto& r : hashed) {
    EXPECT_EQ(code(r), 1400) << r.body;
    EXPECT_FALSE(pacedAnswer(r)) << r.body;
  }
  EXPECT_EQ(g.gate.arrived() - before, 10);
  // The right password after them waits for the window like any other.
  const auto right = patientDownload(s, "secret123", id);
  EXPECT_TRUE(pacedAnswer(right)) << right.body;
  EXPECT_EQ(right.body.find("coin"), std::string::npos);
  s.clock().advance(61);
  EXPECT_EQ(code(patientDownload(s, "secret123", id)), 200) << "a minute later";
}

TEST(Transfer, GuessesPastAFullHashQueueAreRefusedWithoutHashing) {
  // One hash thread, so its queue holds four; no limit of an id or of made-up ids is near.
  server::Config config;
  config.hashThreads = 1;
  config.transferAttempts = 1000;
  config.failedDownloads = 1000;
  GatedServer g(config, true);
  TestServer& s = g.s;
  Player old(s);
  const std::string id = uploadedBackup(old);
  // The first guess holds the one thread at the gate.
  std::future<Reply> first;
  std::vector<std::future<Reply>> guesses;
  const auto held = g.gate.hold();
  const int before = g.gate.arrived();
  first = std::async(std::launch::async, patientDownload, std::ref(s), "wrong0999", id);
  ASSERT_TRUE(g.gate.waitFor(before + 1));
  // Four more find room in the queue; the rest are refused at once, never hashed.
  guesses = sendAll(s, id, 23);
  const auto refused = firstAnswers(guesses, 19);
  ASSERT_EQ(refused.size(), 19u);
  for (const auto& r : refused) EXPECT_TRUE(pacedAnswer(r)) << r.body;
  g.gate.open();
  auto hashed = theRest(guesses);
  hashed.push_back(first.get());
  ASSERT_EQ(hashed.size(), 5u);
  for (const auto& r : hashed) {
    EXPECT_EQ(code(r), 1400) << r.body;
    EXPECT_FALSE(pacedAnswer(r)) << r.body;
  }
  EXPECT_EQ(g.gate.arrived() - before, 5);
  // Once the queue has drained, the right password opens the backup.
  EXPECT_EQ(code(patientDownload(s, "secret123", id)), 200);
}

TEST(Transfer, GuessesAtMadeUpIdsHaveALimitOfTheirOwnThatNoRealBackupReaches) {
  server::Config config;
  config.failedDownloads = 6;
  GatedServer g(config, true);  // open: it counts the hashes
  TestServer& s = g.s;
  Player old(s);
  const std::string id = uploadedBackup(old);
  Player other(s);
  const std::string otherId = uploadedBackup(other);
  Player fresh(s, false);
  fresh.userId = "null";
  Transfer t{fresh};
  // A made-up id answers as a wrong password on a real backup does, word for word, after a
  // hash of its own.
  const auto wrongOnReal = t.download("wrong9999", otherId);
  ASSERT_EQ(code(wrongOnReal), 1400);
  ASSERT_FALSE(pacedAnswer(wrongOnReal));
  int hashes = g.gate.arrived();
  for (int i = 0; i < 6; ++i) {
    const auto r = t.download("secret123", "MADEUP00" + std::to_string(1000 + i));
    EXPECT_EQ(r.body, wrongOnReal.body) << i;
  }
  EXPECT_EQ(g.gate.arrived() - hashes, 6);
  // Past the limit of made-up ids, one is refused unhashed, in the words of a real backup
  // past its own limit.
  for (int i = 0; i < 9; ++i) t.download("wrong" + std::to_string(2000 + i), otherId);
  const auto realPaced = t.download("wrong3000", otherId);
  ASSERT_TRUE(pacedAnswer(realPaced)) << realPaced.body;
  hashes = g.gate.arrived();
  const auto madeUpPaced = t.download("secret123", "MADEUP009999");
  EXPECT_EQ(madeUpPaced.body, realPaced.body);
  EXPECT_EQ(g.gate.arrived(), hashes) << "refused without a hash";
  // No one's guesses at made-up ids keep a player from a real backup: the right password
  // opens it for a fresh device and for one with an id, and a wrong one is checked as ever.
  const auto right = t.download("secret123", id);
  ASSERT_EQ(code(right), 200) << right.body;
  EXPECT_EQ(right.json()["data"]["saveData"].asString(), kSave);
  Player withId(s, false);
  EXPECT_EQ(code(Transfer{withId}.download("secret123", id)), 200);
  EXPECT_EQ(t.download("wrong4000", id).body, wrongOnReal.body);
  // The limit looks back a minute; the taken-over device then locks as ever.
  s.clock().advance(61);
  EXPECT_EQ(t.download("secret123", "MADEUP008888").body, wrongOnReal.body);
  EXPECT_EQ(code(t.lock(id)), 200);
}

TEST(Transfer, APasswordHashHoldsUpNoOtherCall) {
  GatedServer g({}, true);
  TestServer& s = g.s;
  Player old(s);
  const std::string id = uploadedBackup(old);
  // A guess whose hash the gate holds: calls that read and write the store are answered
  // meanwhile, so the hash holds no transaction and no worker they wait for.
  std::future<Reply> slow;
  const auto held = g.gate.hold();
  const int before = g.gate.arrived();
  slow = std::async(std::launch::async, patientDownload, std::ref(s), "wrong9999", id);
  ASSERT_TRUE(g.gate.waitFor(before + 1));
  EXPECT_EQ(code(old.call("GET", "/api/v1/message/list" + old.common())), 200);
  EXPECT_EQ(code(old.dia(100)), 200);
  EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  g.gate.open();
  EXPECT_EQ(code(slow.get()), 1400);
}

TEST(Transfer, ARestartKeepsUsersBalancesAndBackups) {
  testsupport::TempDir dir;
  const std::string db = dir.file("server.db");
  std::string userId, token, backupId;
  {
    TestServer s(db, quickHashes());
    Player p(s);
    p.dia(100);
    userId = p.userId;
    token = p.token;
    Transfer t{p};
    backupId = t.password("abcd1234").json()["data"]["backup_id"].asString();
    t.upload(kSave);
  }
  TestServer s(db, quickHashes());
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
