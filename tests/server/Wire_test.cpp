// The server under broken and slow clients, over raw sockets: bodies that do not arrive whole or
// trickle, headers trickled a line at a time or past the cap, framing the socket library would
// guess at, chunks whose wire bytes or extensions run long, Range and Expect, floods of idle
// connections, and the queue of connections not yet accepted.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "RestClient.h"
#include "runtime/value/Base64.h"
#include "server/Storage.h"
#include "tests/support/TempDir.h"

namespace {

using servertest::kApiKey;
using servertest::Player;
using servertest::quick;
using servertest::RawConnection;
using servertest::Reply;
using servertest::statusOf;
using servertest::TestServer;

std::string head(const std::string& target, const std::string& headers, const std::string& length) {
  return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
         "Content-Length: " + length + "\r\n\r\n";
}

// A logged-in player's jewel grant as raw text, framed by the caller: each one a fresh key, so
// that only a grant that ran can change the balance.
struct RawGrant {
  explicit RawGrant(TestServer& s) : player(s) {}
  std::string text(const std::string& framing, const std::string& body = {}) {
    return "POST /api/v1/user/dia" + player.common() +
           "&dia_num=0&dia_id=100&news_id=0 HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
           player.token + "\r\nApi-Key: " + kApiKey + "\r\nIdempotency-Key: raw-" +
           std::to_string(++sent) + "\r\n" + framing + "\r\n" + body;
  }
  long long freeJewels() { return player.balances().second; }
  Player player;
  int sent = 0;
};

// `lines` header fields of `width` bytes each.
std::string padding(int lines, std::size_t width) {
  std::string out;
  for (int i = 0; i < lines; ++i)
    out += "X-Pad-" + std::to_string(i) + ": " + std::string(width, 'p') + "\r\n";
  return out;
}

TEST(Wire, ARequestWhoseBodyDidNotArriveWholeRunsNothing) {
  TestServer s({}, quick());
  Player p(s);
  p.call("POST", "/api/v1/save/password" + p.common() + "&password=abcd1234");
  const std::string rest =
      "Authorization: Bearer " + p.token + "\r\nApi-Key: " + kApiKey + "\r\nIdempotency-Key: ";
  const std::string dia = "/api/v1/user/dia" + p.common() + "&dia_num=0&dia_id=100&news_id=0";
  const std::string upload = "/api/v1/save/upload" + p.common();
  const struct {
    const char* what;
    std::string target;
    std::string length;
    std::string body;
    bool endStream;
    int status;
  } cases[] = {
      {"a body over the cap", dia, "70000", std::string(70000, ' '), false, 413},
      {"a length of 10^15 and no body", dia, "1000000000000000", "", false, 413},
      {"7 of 100 bytes, then quiet", upload, "100", R"({"a":1})", false, 400},
      {"7 of 100 bytes, then the end", upload, "100", R"({"a":1})", true, 400},
  };
  int n = 0;
  for (const auto& c : cases) {
    RawConnection conn(s.server().port());
    conn.send(head(c.target, rest + "cut-" + std::to_string(++n) + "\r\n", c.length) + c.body);
    if (c.endStream) conn.finish();
    const std::string answer = conn.receive();
    EXPECT_EQ(statusOf(answer), c.status) << c.what;
    // The game reads the REST API's refusals as JSON: a code and a message it can show.
    EXPECT_NE(answer.find("{\"code\":" + std::to_string(c.status) + ",\"message\":\""),
              std::string::npos)
        << c.what << ": " << answer;
  }
  EXPECT_EQ(p.balances().second, 3000) << "no grant ran";
  s.server().storage().transact([&](server::Transaction& tx) {
    const auto backup = tx.backupOfUser(p.userId);
    ASSERT_TRUE(backup);
    EXPECT_FALSE(backup->saveData) << "nothing was stored as the save";
  });
  // A body that arrives whole, slowly, is served.
  RawConnection slow(s.server().port());
  const std::string save = R"({"coin":"1"})";
  slow.send(head(upload, rest + "whole\r\n", std::to_string(save.size())) + save.substr(0, 5));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  slow.send(save.substr(5));
  const std::string answer = slow.receive();
  EXPECT_EQ(statusOf(answer), 200) << answer;
  EXPECT_NE(answer.find("\"code\":200"), std::string::npos) << answer;
}

TEST(Wire, ACutLegacyUploadStoresNothing) {
  TestServer s({}, quick());
  testsupport::TempDir dir;
  const auto key =
      s.post("/ikou_ver2/get_savekey.php", "app_id=225&zq_user_id=abcdefghABCDEFGH").form();
  const std::string path = dir.file("save.db");
  // A whole database in the form, and then more that never comes.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE t(k TEXT); INSERT INTO t VALUES('x');", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  const std::string form = "app_id=225&savekey=" + key.value("savekey") +
                           "&rand_id=" + key.value("rand_id") +
                           "&jsonStr=" + rt::urlEncode(rt::base64Encode(dir.read("save.db")));
  RawConnection conn(s.server().port());
  conn.send(head("/ikou_ver2/save_json.php", "", std::to_string(form.size() + 100)) + form);
  conn.finish();
  EXPECT_EQ(statusOf(conn.receive()), 400);
  s.server().storage().transact([&](server::Transaction& tx) {
    EXPECT_FALSE(tx.legacyTransfer(key.value("savekey"))->uploaded);
  });
}

TEST(Wire, ClientsThatTrickleTheirHeadersNeitherHoldTheServerNorStayConnected) {
  TestServer s({}, quick());
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 32; ++i) {
    slow.push_back(std::make_unique<RawConnection>(s.server().port()));
    slow.back()->send("GET /api_v1/get_time.php HTTP/1.1\r\n");
  }
  // Others are served meanwhile.
  httplib::Client client("127.0.0.1", s.server().port());
  client.set_read_timeout(1, 0);
  const auto time = client.Get("/api_v1/get_time.php");
  ASSERT_TRUE(time) << "no answer while 32 clients trickle their headers";
  EXPECT_EQ(time->status, 200);
  // A header line every 50 ms does not keep a connection past the deadline.
  std::vector<bool> closed(slow.size(), false);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  std::size_t open = slow.size();
  while (open > 0 && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (std::size_t i = 0; i < slow.size(); ++i) {
      if (closed[i]) continue;
      if (!slow[i]->send("X-Slow: 1\r\n") || slow[i]->closedWithin(1)) {
        closed[i] = true;
        --open;
      }
    }
  }
  EXPECT_EQ(open, 0u) << "connections still open after their header deadline";
}

