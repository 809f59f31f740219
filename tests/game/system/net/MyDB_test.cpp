// The install ping against toffil-server: the first start's "ini", one "act" per local day,
// nothing stored without a completed request.
#include "game/system/MyDB.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "runtime/app/Capabilities.h"
#include "runtime/app/Date.h"
#include "server/Decode.h"
#include "tests/support/GameServerFixture.h"

namespace {

using toffil_test::kDayMs;
using toffil_test::kStartMs;

std::string labelOf(double epochMs) {
  const rt::Date d(epochMs);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(d.getFullYear()),
                static_cast<int>(d.getMonth()) + 1, static_cast<int>(d.getDate()));
  return text;
}

class MyDBTest : public toffil_test::GameServerFixture {
 protected:
  // One start of the game on that day: a new MyDB pings, and the run settles.
  void start(double atMs) {
    auto& main = startRun(atMs);
    main.myDB = std::make_shared<game::MyDB>();
    main.myDB->_install(store);
    advanceMs(10);
  }
  std::vector<server::LoggedRequest> pings() {
    return srv->requests("/install/toffil_install.php");
  }
  std::string stored(const char* key) {
    const rt::Value* v = store->data.get(key);
    return v == nullptr || v->isNullish() ? "<absent>" : v->toString();
  }
};

TEST_F(MyDBTest, FirstStartSendsIniAndStoresTheDayOnlyOnce) {
  start(kStartMs);
  auto sent = pings();
  ASSERT_EQ(sent.size(), 1u);
  const auto q = server::Params::fromText(sent[0].rawQuery);
  EXPECT_EQ(q.value("mode"), "ini");
  EXPECT_EQ(q.value("os"), "2");
  EXPECT_EQ(q.value("app_id"), "225");
  EXPECT_FALSE(q.has("install_date"));
  const int ram = std::stoi(q.value("ram"));
  EXPECT_GE(ram, 1);
  EXPECT_LE(ram, 99999);
  // The query in its order: ram, os, mode, app_id.
  EXPECT_EQ(sent[0].rawQuery.find("ram="), 0u);
  EXPECT_LT(sent[0].rawQuery.find("&os="), sent[0].rawQuery.find("&mode="));
  EXPECT_LT(sent[0].rawQuery.find("&mode="), sent[0].rawQuery.find("&app_id="));
  EXPECT_EQ(stored("install"), "1");
  EXPECT_EQ(stored("install_date_label"), labelOf(kStartMs));
  EXPECT_EQ(stored("active_label"), labelOf(kStartMs));
  EXPECT_EQ(store->flushes, 1);

  // Later the same day: nothing is sent.
  start(kStartMs + 3600000);
  EXPECT_EQ(pings().size(), 1u);
}

TEST_F(MyDBTest, AnIosDeviceSaysOsOne) {
  rt::DeviceIdentity id = rt::Capabilities::linuxIdentity();
  id.os = "iPhone OS 17.4";
  id.manufacturer = "iOS";
  rt::Capabilities::setOverride(id);
  start(kStartMs);
  rt::Capabilities::setOverride(std::nullopt);
  ASSERT_EQ(pings().size(), 1u);
  EXPECT_EQ(server::Params::fromText(pings()[0].rawQuery).value("os"), "1");
}

TEST_F(MyDBTest, TheNextDaySendsOneActWithTheInstallDate) {
  start(kStartMs);
  start(kStartMs + kDayMs);
  auto sent = pings();
  ASSERT_EQ(sent.size(), 2u);
  const auto q = server::Params::fromText(sent[1].rawQuery);
  EXPECT_EQ(q.value("mode"), "act");
  EXPECT_EQ(q.value("install_date"), labelOf(kStartMs));
  EXPECT_EQ(stored("active_label"), labelOf(kStartMs + kDayMs));
  EXPECT_EQ(stored("install_date_label"), labelOf(kStartMs));
  start(kStartMs + kDayMs + 60000);
  EXPECT_EQ(pings().size(), 2u);
  // A clock set back to an earlier day still counts as a new day.
  start(kStartMs - kDayMs);
  ASSERT_EQ(pings().size(), 3u);
  EXPECT_EQ(stored("active_label"), labelOf(kStartMs - kDayMs));
}

TEST_F(MyDBTest, InstalledWithoutAnInstallDateSendsNothing) {
  struct Case {
    const char* name;
    rt::Value label;
  };
  const Case cases[] = {{"absent", rt::Value()}, {"empty", ""}, {"undefined", "undefined"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    srv->clearRequests();
    store->data = rt::Object();
    store->data.set("install", "1");  // as the store gives it back after a restart
    if (!c.label.isUndefined()) store->data.set("install_date_label", c.label);
    start(kStartMs);
    EXPECT_TRUE(pings().empty());
    EXPECT_EQ(stored("active_label"), "<absent>");
  }
}

TEST_F(MyDBTest, WithoutNetworkOrAnAnswerNothingIsStoredAndTheNextStartRepeats) {
  // No host at all, then a server that is gone.
  auto& main = startRun(kStartMs);
  main.domain.clear();
  main.myDB = std::make_shared<game::MyDB>();
  main.myDB->_install(store);
  advanceMs(10);
  EXPECT_FALSE(main.myDB->isInFlight());
  EXPECT_EQ(stored("install"), "<absent>");

  // An answer that never comes: the 30 s time-out ends the ping.
  httpWaitMs = 50;
  srv->switches().set("/install/toffil_install.php", server::Fault::held(), 1);
  auto& held = startRun(kStartMs);
  held.myDB = std::make_shared<game::MyDB>();
  held.myDB->_install(store);
  // The request reaches the server in real time; the time-out counts in virtual time, so the
  // ping must be held there before that clock runs on (a loaded machine takes a while).
  for (int i = 0; i < 500 && srv->switches().heldCount() == 0; ++i) {
    advanceMs(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(srv->switches().heldCount(), 1);
  advanceMs(29000);
  EXPECT_TRUE(held.myDB->isInFlight());
  // While one is in flight a second call sends nothing.
  held.myDB->_install(store);
  advanceMs(1100);
  EXPECT_FALSE(held.myDB->isInFlight());
  srv->switches().releaseHeld();
  // The released answer is logged by the server's thread, in real time.
  for (int i = 0; i < 500 && pings().empty(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  advanceMs(100);
  EXPECT_EQ(pings().size(), 1u);
  EXPECT_EQ(stored("install"), "<absent>");
  EXPECT_EQ(store->flushes, 0);

  // The next start sends "ini" again and this time completes.
  httpWaitMs = 2000;
  start(kStartMs);
  ASSERT_EQ(pings().size(), 2u);
  EXPECT_EQ(server::Params::fromText(pings()[1].rawQuery).value("mode"), "ini");
  EXPECT_EQ(stored("install"), "1");
}

}  // namespace
