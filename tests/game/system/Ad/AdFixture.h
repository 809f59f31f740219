#pragma once
// The ad manager as start-up builds it (through the system layer's init) on a holder Main of
// the headless driver at 20 frames per second, against toffil-server in process on 127.0.0.1:
// the ad-unit ids come from its "get_max" answer, the house-ad pages from its two pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/jp/kestrova/max/Max.h"
#include "game/jp/kestrova/max/stub/MaxStub.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/Ad/AppLovinMax.h"
#include "game/system/MainShori.h"
#include "runtime/app/Trace.h"
#include "runtime/net/HttpTransfers.h"
#include "runtime/stage/HeadlessDriver.h"
#include "server/Server.h"
#include "tests/support/AdEnv.h"
#include "tests/support/GameEnv.h"
#include "tests/support/ShellEnv.h"
#include "tests/support/TestAnalytics.h"

namespace adtest {

class AdFixture : public ::testing::Test {
 protected:
  static rt::HeadlessDriver::Options options() {
    rt::HeadlessDriver::Options o;
    o.fps = 20;
    o.httpWaitMs = 2000;
    return o;
  }

  void SetUp() override {
    rt::setTraceToStdout(false);
    toffil_test::loadShippedLibrary();
    server::Config config;
    config.apiKey = "ads-test-key";
    srv = std::make_unique<server::Server>(config);
    srv->start();
    main = driver.boot<game::Main>(game::Main::Settings::holderOnly());
    main->fps = 20;
    main->so = store;
    main->domain = srv->baseUrl();
    main->mainShori = std::make_shared<game::MainShori>();
    main->mainShori->init();
    // The tests read the events here, in place of the queue init built.
    testsupport::TestAnalytics::install(*main, &events);
    ads = main->adManager.get();
    ads->useJishaZengamen();
    ads->useJishaWall("JishaHaikei", "JishaCloseBtn", "JishaTitle");
    ads->useInterAdMC(
        [this](bool v, const std::string& k) {
          inter.push_back(std::string("start ") + (v ? "video " : "still ") + k);
        },
        [this](bool v, const std::string& k) {
          inter.push_back(std::string("end ") + (v ? "video " : "still ") + k);
        });
    pump();
  }

  void TearDown() override {
    if (main) {
      main->adManager.reset();
      main->mainShori.reset();
    }
    main.reset();
    rt::net::pumpUntilIdle(3000);
    srv->stop();
    game::MainShori::chudanSystemFlg = false;
    rt::setTraceToStdout(true);
  }

  // Lets answers on their way arrive.
  void pump() {
    for (int i = 0; i < 4; ++i) driver.advanceMs(1);
  }
  // Starts the SDK on the desktop stub (the ids arrived in SetUp).
  void start() {
    ads->setup(std::string("dummy-idfa"), true);
    ASSERT_TRUE(ads->adapter()->isInitializedSDK);
  }
  // Keeps the identifier away, as on a device that gives none: on the desktop the opt-in chain
  // completes a second time 1 s after start with a dummy identifier and starts the SDK.
  void withoutIdentifier() { main->mainShori->optIn.reset(); }
  game::MaxStub& stub() { return *game::Max::service()->stub(); }
  bool onLayer(const std::shared_ptr<rt::DisplayObject>& view) {
    return view && view->parent() == stub().adLayer().get();
  }
  int traced(const std::string& text) const {
    int n = 0;
    for (const auto& l : driver.trace()) n += l.find(text) != std::string::npos;
    return n;
  }
  // Frames until pred holds, or -1 past the limit.
  int framesUntil(const std::function<bool()>& pred, int limit = 2000) {
    for (int n = 0; n <= limit; ++n) {
      if (pred()) return n;
      driver.advanceFrames(1);
    }
    return -1;
  }
  std::int32_t stored(const char* key) const {
    const rt::Value* v = store->data.get(key);
    return v ? v->toInt32() : 0;
  }

  rt::HeadlessDriver driver{options()};
  std::unique_ptr<server::Server> srv;
  std::shared_ptr<toffil_test::MemoryStore> store = std::make_shared<toffil_test::MemoryStore>();
  std::shared_ptr<game::Main> main;
  game::AdManager* ads = nullptr;
  std::vector<std::string> events, inter;
};

}  // namespace adtest