TEST(Wire, HeaderBlocksPastTheCapOrWithTooManyFieldsAreAnswered431AndRunNothing) {
  TestServer s({}, quick());
  RawGrant grant(s);
  const struct {
    const char* what;
    std::string fields;
  } cases[] = {
      {"70 KB in 70 fields", padding(70, 1000)},
      {"150 short fields", padding(150, 1)},
      {"10 000 fields", padding(10000, 1)},
  };
  for (const auto& c : cases) {
    RawConnection conn(s.server().port());
    conn.send(grant.text(c.fields + "Content-Length: 0\r\n"));
    const std::string answer = conn.receive();
    EXPECT_EQ(statusOf(answer), 431) << c.what;
    EXPECT_NE(answer.find("{\"code\":431,"), std::string::npos) << c.what << ": " << answer;
  }
  EXPECT_EQ(grant.freeJewels(), 3000) << "no grant ran";
  EXPECT_TRUE(s.server().requests("/api/v1/user/dia").empty());
  // Within the cap a large header block is served.
  RawConnection within(s.server().port());
  within.send(grant.text(padding(90, 600) + "Content-Length: 0\r\n"));
  EXPECT_EQ(statusOf(within.receive()), 200);
  EXPECT_GT(grant.freeJewels(), 3000);
}

