#pragma once
// A toffil-server started in process on a free port of 127.0.0.1, with a cpp-httplib client
// for it and helpers for the two kinds of answer.
#include <httplib.h>

#include <memory>
#include <string>

#include "runtime/value/Value.h"
#include "server/Decode.h"
#include "server/Server.h"
#include "server/Storage.h"

namespace servertest {

inline constexpr const char* kApiKey = "0f6c1d52-7a1e-4c8e-9a57-3b2d1f0e4c61";
// 2026-12-26 12:00:00 in Japan (03:00 UTC).
inline constexpr long long kNoon = 1798254000;

struct Reply {
  int status = -1;  // -1: no answer (the connection failed or dropped)
  std::string body;
  server::Params form() const { return server::Params::fromText(body); }
  rt::Value json() const;
};

// A connection of our own to the server, for what no client library sends: bodies cut short,
// headers trickled a line at a time.
class RawConnection {
 public:
  // receiveBuffer > 0: the socket's receive buffer, set before it connects (a small one keeps
  // the window the server may fill small).
  explicit RawConnection(int port, int receiveBuffer = 0);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // False once the server closed the connection.
  bool send(const std::string& bytes);
  // No more bytes from us; the server sees the end of the stream.
  void finish();
  // What the server sends until it closes the connection or timeoutMs pass.
  std::string receive(int timeoutMs = 5000);
  // Whether the server closed the connection (or answered and closed) within timeoutMs.
  bool closedWithin(int timeoutMs);
  int fd() const { return fd_; }

 private:
  // Reads until the server closes (true) or timeoutMs pass (false).
  bool drain(int timeoutMs, std::string& out);
  int fd_ = -1;
};

// Short waits and a 64 KB body cap, so that a body that stops coming is given up on quickly.
server::Config quick();

// The status of a raw answer ("HTTP/1.1 400 ..." gives 400), -1 without one.
int statusOf(const std::string& answer);

class TestServer {
 public:
  // dbPath "": in memory. The clock starts stopped at startAt (a restart days later: later).
  explicit TestServer(std::string dbPath = {}, server::Config config = {},
                      long long startAt = kNoon);
  ~TestServer();

  server::Server& server() { return *server_; }
  server::Switches& switches() { return server_->switches(); }
  server::Clock& clock() { return server_->clock(); }
  std::vector<std::string> traceLines() const;

  Reply get(const std::string& pathAndQuery, const httplib::Headers& headers = {});
  Reply post(const std::string& pathAndQuery, const std::string& body,
             const httplib::Headers& headers = {}, const std::string& contentType = "text/plain");

 private:
  std::unique_ptr<server::Server> server_;
  std::shared_ptr<std::vector<std::string>> trace_;
  std::shared_ptr<std::mutex> traceMutex_;
};

// The bytes a budget counted as the store in the file `db` ran (`name`: its row in the
// store) equal a count of the store from scratch, as the server makes for a store written
// before the budget when it opens it: rows kept, dropped and replaced were all counted as
// they came and went. Expects a count above 0.
void expectCountedAsFromScratch(const std::string& db, server::Kept what, const char* name);

}  // namespace servertest
