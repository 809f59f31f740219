#pragma once
// Loopback peers for the HTTP tests: a cpp-httplib server on a free port of
// 127.0.0.1, and a one-shot raw socket peer that records the request bytes as
// they came and answers with bytes given by the test (for header order).
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

namespace nettest {

class HttpServer {
 public:
  HttpServer() = default;
  ~HttpServer() { stop(); }
  httplib::Server& server() { return server_; }
  // Binds and starts serving on a free port of 127.0.0.1.
  void start();
  void stop();
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

class RawPeer {
 public:
  // Listens on a free port; serves one connection with the given reply.
  explicit RawPeer(std::string reply);
  ~RawPeer();
  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // The request head and body as received (valid once the reply was sent).
  std::string request() const;

 private:
  int listenFd_ = -1;
  int port_ = 0;
  std::string reply_;
  std::string request_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// A port on 127.0.0.1 with nothing listening on it.
int closedPort();

}  // namespace nettest
