// I/O failures in the middle of a flush or a backup, injected by a VFS under SQLite: for every
// write, sync, truncate and delete a flush makes, failing once and failing from then on, the
// flush reports the failure, the changes stay pending, and the file on disk holds exactly the
// old or exactly the new values and passes its check.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "runtime/app/Trace.h"
#include "runtime/fs/File.h"
#include "runtime/sql/Connection.h"
#include "tests/game/system/StoreFixture.h"
#include "tests/support/FaultVfs.h"

namespace storetest {
namespace {

using rt::Kind;
using rt::Value;
using testsupport::FaultMode;

// The store opens its files by itself, so the fault VFS stands in as the process's default
// from the first use to the end of the run.
testsupport::FaultVfs& faultVfs() {
  static testsupport::FaultVfs vfs("toffil-store-fault", true);
  return vfs;
}

Value longVector(int changedAt) {
  rt::Array a;
  for (int i = 0; i < 137; ++i) a.push_back(Value(i == changedAt ? 1000 : i));
  return Value::vector(Kind::Int, std::move(a));
}

class OneSQLFault : public StoreFixture {
 public:
  void SetUp() override {
    faultVfs();  // the default VFS from here on
    StoreFixture::SetUp();
  }
  void TearDown() override {
    faultVfs().disarm();
    StoreFixture::TearDown();
  }

  void freshFolder() {
    close();
    std::filesystem::remove_all(saveDir);
    std::filesystem::create_directories(saveDir);
    view->shown.clear();
  }

  // The old values, committed; the store then holds the new values, not yet flushed.
  game::MySqlLite& oldThenNew() {
    auto& so = open();
    so.data.set("a", Value(1));
    so.data.set("b", Value("x"));
    so.data.set("v", longVector(-1));
    for (int i = 0; i < 40; ++i) so.data.set('k' + std::to_string(i), Value(i));
    EXPECT_TRUE(so.flush());
    so.backupEXE();
    oldRows = rows();
    oldShadow = so.dataLast;
    so.data.set("a", Value(2));
    so.data.set("b", Value::null());
    so.data.set("c", Value("new"));
    so.data.set("v", longVector(5));
    for (int i = 0; i < 40; ++i) so.data.set('k' + std::to_string(i), Value(i + 100));
    return so;
  }

