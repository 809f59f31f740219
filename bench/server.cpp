// toffil-server under load from 1, 8 and 32 clients at once. The clients run in a process of
// their own (bench_server_client, started for each measurement), so the server here shares
// no process with them and the baseline and the measured server meet the same clients:
//  - BM_ConstantHandlerBaseline: a constant cpp-httplib handler on the library's own listener,
//    with its defaults (keep-alive, 5 requests a connection, a pool of 14 or more threads) but
//    TCP_NODELAY and the kernel's usual listen queue;
//  - BM_TimeCall: toffil-server's "get_time", which touches no store: its listener and
//    routing alone;
//  - BM_TokenCall: a token-checked REST call (the news list) with a fresh Idempotency-Key, so
//    each one checks a token, reads the news and stores its answer in one transaction; on the
//    in-memory store and on a store on the disk, whose every commit is synced;
//  - BM_TokenCallUnderHammering: the call while 8 more clients send downloads with wrong
//    passwords as fast as they are answered; the pacing of failed guesses (per id and of all
//    downloads) is lifted here so that every one is hashed (60 000 rounds of PBKDF2), the
//    worst a guesser with many user ids could do.
// Goals: at 8 clients the call runs at >= 0.5x the constant handler, and the hammering makes
// it at most 2x slower. The clients keep a connection for as long as the server does. Each
// case is one run of the client of TOFFIL_BENCH_SECONDS (1 s when unset); repetitions give
// medians. items_per_second is the calls answered 200 a second; server_cores the CPU the
// server's process used over the run (in cores), cpu_us_per_call that CPU divided among the
// calls.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/value/Json.h"
#include "server/Decode.h"
#include "server/Server.h"

extern char** environ;

namespace {

constexpr const char* kApiKey = "bench-api-key";
constexpr int kMaxClients = 32;
constexpr int kHammers = 8;
enum Store { kMemory = 0, kDisk = 1 };

double runSeconds() {
  const char* text = std::getenv("TOFFIL_BENCH_SECONDS");
  return text && std::atof(text) > 0 ? std::atof(text) : 1.0;
}

struct Account {
  std::string userId, token;
};

struct ClientRun {
  long calls = 0, failures = 0;
  double seconds = 0;
};

// Starts the client program on the given lines (see bench/support/ServerClient.cpp) and
// waits for its figures.
ClientRun runClients(int port, const std::vector<std::string>& lines) {
  int in[2], out[2];
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  const std::string portText = std::to_string(port), seconds = std::to_string(runSeconds());
  char* argv[] = {const_cast<char*>(TOFFIL_BENCH_CLIENT), const_cast<char*>(portText.c_str()),
                  const_cast<char*>(seconds.c_str()), nullptr};
  pid_t pid;
  const int spawned = posix_spawn(&pid, TOFFIL_BENCH_CLIENT, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(in[1]);
    ::close(out[0]);
    throw std::runtime_error("cannot start " + std::string(TOFFIL_BENCH_CLIENT));
  }
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  for (std::size_t sent = 0; sent < text.size();) {
    const ssize_t n = ::write(in[1], text.data() + sent, text.size() - sent);
    if (n <= 0) break;
    sent += static_cast<std::size_t>(n);
  }
  ::close(in[1]);
  std::string printed;
  char chunk[256];
  for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) > 0;)
    printed.append(chunk, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ClientRun run;
  const std::size_t last = printed.rfind("calls ");
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || last == std::string::npos ||
      std::sscanf(printed.c_str() + last, "calls %ld failures %ld seconds %lf", &run.calls,
                  &run.failures, &run.seconds) != 3)
    throw std::runtime_error("the client failed: " + printed);
  return run;
}

double processCpuSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Each iteration is one run of the client; the time is the client's own.
void measure(benchmark::State& state, int port, const std::vector<std::string>& lines) {
  long calls = 0, failures = 0;
  double seconds = 0, cpu = 0;
  for (auto _ : state) {
    const double cpuBefore = processCpuSeconds();
    const ClientRun run = runClients(port, lines);
    cpu += processCpuSeconds() - cpuBefore;
    state.SetIterationTime(run.seconds);
    calls += run.calls;
    failures += run.failures;
    seconds += run.seconds;
  }
  state.SetItemsProcessed(calls);
  state.counters["failures"] = static_cast<double>(failures);
  state.counters["server_cores"] = seconds > 0 ? cpu / seconds : 0;
  state.counters["cpu_us_per_call"] = calls > 0 ? cpu * 1e6 / static_cast<double>(calls) : 0;
  if (failures > 0) state.SkipWithError("calls failed");
}

httplib::Client setupClient(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(5);
  c.set_read_timeout(30);
  return c;
}

// One toffil-server with an account per client and a backup to guess at.
class ServerUnderTest {
 public:
  explicit ServerUnderTest(Store store) {
    server::Config config;
    config.apiKey = kApiKey;
    config.transferAttempts = INT_MAX;
    config.failedDownloads = INT_MAX;
    config.keepRequestLog = false;  // as the executable runs
    if (store == kDisk) {
      char folder[] = "/tmp/toffil-bench-server-XXXXXX";
      if (!::mkdtemp(folder)) throw std::runtime_error("mkdtemp");
      folder_ = folder;
      config.dbPath = (folder_ / "server.db").string();
    }
    srv_ = std::make_unique<server::Server>(config);
    srv_->start();
    auto c = setupClient(port());
    for (int i = 0; i < kMaxClients; ++i) {
      Account a;
      a.userId = server::Params::fromText(
                     c.Get("/api_v1/app_launch.php?app_id=225&app_ver=1.0.0&os=3")->body)
                     .value("zq_user_id");
      const auto login =
          c.Get("/api/v1/user/login?app_id=225&zq_user_id=" + a.userId, {{"Api-Key", kApiKey}});
      a.token = rt::json::parse(login->body)["accessToken"].asString();
      accounts_.push_back(a);
    }
    const auto pw = c.Post(
        "/api/v1/save/password?app_id=225&zq_user_id=" + accounts_[0].userId + "&password=abcd1234",
        {{"Authorization", "Bearer " + accounts_[0].token}, {"Api-Key", kApiKey}}, "",
        "text/plain");
    backupId_ = rt::json::parse(pw->body)["data"]["backup_id"].asString();
  }
  ~ServerUnderTest() {
    srv_->stop();
    srv_.reset();
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }

