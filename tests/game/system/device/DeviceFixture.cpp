/*
 * Builds and takes down the world around each device test: a local server per test and, inside it,
 * one launch after another on a headless driver. launch() ends the launch before it, then gives a
 * new Main the same store, so saved values carry over while everything else starts afresh.
 * TearDown() ends the launch while the server can still answer, then resets the process-wide
 * services.
 */
#include "DeviceFixture.h"

#include "game/corvalt/utility/Device.h"
#include "game/jp/kestrova/ump/UMP.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/ext/AdvertisingIdentifier.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/ext/PushNotifications.h"
#include "runtime/ext/RemoteNotifier.h"
#include "runtime/net/HttpTransfers.h"

namespace devicetest {

void DeviceFixture::SetUp() {
  rt::setTraceToStdout(false);
  server = std::make_unique<server::Server>(server::Config{});
  server->start();
}

void DeviceFixture::TearDown() {
  endLaunch();
  if (server) server->stop();
  game::ump::UMP::service()->dispose();
  rt::ExtensionRegistry::clear();
  rt::PushNotifications::service().reset();
  rt::RemoteNotifier::service().reset();
  rt::AdvertisingIdentifier::service().reset();
  rt::NativeApplication::nativeApplication().reset();
  rt::setTraceToStdout(true);
}

game::Main& DeviceFixture::launch(double startMs) {
  endLaunch();
  rt::HeadlessDriver::Options o;
  o.fps = 20;
  o.startEpochMs = startMs;
  o.httpWaitMs = 2000;
  driver = std::make_unique<rt::HeadlessDriver>(o);
  main = driver->boot<game::Main>(game::Main::Settings::holderOnly());
  main->fps = 20;
  main->so = store;
  main->domain = server->baseUrl();
  main->mainShori = std::make_shared<game::MainShori>();
  shori = main->mainShori.get();
  return *main;
}

void DeviceFixture::endLaunch() {
  if (!driver) return;
  // Open transfers finish before Main goes away; Main is then released ahead of the driver that
  // booted it.
  rt::net::pumpUntilIdle(3000);
  driver->advanceMs(1);
  if (main) main->mainShori.reset();
  shori = nullptr;
  main.reset();
  driver.reset();
}

int DeviceFixture::traced(const std::string& part) const {
  int n = 0;
  // Counts lines, not occurrences: a line holding the text twice adds one.
  for (const auto& line : trace.lines()) n += line.find(part) != std::string::npos;
  return n;
}

}  // namespace devicetest
