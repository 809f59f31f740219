// The toffil binary, headless, against toffil-server in process: a player past the tutorials
// opens the capsule gacha screen, asks for a single jewel draw and confirms it; the server
// charges it and the presentation plays.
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
#include "server/Storage.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "gacha-run-key";

struct GachaRun : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("toffil_gacha_" + std::to_string(::getpid()));
  std::unique_ptr<server::Server> srv;

  void SetUp() override {
    fs::create_directories(dir);
    server::Config config;
    config.apiKey = kKey;
    srv = std::make_unique<server::Server>(config);
    srv->start();
  }
  void TearDown() override {
    srv->stop();
    fs::remove_all(dir);
  }
  std::string log() const {
    std::ifstream in(dir / "stdout.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  int toffil(const std::string& args) {
    const std::string cmd = "env TOFFIL_API_KEY=" + std::string(kKey) + " " +
                            std::string(TOFFIL_BINARY_DIR) + "/app/toffil --headless --server " +
                            srv->baseUrl() + " --save-dir " + (dir / "save").string() +
                            " --seed 3 " + args + " >" + (dir / "stdout.txt").string() + " 2>" +
                            (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  static void keep(const fs::path& png, const std::string& name) {
    const char* out = std::getenv("TOFFIL_SHOTS_DIR");
    if (!out || !*out) return;
    fs::create_directories(out);
    fs::copy_file(png, fs::path(out) / ("GachaRun-" + name + ".png"),
                  fs::copy_options::overwrite_existing);
  }
  fs::path script(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    std::ofstream(p) << text;
    return p;
  }
};

// The house ad of the title closed at 3 s, Start at 3.5 s, the terms agreed at 6 s.
constexpr const char* kLogin = R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
                                   {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
                                   {"atMs": 6000, "type": "tap", "x": 440, "y": 700}])";

TEST_F(GachaRun, APlayerPastTheTutorialsDrawsOnceWithJewels) {
  ASSERT_EQ(toffil("--frames 660 --input " + script("login.json", kLogin).string()), 0) << log();
  ASSERT_EQ(srv->requests("/api/v1/user/login").size(), 1u) << log();
  {
    // The tutorials are done in the save, as after a player's first sessions.
    rt::File::setApplicationStorageDirectory((dir / "save").string());
    auto store = game::MySqlLite::getLocal("toffil");
    store->data.set("loadOK", rt::Value(1));
    for (const char* key : {"isFinishedOpTutorial", "isFinishedCookingTutorial",
                            "isFinishedFirstGachaTutorial", "isFinishedAdvertizeStory"})
      store->data.set(key, rt::Value(true));
    ASSERT_TRUE(store->flush());
  }
  // The house ad at 3 s, Start at 3.5 s; at the main screen the gacha button at 12 s, the
  // single draw at 15 s, the confirmation's use button at 17 s; then a tap on the machine at
  // 21 s and on the revealed prize at 26 s end the presentation over the result.
  const fs::path draw = script("draw.json", R"([
      {"atMs": 3000, "type": "tap", "x": 550, "y": 310},
      {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
      {"atMs": 12000, "type": "tap", "x": 55, "y": 497},
      {"atMs": 15000, "type": "tap", "x": 320, "y": 1065},
      {"atMs": 17000, "type": "tap", "x": 440, "y": 700},
      {"atMs": 21000, "type": "tap", "x": 320, "y": 640},
      {"atMs": 26000, "type": "tap", "x": 320, "y": 640}])");
  const fs::path shot = dir / "draw.png";
  ASSERT_EQ(toffil("--frames 840 --input " + draw.string() + " --screenshot " + shot.string()), 0)
      << log();
  keep(shot, "result");
  const auto draws = srv->requests("/api/v1/user/gacha");
  ASSERT_EQ(draws.size(), 1u) << log();
  EXPECT_NE(draws[0].rawQuery.find("dia_id=1&gacha_count_type=once"), std::string::npos);
  EXPECT_NE(draws[0].answer.find("\"code\":200"), std::string::npos) << draws[0].answer;
}

}  // namespace
