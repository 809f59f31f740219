// toffil-gallery run on the fixture library and on the shipped one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "runtime/render/BitmapData.h"

namespace {

namespace fs = std::filesystem;

struct Gallery : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("toffil_gallery_" + std::to_string(::getpid()));
  void TearDown() override { fs::remove_all(dir); }
  int run(const std::string& args) {
    const std::string cmd = std::string(TOFFIL_BINARY_DIR) + "/tools/toffil-gallery " + args +
                            " >" + (dir.string() + ".out") + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string output() {
    std::ifstream in(dir.string() + ".out");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(Gallery, DrawsEverySymbolAtFrameOneAndEachLabel) {
  const fs::path out = dir / "fixture";
  ASSERT_EQ(run(out.string() + " --data-dir " + TOFFIL_SOURCE_DIR + "/tests/fixtures/library"), 0)
      << output();
  std::set<std::string> files;
  for (const auto& e : fs::directory_iterator(out)) files.insert(e.path().filename().string());
  for (const char* f : {"MenuPop@1.png", "MenuPop@open.png", "MenuPop@close.png",
                        "IdleButton@closeEnd.png", "Chara@stand_loop.png", "Panel@1.png"})
    EXPECT_TRUE(files.count(f)) << f;
  EXPECT_FALSE(files.count("popup@1.png"));  // templates are not symbols
  auto pop = rt::BitmapData::loadPng((out / "MenuPop@close.png").string());
  ASSERT_TRUE(pop);
  EXPECT_GE(pop->width(), 640);
  EXPECT_GE(pop->height(), 1120);
  EXPECT_NE(output().find(std::to_string(files.size()) + " pictures of "), std::string::npos);

  // The shipped library draws too.
  ASSERT_EQ(run((dir / "shipped").string()), 0) << output();
  EXPECT_TRUE(fs::exists(dir / "shipped" / "DemoStage@1.png"));
}

TEST_F(Gallery, ABrokenLibraryFailsWithItsProblems) {
  fs::create_directories(dir / "data" / "library");
  std::ofstream(dir / "data" / "library" / "bad.json") << R"({"symbols": {"A": {"frames": 0}}})";
  EXPECT_EQ(run((dir / "out").string() + " --data-dir " + (dir / "data").string()), 1);
  EXPECT_NE(output().find("bad.json: symbol \"A\": \"frames\""), std::string::npos) << output();
  EXPECT_EQ(run(""), 2);
}

// --help and --version as toffil answers them; a refused command line is one line.
TEST_F(Gallery, AnswersHelpAndVersionLikeToffil) {
  EXPECT_EQ(run("--help"), 0);
  EXPECT_EQ(output().rfind("usage: toffil-gallery OUT_DIR", 0), 0u) << output();
  EXPECT_NE(output().find("--data-dir DIR"), std::string::npos);
  EXPECT_EQ(run("--version"), 0);
  EXPECT_EQ(output(), std::string("toffil-gallery ") + TOFFIL_VERSION + "\n");
  for (const char* bad : {"--nope", "", "a b", "a --data-dir"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(run(bad), 2);
    const std::string said = output();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("; try 'toffil-gallery --help'"), std::string::npos) << said;
  }
}

}  // namespace
