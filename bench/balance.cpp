// The balance simulator of debug builds playing 30 and 90 simulated days (90 and 270 plays)
// through the real player state: each play runs the state's login step, its balance steps,
// writes a play-log row and saves the state and the log to the SQLite save store, as a tester's
// press does. The store is a throw-away one that never waits on the disk, so the figure is the
// simulator's own work.
// Baseline: 90 plain income steps of the same player state (the idle bonus alone, no row, no
// save). Goal: 30 days in under 1 s and 90 days in under 3 s, wall time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "bench/support/BenchFolder.h"
#include "game/Main.h"
#include "game/Tables.h"
#include "game/lib/Debug/BalanceDebugger.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "runtime/app/Date.h"
#include "runtime/fs/File.h"
#include "runtime/sql/Connection.h"
#include "runtime/stage/RunLoop.h"
#include "tests/support/TestServerAccess.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPlays = 90;

// A debug run of the application on a save store in a temporary folder (made first), with the
// shipped data files and a fixed server clock.
struct Run {
  Run() {
    layer = std::make_shared<game::OneSQL>("toffil");
    // The save is removed after the run: nothing needs to survive a crash.
    layer->connIns.setPragma("synchronous", "OFF");
    store = std::make_shared<game::MySqlLite>("toffil", layer);
    main = rt::make<game::Main>(game::Main::Settings::holderOnly());
    main->so = store;
    main->DEBUG_MODE = true;
    main->dataTables = std::make_shared<game::Tables>();
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& name : game::Tables::DATA_FILE_NAMES) {
      std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/textfile/" + name,
                       std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      files.emplace_back(name, text.str());
    }
    main->dataTables->feed(files);
    const rt::Date now(2026, 4, 10, 12, 0, 0);
    testsupport::TestServerAccess::install(*main, now);
    main->pro = std::make_shared<game::Pro>(main.get());
    game::Debug::useBalanceDebugger();
    if (!game::Debug::balanceDebugger()) throw std::runtime_error("no simulator");
  }
  ~Run() {
    main.reset();
    store.reset();
    layer.reset();
  }
  game::StatusManager& sm() { return *main->pro->statusManager; }
  // Every case starts from the state after the tutorials and a new log.
  void fresh() {
    sm().testTutorialEnd();
    sm().initialize();
    game::Debug::resetPlayData();
  }

  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  bench::BenchFolder folder;  // before the store, which it outlives
  std::shared_ptr<game::OneSQL> layer;
  std::shared_ptr<game::MySqlLite> store;
  std::shared_ptr<game::Main> main;
};

void BM_PlainIncomeStepsBaseline(benchmark::State& state) {
  Run run;
  run.fresh();
  for (auto _ : state) {
    for (int i = 0; i < kPlays; ++i) run.sm().balanceTestHouchiBonus();
    benchmark::DoNotOptimize(run.sm().money());
  }
}
BENCHMARK(BM_PlainIncomeStepsBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Argument: the simulated days.
void BM_SimulatedDays(benchmark::State& state) {
  const auto days = static_cast<std::int32_t>(state.range(0));
  Run run;
  for (auto _ : state) {
    state.PauseTiming();
    run.fresh();
    state.ResumeTiming();
    game::Debug::autoPlay(days * game::BalanceDebugger::PlayPerDay);
    benchmark::DoNotOptimize(game::Debug::balanceDebugger()->logs().size());
  }
  if (game::Debug::balanceDebugger()->currentDays != days)
    state.SkipWithError("the run did not reach its last day");
}
BENCHMARK(BM_SimulatedDays)->Arg(30)->Arg(90)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