  Rows oldRows;
  Rows newRows;
  rt::Object oldShadow;
};

TEST_F(OneSQLFault, EveryFailingStepOfAFlushLeavesOldOrNew) {
  auto& vfs = faultVfs();
  {
    auto& so = oldThenNew();
    vfs.resetCount();
    ASSERT_TRUE(so.flush());
    newRows = rows();
  }
  const int steps = vfs.count();
  ASSERT_GT(steps, 3);
  ASSERT_NE(oldRows, newRows);

  for (const FaultMode mode : {FaultMode::Once, FaultMode::Persistent}) {
    for (int n = 1; n <= steps; ++n) {
      const std::string what = std::string(mode == FaultMode::Once ? "once" : "from then on") +
                               ", step " + std::to_string(n);
      freshFolder();
      auto& so = oldThenNew();
      vfs.arm(n, mode);
      const bool ok = so.flush();
      vfs.disarm();
      ASSERT_TRUE(vfs.fired()) << what;
      const std::string failed = vfs.lastFailure();
      EXPECT_FALSE(ok) << what << " (" << failed << ")";
      EXPECT_EQ(so.dataLast, oldShadow) << what << ": the changes must stay pending";
      EXPECT_EQ(*so.data.get("a"), Value(2)) << what;
      ASSERT_FALSE(view->shown.empty()) << what;
      EXPECT_EQ(view->shown.back().message.rfind("データの書き込みに失敗しました。", 0), 0u)
          << what << ": " << view->shown.back().message;
      EXPECT_TRUE(layer->errorState());
      EXPECT_FALSE(so.flush()) << what << ": no more writes behind the screen";

      close();
      EXPECT_EQ(quickCheckOf(savePath()), "ok") << what << " (" << failed << ")";
      const Rows after = rows();
      EXPECT_TRUE(after == oldRows || after == newRows) << what << " (" << failed << ")";
      // The next run starts from that file as it is.
      view->shown.clear();
      auto& next = open();
      EXPECT_TRUE(view->shown.empty()) << what;
      EXPECT_EQ(next.data.size(), after.size()) << what;
    }
  }
}

TEST_F(OneSQLFault, EveryFailingStepOfABackupKeepsTheOldBackup) {
  auto& vfs = faultVfs();
  Rows oldBackup;
  {
    auto& so = oldThenNew();
    ASSERT_TRUE(so.flush());
    oldBackup = rowsOf(backupPath());
    vfs.resetCount();
    so.backupEXE();
    ASSERT_EQ(layer->backUpupdFlg, 0);
    newRows = rowsOf(backupPath());
  }
  const int steps = vfs.count();
  ASSERT_GT(steps, 1);
  ASSERT_NE(oldBackup, newRows);

  for (const FaultMode mode : {FaultMode::Once, FaultMode::Persistent}) {
    for (int n = 1; n <= steps; ++n) {
      const std::string what = std::string(mode == FaultMode::Once ? "once" : "from then on") +
                               ", step " + std::to_string(n);
      freshFolder();
      auto& so = oldThenNew();
      ASSERT_TRUE(so.flush());
      vfs.arm(n, mode);
      so.backupEXE();
      vfs.disarm();
      if (vfs.fired()) {
        EXPECT_EQ(layer->backUpupdFlg, 1) << what << ": a failed copy is tried again later";
      }
      EXPECT_TRUE(view->shown.empty()) << what << ": a failed backup is silent";
      EXPECT_FALSE(layer->errorState()) << what;
      EXPECT_EQ(quickCheckOf(backupPath()), "ok") << what;
      const Rows after = rowsOf(backupPath());
      EXPECT_TRUE(after == oldBackup || after == newRows)
          << what << " (" << vfs.lastFailure() << ")";
      EXPECT_EQ(rows(), newRows) << what << ": the save itself is untouched";
      // The next scene switch makes the copy.
      so.backupEXE();
      EXPECT_EQ(layer->backUpupdFlg, 0) << what;
      EXPECT_EQ(rowsOf(backupPath()), newRows) << what;
    }
  }
}

// A missing save whose backup cannot be copied back must not start empty: the first scene
// switch after a write would copy the empty store over the only backup.
TEST_F(OneSQLFault, MissingSaveWhoseRestoreFailsKeepsTheBackupAndAsks) {
  auto& vfs = faultVfs();
  {
    auto& so = open();
    so.data.set("point", Value(7));
    ASSERT_TRUE(so.flush());
    so.backupEXE();
  }
  close();
  const Rows backup = rowsOf(backupPath());
  ASSERT_EQ(backup.at("point").value, "7");
  std::filesystem::remove(savePath());
  view->shown.clear();

  vfs.arm(1, FaultMode::Once);  // a passing fault: a fresh start would then write freely
  auto& so = open();
  vfs.disarm();
  ASSERT_TRUE(vfs.fired());
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0].message.rfind("<br> エラーコード：2", 0), 0u) << view->shown[0].message;
  EXPECT_EQ(view->shown[0].button, "バックアップデータを使う");
  EXPECT_TRUE(layer->errorState());
  so.data.set("point", Value(0));
  EXPECT_FALSE(so.flush());
  so.backupEXE();
  EXPECT_EQ(rowsOf(backupPath()), backup);

  // Once the disk works again the button brings the progress back.
  view->shown[0].action();
  EXPECT_EQ(view->shown.back().message,
            "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
  close();
  EXPECT_EQ(rows(), backup);
}

// A backup that keeps failing is tried at every scene switch but logged once per run.
TEST_F(OneSQLFault, ABackupThatKeepsFailingIsLoggedOnce) {
  auto& vfs = faultVfs();
  auto& so = oldThenNew();
  ASSERT_TRUE(so.flush());
  rt::TraceCapture trace;
  vfs.arm(1, FaultMode::Persistent);
  for (int i = 0; i < 3; ++i) so.backupEXE();
  vfs.disarm();
  EXPECT_EQ(layer->backUpupdFlg, 1);
  const auto& lines = trace.lines();
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("backupEXE() @") != std::string::npos; }),
            1)
      << ::testing::PrintToString(lines);
  so.backupEXE();
  EXPECT_EQ(layer->backUpupdFlg, 0);
}

