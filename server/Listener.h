#pragma once
// The server's sockets around cpp-httplib's request parsing. The library's own listener takes a
// backlog of 5 and gives each connection a worker from the first byte, so a few clients that
// trickle their headers or their body hold every worker. Here the listening socket is our own
// (a normal backlog), one thread gathers each connection's whole request — its headers, then
// the body its framing announces — each part with a deadline, before any worker sees it, and
// the workers run one request each through the library, from memory, and close the connection.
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
  // A body must arrive whole within bodyTimeoutMs plus its length at minBodyBytesPerSec.
  int bodyTimeoutMs = 5000;
  std::size_t minBodyBytesPerSec = 16 * 1024;
  std::size_t maxBodyBytes = 8 * 1024 * 1024;  // past it: 413
  // A header block past either answers 431.
  std::size_t maxHeaderBytes = 64 * 1024;
  std::size_t maxHeaderFields = 100;
  // Connections read at once; past it the one quiet the longest is dropped for a newcomer.
  std::size_t maxGathering = 4096;
  std::size_t workers = 8;
};

class Listener : public httplib::Server {
 public:
  explicit Listener(WireLimits limits);
  ~Listener() override;

  // Listens on 127.0.0.1:port (0: a free one); the port, or -1 with errno saying why.
  int listenLoopback(int port);
  // Starts the gathering thread and the workers.
  void startServing();
  // Stops listening, drops connections still gathering or waiting, and waits for the workers'
  // requests in hand. Idempotent.
  void stopServing();
  bool serving() const { return serving_; }

 private:
  struct Gathering;
  struct Ready {
    int fd;
    std::string bytes;    // the request whole: headers and body
    std::size_t counted;  // its body's bytes in bodyBytes_, until it is served
  };

  void gather();
  // Reads what arrived on a gathering connection; false once it left the table.
  bool readMore(Gathering& g, long long now);
  // Looks at what a connection sent so far: hands the request over when whole, refuses it
  // when it cannot be; false once it left the table.
  bool advance(Gathering& g, long long now);
  void refuse(Gathering& g, int status, long long now);
  void release(Gathering& g);
  void acceptAll(std::vector<Gathering>& table, long long now);
  void work();
  void serveOne(Ready conn);
  void handOver(Ready conn);

  WireLimits limits_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  long long acceptPausedUntilMs_ = 0;
  std::vector<char> chunk_;
  std::atomic<bool> serving_{false};
  std::atomic<bool> stopping_{false};
  // Bytes of request bodies held in memory, gathering, queued or served; kept within what the
  // workers could hold at once.
  std::atomic<std::size_t> bodyBytes_{0};
  std::thread gatherer_;
  std::vector<std::thread> workers_;
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::deque<Ready> queue_;
};

}  // namespace server
