/*
 * Runs a real server inside the test process and talks to it over loopback. A TestServer fills in
 * the config, routes trace lines into a list shared with the server's callback, stops the clock at
 * a chosen time and then starts listening. Its get and post go through an HTTP client and end as a
 * Reply, while RawConnection writes bytes straight to a socket for requests that such a client
 * would not send. The remaining helpers build a config with short limits, read the status from raw
 * answers and compare stored byte counts with a fresh count.
 */
#include "TestServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "runtime/value/Json.h"

namespace servertest {

rt::Value Reply::json() const { return rt::json::parse(body); }

TestServer::TestServer(std::string dbPath, server::Config config, long long startAt)
    : trace_(std::make_shared<std::vector<std::string>>()),
      traceMutex_(std::make_shared<std::mutex>()) {
  // The dbPath argument and the trace callback set below replace whatever the caller's config
  // holds for them; the API key is filled in only if it is empty.
  config.dbPath = std::move(dbPath);
  if (config.apiKey.empty()) config.apiKey = kApiKey;
  // The callback holds shared pointers of its own. server_ is the first member and so is destroyed
  // last, after trace_ and traceMutex_, and the list and mutex must still exist for as long as the
  // callback does.
  auto lines = trace_;
  auto mutex = traceMutex_;
  config.trace = [lines, mutex](const std::string& line) {
    std::lock_guard lock(*mutex);
    lines->push_back(line);
  };
  server_ = std::make_unique<server::Server>(std::move(config));
  // The clock is set before the start, so that even the first request sees startAt.
  server_->clock().set(startAt);
  server_->start();
}

TestServer::~TestServer() { server_->stop(); }

std::vector<std::string> TestServer::traceLines() const {
  // The list is copied under the lock, as server threads may be adding lines meanwhile; the caller
  // gets a snapshot.
  std::lock_guard lock(*traceMutex_);
  return *trace_;
}

namespace {

// No test times the server through this client: its time-outs only end a test whose server
// hangs, so they are far past what a request takes on a loaded machine whose disk is slow to
// sync (a request has taken ten seconds there).
httplib::Client client(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(60);
  c.set_read_timeout(60);
  c.set_write_timeout(60);
  return c;
}

Reply toReply(const httplib::Result& r) {
  Reply out;
  // Without a response r is false, and out keeps status -1 and an empty body.
  if (r) {
    out.status = r->status;
    out.body = r->body;
  }
  return out;
}

}  // namespace

Reply TestServer::get(const std::string& pathAndQuery, const httplib::Headers& headers) {
  // Each call makes its own client, so calls from several threads share no connection.
  auto c = client(server_->port());
  return toReply(c.Get(pathAndQuery, headers));
}

Reply TestServer::post(const std::string& pathAndQuery, const std::string& body,
                       const httplib::Headers& headers, const std::string& contentType) {
  auto c = client(server_->port());
  return toReply(c.Post(pathAndQuery, headers, body, contentType));
}

RawConnection::RawConnection(int port, int receiveBuffer) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ >= 0 && receiveBuffer > 0)
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0)
    throw std::runtime_error("cannot connect to the test server");
}

RawConnection::~RawConnection() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawConnection::send(const std::string& bytes) {
  // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE would
  // end the test process. A partial write also counts as false.
  return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
         static_cast<ssize_t>(bytes.size());
}

// Closes the sending half alone, so the answer can still be received.
void RawConnection::finish() { ::shutdown(fd_, SHUT_WR); }

bool RawConnection::drain(int timeoutMs, std::string& out) {
  // The deadline is fixed once, so a server that trickles bytes cannot stretch the wait.
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    pollfd p{fd_, POLLIN, 0};
    // The check on left comes first because poll takes a negative timeout as a wait without end.
    if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buf[4096];
    const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    // Zero is an orderly close; an error such as a reset counts as closed too.
    if (n <= 0) return true;
    out.append(buf, static_cast<std::size_t>(n));
  }
}

std::string RawConnection::receive(int timeoutMs) {
  std::string out;
  drain(timeoutMs, out);
  return out;
}

bool RawConnection::closedWithin(int timeoutMs) {
  std::string ignored;
  return drain(timeoutMs, ignored);
}

server::Config quick() {
  server::Config c;
  c.readTimeoutMs = 200;
  c.headerTimeoutMs = 400;
  c.maxBodyBytes = 64 * 1024;
  return c;
}

int statusOf(const std::string& answer) {
  if (answer.rfind("HTTP/1.", 0) != 0 || answer.size() < 12) return -1;
  // "HTTP/1.1 " takes 9 characters and the status 3 more, hence the minimum of 12.
  return std::stoi(answer.substr(9, 3));
}

void expectCountedAsFromScratch(const std::string& db, server::Kept what, const char* name) {
  // The two start out different, so they cannot match by never being set.
  std::int64_t counted = 0, recounted = -1;
  {
    TestServer s(db);
    s.server().storage().transact([&](server::Transaction& tx) { counted = tx.keptBytes(what); });
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  // Without its row the kind has no stored total, so the next server to open the file has to count
  // the rows again. The first server is gone by now, its block having ended.
  const std::string forget = std::string("DELETE FROM record_bytes WHERE kind = '") + name + "'";
  ASSERT_EQ(sqlite3_exec(raw, forget.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(raw);
  TestServer s(db);
  s.server().storage().transact([&](server::Transaction& tx) { recounted = tx.keptBytes(what); });
  EXPECT_GT(counted, 0) << name;
  EXPECT_EQ(counted, recounted) << name;
}

}  // namespace servertest
