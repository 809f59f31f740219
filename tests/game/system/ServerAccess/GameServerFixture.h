#pragma once
// The game's server client against toffil-server in process on a free port of 127.0.0.1: the
// application object booted on the headless driver (the client's overlays go on it), the
// overlay library loaded, an in-memory save store, and the server's clock stopped at noon.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/system/BaseSharedObject.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/net/URLVariables.h"
#include "runtime/stage/HeadlessDriver.h"
#include "server/Server.h"

namespace gameserver {

inline constexpr const char* kApiKey = "3b0e5a2c-91d4-4f7e-b6a8-0c2d4e6f8a1b";
// 2026-12-26 12:00:00 in Japan.
inline constexpr long long kNoon = 1798254000;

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
 protected:
  static rt::HeadlessDriver::Options options() {
    rt::HeadlessDriver::Options o;
    o.fps = 30;
    o.httpWaitMs = 1000;
    return o;
  }

  void SetUp() override {
    rt::setTraceToStdout(false);
    rt::Library::instance().loadSources(
        {{"corvalt.json", readSource("assets/library/corvalt.json")}});
    server::Config config;
    config.apiKey = kApiKey;
    srv = std::make_unique<server::Server>(config);
    srv->start();
    srv->clock().set(kNoon);
    main = driver.boot<game::Main>(game::Main::Settings::holderOnly());
    main->domain = srv->baseUrl();
    main->so = std::make_shared<game::BaseSharedObject>();
  }

  void TearDown() override {
    srv->switches().releaseHeld();
    rt::net::pumpUntilIdle(3000);
    srv->stop();
  }

  // Lets answers that are on their way arrive (a few ticks on the virtual clock).
  void pump() {
    for (int i = 0; i < 4; ++i) driver.advanceMs(1);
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
  rt::HeadlessDriver driver{options()};
  std::unique_ptr<server::Server> srv;
  std::shared_ptr<game::Main> main;
};

}  // namespace gameserver
