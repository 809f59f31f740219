// tools/datagen/gen.py's command line, run on a copy of the generator whose output folder is a
// fresh one: --help prints its usage and writes nothing, an argument it does not take is
// refused, and only a call without arguments writes the data files.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(Datagen, HelpPrintsTheUsageAndWritesNothing) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  const testsupport::TempDir tmp;
  // The generator writes to ../../assets/textfile from where it lies.
  const fs::path copy = fs::path(tmp.path()) / "tools" / "datagen";
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(fs::path(TOFFIL_SOURCE_DIR) / "tools/datagen"))
    if (entry.path().extension() == ".py")
      fs::copy_file(entry.path(), copy / entry.path().filename());
  const fs::path out = fs::path(tmp.path()) / "assets" / "textfile";
  fs::create_directories(out);

  const auto gen = [&](const std::string& args) {
    const std::string cmd =
        "cd '" + tmp.path() + "' && python3 tools/datagen/gen.py " + args + " >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const auto written = [&] {
    return std::distance(fs::directory_iterator(out), fs::directory_iterator());
  };
  for (const char* help : {"--help", "-h"}) {
    SCOPED_TRACE(help);
    EXPECT_EQ(gen(help), 0) << tmp.read("err.txt");
    EXPECT_EQ(tmp.read("out.txt").rfind("usage: gen.py", 0), 0u) << tmp.read("out.txt");
    EXPECT_EQ(written(), 0);
  }
  EXPECT_EQ(gen("meals"), 2);
  EXPECT_NE(tmp.read("err.txt").find("usage: gen.py"), std::string::npos) << tmp.read("err.txt");
  EXPECT_EQ(written(), 0);

  ASSERT_EQ(gen(""), 0) << tmp.read("err.txt");
  EXPECT_EQ(written(), 12);
}

}  // namespace
