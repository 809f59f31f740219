// toffil-gallery run on the fixture library and on the shipped one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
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
  // A dialog's own picture is the frame its opening ends: the body in full over the dimmer,
  // not the closed rest or the dimmer alone.
  auto opened = rt::BitmapData::loadPng((out / "MenuPop@1.png").string());
  ASSERT_TRUE(opened);
  const int centreX = opened->width() / 2, centreY = opened->height() - 12 - 560;
  EXPECT_EQ(opened->getPixel32(centreX, centreY) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(output().find(std::to_string(files.size() - 1) + " pictures of "), std::string::npos)
      << output();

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

// The picture families as sheets, and one page that shows every picture with what it is.
TEST_F(Gallery, WritesFamilySheetsAndAnIndexOfEveryPicture) {
  const fs::path out = dir / "fixture";
  ASSERT_EQ(run(out.string() + " --data-dir " + TOFFIL_SOURCE_DIR + "/tests/fixtures/library"), 0)
      << output();
  std::ifstream in(out / "index.html");
  const std::string html((std::istreambuf_iterator<char>(in)), {});
  ASSERT_FALSE(html.empty());
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  // Every picture the page shows exists, and every picture written is on the page.
  std::set<std::string> shown;
  const std::regex img(R"re(<img src="([^"]+)")re");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), img); it != std::sregex_iterator();
       ++it)
    shown.insert((*it)[1]);
  std::set<std::string> written;
  for (const auto& e : fs::directory_iterator(out))
    if (e.path().extension() == ".png") written.insert(e.path().filename().string());
  EXPECT_EQ(shown, written);
  // A sheet per family with its numbered members; grouped by library file and kind.
  auto sheet = rt::BitmapData::loadPng((out / "pictures@meal_n_03_.png").string());
  ASSERT_TRUE(sheet);
  EXPECT_GT(sheet->width(), 1000);
  EXPECT_NE(html.find("<b>meal{n:03}</b><br>108 pictures"), std::string::npos);
  EXPECT_NE(html.find("<h2>base.json</h2>"), std::string::npos);
  EXPECT_NE(html.find("<h3>picture families</h3>"), std::string::npos);
  EXPECT_NE(html.find("<b>MenuPop</b><br>frame"), std::string::npos);
  // No title is cut at the right edge: the strip ends in its own colour.
  for (const auto& name : written) {
    auto png = rt::BitmapData::loadPng((out / name).string());
    ASSERT_TRUE(png) << name;
    for (int y = 0; y < 30; ++y)
      for (int x = png->width() - 4; x < png->width(); ++x)
        ASSERT_EQ(png->getPixel32(x, y), 0xFF404040u) << name << " at " << x << ", " << y;
  }
}

// A symbol that hides itself on frame 1 is drawn at the first frame that shows something.
TEST_F(Gallery, ASymbolHiddenOnFrameOneIsDrawnWhereItShows) {
  ASSERT_EQ(run((dir / "shipped").string()), 0) << output();
  auto shot = rt::BitmapData::loadPng((dir / "shipped" / "EffectFacilityRankup@1.png").string());
  ASSERT_TRUE(shot);
  int drawn = 0;
  for (int y = 40; y < shot->height(); ++y)
    for (int x = 0; x < shot->width(); ++x) drawn += shot->getPixel32(x, y) != 0xFFE6E6E6u;
  EXPECT_GT(drawn, 500);
  std::ifstream in(dir / "shipped" / "index.html");
  const std::string html((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(html.find("<b>EffectFacilityRankup</b><br>frame 2 (frame 1 shows nothing)"),
            std::string::npos);
  // A long label on a narrow symbol widens its picture rather than being cut.
  auto narrow = rt::BitmapData::loadPng((dir / "shipped" / "GachaTapAnimMC@play_bye.png").string());
  ASSERT_TRUE(narrow);
  for (int y = 0; y < 30; ++y) EXPECT_EQ(narrow->getPixel32(narrow->width() - 2, y), 0xFF404040u);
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
