// The start-up as the player waits for it: from loading the asset library to the first frame of
// the title scene, headless with frames back to back (Main's construction, the save store on a
// first launch, the system layer, the player state, the twelve data files read and fed to the
// tables, the switch behind the curtain and its frame-rate gate).
// Baseline: the raw work underneath: reading the twelve data files and the library's JSON files
// into memory, and opening the save database (created) and the master database with sqlite3.
// Goals: a first launch under 150 ms, a later one under 100 ms; the ratio to the baseline shows
// what the game adds. A first launch also waits on the disk (the first-run writes commit as one,
// and the backup is copied when the save is made and at the first switch), so real time and CPU
// time are both reported.
// The same launches as whole processes, as a player starts the game: the release `toffil`
// started headless with as many frames as the launch above took to the title, from its exec to
// its exit (the shared libraries, the font set-up, the exit), beside `toffil --version` started
// the same way (BM_VersionWholeProcessBaseline: the process and its libraries alone). Goals as
// above. TOFFIL_BENCH_BINARY times another build of toffil, for a before and after.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/lib/TapEffect/registerEffectClips.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "game/system/SceneController.h"
#include "game/system/registerShellClips.h"
#include "runtime/assets/Library.h"
#include "runtime/fs/File.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(TOFFIL_SOURCE_DIR) / "assets";

struct SaveFolder {
  SaveFolder() {
    char tmpl[] = "/tmp/toffil-bench-start-XXXXXX";
    if (!mkdtemp(tmpl)) throw std::runtime_error("mkdtemp");
    root = tmpl;
    rt::File::setApplicationDirectory(kAssets.string());
    rt::File::setApplicationStorageDirectory(root.string());
  }
  ~SaveFolder() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  // A first launch each time: no save, no backup.
  void empty() const {
    for (const auto& e : fs::directory_iterator(root)) fs::remove_all(e.path());
  }
  fs::path root;
};

std::size_t readWhole(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str().size();
}

void BM_RawReadsAndOpensBaseline(benchmark::State& state) {
  SaveFolder folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder.empty();
    state.ResumeTiming();
    std::size_t bytes = 0;
    for (const auto& e : fs::directory_iterator(kAssets / "library"))
      if (e.path().extension() == ".json") bytes += readWhole(e.path());
    for (const auto& e : fs::directory_iterator(kAssets / "textfile"))
      if (e.path().extension() == ".txt") bytes += readWhole(e.path());
    for (const fs::path& db : {folder.root / "toffilDB.db", kAssets / "toffilDB_Master.db"}) {
      sqlite3* h = nullptr;
      const bool create = db.parent_path() == folder.root;
      sqlite3_open_v2(db.c_str(), &h,
                      create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY,
                      nullptr);
      sqlite3_exec(h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
      sqlite3_close(h);
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_RawReadsAndOpensBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The frames one launch ran until the title had run its first frame; 1000 when it never did.
int launchToTheTitle() {
  rt::Library::instance().load();
  rt::HeadlessDriver driver;
  game::Main::Settings settings;
  settings.openStore = [](const std::string& prefix) {
    return std::make_shared<game::MySqlLite>(prefix, std::make_shared<game::OneSQL>(prefix));
  };
  auto main = driver.boot<game::Main>(settings);
  int frames = 0;
  while (main->sceneController->getStartClass() != "TitleScene" && frames < 1000) {
    driver.advanceFrames(1);
    ++frames;
  }
  if (frames >= 1000) return frames;
  driver.advanceFrames(1);
  return frames + 1;
}

// The library of the shipped assets with the game's clip classes bound, as toffil sets it up.
rt::Library& shippedLibrary() {
  auto& library = rt::Library::instance();
  library.setDirectory(kAssets.string());
  game::registerEffectClips(library);
  game::registerShellClips(library);
  return library;
}

// Argument 1: a first launch (no save: the file is created and the first-run keys written);
// 0: a later launch on the save a first launch left (made before the timing starts).
void BM_StartUpToTheTitle(benchmark::State& state) {
  const bool firstLaunch = state.range(0) == 1;
  SaveFolder folder;
  rt::Library& library = shippedLibrary();
  if (!firstLaunch) {
    library.clear();
    launchToTheTitle();
  }
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (firstLaunch) folder.empty();
    library.clear();
    state.ResumeTiming();
    frames = launchToTheTitle();
    if (frames >= 1000) state.SkipWithError("the title never started");
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToTheTitle)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string toffilBinary() {
  const char* other = std::getenv("TOFFIL_BENCH_BINARY");
  return other && *other ? std::string(other) : std::string(TOFFIL_GAME_BINARY);
}

// Runs toffil with these arguments, its output thrown away; the exit code (-1: killed) and the
// CPU milliseconds it used.
int runToffil(const std::vector<std::string>& args, double& cpuMs) {
  std::vector<std::string> all = {toffilBinary()};
  all.insert(all.end(), args.begin(), args.end());
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
  cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
          (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Times each run of the process, and reports its mean CPU time beside the wall time.
template <class Before>
void timeProcess(benchmark::State& state, const std::vector<std::string>& args, Before before) {
  double cpuTotal = 0;
  for (auto _ : state) {
    state.PauseTiming();
    before();
    state.ResumeTiming();
    double cpuMs = 0;
    if (runToffil(args, cpuMs) != 0) {
      state.SkipWithError("toffil failed");
      break;
    }
    cpuTotal += cpuMs;
  }
  if (state.iterations() > 0) state.counters["cpu_ms"] = cpuTotal / state.iterations();
}

void BM_VersionWholeProcessBaseline(benchmark::State& state) {
  timeProcess(state, {"--version"}, [] {});
}
BENCHMARK(BM_VersionWholeProcessBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// Argument 1: a first launch (an empty save folder each time); 0: a later launch on the save a
// first launch left.
void BM_WholeProcessToTheTitle(benchmark::State& state) {
  const bool firstLaunch = state.range(0) == 1;
  SaveFolder folder;
  rt::Library& library = shippedLibrary();
  library.clear();
  // The frames the launch takes to the title, from the same launch in this process.
  const int frames = launchToTheTitle();
  if (frames >= 1000) {
    state.SkipWithError("the title never started");
    return;
  }
  const std::vector<std::string> args = {
      "--headless",     "--frames",   std::to_string(frames), "--data-dir",
      kAssets.string(), "--save-dir", folder.root.string()};
  double cpuMs = 0;
  if (!firstLaunch) {
    folder.empty();
    runToffil(args, cpuMs);
  }
  timeProcess(state, args, [&] {
    if (firstLaunch) folder.empty();
  });
  state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeProcessToTheTitle)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
