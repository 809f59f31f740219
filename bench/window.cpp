// The real toffil in a window, as a player leaves it: the CPU it takes (% of one core), its
// memory (RSS) and threads over 20 s, and the share of the stage each frame redraws, on the
// title and on the main screen with its customers walking. The game runs as its own process
// against toffil-server (in this process) on a save folder of its own, under the display named
// by DISPLAY or, without one, a private Xvfb started here.
// Baseline: a window of the same size on the same run loop with nothing on its stage, in this
// process (what a window costs before anything is drawn).
// Goals: the main screen at most 15 % of a core and under 150 MB; the title under 3 %.
// TOFFIL_BENCH_SECONDS sets the measured stretch (CI's smoke run: 1 s, the title only);
// TOFFIL_BENCH_BINARY runs another build of toffil (an older one, for a before and after).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/stage/Clock.h"
#include "runtime/stage/WindowDriver.h"
#include "server/Server.h"
#include "tests/support/ShellEnv.h"
#include "tests/support/Xvfb.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double seconds() {
  const char* v = std::getenv("TOFFIL_BENCH_SECONDS");
  const double s = v ? std::atof(v) : 0;
  return s > 0 ? s : 20;
}
bool smoke() { return seconds() < 5; }

// A display for the game: the caller's, else a private X server for the whole run. Without
// one the benchmark is skipped, saying why.
bool haveDisplay(benchmark::State& state) {
  static test_support::Xvfb xvfb;
  static const bool ok = [] {
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) return true;
    return xvfb.start();
  }();
  if (!ok) state.SkipWithError(xvfb.why().c_str());
  return ok;
}

// What /proc says of a process: CPU seconds so far (user and system), RSS and threads.
struct ProcSample {
  double cpuSeconds = 0;
  double rssMb = 0;
  int threads = 0;
};
ProcSample sample(const std::string& pid) {
  ProcSample s;
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold spaces.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) {
      stime = std::stoull(field);
      break;
    }
  }
  s.cpuSeconds = double(utime + stime) / double(sysconf(_SC_CLK_TCK));
  std::ifstream status("/proc/" + pid + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) s.rssMb = std::atof(line.c_str() + 6) / 1024;
    if (line.rfind("Threads:", 0) == 0) s.threads = std::atoi(line.c_str() + 8);
  }
  return s;
}

// The last redraw-stats line the game has written so far: frames shown, pixels redrawn and
// the stage's pixels.
struct Redraws {
  double frames = 0, pixels = 0, stage = 0;
};
Redraws lastRedraws(const fs::path& log) {
  Redraws r;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    unsigned long long f = 0, p = 0;
    int w = 0, h = 0;
    if (std::sscanf(line.c_str(), "toffil: redraw stats: frames %llu pixels %llu stage %dx%d", &f,
                    &p, &w, &h) == 4)
      r = {double(f), double(p), double(w) * h};
  }
  return r;
}

// A temporary folder, removed afterwards.
struct Folder {
  Folder() {
    char tmpl[] = "/tmp/toffil-window-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    root = tmpl;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  fs::path root;
};

// One run of the game: a save folder, the server and the game's process.
class GameRun {
 public:
  GameRun() : server_(config()) { server_.start(); }
  ~GameRun() {
    stop();
    server_.stop();
  }

  // A first run's login, headless, so the save has a player; then every tutorial marked seen.
  void pastTutorials() {
    const std::string script = write("login.json", kFirstLogin);
    if (toffil({"--headless", "--frames", "660", "--input", script}, true) != 0)
      throw std::runtime_error("the first login failed: " + read("stderr.txt"));
    toffil_test::editSave((folder_.root / "game").string(), toffil_test::pastTutorials);
  }

  // Starts the game in a window with an input script (a JSON list).
  void startWindow(const std::string& events) {
    setenv("TOFFIL_REDRAW_STATS", "1", 1);
    toffil({"--input", write("window.json", events)}, false);
    unsetenv("TOFFIL_REDRAW_STATS");
  }

