#pragma once
// The player state in a run of the app: a real save store on SQLite files in a temporary folder,
// the application object with a game-server client and an analytics queue that record into this
// fixture (server clock, jewel balances, analytics, debug reports), its ad timings, small exact
// data tables, and the local time zone pinned to Tokyo.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "runtime/app/Date.h"
#include "runtime/value/Value.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestServerAccess.h"

namespace statetest {

// Data tables built from hand-made files that follow the shipped format. Meals of stage 1 earn
// 1.00, 1.50, 2.25, 3.38, 5.06, 7.59 and meal 7 607.5; facility 1 has effect 1 (x1.10 a level)
// and costs 45 (x1.50 a level), facility 2 x1.20 and 1000 (x1.50), facility 3 x1.30 and
// 189000000000 (x1.51); facility n (n > 1) costs 1000 x n to buy. Point uniform u costs
// 1, 100, 215, 500, then 500 x u happy coins, gives the main character head and body item u and
// is shown once stage u is unlocked; every uniform and area adds 0.5 / 0.2 to the bonus. Area 1
// costs 1 coin, area 2 160000000, area n 1e9 x n; area n is shown from stage n.
std::shared_ptr<game::Tables> makeTables();

// Text of one data file: header, then rows; cells joined by tabs, rows by CR LF.
std::string dataFile(const std::vector<std::vector<std::string>>& rows);

class StateFixture : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Starts a run: a new store on the save files, the application object, Pro and the state
  // (which loads itself from the store, or takes the defaults of a new game).
  game::StatusManager& boot();
  // Ends the run (dropping every connection) and starts a new one on the same files.
  game::StatusManager& reboot();
  // boot() and then the login's initialize at the current server time.
  game::StatusManager& login();

  // The ad manager's clocks: whole seconds since the last interstitial and since the last
  // finished rewarded video.
  void setAdClocks(std::int32_t interSec, std::int32_t rewardSec);
  // Store-review mode on or off, as the game server's review answer sets it.
  void setSinsaMode(bool on);

  // The client's server clock (none until set) and its jewel balances.
  void setNow(const std::optional<rt::Date>& d);
  void advanceMs(double ms) { setNow(rt::Date(now->getTime() + ms)); }
  void setUserInfo(const game::UserInfo& info);
  // A local instant in the pinned zone (month 1-12).
  static rt::Date local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int ms = 0);

  game::StatusManager& sm() { return *main->pro->statusManager; }
  game::Pro& pro() { return *main->pro; }
  rt::Object& data() { return store->data; }

  testsupport::TempDir dir;
  std::string oldTz;
  bool hadTz = false;
  std::shared_ptr<game::OneSQL> layer;
  std::shared_ptr<game::MySqlLite> store;
  std::shared_ptr<game::Main> main;
  std::shared_ptr<game::Tables> tables;

  std::shared_ptr<testsupport::TestServerAccess> server;
  // What the client was set to answer (read-only: set them through setNow and setUserInfo), and
  // what the game sent.
  std::optional<rt::Date> now;
  game::UserInfo userInfo;
  std::vector<std::string> events;
  // "stage/clear/total", e.g. "3/Begin/total".
  std::vector<std::string> stageEvents;
  std::vector<std::pair<std::string, rt::Object>> debugReports;
  // Plays the balance simulator counted (0 while there is none).
  static int playLogs();
};

}  // namespace statetest
