// Damaged, missing and unusable files: each start ends in the player's progress (from the save
// or recovered from the backup) or in the error screen with its exact text; never in a crash
// and never in a silent reset of progress.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "game/system/OneSQL.h"
#include "runtime/app/Trace.h"
#include "runtime/fs/File.h"
#include "tests/game/system/StoreFixture.h"

namespace storetest {
namespace {

using rt::Value;

const char* const kSteps =
    "<br> 【手順その１】<br>アプリを再起動してください。<br>"
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
    "端末の電源を再起動し、アプリを起動してください。<br>";

std::string saveDataMessage(int code, const std::string& date) {
  return "<br> エラーコード：" + std::to_string(code) +
         "\u3000\tセーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" +
         kSteps +
         "<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>"
         "バックアップデータを使用します。<br>"
         "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" +
         date +
         "】 までのデータになります。以降のデータは消失します。<br>"
         "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}

const std::string kRestored =
    "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。";
const std::string kNotRestored = "バックアップデータから復旧できませんでした。";

void truncateHalf(const std::string& path) {
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}
void truncateEmpty(const std::string& path) { std::filesystem::resize_file(path, 0); }
void overwrite(const std::string& path, std::uintmax_t offset, std::size_t n, bool random) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  std::mt19937 rng(7);
  for (std::size_t i = 0; i < n; ++i) f.put(random ? static_cast<char>(rng()) : '\0');
}
void zeroHeader(const std::string& path) { overwrite(path, 0, 100, false); }
// Page 2 is the save table's root page.
void garbagePage(const std::string& path) { overwrite(path, 4096, 4096, true); }

class OneSQLRecovery : public StoreFixture {
 public:
  // The player's progress: the backup holds "point" 7, the save has moved on to 8.
  void makeProgress() {
    auto& so = open();
    so.data.set("money", Value(123.5));
    so.data.set("point", Value(7));
    ASSERT_TRUE(so.flush());
    so.backupEXE();
    so.data.set("point", Value(8));
    ASSERT_TRUE(so.flush());
    close();
    backupRows = rowsOf(backupPath());
    saveRows = rowsOf(savePath());
    ASSERT_EQ(backupRows.at("point").value, "7");
    ASSERT_EQ(saveRows.at("point").value, "8");
  }
  // The backup counts as newer than the save's last change, or older.
  void backupIsNewer() {
    setAge(savePath(), 120);
    setAge(backupPath(), 60);
  }
  void backupIsOlder() {
    setAge(savePath(), 60);
    setAge(backupPath(), 120);
  }
  std::string backupDate() {
    return game::OneSQL::fileDateText(rt::File(backupPath()).modificationDate());
  }
  // What the store holds, as rows of the table would hold it.
  Rows held() {
    Rows out;
    for (const auto& [k, v] : store->data)
      if (!v.isNullish()) out[k] = Row{v.toString(), "P"};
    return out;
  }