TEST(Wire, HeadersTrickledPastTheCapAreAnsweredAtOnceAndHoldNoWorker) {
  server::Config config = quick();
  config.headerTimeoutMs = 10000;  // only the cap can end them within the test
  TestServer s({}, config);
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 40; ++i) {
    slow.push_back(std::make_unique<RawConnection>(s.server().port()));
    slow.back()->send("GET /api_v1/get_time.php HTTP/1.1\r\n" + padding(72, 1000));
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done) {
      for (auto& c : slow) c->send("X-Slow: 1\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  httplib::Client client("127.0.0.1", s.server().port());
  client.set_read_timeout(2, 0);
  const auto time = client.Get("/api_v1/get_time.php");
  for (auto& c : slow) EXPECT_EQ(statusOf(c->receive(2000)), 431);
  done = true;
  trickle.join();
  ASSERT_TRUE(time) << "no answer while 40 clients trickle headers past the cap";
  EXPECT_EQ(time->status, 200);
}

TEST(Wire, FramingTheLibraryWouldGuessAtIsRefused) {
  TestServer s({}, quick());
  RawGrant grant(s);
  const struct {
    const char* what;
    std::string framing;
    std::string body;
  } cases[] = {
      {"a length that is not a number", "Content-Length: abc\r\n", ""},
      {"an empty length", "Content-Length: \r\n", ""},
      {"a number and more", "Content-Length: 2abc\r\n", "{}"},
      {"a length in exponent form", "Content-Length: 1e3\r\n", "{"},
      {"a signed length", "Content-Length: +2\r\n", "{}"},
      {"two lengths", "Content-Length: 2\r\nContent-Length: 5\r\n", "{}..."},
      {"a length beside a coding the library ignores",
       "Transfer-Encoding: gzip\r\nContent-Length: 2\r\n", "{}"},
      {"a length and chunks", "Content-Length: 2\r\nTransfer-Encoding: chunked\r\n",
       "2\r\n{}\r\n0\r\n\r\n"},
      {"chunk data not followed by CRLF", "Transfer-Encoding: chunked\r\n", "2\r\n{}XX0\r\n\r\n"},
      {"a chunk size with a prefix", "Transfer-Encoding: chunked\r\n", "0x2\r\n{}\r\n0\r\n\r\n"},
      {"a chunk extension of 200 bytes", "Transfer-Encoding: chunked\r\n",
       "2;x=" + std::string(196, 'e') + "\r\n{}\r\n0\r\n\r\n"},
  };
  for (const auto& c : cases) {
    RawConnection conn(s.server().port());
    conn.send(grant.text(c.framing, c.body));
    EXPECT_EQ(statusOf(conn.receive()), 400) << c.what;
  }
  EXPECT_EQ(grant.freeJewels(), 3000) << "no grant ran";
  EXPECT_TRUE(s.server().requests("/api/v1/user/dia").empty());
  // The same length twice, and chunks with an extension, frame a body as well as one length.
  for (const auto& [framing, body] : {
           std::pair<std::string, std::string>{"Content-Length: 2\r\nContent-Length: 2\r\n", "{}"},
           {"Transfer-Encoding: chunked\r\n", "1;x=y\r\n{\r\n1\r\n}\r\n0\r\n\r\n"},
       }) {
    RawConnection conn(s.server().port());
    conn.send(grant.text(framing, body));
    EXPECT_EQ(statusOf(conn.receive()), 200) << framing;
  }
  const auto granted = s.server().requests("/api/v1/user/dia");
  ASSERT_EQ(granted.size(), 2u);
  EXPECT_EQ(granted[1].body, "{}");
}

TEST(Wire, SlowBodiesHoldNoWorkerAndEndAtTheirDeadline) {
  server::Config config = quick();
  config.readTimeoutMs = 3000;  // each byte comes well within the wait for the next one
  config.bodyTimeoutMs = 1000;
  TestServer s({}, config);
  RawGrant grant(s);
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 40; ++i) {
    slow.push_back(std::make_unique<RawConnection>(s.server().port()));
    slow.back()->send(grant.text("Content-Length: 100\r\n", "{"));
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      for (auto& c : slow) c->send(" ");
    }
  });
  httplib::Client client("127.0.0.1", s.server().port());
  client.set_read_timeout(1, 0);
  int answered = 0;
  for (int i = 0; i < 5; ++i) {
    if (const auto time = client.Get("/api_v1/get_time.php"); time && time->status == 200)
      ++answered;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  for (auto& c : slow) EXPECT_EQ(statusOf(c->receive(5000)), 400) << "a body past its deadline";
  done = true;
  trickle.join();
  EXPECT_EQ(answered, 5) << "clients waited behind slow bodies";
  EXPECT_EQ(grant.freeJewels(), 3000) << "no grant ran";
}

