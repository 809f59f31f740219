// The application object's start-up on real SQLite files and the shipped data files: the order
// of its steps, the first-run keys, the data files' progress and their failure, the title at
// the end, a second application object, and the backup at the closed curtain.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "game/system/SaveErrorScreen.h"
#include "game/system/SceneController.h"
#include "runtime/fs/File.h"
#include "runtime/stage/HeadlessDriver.h"
#include "tests/support/ShellEnv.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The folders live as long as the fixture while start() replaces driver and main, so a second
// start() within one test reads the files the first one left, as a relaunch of the app would.
struct StartUpTest : ::testing::Test {
  testsupport::TempDir tmp;
  fs::path appDir, saveDir;
  std::unique_ptr<rt::HeadlessDriver> driver;
  std::shared_ptr<game::Main> main;

  void SetUp() override {
    rt::setTraceToStdout(false);
    toffil_test::loadShippedLibrary();
    appDir = fs::path(tmp.path()) / "app";
    saveDir = fs::path(tmp.path()) / "save";
    fs::create_directories(appDir);
    fs::create_directories(saveDir);
    const fs::path assets = fs::path(TOFFIL_SOURCE_DIR) / "assets";
    // The tests work on copies, so removing a data file later leaves the shipped assets untouched.
    fs::copy(assets / "textfile", appDir / "textfile");
    fs::copy_file(assets / "toffilDB_Master.db", appDir / "toffilDB_Master.db");
    rt::File::setApplicationDirectory(appDir.string());
    rt::File::setApplicationStorageDirectory(saveDir.string());
  }
  void TearDown() override {
    // The application goes down while both directories are still set. They are static settings
    // that would outlast the fixture, so they are cleared only afterwards.
    stop();
    rt::File::setApplicationDirectory("");
    rt::File::setApplicationStorageDirectory("");
    rt::setTraceToStdout(true);
  }

  // A run of the app: a fresh store on the folder, Main booted on a new driver.
  void start(double fps = 30) {
    // The previous run lets go of its store before the new one opens the same files.
    stop();
    rt::HeadlessDriver::Options o;
    o.fps = fps;
    driver = std::make_unique<rt::HeadlessDriver>(o);
    game::Main::Settings s;
    s.openStore = [](const std::string& prefix) {
      return std::make_shared<game::MySqlLite>(prefix, std::make_shared<game::OneSQL>(prefix));
    };
    main = driver->boot<game::Main>(s);
  }
  void stop() {
    main.reset();
    driver.reset();
  }
  // Frames until the title runs; -1 when it never does.
  int untilTitle(int limit = 600) {
    // The check comes before the advance: 0 means the title was already running, and a caller that
    // has just asked for a switch must first advance a frame itself.
    for (int n = 0; n <= limit; ++n) {
      if (main->sceneController->getStartClass() == "TitleScene") return n;
      driver->advanceFrames(1);
    }
    return -1;
  }
  std::size_t line(const std::string& text) const {
    const auto& t = driver->trace();
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i].find(text) != std::string::npos) return i;
    return std::string::npos;
  }
  std::int32_t stored(const char* key) const {
    // Reads the live store's data rather than the file. -1 marks an absent key, which keeps it
    // apart from a stored 0.
    const rt::Value* v = main->so->data.get(key);
    return v ? v->toInt32() : -1;
  }
  // The keys of the save table in a file.
  static std::vector<std::string> keysIn(const fs::path& file) {
    std::vector<std::string> keys;
    sqlite3* db = nullptr;
    // A second, read-only connection sees what has reached the file, not what the running store
    // holds in memory. A file that cannot be opened or has no such table gives an empty list.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT key FROM etc_data_toffil", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
          keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
      sqlite3_finalize(st);
    }
    // sqlite3_open_v2() can hand back a handle even when it fails, so the close stands outside the
    // check; closing null is a no-op.
    sqlite3_close(db);
    return keys;
  }
  static bool hasKey(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
};

