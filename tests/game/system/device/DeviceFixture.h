#pragma once
// One launch of the game at a time on the headless driver, without the start-up: a Main holding
// an in-memory store (which outlives launches, as the save file does) and an empty system layer
// whose device services each test builds; toffil-server runs in process beside it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Main.h"
#include "game/system/MainShori.h"
#include "runtime/app/Trace.h"
#include "runtime/stage/HeadlessDriver.h"
#include "server/Server.h"
#include "tests/support/GameEnv.h"

namespace devicetest {

// 2026-03-10 12:00:00 UTC.
inline constexpr double kStartMs = 1773144000000.0;
inline constexpr double kDayMs = 86400000.0;

class DeviceFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Ends the current launch and starts a new one at startMs.
  game::Main& launch(double startMs = kStartMs);
  void endLaunch();
  void advanceMs(double ms) { driver->advanceMs(ms); }
  // Trace lines holding the text.
  int traced(const std::string& part) const;
  // Whether any trace line holds the text.
  bool anyTraced(const std::string& part) const { return traced(part) > 0; }

  std::unique_ptr<server::Server> server;
  std::shared_ptr<toffil_test::MemoryStore> store = std::make_shared<toffil_test::MemoryStore>();
  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<game::Main> main;
  game::MainShori* shori = nullptr;
  rt::TraceCapture trace;
};

}  // namespace devicetest
