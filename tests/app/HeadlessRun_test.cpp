// The toffil binary run headless: the title it starts on, the quit confirmation, a long stay in
// the background, and refused inputs.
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
  std::string save() const { return (dir / "save").string(); }
  // What the last run traced.
  std::string log() const {
    std::ifstream in(dir / "stdout.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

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

TEST_F(HeadlessRun, ScreenshotShowsTheTitleWithItsVersion) {
  const fs::path png = dir / "out.png";
  ASSERT_EQ(toffil("--headless --frames 90 --save-dir " + save() + " --screenshot " + png.string()),
            0);
  auto shot = rt::BitmapData::loadPng(png.string());
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 640);
  EXPECT_EQ(shot->height(), 1120);

  // Where the library puts the version line, and the title's own background around it.
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  lib.setSoundLibrary(&sounds);
  lib.load();
  auto screen = lib.create<rt::MovieClip>("TitleScene");
  const auto box = screen->get("verText")->getBounds(screen.get());
  int ink = 0;
  for (int y = static_cast<int>(box.y); y < static_cast<int>(box.bottom()); ++y)
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.right()); ++x)
      ink += shot->getPixel32(x, y) != 0xFFFFE9C7u;
  EXPECT_GT(ink, 100) << "the version line is blank";
  EXPECT_EQ(shot->getPixel32(10, 1000), 0xFFFFE9C7u);
  EXPECT_NE(log().find("ファイルロード状況: 12/12 (100%)"), std::string::npos);
}

TEST_F(HeadlessRun, BackOpensTheQuitConfirmationAndItsOkExitsZero) {
  const fs::path script = dir / "in.json";
  std::ofstream(script) << R"([{"atMs": 3000, "type": "key", "keyCode": 27},
                               {"atMs": 4000, "type": "tap", "x": 440, "y": 640}])";
  const fs::path shot = dir / "confirm.png";
  ASSERT_EQ(toffil("--headless --frames 1000 --save-dir " + save() + " --input " + script.string() +
                   " --at-frame 110 --screenshot " + shot.string()),
            0);
  auto a = rt::BitmapData::loadPng(shot.string());
  ASSERT_TRUE(a);
  // The dialog's dimming covers the title's background.
  EXPECT_NE(a->getPixel32(10, 1000), 0xFFFFE9C7u);
  const std::string out = log();
  // The exit path suspends first, so the play time and the last launch are written.
  const auto suspended = out.find("deactivateCallback() @ アプリ中断。");
  const auto exited = out.find("exitCallback() @ アプリ終了。");
  ASSERT_NE(exited, std::string::npos);
  EXPECT_LT(suspended, exited);
}

TEST_F(HeadlessRun, ScriptCanStayAwayLongEnoughToReturnToTheTitle) {
  // The frame rate is 0 while suspended; the clock still moves, so the activation comes.
  for (const auto& [awayMs, reboots] : {std::pair{899000, false}, std::pair{901000, true}}) {
    SCOPED_TRACE(awayMs);
    fs::remove_all(dir / "save");
    const fs::path script = dir / "away.json";
    std::ofstream(script) << "[{\"atMs\": 3000, \"type\": \"deactivate\"}, {\"atMs\": "
                          << 3000 + awayMs << ", \"type\": \"activate\"}]";
    ASSERT_EQ(toffil("--headless --save-dir " + save() + " --input " + script.string()), 0);
    const std::string out = log();
    EXPECT_NE(out.find("activateCallback() @ アプリ復帰。"), std::string::npos);
    EXPECT_EQ(out.find("rebootCallback() @ ゲーム再起動。") != std::string::npos, reboots);
  }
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
      {"--headless --save-dir " + save() + " --data-dir " + emptyData.string(), 1,
       "asset library folder"},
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
