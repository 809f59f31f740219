// Two days of one player as the top README plays them by hand: toffil-server started on a store
// of its own with its clock set by --fixed-clock, the real toffil on one save with the same
// start; the first day through the opening to its login bonus, then both again a day later on
// the same save and store, where the second day's login bonus is paid.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/manager/StatusManager.h"
#include "game/system/MySqlLite.h"
#include "server/Storage.h"
#include "tests/app/AppRun.h"
#include "tests/app/session/Opening.h"
#include "tests/app/session/Rehearsal.h"
#include "tests/support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

constexpr unsigned kSeed = 5;
constexpr double kFps = 30;
// 2027-01-10 12:00 in Japan, in ms: a day's edge is hours away either side.
constexpr long long kDay1Ms = 1799550000000;
constexpr long long kDayMs = 24LL * 60 * 60 * 1000;
// The title's house ad closed at 3 s, Start at 3.5 s; the main screen then asks for the day's
// login bonus by itself.
constexpr const char* kToTheBonus = R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                                       {"atMs": 3500, "type": "tap", "x": 320, "y": 820}])";

struct TwoDays : toffil_test::AppRun {
  TwoDays() : AppRun("toffil_days_", "two-days-key") {}

  // toffil-server as the README starts it, on the folder's store with its clock at startMs.
  std::unique_ptr<testsupport::ChildProcess> startServer(long long startMs,
                                                         const std::string& tag) {
    auto process = std::make_unique<testsupport::ChildProcess>(
        std::vector<std::string>{std::string(TOFFIL_BINARY_DIR) + "/server/toffil-server", "--port",
                                 "0", "--db", (dir / "server.db").string(), "--fixed-clock",
                                 std::to_string(startMs)},
        (dir / (tag + ".out")).string(), (dir / (tag + ".err")).string(),
        std::vector<std::string>{"TOFFIL_API_KEY=" + apiKey});
    serverUrl = process->firstLine();
    return process;
  }
  // The run's options for a day starting at startMs.
  static std::string day(long long startMs) {
    return "--seed " + std::to_string(kSeed) + " --fixed-clock " + std::to_string(startMs);
  }
};

TEST_F(TwoDays, TheSecondDayOnTheSameSaveAndStorePaysTheSecondLoginBonus) {
  auto first = startServer(kDay1Ms, "day1");
  ASSERT_GT(testsupport::portOf(serverUrl), 0) << file("day1.err");
  std::string played;
  std::int64_t frames = 0;
  {
    sessiontest::Rehearsal r((dir / "rehearsal").string(), serverUrl, apiKey, kDay1Ms, kSeed, kFps);
    ASSERT_NO_FATAL_FAILURE(sessiontest::playToTheFirstLoginBonus(r));
    played = r.script();
    frames = r.frames() + 30;
  }
  ASSERT_EQ(toffil(day(kDay1Ms) + " --frames " + std::to_string(frames) + " --input " +
                   script("day1.json", played).string()),
            0)
      << file("stderr.txt");
  EXPECT_EQ(first->stop(), 0);
  editSave([&](game::StatusManager& sm) {
    EXPECT_TRUE(sm.isFinishedOpTutorial);
    EXPECT_EQ(sm.logInBonusGetNo, 1);
  });

  auto second = startServer(kDay1Ms + kDayMs, "day2");
  ASSERT_GT(testsupport::portOf(serverUrl), 0) << file("day2.err");
  const fs::path shot = dir / "day2.png";
  ASSERT_EQ(toffil(day(kDay1Ms + kDayMs) + " --frames 300 --input " +
                   script("day2.json", kToTheBonus).string() + " --screenshot " + shot.string()),
            0)
      << file("stderr.txt");
  keep(shot, "TwoDays-day2");
  EXPECT_EQ(second->stop(), 0);
  std::string userId;
  withSave([&](game::MySqlLite& store) {
    if (const rt::Value* id = store.data.get("System.ZQUserId")) userId = id->toString();
  });
  editSave([&](game::StatusManager& sm) { EXPECT_EQ(sm.logInBonusGetNo, 2) << log(); });
  // The server paid the second day too, on its own count of the player's days.
  ASSERT_FALSE(userId.empty());
  const auto store = server::openSqliteStorage((dir / "server.db").string());
  store->transact([&](server::Transaction& tx) {
    const auto account = tx.account(userId);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->bonusDay, 2);
  });
}

}  // namespace