  Rows backupRows;
  Rows saveRows;
};

struct DamageCase {
  const char* name;
  std::function<void(OneSQLRecovery&)> damage;
  bool recovers;  // true: the backup's keys come back silently; false: the save-data screen
  int code;       // the code on the save-data screen
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class OneSQLDamage : public OneSQLRecovery, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(OneSQLDamage, RecoversOrAsksThePlayer) {
  makeProgress();
  const auto& c = GetParam();
  c.damage(*this);
  const std::string date = backupDate();
  auto& so = open();
  if (c.recovers) {
    EXPECT_TRUE(view->shown.empty()) << view->shown.front().message;
    EXPECT_FALSE(layer->errorState());
    EXPECT_EQ(*so.data.get("point"), Value("7"));
    EXPECT_EQ(quickCheckOf(savePath()), "ok");
    // The recovered store works on.
    so.data.set("point", Value(9));
    EXPECT_TRUE(so.flush());
    EXPECT_EQ(rows().at("point").value, "9");
    return;
  }
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0].message, saveDataMessage(c.code, date));
  EXPECT_EQ(view->shown[0].button, "バックアップデータを使う");
  EXPECT_TRUE(so.data.empty());
  EXPECT_FALSE(so.flush());  // nothing is written behind the screen
  // The player takes the backup; a second tap does nothing.
  view->shown[0].action();
  view->shown[0].action();
  ASSERT_EQ(view->shown.size(), 2u);
  EXPECT_EQ(view->shown[1].message, kRestored);
  EXPECT_EQ(view->shown[1].button, "");
  auto& next = reopen();
  EXPECT_TRUE(view->shown.size() == 2u);
  EXPECT_EQ(*next.data.get("point"), Value("7"));
  EXPECT_EQ(*next.data.get("money"), Value("123.5"));
}

const DamageCase kDamage[] = {
    {"TruncatedBackupNewer",
     [](auto& f) {
       truncateHalf(f.savePath());
       f.backupIsNewer();
     },
     true, 0},
    {"ZeroedHeaderBackupNewer",
     [](auto& f) {
       zeroHeader(f.savePath());
       f.backupIsNewer();
     },
     true, 0},
    {"GarbagePageBackupNewer",
     [](auto& f) {
       garbagePage(f.savePath());
       f.backupIsNewer();
     },
     true, 0},
    {"EmptiedSaveBackupNewer",
     [](auto& f) {
       truncateEmpty(f.savePath());
       f.backupIsNewer();
     },
     true, 0},
    {"SameTimes",
     [](auto& f) {
       garbagePage(f.savePath());
       f.setAge(f.savePath(), 60);
       f.setAge(f.backupPath(), 60);
     },
     true, 0},
    {"TruncatedBackupOlder",
     [](auto& f) {
       truncateHalf(f.savePath());
       f.backupIsOlder();
     },
     false, 1},
    {"ZeroedHeaderBackupOlder",
     [](auto& f) {
       zeroHeader(f.savePath());
       f.backupIsOlder();
     },
     false, 1},
    {"GarbagePageBackupOlder",
     [](auto& f) {
       garbagePage(f.savePath());
       f.backupIsOlder();
     },
     false, 2},
    {"EmptiedSaveBackupOlder",
     [](auto& f) {
       truncateEmpty(f.savePath());
       f.backupIsOlder();
     },
     false, 1},
};

INSTANTIATE_TEST_SUITE_P(Files, OneSQLDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OneSQLRecovery, MissingSaveIsRestoredFromTheBackup) {
  makeProgress();
  std::filesystem::remove(savePath());
  auto& so = open();
  EXPECT_TRUE(view->shown.empty());
  EXPECT_EQ(*so.data.get("point"), Value("7"));
  // The restored save is what the next backup copies, not an empty store.
  so.data.set("money", Value(1));
  ASSERT_TRUE(so.flush());
  so.backupEXE();
  EXPECT_EQ(rowsOf(backupPath()).at("point").value, "7");
}

TEST_F(OneSQLRecovery, MissingBackupIsMadeAtOnce) {
  makeProgress();
  std::filesystem::remove(backupPath());
  auto& so = open();
  EXPECT_TRUE(view->shown.empty());
  EXPECT_EQ(*so.data.get("point"), Value("8"));
  EXPECT_EQ(rowsOf(backupPath()), saveRows);
}

TEST_F(OneSQLRecovery, BothMissingIsAFirstRun) {
  auto& so = open();
  EXPECT_TRUE(view->shown.empty());
  EXPECT_TRUE(so.data.empty());
  EXPECT_TRUE(std::filesystem::exists(savePath()));
  EXPECT_TRUE(std::filesystem::exists(backupPath()));
}

TEST_F(OneSQLRecovery, DamagedSaveAndDamagedBackupAskAndThenReportTheFailure) {
  makeProgress();
  garbagePage(savePath());
  zeroHeader(backupPath());
  backupIsNewer();
  const std::string date = backupDate();
  open();
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0].message, saveDataMessage(2, date));
  view->shown[0].action();
  ASSERT_EQ(view->shown.size(), 2u);
  EXPECT_EQ(view->shown[1].message, kNotRestored);
}

