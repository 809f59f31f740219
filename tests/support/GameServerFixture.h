#pragma once
// toffil-server in process on a free port of 127.0.0.1, and one "run" of the game at a time: a
// headless driver at a chosen start time with a Main holder whose game-server host is the
// server. The save store outlives the runs, as the save file outlives the app. Client tests
// start their run with startClientRun(): the overlays' library loaded, the server's clock
// stopped at noon. Header-only: only test folders that link toffil_server include it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/Main.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/net/URLVariables.h"
#include "runtime/stage/HeadlessDriver.h"
#include "server/Server.h"
#include "tests/support/GameEnv.h"

namespace toffil_test {

inline constexpr const char* kApiKey = "3b0e5a2c-91d4-4f7e-b6a8-0c2d4e6f8a1b";
// 2026-12-26 12:00:00 in Japan.
inline constexpr long long kNoon = 1798254000;
// 2026-03-10 12:00:00 UTC.
inline constexpr double kStartMs = 1773144000000.0;
inline constexpr double kDayMs = 86400000.0;

inline std::string readSource(const std::string& rel) {
  std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/" + rel);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The query of a logged request as name/value pairs, decoded, in order.
inline std::vector<std::pair<std::string, std::string>> queryPairs(const std::string& raw) {
  return rt::URLVariables(raw).pairs();
}

class GameServerFixture : public ::testing::Test {
 public:
  void SetUp() override {
    rt::setTraceToStdout(false);
    server::Config config;
    config.apiKey = kApiKey;
    // A transfer's password hash takes its rounds on a thread of low priority: on a loaded
    // machine the real count outlasts the client run's wait for an answer. These tests are of
    // the client; the hash's cost is the server's own tests' concern.
    config.passwordIterations = 100;
    srv = std::make_unique<server::Server>(config);
    srv->start();
  }

  void TearDown() override {
    if (srv) srv->switches().releaseHeld();
    endRun();
    if (srv) srv->stop();
  }

  // Ends the current run (if any) and starts a new one at startMs of the virtual clock.
  game::Main& startRun(double startMs = kStartMs) {
    endRun();
    rt::HeadlessDriver::Options o;
    o.fps = fps;
    o.startEpochMs = startMs;
    o.httpWaitMs = httpWaitMs;
    driver = std::make_unique<rt::HeadlessDriver>(o);
    main = driver->boot<game::Main>(game::Main::Settings::holderOnly());
    main->fps = static_cast<int>(fps);
    main->so = store;
    main->domain = srv->baseUrl();
    return *main;
  }

  // The server client's run: its overlays' library, 30 frames a second, a second of waiting for
  // an answer, and the server's clock stopped at noon.
  game::Main& startClientRun() {
    rt::Library::instance().loadSources(
        {{"corvalt.json", readSource("assets/library/corvalt.json")}});
    srv->clock().set(kNoon);
    fps = 30;
    httpWaitMs = 1000;
    return startRun();
  }

  void endRun() {
    if (!driver) return;
    // Whatever the run left on the network finishes before its loop goes.
    rt::net::pumpUntilIdle(3000);
    driver->advanceMs(1);
    main.reset();
    driver.reset();
  }

  // Moves the run's virtual clock on, letting the network settle before each tick.
  void advanceMs(double ms) { driver->advanceMs(ms); }
  // Lets answers that are on their way arrive (a few ticks on the virtual clock).
  void pump() {
    for (int i = 0; i < 4; ++i) driver->advanceMs(1);
  }

  std::vector<server::LoggedRequest> logged(const std::string& path) const {
    std::vector<server::LoggedRequest> out;
    for (const auto& r : srv->requests())
      if (r.path == path) out.push_back(r);
    return out;
  }
  std::size_t count(const std::string& path) const { return logged(path).size(); }

  bool traced(const std::string& fragment) const { return trace.contains(fragment); }
  std::string allTrace() const {
    std::string all;
    for (const auto& l : trace.lines()) all += l + "\n";
    return all;
  }

  rt::TraceCapture trace;
  std::unique_ptr<server::Server> srv;
  std::shared_ptr<MemoryStore> store = std::make_shared<MemoryStore>();
  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<game::Main> main;
  double fps = 20;
  // Real time the driver waits for a reply before it lets the virtual clock go on.
  double httpWaitMs = 2000;
};

}  // namespace toffil_test
