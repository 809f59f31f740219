// The server under floods over raw sockets: clients that never read their answer, whole requests
// sent by clients that leave at once, connections that hold the shared body budget, and floods
// of new connections; through each, other clients' calls are answered. The waits are far longer
// than a loaded machine needs and far shorter than what each flood would hold without its
// bound, so a slow machine makes no failure and a missing bound still does.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TestServer.h"

namespace {

using servertest::quick;
using servertest::RawConnection;
using servertest::statusOf;
using servertest::TestServer;
using Clock = std::chrono::steady_clock;

// The server's workers, as Server sizes them.
std::size_t workers() { return std::max(32u, 2 * std::thread::hardware_concurrency()); }

// The longest any wait of these tests takes an answer or a close to come: ten times what a
// loaded machine needs, a fraction of what the floods hold without their bounds (minutes).
constexpr int kPatienceMs = 10000;

int msUntil(Clock::time_point end) {
  return static_cast<int>(std::max<long long>(
      0, std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count()));
}

// Calls get_time every `everyMs` while `running`, each given kPatienceMs; counts those answered.
class Prober {
 public:
  Prober(int port, int everyMs)
      : thread_([this, port, everyMs] {
          while (running_) {
            httplib::Client c("127.0.0.1", port);
            c.set_connection_timeout(0, kPatienceMs * 1000);
            c.set_read_timeout(0, kPatienceMs * 1000);
            c.set_write_timeout(0, kPatienceMs * 1000);
            const auto r = c.Get("/api_v1/get_time.php?app_id=225");
            ++asked_;
            if (r && r->status == 200) ++answered_;
            std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
          }
        }) {}
  ~Prober() { stop(); }
  void stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
  }
  int asked() const { return asked_; }
  int answered() const { return answered_; }

 private:
  std::atomic<bool> running_{true};
  std::atomic<int> asked_{0}, answered_{0};
  std::thread thread_;
};

// What a worker leaves of an answer the client does not take at once goes to the listener's
// sender, so clients that read slowly or not at all hold no worker; a small send buffer on the
// server's side makes that so whatever the machine's defaults.
server::Config sending() {
  server::Config config = quick();
  config.sendBufferBytes = 4096;
  config.keepRequestLog = false;
  return config;
}

