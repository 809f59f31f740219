#include "runtime/fs/FolderLock.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/support/TempDir.h"

namespace {

using rt::fs::FolderLock;

// flock locks belong to an open file, so a second lock in this process stands for a second
// process; the app's test runs two real ones.
TEST(FolderLock, OneHolderAtATimeAndFreedWithItsObject) {
  testsupport::TempDir dir;
  std::optional<FolderLock> first;
  first.emplace(dir.path(), "app.lock");
  ASSERT_EQ(first->state(), FolderLock::State::Held) << first->what();
  {
    FolderLock second(dir.path(), "app.lock");
    EXPECT_EQ(second.state(), FolderLock::State::Taken);
    EXPECT_NE(second.what().find("app.lock"), std::string::npos) << second.what();
    FolderLock other(dir.path(), "other.lock");
    EXPECT_EQ(other.state(), FolderLock::State::Held);
  }
  first.reset();
  FolderLock again(dir.path(), "app.lock");
  EXPECT_EQ(again.state(), FolderLock::State::Held);

  FolderLock missing(dir.file("no/such/folder"), "app.lock");
  EXPECT_EQ(missing.state(), FolderLock::State::Failed);
  EXPECT_NE(missing.what().find("No such file or directory"), std::string::npos) << missing.what();
}

}  // namespace