  // Waits out the lead-in, then measures the game over the stretch.
  void measure(benchmark::State& state, double leadIn) {
    std::this_thread::sleep_for(std::chrono::duration<double>(leadIn));
    const std::string pid = std::to_string(pid_);
    const ProcSample a = sample(pid);
    const Redraws ra = lastRedraws(folder_.root / "stderr.txt");
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds()));
    const ProcSample b = sample(pid);
    const Redraws rb = lastRedraws(folder_.root / "stderr.txt");
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    state.SetIterationTime(wall);
    if (waitpid(pid_, nullptr, WNOHANG) != 0) {
      pid_ = -1;
      throw std::runtime_error("the game stopped: " + read("stderr.txt"));
    }
    state.counters["cpu_pct"] = 100 * (b.cpuSeconds - a.cpuSeconds) / wall;
    state.counters["rss_MB"] = b.rssMb;
    state.counters["threads"] = b.threads;
    const double frames = rb.frames - ra.frames;
    state.counters["frames"] = frames;
    state.counters["redrawn_pct"] =
        frames > 0 && rb.stage > 0 ? 100 * (rb.pixels - ra.pixels) / (frames * rb.stage) : 0;
  }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // The house full-screen ad of the first title closed at 3 s.
  static constexpr const char* kCloseAd = R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310})";
  // A first run's login on a new save: the ad closed, Start, the terms' agree button.
  static constexpr const char* kFirstLogin =
      R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
      {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
      {"atMs": 6000, "type": "tap", "x": 440, "y": 700}])";
  // Into the main screen past the tutorials: the ad, Start, the day's login bonus and its notices.
  static constexpr const char* kToMainScreen =
      R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
      {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
      {"atMs": 8500, "type": "tap", "x": 260, "y": 810},
      {"atMs": 9200, "type": "tap", "x": 320, "y": 700},
      {"atMs": 10000, "type": "tap", "x": 320, "y": 700}])";

 private:
  server::Config config() {
    server::Config c;
    c.apiKey = "window-bench-key";
    return c;
  }
  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = folder_.root / name;
    std::ofstream(p) << text;
    return p.string();
  }
  std::string read(const std::string& name) {
    std::ifstream in(folder_.root / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // Starts toffil on the run's save against the server; waits for it when asked (its exit
  // code), else keeps it running (0).
  int toffil(std::vector<std::string> args, bool wait) {
    const char* other = std::getenv("TOFFIL_BENCH_BINARY");
    const std::string bin =
        other && *other ? std::string(other) : std::string(TOFFIL_BINARY_DIR) + "/app/toffil";
    const std::string save = (folder_.root / "game").string();
    const std::string err = (folder_.root / "stderr.txt").string();
    std::vector<std::string> all = {bin, "--server", server_.baseUrl(), "--save-dir", save};
    all.insert(all.end(), args.begin(), args.end());
    setenv("TOFFIL_API_KEY", "window-bench-key", 1);
    const pid_t pid = fork();
    if (pid == 0) {
      const int null = open("/dev/null", O_WRONLY);
      const int log = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(null, 1);
      dup2(log, 2);
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(bin.c_str(), argv.data());
      _exit(127);
    }
    if (!wait) {
      pid_ = pid;
      return 0;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  Folder folder_;
  server::Server server_;
  pid_t pid_ = -1;
};

void BM_WindowTitle(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  for (auto _ : state) {
    GameRun run;
    run.startWindow(std::string(GameRun::kCloseAd) + "]");
    // The ad closes at 3 s; the title stands still from a moment later.
    run.measure(state, 4.5);
  }
}
BENCHMARK(BM_WindowTitle)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_WindowMainScreen(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  for (auto _ : state) {
    GameRun run;
    run.pastTutorials();
    run.startWindow(GameRun::kToMainScreen);
    // The last notice closes at 10 s; customers walk in and out from then on.
    run.measure(state, 12);
  }
}
// The main screen takes 12 s to reach: not in the smoke run.
[[maybe_unused]] const bool kMainRegistered = [] {
  if (!smoke())
    benchmark::RegisterBenchmark("BM_WindowMainScreen", BM_WindowMainScreen)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  return true;
}();

void BM_WindowEmptyStageBaseline(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  for (auto _ : state) {
    rt::WindowDriver::Options o;
    o.openAudio = false;
    o.handleSignals = false;
    rt::WindowDriver driver(o);
    const std::string self = std::to_string(getpid());
    driver.run(30);  // settled
    const ProcSample a = sample(self);
    const auto t0 = Clock::now();
    driver.run(std::uint64_t(seconds() * o.fps));
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    const ProcSample b = sample(self);
    state.SetIterationTime(wall);
    state.counters["cpu_pct"] = 100 * (b.cpuSeconds - a.cpuSeconds) / wall;
    state.counters["threads"] = b.threads;
  }
}
BENCHMARK(BM_WindowEmptyStageBaseline)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