// Connections that ask for an answer of 2 MB (or `answerBytes`) and never read it, each with a
// small receive window, so that with the server's small send buffer the answer cannot leave it.
std::vector<std::unique_ptr<RawConnection>> stuckReaders(TestServer& s, std::size_t count,
                                                         std::size_t answerBytes = 2 * 1024 *
                                                                                   1024) {
  s.switches().set("/big", server::Fault::httpStatus(200, std::string(answerBytes, 'b')));
  std::vector<std::unique_ptr<RawConnection>> out;
  for (std::size_t i = 0; i < count; ++i) {
    out.push_back(std::make_unique<RawConnection>(s.server().port(), 1));
    out.back()->send("GET /big HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  }
  return out;
}

// Waits until at least `count` of the connections got the first bytes of their answer (or
// were closed): that many workers are sending. False when that did not come within
// kPatienceMs.
bool answering(const std::vector<std::unique_ptr<RawConnection>>& conns, std::size_t count) {
  const auto giveUp = Clock::now() + std::chrono::milliseconds(kPatienceMs);
  for (;;) {
    std::vector<pollfd> polls;
    for (const auto& c : conns) polls.push_back({c->fd(), POLLIN, 0});
    ::poll(polls.data(), polls.size(), 0);
    const auto ready = std::count_if(polls.begin(), polls.end(),
                                     [](const pollfd& p) { return p.revents != 0; });
    if (static_cast<std::size_t>(ready) >= count) return true;
    if (Clock::now() > giveUp) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(Flood, ClientsThatDoNotReadTheirAnswersHoldNoWorkerPastTheirDeadline) {
  server::Config config = sending();
  config.minBytesPerSec = 16 * 1024 * 1024;  // 2 MB within the time-out and a moment
  TestServer s({}, config);
  auto stuck = stuckReaders(s, workers() + 8);
  // Every worker is sending to a client that does not read (or has already given up on it).
  ASSERT_TRUE(answering(stuck, workers()));
  {
    Prober probe(s.server().port(), 100);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    probe.stop();
    EXPECT_GT(probe.asked(), 0);
    EXPECT_EQ(probe.answered(), probe.asked()) << "get_time waited behind answers nobody reads";
  }
  const auto giveUp = Clock::now() + std::chrono::milliseconds(kPatienceMs);
  for (auto& c : stuck)
    EXPECT_TRUE(c->closedWithin(msUntil(giveUp))) << "still open past its deadline";
}

TEST(Flood, StopEndsTheServerWhileClientsDoNotReadTheirAnswers) {
  TestServer s({}, sending());  // 2 MB at 16 KB/s: the answers could take minutes
  auto stuck = stuckReaders(s, workers() + 8);
  // Every worker is in its send: the stop must end them, not wait for them.
  ASSERT_TRUE(answering(stuck, workers()));
  auto stopped = std::async(std::launch::async, [&] { s.server().stop(); });
  const bool inTime = stopped.wait_for(std::chrono::milliseconds(kPatienceMs)) ==
                      std::future_status::ready;
  stuck.clear();  // closing them ends the sends that still block, so the test itself ends
  stopped.wait();
  EXPECT_TRUE(inTime) << "stop waited for clients that do not read";
}

TEST(Flood, RequestsQueuedBehindBusyWorkersAreDroppedOnceTheirClientsLeave) {
  server::Config config = quick();
  config.keepRequestLog = false;
  TestServer s({}, config);
  // Every worker busy with an answer held back.
  s.switches().set("/api_v1/get_shinsei.php", server::Fault::held());
  std::vector<std::unique_ptr<RawConnection>> busy;
  for (std::size_t i = 0; i < workers(); ++i) {
    busy.push_back(std::make_unique<RawConnection>(s.server().port()));
    busy.back()->send("GET /api_v1/get_shinsei.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  }
  const auto giveUp = Clock::now() + std::chrono::seconds(2);
  while (s.switches().heldCount() < static_cast<int>(workers()) && Clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(s.switches().heldCount(), static_cast<int>(workers()));
  // Meanwhile 4 clients send whole 60 KB reports and leave at once, for a second or 1 000
  // reports (which the kernel's queue of connections holds, so no client waits to connect).
  const std::string request =
      "POST /api_v1/send_debug_data.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\nContent-Length: 61440\r\n\r\napp_id=225&data=" +
      std::string(61440 - 16, 'd');
  std::atomic<long> sent{0};
  std::vector<std::thread> flood;
  const auto floodEnd = Clock::now() + std::chrono::seconds(1);
  for (int i = 0; i < 4; ++i)
    flood.emplace_back([&] {
      while (Clock::now() < floodEnd && sent < 1000) {
        try {
          RawConnection conn(s.server().port());
          if (conn.send(request)) ++sent;
        } catch (const std::runtime_error&) {
          // The kernel's queue is full: the flood's own connections fail.
        }
      }
    });
  for (auto& t : flood) t.join();
  ASSERT_GT(sent, static_cast<long>(workers()));
  s.switches().releaseHeld();
  s.switches().clear("/api_v1/get_shinsei.php");
  {
    Prober probe(s.server().port(), 50);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    probe.stop();
    EXPECT_GT(probe.asked(), 0);
    EXPECT_EQ(probe.answered(), probe.asked()) << "get_time waited behind the queue";
  }
  const auto lines = s.traceLines();
  // A report the listener refused (its body stopped coming while the queue was full) did not
  // run either.
  const auto ran = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.find("/api_v1/send_debug_data.php -> ") != std::string::npos &&
           l.find("not run") == std::string::npos;
  });
  EXPECT_EQ(ran, 0) << "of " << sent << " reports whose clients had left";
}

// A chunked body of one-byte chunks of `wireBytes` on the wire, sent and then kept alive with a
// chunk now and then.
std::string tinyChunks(std::size_t wireBytes) {
  const std::string chunk = "1;" + std::string(56, 'e') + "\r\nx\r\n";
  std::string out;
  while (out.size() + chunk.size() <= wireBytes) out += chunk;
  return out;
}

TEST(Flood, WhenTheBodyBudgetIsFullTheConnectionHoldingTheMostIsRefused) {
  server::Config config = quick();
  config.maxBodyBytes = 256 * 1024;
  config.readTimeoutMs = 1000;
  config.bodyTimeoutMs = 8000;
  TestServer s({}, config);
  const std::string head =
      "POST /api_v1/send_debug_data.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
      "application/x-www-form-urlencoded\r\n";
  // Together past what the workers can hold (workers x the largest request, 320 KB), each
  // 250 KB.
  const std::size_t hogs = workers() * 320 / 250 + 8;
  std::vector<std::unique_ptr<RawConnection>> held;
  for (std::size_t i = 0; i < hogs; ++i) {
    held.push_back(std::make_unique<RawConnection>(s.server().port()));
    held.back()->send(head + "Transfer-Encoding: chunked\r\n\r\n" + tinyChunks(250 * 1024));
  }
  std::atomic<bool> done{false};
  std::thread keepAlive([&] {
    while (!done) {
      for (auto& c : held) c->send(tinyChunks(64));
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The game's save export and legacy upload are such bodies.
  int refused = 0;
  for (const std::size_t size : {70 * 1024, 200 * 1024, 70 * 1024, 200 * 1024, 200 * 1024}) {
    const std::string body = "app_id=225&data=" + std::string(size - 16, 'd');
    RawConnection conn(s.server().port());
    conn.send(head + "Content-Length: " + std::to_string(size) + "\r\n\r\n" + body);
    const int status = statusOf(conn.receive(3000));
    EXPECT_NE(status, -1);
    if (status == 503) ++refused;
  }
  done = true;
  keepAlive.join();
  EXPECT_EQ(refused, 0) << "honest bodies were refused for the budget others hold";
}

TEST(Flood, AFloodOfNewConnectionsShutsOutNoHonestCall) {
  server::Config config = quick();
  // The flood's connections never time out within the test and the flood closes only those the
  // server dropped: only the server's eviction lets a newcomer into the full table.
  config.headerTimeoutMs = 60000;
  // The table of connections being read turns over at most 64 a pass: one as large as the
  // server's own leaves a newcomer many passes to send its request before it is the quietest
  // (with a table of 64 a client that sent a moment after its connect could be dropped).
  config.maxGathering = 4096;
  TestServer s({}, config);
  // A few more connections than the table, so it stays full and an honest call waits behind
  // few of them in the kernel's queue.
  const std::size_t perThread = (config.maxGathering + 256) / 2;
  std::atomic<bool> flooding{true};
  std::atomic<int> full{0};
  std::vector<std::thread> flood;
  for (int i = 0; i < 2; ++i)
    flood.emplace_back([&] {
      std::deque<std::unique_ptr<RawConnection>> open;
      bool counted = false;
      while (flooding) {
        if (open.size() >= perThread) {
          if (!counted) ++full;
          counted = true;
          std::vector<pollfd> polls;
          for (const auto& c : open) polls.push_back({c->fd(), POLLIN, 0});
          ::poll(polls.data(), polls.size(), 1);
          std::deque<std::unique_ptr<RawConnection>> kept;
          for (std::size_t k = 0; k < open.size(); ++k)
            if (polls[k].revents == 0) kept.push_back(std::move(open[k]));
          open.swap(kept);
          continue;
        }
        try {
          open.push_back(std::make_unique<RawConnection>(s.server().port()));
          open.back()->send("G");
        } catch (const std::runtime_error&) {
          // The kernel's queue is full: the flood's own connections fail.
        }
      }
    });
  const auto giveUp = Clock::now() + std::chrono::milliseconds(kPatienceMs);
  while (full < 2 && Clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(full, 2) << "the flood did not fill the table";
  int refused = 0, failed = 0;
  for (int i = 0; i < 30 && failed == 0; ++i) {
    RawConnection conn(s.server().port());
    conn.send("GET /api_v1/get_time.php?app_id=225 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const int status = statusOf(conn.receive(kPatienceMs));
    if (status == 503) ++refused;
    if (status != 200 && status != 503) ++failed;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  flooding = false;
  for (auto& t : flood) t.join();
  EXPECT_EQ(refused, 0) << "honest calls evicted by the flood";
  EXPECT_EQ(failed, 0) << "an honest call found no room";
}

// Waits (at most 20 s) until the server has run `count` requests for `path`.
void waitUntilRun(const TestServer& s, const std::string& path, std::size_t count) {
  const std::string ran = "GET " + path + " -> ";
  const auto giveUp = Clock::now() + std::chrono::seconds(20);
  for (;;) {
    const auto lines = s.traceLines();
    const auto n = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.rfind(ran, 0) == 0;
    });
    if (static_cast<std::size_t>(n) >= count || Clock::now() > giveUp) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// How many of `conns` the server has ended (its FIN or reset came), once at least `atLeast` have
// or `within` passed; none of their bytes is read: reading would be taking the answer.
std::size_t endedOnce(const std::vector<std::unique_ptr<RawConnection>>& conns,
                      std::size_t atLeast, std::chrono::seconds within) {
  const auto giveUp = Clock::now() + within;
  for (;;) {
    std::size_t ended = 0;
    for (const auto& c : conns) {
      pollfd p{c->fd(), POLLRDHUP, 0};
      if (::poll(&p, 1, 0) == 1) ++ended;
    }
    if (ended >= atLeast || Clock::now() > giveUp) return ended;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Calls get_time from `clients` clients at once, each given 10 s; how many were answered.
int getTimeAnsweredAtOnce(int port, int clients) {
  std::atomic<int> answered{0};
  std::vector<std::thread> calls;
  for (int i = 0; i < clients; ++i)
    calls.emplace_back([&] {
      httplib::Client c("127.0.0.1", port);
      c.set_connection_timeout(10, 0);
      c.set_read_timeout(10, 0);
      c.set_write_timeout(10, 0);
      const auto r = c.Get("/api_v1/get_time.php?app_id=225");
      if (r && r->status == 200) ++answered;
    });
  for (auto& t : calls) t.join();
  return answered;
}

TEST(Flood, AnswersNobodyReadsHoldNoWorkerAndEndOnceNothingIsTakenForTheTimeOut) {
  TestServer s({}, sending());  // taking nothing for 200 ms ends a connection
  // 2 MB at the slowest honest rate (16 KB/s) would be given two minutes.
  auto stuck = stuckReaders(s, workers() + 8);
  waitUntilRun(s, "/big", workers());  // every worker has had one
  EXPECT_EQ(getTimeAnsweredAtOnce(s.server().port(), 5), 5)
      << "get_time waited behind answers nobody reads";
  EXPECT_EQ(endedOnce(stuck, stuck.size(), std::chrono::seconds(10)), stuck.size())
      << "connections that took nothing stayed open";
}

TEST(Flood, AClientThatTakesATrickleIsEndedOnceItsAnswersAllowanceIsSpent) {
  server::Config config = sending();
  config.readTimeoutMs = 2000;
  config.minBytesPerSec = 1024 * 1024;  // 2 MB: 2 s plus 2 s
  TestServer s({}, config);
  auto conn = stuckReaders(s, 1);
  // 1 KB every 50 ms (20 KB/s): at most 600 KB of the answer in the 30 s given.
  std::size_t taken = 0;
  bool ended = false;
  const auto giveUp = Clock::now() + std::chrono::seconds(30);
  while (!ended && Clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    char buf[1024];
    const ssize_t n = ::recv(conn[0]->fd(), buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) taken += static_cast<std::size_t>(n);
    ended = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
  }
  EXPECT_TRUE(ended) << "a trickle held its answer past its allowance; taken: " << taken;
  EXPECT_LT(taken, std::size_t{2 * 1024 * 1024});
}

TEST(Flood, PastTheSendersBudgetTheAnswerQuietTheLongestIsDropped) {
  server::Config config = sending();
  config.readTimeoutMs = 60000;  // nothing is ended for taking nothing within the test
  config.sendBufferBytes = 64 * 1024;  // still far below an answer, fewer passes for the reader
  TestServer s({}, config);
  // 10 answers of 8 MB nobody reads, past the 64 MB the sender holds.
  auto stuck = stuckReaders(s, 10, 8 * 1024 * 1024);
  waitUntilRun(s, "/big", stuck.size());
  // A client that reads its answer as it comes gets it whole.
  RawConnection reader(s.server().port());
  reader.send("GET /big HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
  const std::string answer = reader.receive(30000);
  EXPECT_EQ(statusOf(answer), 200);
  EXPECT_GT(answer.size(), std::size_t{8 * 1024 * 1024});
  const std::size_t ended = endedOnce(stuck, 2, std::chrono::seconds(10));
  EXPECT_GE(ended, 2u) << "the sender held more than its budget";
  EXPECT_LE(ended, 4u) << "more were dropped than the budget needs";
}

}  // namespace
