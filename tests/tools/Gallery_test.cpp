// toffil-gallery run on the fixture library and on the shipped one.
#include <gtest/gtest.h>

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
  // With the shell's states: the curtain as a switch drives it, the quit confirmation, the
  // title and the data-file error screen.
  for (const char* f : {"shell-Loading_closing.png", "shell-Loading_closed.png",
                        "shell-Loading_closed-preinterstitial.png", "shell-Loading_opening.png",
                        "shell-GameEndConfirmPop_opened.png", "shell-TitleScene_version.png",
                        "shell-DataFileError.png"})
    EXPECT_TRUE(fs::exists(dir / "shipped" / f)) << f;
  // The fixture library has no shell: none of its pictures is made.
  EXPECT_FALSE(fs::exists(out / "shell-DataFileError.png"));
  // The legacy transfer overlay's states, one picture each.
  for (const char* state : {"sent", "send", "connecting", "send_ng", "sent_ng", "copied"})
    EXPECT_TRUE(fs::exists(dir / "shipped" / ("DataIkouPopMc@" + std::string(state) + ".png")))
        << state;
}

TEST_F(Gallery, ABrokenLibraryFailsWithItsProblems) {
  fs::create_directories(dir / "data" / "library");
  std::ofstream(dir / "data" / "library" / "bad.json") << R"({"symbols": {"A": {"frames": 0}}})";
  EXPECT_EQ(run((dir / "out").string() + " --data-dir " + (dir / "data").string()), 1);
  EXPECT_NE(output().find("bad.json: symbol \"A\": \"frames\""), std::string::npos) << output();
  EXPECT_EQ(run(""), 2);
}

}  // namespace
