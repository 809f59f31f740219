#pragma once
// The real toffil binary run headless against toffil-server in process, for the input-script
// runs: a temporary folder with the save and the run's output, the server, the command line,
// and screenshots copied where people can look at them (TOFFIL_SHOTS_DIR). A run's save is
// edited between runs through the game's own state (editSave), or read raw (withSave). Scripts
// tap named controls where the desktop display shows them (tapOn, tapFooter, tapHeader), and
// screenshot checks read the stage's part of that display (loadStage). Every screenshot's
// screen is checked for controls a tap at their centre misses (TapReport.h).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "game/Main.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/system/MySqlLite.h"
#include "game/system/OneSQL.h"
#include "runtime/assets/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/VisibleBounds.h"
#include "runtime/fs/File.h"
#include "runtime/render/BitmapData.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/stage/HeadlessDriver.h"
#include "server/Server.h"
#include "tests/app/TapReport.h"
#include "tests/support/ShellEnv.h"

namespace toffil_test {

class AppRun : public ::testing::Test {
 protected:
  // folder: the temporary folder's name stem; key: the REST API key the server and game share.
  AppRun(const std::string& folder, std::string key)
      : dir(std::filesystem::temp_directory_path() / (folder + std::to_string(::getpid()))),
        apiKey(std::move(key)) {}

  void SetUp() override {
    std::filesystem::create_directories(dir);
    server::Config config;
    config.apiKey = apiKey;
    srv = std::make_unique<server::Server>(config);
    srv->start();
  }
  void TearDown() override {
    srv->stop();
    std::filesystem::remove_all(dir);
  }
  // A file the run wrote into the folder, whole ("stdout.txt", "stderr.txt").
  std::string file(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string log() const { return file("stdout.txt"); }
  // Writes an input script into the folder.
  std::filesystem::path script(const std::string& name, const std::string& text) const {
    const auto p = dir / name;
    std::ofstream(p) << text;
    return p;
  }
  // Runs toffil headless on the folder's save against the server; its exit code. The screen
  // of each screenshot it takes is checked: every control shown takes a tap at its centre.
  int toffil(const std::string& args) {
    const TapReport taps(dir / "taps.txt");
    const std::string cmd = "env TOFFIL_API_KEY=" + apiKey + " " + taps.env() + " " +
                            std::string(TOFFIL_BINARY_DIR) + "/app/toffil --headless --server " +
                            (serverUrl.empty() ? srv->baseUrl() : serverUrl) + " --save-dir " +
                            (dir / "save").string() + " " + args + " >" +
                            (dir / "stdout.txt").string() + " 2>" + (dir / "stderr.txt").string();
    const int status = std::system(cmd.c_str());
    taps.expectNoMisses();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // The save folder's store as the game reads it, opened in this process between runs.
  template <class Use>
  void withSave(Use use) {
    rt::File::setApplicationStorageDirectory((dir / "save").string());
    {
      auto store =
          std::make_shared<game::MySqlLite>("toffil", std::make_shared<game::OneSQL>("toffil"));
      use(*store);
    }
    rt::File::setApplicationStorageDirectory("");
  }
  // Opens the save folder with the game's own store and state, lets `change` edit the state,
  // and writes it back.
  template <class F>
  void editSave(F change) {
    toffil_test::editSave((dir / "save").string(), change);
  }
  // A first run's login on a new save: the house full-screen ad closed at 3 s, Start at 3.5 s,
  // the terms' agree button at 6 s (run it with --frames 660).
  static constexpr const char* kFirstLogin =
      R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
      {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
      {"atMs": 6000, "type": "tap", "x": 440, "y": 700}])";
  // A first run on a new save, logging in to the main screen; `options` go before the rest
  // (a seed). Wrap a call in ASSERT_NO_FATAL_FAILURE to stop the test where it fails.
  void firstLogin(const std::string& options = "") {
    ASSERT_EQ(
        toffil(options + "--frames 660 --input " + script("login.json", kFirstLogin).string()), 0)
        << file("stderr.txt");
  }
  // The first taps of a run into the main screen on a save past the tutorials: the house
  // full-screen ad closed at 3 s, Start at 3.5 s; the day's login bonus: its OK at 8.5 s, the
  // item notice's OK at 9.2 s, the next day's notice closed at 10 s. An open JSON list: a script
  // goes on with its own events and the closing bracket.
  static constexpr const char* kToMainScreen =
      R"([{"atMs": 3000, "type": "tap", "x": 550, "y": 310},
      {"atMs": 3500, "type": "tap", "x": 320, "y": 820},
      {"atMs": 8500, "type": "tap", "x": 260, "y": 810},
      {"atMs": 9200, "type": "tap", "x": 320, "y": 700},
      {"atMs": 10000, "type": "tap", "x": 320, "y": 700},)";
  static void pastTutorials(game::StatusManager& sm) { toffil_test::pastTutorials(sm); }

