#pragma once
// toffil-server in process: the maker's form API, the game's JSON REST API and the pages, on
// 127.0.0.1. Tests start one on a free port, point the client at baseUrl(), act on switches()
// and clock(), and read requests(); the executable (main.cpp) is a thin shell around it.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Clock.h"
#include "server/Http.h"
#include "server/Switches.h"

namespace server {

class Storage;
class Catalog;
class Endpoints;
class Listener;

struct Config {
  int port = 0;        // 0: a free port
  std::string dbPath;  // the SQLite file; "" keeps everything in memory
  std::string apiKey;  // the REST API's key ("Api-Key"); empty refuses every REST call
  // The game's application folder, as its --data-dir: the data files (gachaData.txt,
  // kisekaeSkinData.txt, kisekaeCafeData.txt) are read from its textfile/; "" uses the source
  // tree's assets/.
  std::string dataDir;
  std::size_t maxBodyBytes = 8 * 1024 * 1024;  // any request body
  std::size_t maxUploadBytes = 1024 * 1024;    // a REST save upload
  std::int64_t tokenLifetimeSec = 24 * 60 * 60;
  // Stored answers and the grant records of daily and hourly limits are dropped once older
  // than this, expired tokens at once. The store is pruned before the server listens, then on
  // a thread of its own each interval (of the machine's time) in which the server's clock
  // moved on as far; never inside a request.
  std::int64_t keepAnswersSec = 24 * 60 * 60;
  std::int64_t pruneIntervalSec = 60;
  // Each kind of the records nothing reads back (debug reports, analytics events, install
  // pings, push registrations, inquiries) keeps its newest within this many bytes, the oldest
  // dropped first, and so do the launched users that never logged in, the stored answers and
  // the tokens besides each user's newest; money records (grants, draws) and backups are kept
  // whole.
  std::int64_t recordBudgetBytes = 8 * 1024 * 1024;
  // The older transfer's keys and uploaded files together: a few of the largest saves.
  std::int64_t legacyBudgetBytes = 32 * 1024 * 1024;
  // Failed transfer downloads allowed per backup id and per user (of a token) in each window;
  // past them the call is refused without hashing.
  int transferAttempts = 10;
  std::int64_t transferWindowSec = 60;
  // Failed downloads of backup ids that do not exist allowed in each window, whatever ids they
  // name (each made-up id reaches its own limit only once tried as often as a real one).
  int failedDownloads = 120;
  // The threads that hash passwords (0: a quarter of the cores). Past a few waiting hashes per
  // thread a call is refused without hashing.
  unsigned hashThreads = 0;
  // The PBKDF2 rounds of each new password's hash (and of the hash for a made-up backup id).
  // Tests take few, so that none waits on how fast a loaded machine hashes at low priority.
  int passwordIterations = 60000;
  // Tests only: each password hash calls it on its pool thread before it hashes, so a test
  // can hold the hashes there (a gate it opens) instead of making them slow. None by default.
  std::function<void()> hashGate;
  // A request's line and headers must arrive whole within this; a body's next bytes within
  // readTimeoutMs, or the request answers 400 without running.
  int headerTimeoutMs = 3000;
  int readTimeoutMs = 5000;
  // Keep every request whole in requests() (tests read it); the executable turns it off.
  bool keepRequestLog = true;
  // Server days start at midnight of this offset from UTC (Japan's time by default).
  std::int64_t dayOffsetSec = 9 * 60 * 60;
  // One line per request, secrets masked (the executable writes them to stderr); none: silent.
  std::function<void(const std::string&)> trace;
  // A body must arrive whole within bodyTimeoutMs plus what its length needs at a slow but
  // honest rate (minBytesPerSec), however steadily it trickles; an answer must be taken whole
  // within readTimeoutMs plus its length at that rate, and a client that takes none of it for
  // readTimeoutMs is closed too, whatever its length (no worker waits for it meanwhile). At most
  // maxGathering connections are read before their request is whole; past that the one quiet
  // the longest is dropped.
  int bodyTimeoutMs = 5000;
  std::size_t minBytesPerSec = 16 * 1024;
  std::size_t maxGathering = 4096;
  // The kernel's send buffer of each connection in bytes; 0 leaves the kernel's own, which
  // grows with the connection. Tests set a small one, so that what an answer leaves unsent
  // does not depend on the machine.
  int sendBufferBytes = 0;
};

// One request as it came over the wire, with the answer it got.
struct LoggedRequest {
  std::string method;
  std::string path;
  std::string rawQuery;
  std::vector<Header> headers;
  std::string body;
  int status = 0;
  std::string answer;
  bool disconnected = false;
};

class Server {
 public:
  explicit Server(Config config);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds 127.0.0.1 and serves on a thread of its own; throws std::runtime_error when it
  // cannot bind or open the store.
  void start();
  // Releases held answers, stops serving and waits for the serving and pruning threads.
  // Idempotent.
  void stop();
  bool running() const;

  int port() const { return port_; }
  std::string baseUrl() const;  // "http://127.0.0.1:PORT"

  Switches& switches() { return switches_; }
  Clock& clock() { return clock_; }

  // The request log, in arrival order (empty unless Config::keepRequestLog).
  std::vector<LoggedRequest> requests() const;
  std::vector<LoggedRequest> requests(const std::string& path) const;
  void clearRequests();

  // Answers one request without the network (what the socket handler calls).
  HttpResponse handle(const HttpRequest& request);

  // The store, for tests that look behind the API.
  Storage& storage();

 private:
  void record(LoggedRequest entry);
  // Prunes the store, a failure (a full disk) left for the next round.
  void prune();
  void pruneEachInterval();

  Config config_;
  Clock clock_;
  Switches switches_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<Catalog> catalog_;
  std::unique_ptr<Endpoints> endpoints_;
  std::unique_ptr<Listener> http_;
  int port_ = 0;
  mutable std::mutex logMutex_;
  std::vector<LoggedRequest> log_;
  std::int64_t lastPrune_ = 0;  // the server's time of the last prune (the pruning thread's)
  std::mutex pruneMutex_;
  std::condition_variable pruneWake_;
  bool stopping_ = false;
  std::thread pruner_;
};

}  // namespace server
