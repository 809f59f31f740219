#pragma once
// The server's sockets around cpp-httplib's request parsing. The library's own listener takes a
// backlog of 5 and gives each connection a worker from the first byte, so a few clients that
// trickle their headers hold every worker. Here the listening socket is our own (a normal
// backlog), one thread gathers each connection's headers, with a deadline, before any worker
// sees it, and the workers run one request each through the library and close the connection.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

struct WireLimits {
  int headerTimeoutMs = 3000;  // the request line and headers must arrive whole by then
  int readTimeoutMs = 5000;    // the longest wait for the next bytes of a body
  int writeTimeoutMs = 5000;
  std::size_t workers = 8;
};

class Listener : public httplib::Server {
 public:
  explicit Listener(WireLimits limits);
  ~Listener() override;

  // Listens on 127.0.0.1:port (0: a free one); the port, or -1 when it cannot.
  int listenLoopback(int port);
  // Starts the gathering thread and the workers.
  void startServing();
  // Stops listening, drops connections still gathering or waiting, and waits for the workers'
  // requests in hand. Idempotent.
  void stopServing();
  bool serving() const { return serving_; }

 private:
  struct Gathering {
    int fd;
    std::string bytes;  // what arrived so far
    long long deadlineMs;
  };
  struct Ready {
    int fd;
    std::string bytes;  // the headers whole, maybe the start of the body
  };

  void gather();
  void work();
  void serveOne(Ready conn);
  void handOver(Ready conn);

  WireLimits limits_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  std::atomic<bool> serving_{false};
  std::atomic<bool> stopping_{false};
  std::thread gatherer_;
  std::vector<std::thread> workers_;
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::deque<Ready> queue_;
};

}  // namespace server