// The writes of one step (a first start: the table, then the flushes of several services) reach
// the disk together when the group ends: nothing before, all of them after, with no more syncs
// than one flush on its own; the next run loads them all.
TEST_F(OneSQLFault, AGroupOfWritesCommitsOnceAtItsEnd) {
  auto& vfs = faultVfs();
  freshFolder();
  const int syncsBefore = vfs.syncs();
  {
    game::OneSQL::Group group;
    auto& so = open();
    so.data.set("a", Value(1));
    EXPECT_TRUE(so.flush());
    so.data.set("b", Value("x"));
    EXPECT_TRUE(so.flush());
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(vfs.syncs(), syncsBefore) << "nothing waits on the disk inside the group";
  }
  const int groupSyncs = vfs.syncs() - syncsBefore;
  EXPECT_GT(groupSyncs, 0);
  EXPECT_EQ(rows(), (Rows{{"a", {"1", "P"}}, {"b", {"x", "P"}}}));

  store->data.set("c", Value(2));
  const int oneFlush = vfs.syncs();
  EXPECT_TRUE(store->flush());
  EXPECT_LE(groupSyncs, vfs.syncs() - oneFlush);
  auto& next = reopen();
  EXPECT_EQ(next.data.size(), 3u);
  EXPECT_TRUE(view->shown.empty());
}

// A flush that fails inside a group undoes only itself: what the group wrote before it is on
// disk at once, and the error screen shows as after any failed flush.
TEST_F(OneSQLFault, AFlushFailingInsideAGroupKeepsTheGroupsEarlierWrites) {
  open();
  close();
  {
    // A trigger refuses one key, as a statement failing for any reason would.
    rt::sql::Connection raw;
    raw.open(savePath(), rt::sql::OpenMode::Update);
    raw.execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON etc_data_toffil WHEN NEW.key = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  }
  game::OneSQL::Group group;
  auto& so = open();
  so.data.set("a", Value(1));
  EXPECT_TRUE(so.flush());
  so.data.set("bad", Value(2));
  EXPECT_FALSE(so.flush());
  EXPECT_TRUE(layer->errorState());
  ASSERT_FALSE(view->shown.empty());
  EXPECT_EQ(view->shown.back().message.rfind("SQLエラー", 0), 0u) << view->shown.back().message;
  EXPECT_EQ(so.dataLast.get("bad"), nullptr) << "the failed key stays pending";
  EXPECT_EQ(rows(), (Rows{{"a", {"1", "P"}}}));
  group.end();
  EXPECT_EQ(rows(), (Rows{{"a", {"1", "P"}}}));
}

// A group whose commit fails leaves the file exactly as it was and shows the write failure.
TEST_F(OneSQLFault, AGroupWhoseCommitFailsLeavesTheFileAsItWas) {
  auto& vfs = faultVfs();
  auto& first = open();
  first.data.set("a", Value(0));
  ASSERT_TRUE(first.flush());
  const Rows old = rows();
  close();
  {
    game::OneSQL::Group group;
    auto& so = open();
    so.data.set("a", Value(1));
    so.data.set("b", Value("x"));
    EXPECT_TRUE(so.flush());
    vfs.arm(1, FaultMode::Once);
  }
  vfs.disarm();
  EXPECT_TRUE(vfs.fired());
  EXPECT_TRUE(layer->errorState());
  ASSERT_FALSE(view->shown.empty());
  EXPECT_EQ(view->shown.back().message.rfind("データの書き込みに失敗しました。", 0), 0u)
      << view->shown.back().message;
  close();
  EXPECT_EQ(quickCheckOf(savePath()), "ok");
  EXPECT_EQ(rows(), old);
}

// The write-failure screen gives what hid the free space, never "0 byte".
TEST_F(OneSQLFault, AWriteFailureWithoutTheFreeSpaceSaysWhy) {
  auto& vfs = faultVfs();
  auto& so = oldThenNew();
  rt::File::setFreeSpaceFailure(EIO);
  vfs.arm(1, FaultMode::Persistent);
  EXPECT_FALSE(so.flush());
  vfs.disarm();
  ASSERT_FALSE(view->shown.empty());
  const std::string& message = view->shown.back().message;
  EXPECT_EQ(message.rfind("データの書き込みに失敗しました。", 0), 0u) << message;
  EXPECT_NE(message.find("<br>残容量：不明（statvfs "), std::string::npos) << message;
  EXPECT_EQ(message.find("0 byte"), std::string::npos) << message;
}

}  // namespace
}  // namespace storetest
