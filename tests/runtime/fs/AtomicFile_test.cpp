/*
 * Checks that a file write goes to a temporary name next to the target and takes the target's
 * place only on commit. The tests end a write at different points, by finishing it, dropping the
 * writer or killing the process, and then look at both names on disk. A reader should find either
 * the old content or the new, not a mixture. The last test maps common failures to IOError codes.
 */
#include "runtime/fs/AtomicFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/fs/IOError.h"
#include "tests/support/TempDir.h"

namespace {

// Synced or not, a write replaces the file whole through the temporary name.
TEST(FsAtomicWrite, ReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  for (const auto durability : {rt::fs::Durability::Synced, rt::fs::Durability::Unsynced}) {
    testsupport::TempDir dir;
    const std::string path = dir.file("photo.png");
    rt::fs::writeFileAtomic(path, "first", durability);
    EXPECT_EQ(dir.read("photo.png"), "first");
    // The explicit length keeps the zero byte and what follows. Built from the bare literal, the
    // string would end after "sec".
    rt::fs::writeFileAtomic(path, std::string("sec\0nd", 6), durability);
    EXPECT_EQ(dir.read("photo.png"), std::string("sec\0nd", 6));
    EXPECT_FALSE(dir.exists("photo.png.toffil-tmp"));
    EXPECT_EQ(rt::fs::readFileText(path), std::string("sec\0nd", 6));
  }
}

TEST(FsAtomicWrite, AWriterDroppedBeforeCommitLeavesTheOldFile) {
  testsupport::TempDir dir;
  const std::string path = dir.write("data.bin", "old");
  {
    // The writer leaves scope without a commit, so its destructor has to delete the temporary file
    // and leave the target alone.
    rt::fs::AtomicWriter w(path);
    w.write("new content");
    EXPECT_TRUE(dir.exists("data.bin.toffil-tmp"));
  }
  EXPECT_EQ(dir.read("data.bin"), "old");
  EXPECT_FALSE(dir.exists("data.bin.toffil-tmp"));
}

// The process dies after writing the temporary file and before the rename: the old file is
// intact, and the next write replaces the stray temporary file.
TEST(FsAtomicWrite, ACrashBetweenTheStepsLeavesTheOriginalReadable) {
  testsupport::TempDir dir;
  const std::string path = dir.write("save.bin", "original");
  // The statement runs in a child process. _exit skips destructors, so the writer cannot clean up
  // and the temporary file stays, as after a real crash.
  EXPECT_EXIT(
      {
        rt::fs::AtomicWriter w(path);
        w.write("partial new cont");
        _exit(9);
      },
      ::testing::ExitedWithCode(9), "");
  EXPECT_EQ(dir.read("save.bin"), "original");
  EXPECT_EQ(dir.read("save.bin.toffil-tmp"), "partial new cont");

  rt::fs::writeFileAtomic(path, "next");
  EXPECT_EQ(dir.read("save.bin"), "next");
  EXPECT_FALSE(dir.exists("save.bin.toffil-tmp"));
}

TEST(FsAtomicWrite, AStrayTemporaryNameIsNeverFollowed) {
  testsupport::TempDir dir;
  const std::string victim = dir.write("victim", "keep me");
  // The temporary name already exists as a link to another file. Opening it as it stands would
  // write through to the victim, so the link has to be replaced, not followed.
  std::filesystem::create_symlink(victim, dir.file("out.txt.toffil-tmp"));
  rt::fs::writeFileAtomic(dir.file("out.txt"), "written");
  EXPECT_EQ(dir.read("victim"), "keep me");
  EXPECT_EQ(dir.read("out.txt"), "written");
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("out.txt")));
}

TEST(FsAtomicWrite, FailuresAreIoErrors) {
  testsupport::TempDir dir;
  try {
    rt::fs::writeFileAtomic(dir.file("no/such/folder/x"), "x");
    FAIL();
  } catch (const rt::IOError& e) {
    EXPECT_EQ(e.errorID(), rt::IOError::NOT_FOUND);
  }
  try {
    // The path is a directory, which exists but is not a readable file, hence WRONG_KIND and not
    // NOT_FOUND.
    rt::fs::readFileBytes(dir.path());
    FAIL();
  } catch (const rt::IOError& e) {
    EXPECT_EQ(e.errorID(), rt::IOError::WRONG_KIND);
  }
  if (::geteuid() != 0) {  // root writes anywhere
    std::filesystem::create_directory(dir.file("locked"));
    // The folder can be listed and entered but not written, so creating a file in it fails.
    std::filesystem::permissions(dir.file("locked"), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    try {
      rt::fs::writeFileAtomic(dir.file("locked/x"), "x");
      FAIL();
    } catch (const rt::IOError& e) {
      EXPECT_EQ(e.errorID(), rt::IOError::ACCESS_DENIED);
    }
  }
}

}  // namespace