TEST_F(OneSQLRecovery, MissingSaveWithUnreadableBackupStartsAfresh) {
  makeProgress();
  std::filesystem::remove(savePath());
  zeroHeader(backupPath());
  const auto readBytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
  };
  const std::string unreadable = readBytes(backupPath());
  auto& so = open();
  EXPECT_TRUE(view->shown.empty());
  EXPECT_TRUE(so.data.empty());
  // The fresh store's backup replaces the unreadable copy, which stays beside it untouched.
  so.data.set("money", Value(1));
  ASSERT_TRUE(so.flush());
  so.backupEXE();
  EXPECT_EQ(readBytes(backupPath() + ".unreadable"), unreadable);
}

// Free space is checked at every start, before any file is touched.
TEST_F(OneSQLRecovery, TooLittleFreeSpaceStopsTheStart) {
  makeProgress();
  rt::File::setFreeSpaceOverride(49999999);
  auto& so = open();
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0].message,
            "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：49,999,999 "
            "byte");
  EXPECT_EQ(view->shown[0].button, "");
  EXPECT_TRUE(so.data.empty());
  so.data.set("point", Value(0));
  EXPECT_FALSE(so.flush());
  EXPECT_EQ(rows(), saveRows);  // the progress on disk is untouched

  rt::File::setFreeSpaceOverride(50000000);
  view->shown.clear();
  auto& ok = reopen();
  EXPECT_TRUE(view->shown.empty());
  EXPECT_EQ(*ok.data.get("point"), Value("8"));
}

TEST_F(OneSQLRecovery, MissingMasterStopsAPhoneButNotTheDesktop) {
  std::filesystem::remove(masterPath());
  useDevice("iPhone OS 17.1 iPhone15,2");
  open();
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0].message, "マスターデータが存在しません");
  EXPECT_FALSE(std::filesystem::exists(savePath()));

  view->shown.clear();
  useDevice("Linux 6.1.0");
  reopen();
  EXPECT_TRUE(view->shown.empty());
  EXPECT_TRUE(std::filesystem::exists(masterPath()));  // the desktop build creates it
}

TEST_F(OneSQLRecovery, UnreadableMasterShowsTheMasterMessage) {
  zeroHeader(masterPath());
  useDevice("iPhone OS 17.1 iPhone15,2");
  open();
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0].message,
            std::string("<br> エラーコード：3\u3000マスターデータの読み込みに失敗しました。<br>"
                        "下記の手順を実施して下さい。<br>") +
                kSteps);
}

// As root, a folder's mode bits do not stop writes; the immutable flag does.
bool makeReadOnly(const std::filesystem::path& dir) {
  chmod(dir.c_str(), 0555);
  if (access(dir.c_str(), W_OK) == 0) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
      int flags = 0;
      if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
        flags |= FS_IMMUTABLE_FL;
        ioctl(fd, FS_IOC_SETFLAGS, &flags);
      }
      ::close(fd);
    }
  }
  const auto probe = dir / "probe";
  const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
  if (fd >= 0) {
    ::close(fd);
    std::filesystem::remove(probe);
    return false;
  }
  return true;
}
void makeWritable(const std::filesystem::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL)) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    ::close(fd);
  }
  chmod(dir.c_str(), 0755);
}

TEST_F(OneSQLRecovery, ReadOnlyFolderWithoutASaveShowsTheSaveDataScreen) {
  if (!makeReadOnly(saveDir)) GTEST_SKIP() << "cannot make a folder read-only here";
  open();
  makeWritable(saveDir);
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0].message, saveDataMessage(1, ""));
}

TEST_F(OneSQLRecovery, ReadOnlyFolderRefusesTheFlushAndKeepsTheSave) {
  makeProgress();
  if (!makeReadOnly(saveDir)) GTEST_SKIP() << "cannot make a folder read-only here";
  auto& so = open();
  EXPECT_EQ(*so.data.get("point"), Value("8"));
  so.data.set("point", Value(9));
  const bool flushed = so.flush();
  makeWritable(saveDir);
  EXPECT_FALSE(flushed);
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(view->shown[0].message.rfind("SQLエラー<br>-------------------<br><br>", 0), 0u)
      << view->shown[0].message;
  EXPECT_EQ(rows(), saveRows);
  EXPECT_EQ(quickCheckOf(savePath()), "ok");
}