  int port() const { return srv_->port(); }

  // Each client calls the news list with its own token and a key of its own each time.
  std::vector<std::string> tokenCallers(int clients) {
    ++runs_;
    std::vector<std::string> lines;
    for (int i = 0; i < clients; ++i) {
      const Account& a = accounts_[static_cast<std::size_t>(i)];
      lines.push_back(
          "timed\t/api/v1/message/list?app_id=225&app_ver=1.0.0&os=other&zq_user_id=" + a.userId +
          "\tAuthorization: Bearer " + a.token + "\tApi-Key: " + kApiKey + "\tIdempotency-Key: r" +
          std::to_string(runs_) + "-c" + std::to_string(i) + "-{n}");
    }
    return lines;
  }

  std::vector<std::string> hammers() const {
    std::vector<std::string> lines;
    for (int i = 0; i < kHammers; ++i)
      lines.push_back("load\t/api/v1/save/download?app_id=225&os=other&zq_user_id=" +
                      accounts_[static_cast<std::size_t>(i)].userId + "&backup_id=" + backupId_ +
                      "&password=wrong{n}\tAuthorization: Bearer null\tApi-Key: " + kApiKey +
                      "\tIdempotency-Key: h{n}");
    return lines;
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<server::Server> srv_;
  std::vector<Account> accounts_;
  std::string backupId_;
  long runs_ = 0;
};

ServerUnderTest& serverOn(Store store) {
  static ServerUnderTest memory(kMemory);
  if (store == kMemory) return memory;
  static ServerUnderTest disk(kDisk);
  return disk;
}

// Debian's build of cpp-httplib listens with a backlog of 5 and has no setting for it: clients
// that connect at once overflow it and wait a second for their SYN to be sent again, which
// says nothing of the library's serving. Listening again on the same socket (the library's,
// found by its port) gives it the kernel's usual queue.
void widenBacklog(int port) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in a{};
    socklen_t len = sizeof a;
    int listening = 0;
    socklen_t size = sizeof listening;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0 && a.sin_family == AF_INET &&
        ntohs(a.sin_port) == port &&
        ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening &&
        ::listen(fd, SOMAXCONN) == 0)
      return;
  }
  throw std::runtime_error("the constant handler's socket was not found");
}

// The raw library: a constant answer on cpp-httplib's own listener.
class ConstantServer {
 public:
  static ConstantServer& get() {
    static ConstantServer server;
    return server;
  }
  int port() const { return port_; }

 private:
  ConstantServer() {
    // Its answers go out in two writes (head, then body): without this each answer on a
    // kept connection would wait for the client's delayed acknowledgement of the first.
    http_.set_tcp_nodelay(true);
    http_.Get("/constant", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"code":200,"data":{}})", "application/json");
    });
    port_ = http_.bind_to_any_port("127.0.0.1");
    widenBacklog(port_);
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::yield();
  }
  ~ConstantServer() {
    http_.stop();
    thread_.join();
  }

  httplib::Server http_;
  int port_ = 0;
  std::thread thread_;
};

std::vector<std::string> sameCall(int clients, const std::string& line) {
  return std::vector<std::string>(static_cast<std::size_t>(clients), line);
}

void BM_ConstantHandlerBaseline(benchmark::State& state) {
  measure(state, ConstantServer::get().port(),
          sameCall(static_cast<int>(state.range(0)), "timed\t/constant"));
}

void BM_TimeCall(benchmark::State& state) {
  measure(state, serverOn(kMemory).port(),
          sameCall(static_cast<int>(state.range(0)),
                   "timed\t/api_v1/get_time.php?app_id=225&app_ver=1.0.0&os=3"));
}

void BM_TokenCall(benchmark::State& state) {
  ServerUnderTest& srv = serverOn(static_cast<Store>(state.range(1)));
  measure(state, srv.port(), srv.tokenCallers(static_cast<int>(state.range(0))));
}

void BM_TokenCallUnderHammering(benchmark::State& state) {
  ServerUnderTest& srv = serverOn(kMemory);
  std::vector<std::string> lines = srv.tokenCallers(static_cast<int>(state.range(0)));
  for (auto& h : srv.hammers()) lines.push_back(h);
  measure(state, srv.port(), lines);
}

// One run of the client is one measurement, whatever --benchmark_min_time says.
void clientCounts(benchmark::internal::Benchmark* b) {
  b->ArgName("clients")->Arg(1)->Arg(8)->Arg(32)->UseManualTime()->Iterations(1);
}

BENCHMARK(BM_ConstantHandlerBaseline)->Apply(clientCounts);
BENCHMARK(BM_TimeCall)->Apply(clientCounts);
BENCHMARK(BM_TokenCall)
    ->ArgNames({"clients", "disk"})
    ->ArgsProduct({{1, 8, 32}, {kMemory, kDisk}})
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_TokenCallUnderHammering)->Apply(clientCounts);

}  // namespace