TEST_F(StartUpTest, StepsRunInOrderAndEndOnTheTitle) {
  start();
  // Nothing shows before the files have arrived.
  EXPECT_EQ(main->sceneController->targetScene, nullptr);
  EXPECT_EQ(main->displayHeight, 1120);
  EXPECT_TRUE(main->keyDownEnabled());
  ASSERT_GE(untilTitle(), 0);
  const std::size_t optIn = line("initAfterOptIn()");
  // One file of twelve is 8.33 %, shown as 8.
  const std::size_t first = line("ファイルロード状況: 1/12 (8%)");
  const std::size_t last = line("ファイルロード状況: 12/12 (100%)");
  const std::size_t all = line("全てのファイルのロードが完了した。");
  const std::size_t title = line("appStartCallback() @ アプリ起動。");
  // npos is the largest size_t, so once the title's line is known to exist, the chain of less-than
  // checks below also proves that the four earlier lines were found.
  ASSERT_NE(title, std::string::npos);
  EXPECT_LT(optIn, first);
  EXPECT_LT(first, last);
  EXPECT_LT(last, all);
  EXPECT_LT(all, title);
  EXPECT_EQ(main->textFileManager, nullptr);
  EXPECT_TRUE(main->dataTables->facilityMaster);
  // The first switch waits for 60 % of the nominal frames, the next ones for 80 %.
  EXPECT_EQ(main->sceneController->onetime_fps_ok_per, 0);
  EXPECT_DOUBLE_EQ(main->sceneController->def_fps_ok_per, 0.8);
}

TEST_F(StartUpTest, FirstRunKeysAreWrittenOnceAndTheEventUserMarkStaysUntilAPingSucceeds) {
  start();
  // stored() gives -1 for a missing key, so the four expected zeros also prove that those keys
  // were written.
  for (const char* key : {"ini", "op", "ed", "review", "soundNg"})
    EXPECT_EQ(stored(key), std::string(key) == "ini" ? 1 : 0) << key;
  EXPECT_EQ(stored("System.EventUserKubun"), 1);
  // These differ from the first-run values: if the next start wrote the keys again, op would read
  // 0 instead of 5.
  main->so->data.set("op", 5);
  main->so->data.set("System.EventUserKubun", 0);
  main->so->flush();

  start();
  EXPECT_EQ(stored("op"), 5);
  EXPECT_EQ(stored("ini"), 1);
  // No install ping has succeeded yet ("install" is absent): marked again.
  EXPECT_EQ(stored("System.EventUserKubun"), 1);
  main->so->data.set("install", 1);
  main->so->data.set("System.EventUserKubun", 0);
  main->so->flush();

  start();
  EXPECT_EQ(stored("System.EventUserKubun"), 0);
}

TEST_F(StartUpTest, SecondApplicationObjectIsInert) {
  start();
  auto second = rt::make<game::Main>();
  EXPECT_EQ(game::Main::getInstance(), main.get());
  EXPECT_FALSE(second->so);
  EXPECT_FALSE(second->sceneController);
  EXPECT_FALSE(second->mainShori);
  // Destroying the second object must not clear the instance pointer, which belongs to the first.
  second.reset();
  EXPECT_EQ(game::Main::getInstance(), main.get());
  ASSERT_GE(untilTitle(), 0);
}

TEST_F(StartUpTest, MissingDataFileShowsTheErrorScreenAndEntersNoScene) {
  fs::remove(appDir / "textfile" / "talkData.txt");
  start();
  // At start()'s default 30 fps these are four seconds. untilTitle() is no help here, because the
  // title must not come.
  driver->advanceFrames(120);
  EXPECT_EQ(line("appStartCallback()"), std::string::npos);
  EXPECT_EQ(main->sceneController->targetScene, nullptr);
  EXPECT_EQ(main->sceneController->targetClass, "");
  ASSERT_TRUE(main->errorScreen);
  EXPECT_EQ(main->errorScreen->parent(), main.get());
  EXPECT_NE(main->errorScreen->errTxt->text().find("talkData.txt"), std::string::npos);
}

TEST_F(StartUpTest, BackupIsRefreshedAtTheClosedCurtainOnlyAfterAWrite) {
  start();
  ASSERT_GE(untilTitle(), 0);
  const fs::path backup = saveDir / "toffilDB_BACKUP.db";
  // The first-run keys were written during start-up, so the switch to the title already had
  // something to back up.
  ASSERT_TRUE(fs::exists(backup));
  EXPECT_TRUE(hasKey(keysIn(backup), "ini"));
  const auto stamp = fs::last_write_time(backup);

  // A switch with nothing written leaves the backup as it was.
  main->sceneController->toScene("TitleScene");
  driver->advanceFrames(1);
  ASSERT_GE(untilTitle(), 0);
  EXPECT_EQ(fs::last_write_time(backup), stamp);

  main->so->data.set("written", 1);
  main->so->flush();
  // flush() reaches the save file alone; the backup follows at the next switch.
  EXPECT_FALSE(hasKey(keysIn(backup), "written"));
  main->sceneController->toScene("TitleScene");
  driver->advanceFrames(1);
  ASSERT_GE(untilTitle(), 0);
  EXPECT_TRUE(hasKey(keysIn(backup), "written"));
}

}  // namespace