TEST_F(OneSQLRecovery, ShippedMasterDatabaseLetsAFreshInstallStart) {
  rt::File::setApplicationDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  useDevice("iPhone OS 17.1 iPhone15,2");  // the branch that insists on the master
  auto& so = open();
  EXPECT_TRUE(view->shown.empty());
  EXPECT_FALSE(layer->errorState());
  EXPECT_TRUE(layer->connMaster.connected());
  so.data.set("ini", Value(1));
  EXPECT_TRUE(so.flush());
}

// A folder standing where the save file belongs: it is moved aside, so the backup can be copied
// back (silently when the backup is newer, by the button otherwise), and nothing in it is lost.
TEST_F(OneSQLRecovery, FolderInPlaceOfTheSaveIsMovedAsideAndTheBackupRestored) {
  namespace fs = std::filesystem;
  for (const bool backupNewer : {true, false}) {
    SCOPED_TRACE(backupNewer ? "backup newer" : "backup older");
    close();
    fs::remove_all(saveDir);
    fs::create_directories(saveDir);
    view->shown.clear();
    makeProgress();
    fs::remove(savePath());
    fs::create_directories(fs::path(savePath()) / "x");
    std::ofstream(fs::path(savePath()) / "x" / "keep.txt") << "kept";
    if (backupNewer)
      backupIsNewer();
    else
      backupIsOlder();
    auto* so = &open();
    if (!backupNewer) {
      ASSERT_EQ(view->shown.size(), 1u);
      EXPECT_EQ(view->shown[0].button, "バックアップデータを使う");
      view->shown[0].action();
      ASSERT_EQ(view->shown.size(), 2u);
      EXPECT_EQ(view->shown[1].message, kRestored);
      view->shown.clear();
      so = &reopen();
    }
    EXPECT_TRUE(view->shown.empty());
    ASSERT_TRUE(so->data.get("point"));
    EXPECT_EQ(*so->data.get("point"), Value("7"));
    std::ifstream kept(savePath() + ".unreadable/x/keep.txt");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "kept");
  }
}

// A folder standing where the backup belongs: moved aside at the next backup, which then works.
TEST_F(OneSQLRecovery, FolderInPlaceOfTheBackupIsMovedAsideAndTheBackupMade) {
  namespace fs = std::filesystem;
  makeProgress();
  fs::remove(backupPath());
  fs::create_directories(fs::path(backupPath()) / "x");
  fs::create_directories(backupPath() + ".unreadable");  // an earlier one keeps its name
  auto& so = open();
  EXPECT_TRUE(view->shown.empty());
  so.data.set("point", Value(9));
  ASSERT_TRUE(so.flush());
  so.backupEXE();
  EXPECT_EQ(layer->backUpupdFlg, 0);
  ASSERT_TRUE(rowsOf(backupPath()).count("point"));
  EXPECT_EQ(rowsOf(backupPath()).at("point").value, "9");
  EXPECT_TRUE(fs::is_directory(backupPath() + ".unreadable2/x"));
}

// A free-space query that fails says nothing about the space: the start goes on, and the log
// gives the cause instead of a full disk of "0 byte".
TEST_F(OneSQLRecovery, AFailedFreeSpaceQueryIsNotAFullDisk) {
  makeProgress();
  rt::File::setFreeSpaceFailure(EIO);
  rt::TraceCapture trace;
  auto& so = open();
  EXPECT_TRUE(view->shown.empty());
  ASSERT_TRUE(so.data.get("point"));
  EXPECT_EQ(*so.data.get("point"), Value("8"));
  EXPECT_TRUE(trace.contains("空き容量を確認できません: statvfs"))
      << ::testing::PrintToString(trace.lines());
}

}  // namespace
}  // namespace storetest
