// A first launch of the whole start-up on a real save file, against toffil-server and with no
// server: what it waits on the disk for.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/Main.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "game/system/SceneController.h"
#include "runtime/fs/File.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tests/support/FaultVfs.h"
#include "tests/support/GameServerFixture.h"
#include "tests/support/ShellEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class FirstLaunch : public toffil_test::GameServerFixture {
 protected:
  void SetUp() override {
    GameServerFixture::SetUp();
    toffil_test::loadShippedLibrary();
    rt::File::setApplicationDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  }
  void TearDown() override {
    rt::File::setApplicationDirectory("");
    rt::File::setApplicationStorageDirectory("");
    GameServerFixture::TearDown();
  }

  struct Launch {
    int syncs = 0;
    std::vector<std::string> keys;  // of the save file once the run has ended
  };

  // A first launch in a fresh save folder until the title runs, with the game-server host
  // `domain` (empty: none), counting the syncs of every SQLite file on the way.
  Launch firstLaunch(const std::string& domain) {
    const auto save = std::make_unique<testsupport::TempDir>();
    rt::File::setApplicationStorageDirectory(save->path());
    Launch launch;
    {
      testsupport::FaultVfs vfs("first-launch-syncs", true);
      rt::HeadlessDriver::Options o;
      o.fps = 30;
      o.httpWaitMs = 2000;
      rt::HeadlessDriver driver(o);
      game::Main::Settings s;
      s.domain = domain;
      s.openStore = [](const std::string& prefix) {
        return std::make_shared<game::MySqlLite>(prefix, std::make_shared<game::OneSQL>(prefix));
      };
      auto main = driver.boot<game::Main>(s);
      for (int n = 0; n < 600 && main->sceneController->getStartClass() != "TitleScene"; ++n)
        driver.advanceFrames(1);
      EXPECT_EQ(main->sceneController->getStartClass(), "TitleScene");
      main.reset();
      launch.syncs = vfs.syncs();
    }
    sqlite3* db = nullptr;
    const std::string file = save->file("toffilDB.db");
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT key FROM etc_data_toffil", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
          launch.keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return launch;
  }
  static bool has(const Launch& l, const std::string& key) {
    return std::find(l.keys.begin(), l.keys.end(), key) != l.keys.end();
  }
};

// The install ping's answer joins the start-up's one transaction: reaching the server costs a
// first launch no more waits on the disk than finding none, and the answer's keys are kept.
TEST_F(FirstLaunch, ReachingTheServerAddsNoSyncs) {
  const Launch alone = firstLaunch("");
  const Launch reached = firstLaunch(srv->baseUrl());
  ASSERT_EQ(count("/install/toffil_install.php"), 1u);
  EXPECT_GT(alone.syncs, 0);
  EXPECT_EQ(reached.syncs, alone.syncs);
  EXPECT_FALSE(has(alone, "install"));
  for (const char* key : {"ini", "install", "install_date_label", "active_label"})
    EXPECT_TRUE(has(reached, key)) << key;
}

}  // namespace
