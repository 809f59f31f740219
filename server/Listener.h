#pragma once
// The server's sockets around cpp-httplib's request parsing. The library's own listener takes a
// backlog of 5 and gives each connection a worker from the first byte, so a few clients that
// trickle their headers or their body hold every worker. Here the listening socket is our own
// (a normal backlog), one thread gathers each connection's whole request — its headers, then
// the body its framing announces — each part with a deadline, before any worker sees it, and
// the workers run one request each through the library, from memory, send what the socket takes
// of the answer at once and hand the rest to one sender thread (a poll loop too), so a client
// that reads slowly or not at all holds no worker. What waits for a worker, what is held in
// memory and how long an answer may take are bounded, so floods of whole requests, of slow ones
// or of clients that never read cost no more.
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace server {

struct WireLimits {
  int headerTimeoutMs = 3000;  // the request line and headers must arrive whole by then
  int readTimeoutMs = 5000;    // the longest wait for the next bytes of a body
  // An answer must be taken whole within writeTimeoutMs plus its length at minBytesPerSec, with
  // no wait of writeTimeoutMs for the client to take its next bytes; a body must arrive whole
  // within bodyTimeoutMs plus its length at that rate.
  int writeTimeoutMs = 5000;
  int bodyTimeoutMs = 5000;
  std::size_t minBytesPerSec = 16 * 1024;
  std::size_t maxBodyBytes = 8 * 1024 * 1024;  // past it: 413 (with chunks, on the wire)
  // A header block past either answers 431.
  std::size_t maxHeaderBytes = 64 * 1024;
  std::size_t maxHeaderFields = 100;
  // Connections read at once; past it the one quiet the longest is dropped for a newcomer.
  std::size_t maxGathering = 4096;
  int sendBufferBytes = 0;  // each connection's SO_SNDBUF; 0: the kernel's own
  // Answers' rests the sender holds; past it the connection that took nothing the longest is
  // reset.
  std::size_t maxSendingBytes = 64 * 1024 * 1024;
  std::size_t workers = 8;
  // Whole requests waiting for a worker, by count and by bytes; while either is reached no
  // connection is read or accepted. 0: four per worker; four of the largest requests.
  std::size_t maxQueued = 0;
  std::size_t maxQueuedBytes = 0;
  // One line for each of the listener's own refusals, at most a few a second; none: silent.
  std::function<void(const std::string&)> trace;
};

class Listener : public httplib::Server {
 public:
  explicit Listener(WireLimits limits);
  ~Listener() override;

  // Listens on 127.0.0.1:port (0: a free one); the port, or -1 with errno saying why.
  int listenLoopback(int port);
  // Starts the gathering thread and the workers.
  void startServing();
  // Stops listening, drops connections still gathering or waiting, ends the answers still being
  // sent, and waits for the workers' requests in hand. Idempotent.
  void stopServing();
  bool serving() const { return serving_; }

 private:
  struct Gathering;
  struct Sending;
  struct Ready {
    int fd;
    std::string bytes;  // the request whole: headers and body
  };

  void gather();
  // Reads what arrived on a gathering connection; false once it left the table.
  bool readMore(Gathering& g, long long now);
  // Looks at what a connection sent so far: hands the request over when whole, refuses it
  // when it cannot be; false once it left the table.
  bool advance(Gathering& g, long long now);
  void refuse(Gathering& g, int status, long long now);
  // Counts what a connection holds in heldBytes_.
  void hold(Gathering& g, std::size_t bytes);
  // While the requests held in memory pass the budget, refuses the connection being gathered
  // that holds the most.
  void keepWithinBudget(std::vector<Gathering>& table, long long now);
  void acceptSome(std::vector<Gathering>& table, long long now);
  void traceRefusal(std::string_view request, int status, long long now);
  bool queueFull() const;
  // Drops the queued requests whose clients have left: nobody would read their answers.
  void dropGoneFromQueue();
  void work();
  void serveOne(Ready conn);
  // The sender's loop: sends the rests of answers as their clients take them.
  void sendRest();
  // Sends what the socket takes; false once the connection is done with (sent whole and
  // closed, or broken and reset).
  static bool sendSome(Sending& s, long long now);
  void handOver(Ready conn);
  void trimWhenQuiet();

  WireLimits limits_;
  std::size_t budget_ = 0;  // bytes of requests held in memory, all told
  int listenFd_ = -1;
  int stopFd_ = -1;  // readable once stopping: wakes the gatherer and the sender
  int wakeFd_ = -1;  // a worker made room in a full queue
  int sendWakeFd_ = -1;  // a worker handed over the rest of an answer
  long long acceptPausedUntilMs_ = 0;
  unsigned long long pass_ = 0;  // the gatherer's passes, to tell this pass's newcomers
  std::size_t readFrom_ = 0;     // where this pass starts reading, turning round the table
  long long traceSecond_ = 0;
  int tracedThisSecond_ = 0;
  unsigned long long untraced_ = 0;
  std::vector<char> chunk_;
  std::atomic<bool> serving_{false};
  std::atomic<bool> stopping_{false};
  // Bytes of requests (headers and bodies) held in memory, gathering, queued or served.
  std::atomic<std::size_t> heldBytes_{0};
  std::size_t readSinceTrim_ = 0;  // the gatherer's own
  std::thread gatherer_;
  std::vector<std::thread> workers_;
  mutable std::mutex queueMutex_;
  std::condition_variable queued_;
  std::deque<Ready> queue_;
  std::size_t queuedBytes_ = 0;
  std::thread sender_;
  std::mutex handMutex_;
  std::vector<Sending> handed_;  // rests of answers handed over, for the sender to take
};

}  // namespace server
