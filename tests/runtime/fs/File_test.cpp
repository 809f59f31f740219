/*
 * Checks path resolution, the application and storage folders, free space and the basic file
 * operations against a real temporary folder. Expected failures go through ioErrorIdOf, which
 * turns a thrown IOError into a number that can be compared. Folder settings and environment
 * variables belong to the whole process, so the tests that change them use the Settings fixture,
 * which puts them back afterwards. The plain FsFile tests change no such setting and make their
 * own TempDir.
 */
#include "runtime/fs/File.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "runtime/fs/AtomicFile.h"
#include "runtime/fs/IOError.h"
#include "runtime/fs/Path.h"
#include "tests/support/TempDir.h"

namespace {

using rt::File;
using rt::IOError;

// Runs fn and gives the id of the IOError it throws, or 0 when it returns normally. Any other
// exception passes through and fails the test, so a wrong exception type is not mistaken for a
// wrong id.
template <class Fn>
int ioErrorIdOf(Fn&& fn) {
  try {
    fn();
  } catch (const IOError& e) {
    return e.errorID();
  }
  return 0;
}

// Restores the process-wide folder settings and environment a test changes.
struct Settings : ::testing::Test {
  testsupport::TempDir dir;
  // An empty optional means the variable was not set at all, which restore() must tell apart from
  // one set to an empty text. The values are copied because a later setenv may invalidate the
  // pointer getenv returned.
  std::optional<std::string> oldXdg, oldHome;
  void SetUp() override {
    if (const char* v = std::getenv("XDG_DATA_HOME")) oldXdg = v;
    if (const char* v = std::getenv("HOME")) oldHome = v;
  }
  // Runs after a failed assertion too, so one broken test does not pass its folders or its faked
  // free space on to the next.
  void TearDown() override {
    File::setApplicationDirectory("");
    File::setApplicationStorageDirectory("");
    File::setFreeSpaceOverride(std::nullopt);
    restore("XDG_DATA_HOME", oldXdg);
    restore("HOME", oldHome);
  }
  static void restore(const char* name, const std::optional<std::string>& v) {
    if (v) {
      ::setenv(name, v->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }
};

// Any ".." component is refused, even where the result would still lie in the base:
// "textfile/../a" would be "/base/a", yet it throws. Dots inside a longer name are ordinary
// characters, as in "a..b" and "...". A name that leaves nothing after the base, such as ".", is
// refused too.
TEST(FsPath, ResolveInsideAcceptsOnlyNamesThatStayInTheBase) {
  struct Case {
    const char* name;
    const char* resolved;  // nullptr: refused
  };
  const Case cases[] = {
      {"a.txt", "/base/a.txt"},
      {"textfile/item.txt", "/base/textfile/item.txt"},
      {"./a//b/", "/base/a/b"},
      {"a..b", "/base/a..b"},
      {"...", "/base/..."},
      {"", nullptr},
      {".", nullptr},
      {"/etc/passwd", nullptr},
      {"..", nullptr},
      {"../x", nullptr},
      {"a/../../x", nullptr},
      {"a/..", nullptr},
      {"textfile/../a", nullptr},
  };
  for (const Case& k : cases) {
    if (k.resolved) {
      EXPECT_EQ(rt::fs::resolveInside("/base", k.name), k.resolved) << k.name;
      EXPECT_TRUE(rt::fs::isSafeRelativeName(k.name)) << k.name;
    } else {
      EXPECT_THROW(rt::fs::resolveInside("/base", k.name), rt::ArgumentError) << k.name;
    }
  }
  // The explicit length 3 keeps the NUL and the 'b'. Built from the bare literal, the string would
  // end at 'a' and be a valid name.
  EXPECT_THROW(rt::fs::resolveInside("/base", std::string("a\0b", 3)), rt::ArgumentError);
}

TEST_F(Settings, TheApplicationFolderIsTheAssetsAndIsReadOnly) {
  EXPECT_EQ(File::applicationDirectory().nativePath(), std::string(TOFFIL_SOURCE_DIR) + "/assets");
  File::setApplicationDirectory(dir.path() + "/app/");
  const File app = File::applicationDirectory();
  EXPECT_EQ(app.nativePath(), dir.path() + "/app");
  const std::string master = dir.write("app/toffilDB_Master.db", "m");
  EXPECT_TRUE(app.resolvePath("toffilDB_Master.db").exists());

  EXPECT_EQ(ioErrorIdOf([&] { rt::fs::writeFileAtomic(master, "x"); }), IOError::ACCESS_DENIED);
  EXPECT_EQ(ioErrorIdOf([&] { File(master).deleteFile(); }), IOError::ACCESS_DENIED);
  // The source "elsewhere" does not exist either, so this also fixes which error wins: the
  // read-only destination is reported, not the missing source.
  EXPECT_EQ(ioErrorIdOf([&] { File(dir.file("elsewhere")).copyTo(File(dir.file("app/new"))); }),
            IOError::ACCESS_DENIED);
  // Neither the detour through ".." nor the missing "sub" folder changes the answer.
  EXPECT_EQ(ioErrorIdOf([&] { rt::fs::writeFileAtomic(dir.file("app/../app/sub/x"), "x"); }),
            IOError::ACCESS_DENIED);
  EXPECT_EQ(dir.read("app/toffilDB_Master.db"), "m");
  // A sibling whose name merely starts with the folder's name is not inside it.
  EXPECT_NO_THROW(rt::fs::writeFileAtomic(dir.file("app2"), "ok"));
}

TEST_F(Settings, TheStorageFolderFollowsTheSettingThenXdgThenHome) {
  File::setApplicationStorageDirectory(dir.path() + "/save");
  EXPECT_EQ(File::applicationStorageDirectory().nativePath(), dir.path() + "/save");
  EXPECT_TRUE(File(dir.path() + "/save").isDirectory());  // made on demand
  File::setApplicationStorageDirectory("toffil-fs-test-relative/save");
  EXPECT_EQ(File::applicationStorageDirectory().nativePath().front(), '/');
  // The relative setting was resolved against the working directory, outside the TempDir, so the
  // folder made there has to be removed by hand.
  std::filesystem::remove_all("toffil-fs-test-relative");

  File::setApplicationStorageDirectory("");
  ::setenv("XDG_DATA_HOME", (dir.path() + "/xdg").c_str(), 1);
  EXPECT_EQ(File::applicationStorageDirectory().nativePath(), dir.path() + "/xdg/toffil");
  EXPECT_TRUE(File(dir.path() + "/xdg/toffil").isDirectory());

  ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
  ::setenv("HOME", (dir.path() + "/home").c_str(), 1);
  // A relative XDG_DATA_HOME counts as not set: the result is the same as below, where the
  // variable is gone.
  EXPECT_EQ(File::applicationStorageDirectory().nativePath(),
            dir.path() + "/home/.local/share/toffil");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(File::applicationStorageDirectory().nativePath(),
            dir.path() + "/home/.local/share/toffil");
}

TEST_F(Settings, FreeSpaceCanBeFakedProcessWide) {
  const File save(dir.file("not-yet/toffilDB.db"));
  // Neither "not-yet" nor the file exists, so the answer has to come from a parent folder further
  // up.
  const std::uint64_t real = save.spaceAvailable();  // asks the nearest existing folder
  EXPECT_GT(real, 0u);
  File::setFreeSpaceOverride(49'999'999);
  EXPECT_EQ(save.spaceAvailable(), 49'999'999u);
  // The override ignores the path: even the root folder reports the faked number.
  EXPECT_EQ(File("/").spaceAvailable(), 49'999'999u);
  File::setFreeSpaceOverride(std::nullopt);
  EXPECT_GT(save.spaceAvailable(), 0u);
}

TEST(FsFile, ReportsWhatIsOnDisk) {
  testsupport::TempDir dir;
  const File base(dir.path());
  // The ".." is resolved on the text alone, since no folder "sub" exists. The File is also made
  // before its file, and the same object later reports the new file, so existence and size are
  // looked up at each call.
  const File f = base.resolvePath("sub/../data.txt");
  EXPECT_EQ(f.nativePath(), dir.path() + "/data.txt");
  EXPECT_EQ(f.name(), "data.txt");
  EXPECT_EQ(f.parent(), base);
  EXPECT_EQ(base.resolvePath("/abs/x").nativePath(), "/abs/x");
  EXPECT_FALSE(f.exists());
  EXPECT_EQ(ioErrorIdOf([&] { (void)f.size(); }), IOError::NOT_FOUND);
  EXPECT_EQ(ioErrorIdOf([&] { (void)f.modificationDate(); }), IOError::NOT_FOUND);

  dir.write("data.txt", "12345");
  EXPECT_TRUE(f.exists());
  EXPECT_FALSE(f.isDirectory());
  EXPECT_TRUE(base.isDirectory());
  EXPECT_EQ(f.size(), 5u);
  // 5 March 2024 09:07:03.250 UTC
  const timespec times[2] = {{1709629623, 250000000}, {1709629623, 250000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, f.nativePath().c_str(), times, 0), 0);
  // Milliseconds since 1970 as a double: 1709629623 s * 1000 + 250000000 ns / 1000000 =
  // 1709629623250. That is far below 2^53, so the exact comparison holds.
  EXPECT_EQ(f.modificationDate(), 1709629623250.0);
}

TEST(FsFile, CopiesDeletesAndListsFiles) {
  testsupport::TempDir dir;
  const File src(dir.write("a.png", "picture"));
  const File dst(dir.file("b.png"));
  src.copyTo(dst);
  EXPECT_EQ(dir.read("b.png"), "picture");
  dir.write("a.png", "newer");
  EXPECT_EQ(ioErrorIdOf([&] { src.copyTo(dst); }), IOError::ALREADY_EXISTS);
  src.copyTo(dst, true);
  EXPECT_EQ(dir.read("b.png"), "newer");
  EXPECT_EQ(ioErrorIdOf([&] { File(dir.file("none")).copyTo(dst, true); }), IOError::NOT_FOUND);
  // The failed copy was allowed to overwrite, yet the old target must survive it.
  EXPECT_EQ(dir.read("b.png"), "newer");

  const File sub(dir.file("photos/2024"));
  // Makes the missing parent "photos" as well.
  sub.createDirectory();
  dir.write("photos/2024/p.png", "p");
  std::vector<std::string> names;
  for (const File& entry : File(dir.path()).getDirectoryListing()) names.push_back(entry.name());
  // The order of a listing is not part of what is tested. Its depth is: "photos" appears, but not
  // the "2024" inside it.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.png", "b.png", "photos"}));

  EXPECT_EQ(ioErrorIdOf([&] { sub.deleteFile(); }), IOError::WRONG_KIND);
  // Any IOError with a non-zero id will do here; which one a non-empty folder gives is left open.
  EXPECT_NE(ioErrorIdOf([&] { sub.deleteDirectory(); }), 0);  // not empty
  File(dir.file("photos")).deleteDirectory(true);
  EXPECT_FALSE(File(dir.file("photos")).exists());
  dst.deleteFile();
  EXPECT_FALSE(dst.exists());
  EXPECT_EQ(ioErrorIdOf([&] { dst.deleteFile(); }), IOError::NOT_FOUND);
}

}  // namespace
