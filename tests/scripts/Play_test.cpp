// scripts/play (what scripts/run plays once it has built the release), started from a folder
// outside the checkout on the debug build: relative options name files in the caller's folder,
// the server's store and log land beside the save folder, and the last line names the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

struct PlayCase {
  const char* name;
  // Settings put before the command; {tmp} stands for the caller's folder.
  std::string env;
  std::string args;
  // Paths, relative to the caller's folder, that the run must have made.
  std::vector<std::string> made;
  // Paths, relative to the caller's folder, that it must not have made.
  std::vector<std::string> absent;
  std::string lastLine;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

std::string replaceTmp(std::string s, const std::string& tmp) {
  for (auto at = s.find("{tmp}"); at != std::string::npos; at = s.find("{tmp}"))
    s.replace(at, 5, tmp);
  return s;
}

std::string lastLineOf(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text.substr(text.rfind('\n') + 1);  // npos + 1 is 0: a single line whole
}

class PlayFromAnotherFolder : public ::testing::TestWithParam<PlayCase> {};

TEST_P(PlayFromAnotherFolder, PutsEverythingInTheCallersFolder) {
  const PlayCase& c = GetParam();
  const testsupport::TempDir tmp;
  const std::string source = TOFFIL_SOURCE_DIR;
  // The script's input, and an application folder by a relative name.
  tmp.write("in.json", R"([{"atMs": 100, "type": "key", "keyCode": 65}])");
  fs::create_directory_symlink(source + "/assets", tmp.file("data"));
  fs::create_directories(tmp.file("shots"));

  const std::string cmd = "cd " + tmp.path() + " && env -u DISPLAY -u WAYLAND_DISPLAY " +
                          replaceTmp(c.env, tmp.path()) + " " + source + "/scripts/play " +
                          TOFFIL_BINARY_DIR + " --frames 20 " + c.args + " >out.txt 2>err.txt";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << tmp.read("err.txt");

  for (const auto& p : c.made) EXPECT_TRUE(fs::exists(tmp.file(p))) << p;
  for (const auto& p : c.absent) EXPECT_FALSE(fs::exists(tmp.file(p))) << p;
  EXPECT_EQ(lastLineOf(tmp.read("out.txt")), c.lastLine);
  // Nothing of the run in the checkout.
  for (const auto* p : {"mysave", "mysave-server.db", "mysave-server.log", "shots", "xdg"})
    EXPECT_FALSE(fs::exists(source + "/" + p)) << p;
}

INSTANTIATE_TEST_SUITE_P(
    Options, PlayFromAnotherFolder,
    ::testing::Values(
        PlayCase{"SpacedOptions",
                 "",
                 "--input in.json --save-dir mysave --screenshot shots/x.png --data-dir data",
                 {"mysave", "mysave-server.db", "mysave-server.log", "shots/x.png"},
                 {},
                 "headless run done: shots/x.png"},
        PlayCase{"JoinedOptions",
                 "",
                 "--input=in.json --save-dir=mysave/ --screenshot=shots/x.png --data-dir=data",
                 {"mysave", "mysave-server.db", "mysave-server.log", "shots/x.png"},
                 {},
                 "headless run done: shots/x.png"},
        // The game's save folder under $XDG_DATA_HOME, the server's store beside it.
        PlayCase{"AbsoluteDataHome",
                 "XDG_DATA_HOME={tmp}/xdg",
                 "--screenshot shots/x.png",
                 {"xdg/toffil", "xdg/toffil-server.db", "xdg/toffil-server.log", "shots/x.png"},
                 {},
                 "headless run done: shots/x.png"},
        // A relative $XDG_DATA_HOME is ignored by the game, and so by the server's store.
        PlayCase{"RelativeDataHome",
                 "HOME={tmp}/home XDG_DATA_HOME=xdg",
                 "--screenshot shots/x.png",
                 {"home/.local/share/toffil", "home/.local/share/toffil-server.db", "shots/x.png"},
                 {"xdg"},
                 "headless run done: shots/x.png"},
        // The game's texts alone: no server, no store or log beside the save folder, no picture.
        PlayCase{"Help",
                 "XDG_DATA_HOME={tmp}/xdg",
                 "--help",
                 {},
                 {"xdg", "shots/x.png"},
                 "  --version             print the version"},
        PlayCase{"Version",
                 "XDG_DATA_HOME={tmp}/xdg",
                 "--save-dir mysave --version",
                 {},
                 {"xdg", "mysave", "mysave-server.db", "mysave-server.log"},
                 std::string("toffil ") + TOFFIL_VERSION}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

}  // namespace
