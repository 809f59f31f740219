// The toffil binary, headless, against toffil-server in process: from the title to the main
// screen of a save past its opening tutorial, then through the header's menu button to the news
// list, driven by an input script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "game/system/MySqlLite.h"
#include "runtime/fs/File.h"
#include "runtime/render/BitmapData.h"
#include "server/Server.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "menu-run-key";

struct MenuRun : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("toffil_menu_" + std::to_string(::getpid()));
  std::unique_ptr<server::Server> srv;

  void SetUp() override {
    fs::create_directories(dir / "save");
    server::Config config;
    config.apiKey = kKey;
    srv = std::make_unique<server::Server>(config);
    srv->start();
  }
  void TearDown() override {
    srv->stop();
    fs::remove_all(dir);
  }
  // A save whose terms are agreed and whose opening tutorial is done, as the game writes it.
  void seedSave() {
    rt::File::setApplicationStorageDirectory((dir / "save").string());
    auto store = game::MySqlLite::getLocal("toffil");
    ASSERT_TRUE(store);
    store->data.set("loadOK", rt::Value(1));
    store->data.set("kiyakuDoui", rt::Value(1));
    store->data.set("isFinishedOpTutorial", rt::Value(true));
    ASSERT_TRUE(store->flush());
  }
  int toffil(const std::string& args) {
    const std::string cmd = "env TOFFIL_API_KEY=" + std::string(kKey) + " " +
                            std::string(TOFFIL_BINARY_DIR) + "/app/toffil --headless --server " +
                            srv->baseUrl() + " --save-dir " + (dir / "save").string() + " " + args +
                            " >" + (dir / "stdout.txt").string() + " 2>" +
                            (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string log() const {
    std::ifstream in(dir / "stdout.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void keep(const fs::path& png, const std::string& name) {
    const char* out = std::getenv("TOFFIL_SHOTS_DIR");
    if (!out || !*out) return;
    fs::create_directories(out);
    fs::copy_file(png, fs::path(out) / ("MenuRun-" + name + ".png"),
                  fs::copy_options::overwrite_existing);
  }
};

// The house full-screen ad closed at 3 s, Start at 3.5 s; the entry chain's login bonus: its
// OK at 12 s, its item notice's OK at 13.5 s, the next day's notice closed at 15 s; the
// header's menu button at 16.5 s, the menu's news button at 18.5 s.
constexpr const char* kScript = R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                                    {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
                                    {"atMs": 12000, "type": "tap", "x": 260, "y": 810},
                                    {"atMs": 13500, "type": "tap", "x": 320, "y": 700},
                                    {"atMs": 15000, "type": "tap", "x": 320, "y": 700},
                                    {"atMs": 16500, "type": "tap", "x": 600, "y": 50},
                                    {"atMs": 18500, "type": "tap", "x": 450, "y": 520}])";

TEST_F(MenuRun, OpensTheMenuFromTheMainScreenAndTheNewsListFromTheMenu) {
  seedSave();
  const fs::path script = dir / "in.json";
  std::ofstream(script) << kScript;
  const fs::path shot = dir / "news.png";
  ASSERT_EQ(toffil("--frames 690 --input " + script.string() + " --screenshot " + shot.string()), 0)
      << log();
  keep(shot, "news");
  EXPECT_EQ(srv->requests("/api/v1/user/login").size(), 1u);
  EXPECT_EQ(srv->requests("/api/v1/message/list").size(), 1u) << log();
  auto png = rt::BitmapData::loadPng(shot.string());
  ASSERT_TRUE(png);
}

}  // namespace
