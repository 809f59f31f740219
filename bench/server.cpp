// toffil-server under load: a token-checked REST call (the news list) with a fresh
// Idempotency-Key, so each one checks a token, reads the news and stores its answer, from 1, 8
// and 32 clients at once; beside it the same clients against a constant cpp-httplib handler
// (`BM_ConstantHandlerBaseline`). Both take one request per connection, as the game's client
// does. `BM_TokenCallUnderHammering` runs the call while 8 more clients send downloads with
// wrong passwords as fast as they are answered; the pacing of failed guesses is lifted here so
// that every one of them is hashed (60 000 rounds of PBKDF2), the worst a guesser with many
// user ids could do. Goals: at 8 clients the call runs at >= 0.5x the constant handler, and the
// hammering makes it at most 2x slower. The store is in memory, so the figures leave out the
// disk's sync of each commit.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <climits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/value/Json.h"
#include "server/Decode.h"
#include "server/Server.h"

namespace {

constexpr const char* kApiKey = "bench-api-key";
constexpr int kMaxClients = 32;
constexpr int kHammers = 8;

struct Account {
  std::string userId, token;
};

httplib::Client client(int port) {
  httplib::Client c("127.0.0.1", port);
  c.set_connection_timeout(5);
  c.set_read_timeout(30);
  return c;
}

// One server for the whole run, with an account per client, a backup to guess at, and the
// constant handler on a port of its own.
class Bench {
 public:
  static Bench& get() {
    static Bench bench;
    return bench;
  }

  const Account& account(int i) const { return accounts_[static_cast<std::size_t>(i)]; }
  int port() const { return srv_->port(); }
  int constantPort() const { return constantPort_; }

  void startHammering() {
    stop_ = false;
    for (int i = 0; i < kHammers; ++i)
      hammers_.emplace_back([this, i] {
        const Account& a = accounts_[static_cast<std::size_t>(i)];
        const std::string target =
            "/api/v1/save/download?app_id=225&os=other&zq_user_id=" + a.userId +
            "&backup_id=" + backupId_ + "&password=wrong";
        for (long n = 0; !stop_; ++n) {
          auto c = client(port());
          c.Get(target + std::to_string(n), {{"Authorization", "Bearer null"},
                                             {"Api-Key", kApiKey},
                                             {"Idempotency-Key", 'h' + std::to_string(n)}});
        }
      });
  }
  void stopHammering() {
    stop_ = true;
    for (auto& t : hammers_) t.join();
    hammers_.clear();
  }

 private:
  Bench() {
    server::Config config;
    config.apiKey = kApiKey;
    config.transferAttempts = INT_MAX;
    srv_ = std::make_unique<server::Server>(config);
    srv_->start();
    for (int i = 0; i < kMaxClients; ++i) {
      auto c = client(port());
      Account a;
      a.userId = server::Params::fromText(
                     c.Get("/api_v1/app_launch.php?app_id=225&app_ver=1.0.0&os=3")->body)
                     .value("zq_user_id");
      const auto login =
          c.Get("/api/v1/user/login?app_id=225&zq_user_id=" + a.userId, {{"Api-Key", kApiKey}});
      a.token = rt::json::parse(login->body)["accessToken"].asString();
      accounts_.push_back(a);
    }
    auto c = client(port());
    const auto pw = c.Post(
        "/api/v1/save/password?app_id=225&zq_user_id=" + accounts_[0].userId + "&password=abcd1234",
        {{"Authorization", "Bearer " + accounts_[0].token}, {"Api-Key", kApiKey}}, "",
        "text/plain");
    backupId_ = rt::json::parse(pw->body)["data"]["backup_id"].asString();

    constant_.Get("/constant", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(R"({"code":200,"data":{}})", "application/json");
    });
    constantPort_ = constant_.bind_to_any_port("127.0.0.1");
    constantThread_ = std::thread([this] { constant_.listen_after_bind(); });
    while (!constant_.is_running()) std::this_thread::yield();
  }
  ~Bench() {
    constant_.stop();
    constantThread_.join();
    srv_->stop();
  }

  std::unique_ptr<server::Server> srv_;
  std::vector<Account> accounts_;
  std::string backupId_;
  httplib::Server constant_;
  int constantPort_ = 0;
  std::thread constantThread_;
  std::atomic<bool> stop_{false};
  std::vector<std::thread> hammers_;
};

void tokenCalls(benchmark::State& state) {
  Bench& bench = Bench::get();
  const Account& a = bench.account(state.thread_index());
  const std::string target =
      "/api/v1/message/list?app_id=225&app_ver=1.0.0&os=other&zq_user_id=" + a.userId;
  const std::string prefix = 't' + std::to_string(state.thread_index()) + "-" +
                             std::to_string(reinterpret_cast<std::uintptr_t>(&state)) + "-";
  long n = 0;
  for (auto _ : state) {
    auto c = client(bench.port());
    const auto r = c.Get(target, {{"Authorization", "Bearer " + a.token},
                                  {"Api-Key", kApiKey},
                                  {"Idempotency-Key", prefix + std::to_string(++n)}});
    if (!r || r->status != 200) state.SkipWithError("the call failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ConstantHandlerBaseline(benchmark::State& state) {
  Bench& bench = Bench::get();
  for (auto _ : state) {
    auto c = client(bench.constantPort());
    const auto r = c.Get("/constant");
    if (!r || r->status != 200) state.SkipWithError("the call failed");
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_TokenCall(benchmark::State& state) { tokenCalls(state); }

void BM_TokenCallUnderHammering(benchmark::State& state) {
  // The first thread starts the hammering before the timed loop, which every thread enters
  // together, and stops it after all of them have left it.
  if (state.thread_index() == 0) Bench::get().startHammering();
  tokenCalls(state);
  if (state.thread_index() == 0) Bench::get().stopHammering();
}

BENCHMARK(BM_ConstantHandlerBaseline)->Threads(1)->Threads(8)->Threads(32)->UseRealTime();
BENCHMARK(BM_TokenCall)->Threads(1)->Threads(8)->Threads(32)->UseRealTime();
BENCHMARK(BM_TokenCallUnderHammering)->Threads(1)->Threads(8)->Threads(32)->UseRealTime();

}  // namespace
