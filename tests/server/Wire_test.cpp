// The server under broken and slow clients, over raw sockets: bodies that do not arrive whole,
// headers trickled a line at a time, and the queue of connections not yet accepted.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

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
using servertest::RawConnection;
using servertest::statusOf;
using servertest::TestServer;

// Short waits, so that a body that stops coming is given up on quickly.
server::Config quick() {
  server::Config c;
  c.readTimeoutMs = 200;
  c.headerTimeoutMs = 400;
  c.maxBodyBytes = 64 * 1024;
  return c;
}

std::string head(const std::string& target, const std::string& headers, const std::string& length) {
  return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers +
         "Content-Length: " + length + "\r\n\r\n";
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
    EXPECT_EQ(statusOf(conn.receive()), c.status) << c.what;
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
