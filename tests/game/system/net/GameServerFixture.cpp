/*
 * Keeps one server per test and swaps the driver and the game on top of it for each run. startRun
 * wires a fresh Main to the shared store and the server's address; endRun drains the network
 * before destroying both, and TearDown does so before stopping the server.
 */
#include "GameServerFixture.h"

#include "runtime/app/Trace.h"
#include "runtime/net/HttpTransfers.h"

namespace nettest {

void GameServerFixture::SetUp() {
  rt::setTraceToStdout(false);
  server = std::make_unique<server::Server>(server::Config{});
  server->start();
}

void GameServerFixture::TearDown() {
  endRun();
  if (server) server->stop();
}

game::Main& GameServerFixture::startRun(double startMs) {
  // Without this, the assignment below would build the new driver while the old one and its Main
  // were still alive.
  endRun();
  rt::HeadlessDriver::Options o;
  o.fps = 20;
  o.startEpochMs = startMs;
  o.httpWaitMs = httpWaitMs;
  driver = std::make_unique<rt::HeadlessDriver>(o);
  main = driver->boot<game::Main>(game::Main::Settings::holderOnly());
  main->fps = 20;
  main->so = store;
  main->domain = server->baseUrl();
  return *main;
}

void GameServerFixture::endRun() {
  if (!driver) return;
  // Whatever the run left on the network finishes before its loop goes.
  rt::net::pumpUntilIdle(3000);
  driver->advanceMs(1);
  main.reset();
  driver.reset();
}

}  // namespace nettest