 public:
  // The desktop's screen fit moves the main screen's header up and its footer down by this.
  static constexpr int kAdjY = (game::Main::desktopDisplayHeight - game::Main::stageHeight) / 2;
  // A tap at the centre of a control's face as the desktop shows it, for input scripts: its
  // place in the library's layout of `symbol` (a dotted path), moved by shiftY as the screen
  // fit moves its group. A JSON object followed by a comma.
  // A control that slides in shows at `controlFrame` of its own timeline (0: as laid out).
  static std::string tapOn(int atMs, const std::string& symbol, const std::string& path,
                           double shiftY = 0, int controlFrame = 0) {
    // The shipped library with no classes bound: the layout alone.
    static rt::SoundLibrary sounds;
    static const std::unique_ptr<rt::Library> lib = [] {
      auto l = std::make_unique<rt::Library>();
      l->setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
      l->setSoundLibrary(&sounds);
      l->load();
      return l;
    }();
    auto screen = lib->create(symbol);
    // A dialog as a player sees it: where its opening ends (its "openEnd", else the frame
    // before its "close").
    if (auto* clip = screen->asMovieClip()) {
      const auto info = lib->symbolInfo(symbol);
      int openEnd = 0;
      for (const auto& [param, value] : info.numericParams)
        if (param == "openEnd") openEnd = static_cast<int>(value);
      for (const auto& l : info.labels)
        if (l.name == "close" && openEnd == 0) openEnd = l.frame - 1;
      if (openEnd > 0) clip->gotoAndStop(openEnd);
    }
    auto control = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(screen)->get(path);
    if (auto* clip = control->asMovieClip(); clip && controlFrame > 0) {
      clip->gotoAndStop(controlFrame);
      clip->setVisible(true);
    }
    // A control the layout hides until its screen shows it: the centre of its bounds.
    const rt::Point p =
        rt::visibleCentre(*control).value_or(control->getBounds(screen.get()).center());
    return R"({"atMs": )" + std::to_string(atMs) + R"(, "type": "tap", "x": )" +
           std::to_string(static_cast<int>(p.x)) + R"(, "y": )" +
           std::to_string(static_cast<int>(p.y + shiftY)) + "},";
  }
  // The main screen's footer buttons ("listButton") and header controls (paths under the
  // screen: "headerUI.gachaButton", "headerTop.menuButton").
  static std::string tapFooter(int atMs, const std::string& button) {
    return tapOn(atMs, "MainScene", "footerMC." + button, kAdjY);
  }
  static std::string tapHeader(int atMs, const std::string& path, int controlFrame = 0) {
    return tapOn(atMs, "MainScene", path, -kAdjY, controlFrame);
  }
  // The stage's part of a screenshot of the desktop display, so that checks read stage
  // coordinates.
  static std::shared_ptr<rt::BitmapData> loadStage(const std::filesystem::path& png) {
    auto shot = rt::BitmapData::loadPng(png.string());
    if (!shot) return nullptr;
    auto stage =
        std::make_shared<rt::BitmapData>(game::Main::stageWidth, game::Main::stageHeight, false);
    const int top = (shot->height() - game::Main::stageHeight) / 2;
    stage->copyPixels(*shot, 0, top, game::Main::stageWidth, game::Main::stageHeight, 0, 0);
    return stage;
  }

 protected:
  // Copies a screenshot where people can look at it, when TOFFIL_SHOTS_DIR is set.
  static void keep(const std::filesystem::path& png, const std::string& name) {
    const char* out = std::getenv("TOFFIL_SHOTS_DIR");
    if (!out || !*out) return;
    std::filesystem::create_directories(out);
    std::filesystem::copy_file(png, std::filesystem::path(out) / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  }

  std::filesystem::path dir;
  std::string apiKey;
  std::unique_ptr<server::Server> srv;
  // The server toffil() points the game at when not the one in process (a toffil-server
  // process the test started).
  std::string serverUrl;
};

}  // namespace toffil_test