TEST(Wire, AFullTableOfIdleConnectionsDropsTheOldestForANewcomer) {
  server::Config config = quick();
  config.headerTimeoutMs = 10000;
  config.maxGathering = 8;
  TestServer s({}, config);
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (int i = 0; i < 8; ++i) {
    idle.push_back(std::make_unique<RawConnection>(s.server().port()));
    idle.back()->send("GET /api_v1/get_time.php HTTP/1.1\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  RawConnection newcomer(s.server().port());
  newcomer.send("GET /api_v1/get_time.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  EXPECT_EQ(statusOf(newcomer.receive()), 200);
  EXPECT_TRUE(idle.front()->closedWithin(2000)) << "the oldest idle connection stays";
  for (std::size_t i = 1; i < idle.size(); ++i)
    EXPECT_FALSE(idle[i]->closedWithin(1)) << "a newer idle connection was dropped: " << i;
}

// The text of a raw answer after its status line and headers.
std::string bodyOf(const std::string& answer) {
  const std::size_t end = answer.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

std::string rawGet(TestServer& s, const std::string& target, const std::string& headers) {
  RawConnection conn(s.server().port());
  conn.send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n");
  return conn.receive();
}

TEST(Wire, EveryAnswerGoesOutWholeWhateverRangeAsks) {
  TestServer s({}, quick());
  std::string many = "bytes=0-";
  for (int i = 0; i < 1000; ++i) many += ",0-";
  const char* targets[] = {"/api_v1/get_time.php?app_id=225", "/api_v1/get_max.php?app_id=225",
                           "/no/such/page"};
  const struct {
    const char* what;
    std::string range;
  } ranges[] = {
      {"a thousand whole ranges", many},
      {"one byte", "bytes=0-0"},
      {"a range that cannot be", "bytes=9-1"},
      {"another unit", "pages=1-2"},
  };
  for (const char* target : targets) {
    const std::string plain = rawGet(s, target, "");
    ASSERT_NE(statusOf(plain), -1) << target;
    for (const auto& r : ranges) {
      const std::string ranged = rawGet(s, target, "Range: " + r.range + "\r\n");
      EXPECT_EQ(statusOf(ranged), statusOf(plain)) << target << ", " << r.what;
      EXPECT_EQ(bodyOf(ranged), bodyOf(plain)) << target << ", " << r.what;
      EXPECT_EQ(ranged.find("Content-Range"), std::string::npos) << target << ", " << r.what;
    }
  }
}

TEST(Wire, AClientThatWaitsForContinueGetsItOnceItsHeadersPass) {
  TestServer s({}, quick());
  RawGrant grant(s);
  RawConnection conn(s.server().port());
  conn.send(grant.text("Expect: 100-continue\r\nContent-Length: 2\r\n"));
  // The client waits for the go-ahead before it sends its body.
  std::string interim;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (interim.find("\r\n\r\n") == std::string::npos &&
         std::chrono::steady_clock::now() < giveUp) {
    char buf[256];
    const ssize_t n = ::recv(conn.fd(), buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) interim.append(buf, static_cast<std::size_t>(n));
    if (n == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(interim.rfind("HTTP/1.1 100 Continue\r\n\r\n", 0), 0u) << interim;
  conn.send("{}");
  const std::string answer = conn.receive();
  EXPECT_EQ(statusOf(answer), 200) << answer;
  EXPECT_EQ(answer.find("100 Continue"), std::string::npos) << "a second go-ahead: " << answer;
  EXPECT_GT(grant.freeJewels(), 3000);
  // A body refused by its headers gets the refusal, not the go-ahead.
  RawConnection big(s.server().port());
  big.send(grant.text("Expect: 100-continue\r\nContent-Length: 70000\r\n"));
  const std::string refused = big.receive(2000);
  EXPECT_EQ(statusOf(refused), 413) << refused;
}

// Chunks of one data byte, each with an extension of `ext` bytes.
std::string tinyChunks(int count, std::size_t ext) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "1;" + std::string(ext, 'e') + "\r\nx\r\n";
  return out;
}

TEST(Wire, ChunkedBodiesAreCappedByTheirWireBytesAndTimedByTheirData) {
  server::Config config = quick();
  config.readTimeoutMs = 1000;
  config.bodyTimeoutMs = 300;
  TestServer s({}, config);
  RawGrant grant(s);
  // 100 KB on the wire for 1 500 bytes of data: past the 64 KB cap.
  RawConnection wide(s.server().port());
  wide.send(grant.text("Transfer-Encoding: chunked\r\n", tinyChunks(1500, 60)));
  EXPECT_EQ(statusOf(wide.receive(2000)), 413) << "wire bytes past the cap";
  // 48 KB of wire bytes, then a chunk every 100 ms: the 800 bytes of data allow the body a
  // moment past its time-out, not the three seconds its wire bytes would.
  RawConnection slow(s.server().port());
  const auto start = std::chrono::steady_clock::now();
  slow.send(grant.text("Transfer-Encoding: chunked\r\n", tinyChunks(800, 58)));
  std::string answer;
  while (answer.empty() && std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
    slow.send(tinyChunks(1, 58));
    answer = slow.receive(100);
  }
  EXPECT_EQ(statusOf(answer), 400) << answer;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500))
      << "the body outlasted its time-out";
  EXPECT_EQ(grant.freeJewels(), 3000) << "no grant ran";
}

// The soft limit of descriptors, set for the scope and put back after.
class DescriptorLimit {
 public:
  DescriptorLimit() { ::getrlimit(RLIMIT_NOFILE, &saved_); }
  ~DescriptorLimit() {
    for (int fd : spare_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  void setSoft(rlim_t soft) {
    rlimit r = saved_;
    ::getrlimit(RLIMIT_NOFILE, &r);
    r.rlim_cur = soft;
    ::setrlimit(RLIMIT_NOFILE, &r);
  }
  // Lowers the soft limit to at most `soft` and takes every descriptor under it.
  void exhaustUnder(rlim_t soft) {
    rlimit r{};
    ::getrlimit(RLIMIT_NOFILE, &r);
    setSoft(std::min(r.rlim_cur, soft));
    useAllBut(0);
  }
  // Takes every descriptor under the soft limit but `left`.
  void useAllBut(int left) {
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) spare_.push_back(fd);
    for (int i = 0; i < left && !spare_.empty(); ++i) {
      ::close(spare_.back());
      spare_.pop_back();
    }
  }

 private:
  rlimit saved_{};
  std::vector<int> spare_;
};

int connectLoopback(int fd, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

double cpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

TEST(Wire, StartRaisesTheSoftDescriptorLimitToTheHardOne) {
  DescriptorLimit limit;
  rlimit r{};
  ::getrlimit(RLIMIT_NOFILE, &r);
  if (r.rlim_max < 256) GTEST_SKIP() << "a hard limit of " << r.rlim_max << " descriptors";
  limit.setSoft(128);
  TestServer s({}, quick());
  ::getrlimit(RLIMIT_NOFILE, &r);
  EXPECT_EQ(r.rlim_cur, r.rlim_max);
}

TEST(Wire, AcceptWaitsInsteadOfSpinningWhenDescriptorsRunOut) {
  TestServer s({}, quick());
  // The clients' sockets first: the server shares this process's descriptors.
  std::vector<int> clients;
  for (int i = 0; i < 10; ++i) clients.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  {
    DescriptorLimit limit;
    limit.exhaustUnder(512);
    // Connected by the kernel, but the server has no descriptor to accept them with.
    for (int fd : clients) ASSERT_EQ(connectLoopback(fd, s.server().port()), 0);
    const double before = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_LT(cpuSeconds() - before, 0.25) << "the server spins while accept fails";
  }
  // With descriptors back, the waiting connections are accepted and others served.
  const Reply time = s.get("/api_v1/get_time.php");
  EXPECT_EQ(time.status, 200);
  for (int fd : clients) ::close(fd);
}

TEST(Wire, AnAnsweredConnectionGivesItsDescriptorToANewcomerWhenTheyRunOut) {
  TestServer s({}, quick());
  // One request through a worker first: UBSan checks a class's dynamic type the first time
  // through a pipe of its own, which it cannot open once the descriptors have run out.
  ASSERT_EQ(s.get("/api_v1/get_time.php").status, 200);
  // Refused, and still read for a while after its answer in case more comes.
  RawConnection refused(s.server().port());
  refused.send("GET /api_v1/get_time.php HTTP/1.1\r\n" + padding(70, 1000));
  ASSERT_EQ(statusOf(refused.receive()), 431);
  const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  std::string answer;
  {
    DescriptorLimit limit;
    limit.exhaustUnder(512);
    ASSERT_EQ(connectLoopback(client, s.server().port()), 0);
    const std::string request = "GET /api_v1/get_time.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    ASSERT_EQ(::send(client, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    // Well before the refused connection would close by itself (a second).
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 700) == 1) {
      char buf[256];
      const ssize_t n = ::recv(client, buf, sizeof buf, 0);
      if (n > 0) answer.assign(buf, static_cast<std::size_t>(n));
    }
  }
  ::close(client);
  EXPECT_EQ(statusOf(answer), 200) << "the newcomer waited for a connection already answered";
}

// The largest queue of connections not yet accepted of the socket listening on the port.
int listenBacklog(int port) {
  const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
  if (fd < 0) return -1;
  struct {
    nlmsghdr header;
    inet_diag_req_v2 request;
  } message{};
  message.header.nlmsg_len = sizeof message;
  message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
  message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
  message.request.sdiag_family = AF_INET;
  message.request.sdiag_protocol = IPPROTO_TCP;
  message.request.idiag_states = 1u << 10;  // listening
  int backlog = -1;
  if (::send(fd, &message, sizeof message, 0) == sizeof message) {
    alignas(nlmsghdr) char buf[32 * 1024];
    for (bool done = false; !done && backlog < 0;) {
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      for (auto* h = reinterpret_cast<nlmsghdr*>(buf); NLMSG_OK(h, static_cast<unsigned>(n));
           h = NLMSG_NEXT(h, n)) {
        if (h->nlmsg_type == NLMSG_DONE || h->nlmsg_type == NLMSG_ERROR) {
          done = true;
          break;
        }
        const auto* m = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
        if (ntohs(m->id.idiag_sport) == port) backlog = static_cast<int>(m->idiag_wqueue);
      }
    }
  }
  ::close(fd);
  return backlog;
}

TEST(Wire, TheListenQueueHoldsABurstOfClients) {
  TestServer s;
  const int backlog = listenBacklog(s.server().port());
  if (backlog < 0) GTEST_SKIP() << "the kernel's socket diagnostics are not available here";
  EXPECT_GE(backlog, 128);
}

}  // namespace
