#pragma once
// toffil-server in process on a free port of 127.0.0.1, and one "run" of the game at a time: a
// headless driver at a chosen start time with a Main whose game-server host is the server. The
// save store outlives the runs, as the save file outlives the app.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Main.h"
#include "runtime/stage/HeadlessDriver.h"
#include "server/Server.h"
#include "tests/support/GameEnv.h"

namespace nettest {

// 2026-03-10 12:00:00 UTC.
inline constexpr double kStartMs = 1773144000000.0;
inline constexpr double kDayMs = 86400000.0;

class GameServerFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Ends the current run (if any) and starts a new one at startMs of the virtual clock.
  game::Main& startRun(double startMs = kStartMs);
  void endRun();
  // Moves the run's virtual clock on, letting the network settle before each tick.
  void advanceMs(double ms) { driver->advanceMs(ms); }

  std::unique_ptr<server::Server> server;
  std::shared_ptr<toffil_test::MemoryStore> store = std::make_shared<toffil_test::MemoryStore>();
  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<game::Main> main;
  // Real time the driver waits for a reply before it lets the virtual clock go on.
  double httpWaitMs = 2000;
};

}  // namespace nettest
