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
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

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

// Argument 1: a first launch (no save: the file is created and the first-run keys written);
// 0: a later launch on the save a first launch left (made before the timing starts).
void BM_StartUpToTheTitle(benchmark::State& state) {
  const bool firstLaunch = state.range(0) == 1;
  SaveFolder folder;
  auto& library = rt::Library::instance();
  library.setDirectory(kAssets.string());
  game::registerEffectClips(library);
  game::registerShellClips(library);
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

}  // namespace
