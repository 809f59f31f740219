// The toffil binary run headless: the screenshot of the demo stage, and refused inputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

#include "runtime/assets/Library.h"
#include "runtime/render/BitmapData.h"
#include "runtime/sound/SoundLibrary.h"

namespace {

namespace fs = std::filesystem;

struct HeadlessRun : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("toffil_run_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  // Runs toffil with the arguments; returns its exit code, stderr into err.
  int toffil(const std::string& args, std::string* err = nullptr) {
    const fs::path errFile = dir / "stderr.txt";
    const std::string cmd = std::string(TOFFIL_BINARY_DIR) + "/app/toffil " + args + " >" +
                            (dir / "stdout.txt").string() + " 2>" + errFile.string();
    const int status = std::system(cmd.c_str());
    if (err) {
      std::ifstream in(errFile);
      std::stringstream ss;
      ss << in.rdbuf();
      *err = ss.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(HeadlessRun, ScreenshotShowsTheJapaneseWelcome) {
  const fs::path png = dir / "out.png";
  ASSERT_EQ(toffil("--headless --frames 30 --screenshot " + png.string()), 0);
  auto shot = rt::BitmapData::loadPng(png.string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 640);
  EXPECT_EQ(shot->height(), 1120);

  // Where the library puts the welcome text, and the white sign under it.
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  lib.setSoundLibrary(&sounds);
  lib.load();
  auto screen = lib.create<rt::MovieClip>("DemoStage");
  const auto box = screen->get("welcomeText")->getBounds(screen.get());
  int ink = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
      ink += shot->getPixel32(x, y) != 0xFFFFFFFFu;
  EXPECT_GT(ink, 2000) << "the caption area is blank";
  // Outside the sign, the stage's own background.
  EXPECT_EQ(shot->getPixel32(10, 1100), 0xFFFFF4E6u);
}

TEST_F(HeadlessRun, ScriptedTapOpensThePopupByTheRequestedFrame) {
  const fs::path script = dir / "in.json";
  std::ofstream(script) << R"([{"atMs": 100, "type": "tap", "x": 320, "y": 620}])";
  const fs::path early = dir / "early.png", late = dir / "late.png";
  ASSERT_EQ(toffil("--headless --input " + script.string() + " --at-frame 2 --screenshot " +
                   early.string()),
            0);
  ASSERT_EQ(toffil("--headless --frames 20 --input " + script.string() + " --screenshot " +
                   late.string()),
            0);
  auto a = rt::BitmapData::loadPng(early.string());
  auto b = rt::BitmapData::loadPng(late.string());
  ASSERT_TRUE(a && b);
  // The popup's dimming covers the stage background once it is open.
  EXPECT_EQ(a->getPixel32(10, 1100), 0xFFFFF4E6u);
  EXPECT_NE(b->getPixel32(10, 1100), 0xFFFFF4E6u);
}

TEST_F(HeadlessRun, RefusesBadInputsWithAMessage) {
  const fs::path script = dir / "bad.json";
  std::ofstream(script) << R"([{"atMs": 1, "type": "swipe"}])";
  const fs::path emptyData = dir / "data";
  fs::create_directories(emptyData);
  struct Case {
    std::string args;
    int code;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"--headless --input " + script.string(), 2, "bad.json: event 1: \"type\" must be one of"},
      {"--headless --data-dir " + emptyData.string(), 1, "asset library folder"},
      {"--headless --at-frame 3", 2, "--at-frame needs --screenshot"},
      {"--headless --frames 2 --at-frame 3 --screenshot x.png", 2, "lies beyond --frames 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    std::string err;
    EXPECT_EQ(toffil(c.args, &err), c.code);
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
  }
}

}  // namespace
