/*
 * Puts a Main together piece by piece on the headless driver, with trace output kept off stdout
 * while the environment lives. The asset library is process-wide and is loaded before Main boots.
 * Scenes made through registerScene() write into the environment's calls list, which a test reads
 * after moving time with framesUntil() or slowFrame(). Tables and player state come only with
 * buildState().
 */
#include "tests/support/ShellEnv.h"

#include <fstream>
#include <sstream>

#include "game/Tables.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/Pro.h"
#include "game/system/MainShori.h"
#include "game/system/MyClickManager.h"
#include "game/system/registerShellClips.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"

namespace toffil_test {

void loadShippedLibrary() {
  auto& lib = rt::Library::instance();
  game::registerShellClips(lib);
  // The library outlives each environment, so the sources are read once per process, while the
  // clip classes are bound on every call.
  if (lib.loaded() && lib.hasSymbol("Loading")) return;
  lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  lib.load();
}

RecordingScene::RecordingScene(std::string name, std::vector<std::string>* c)
    : sceneName(std::move(name)), calls(c) {}

void RecordingScene::_start() {
  // Logged before the base runs, so anything the base call triggers appears after this entry.
  calls->push_back(sceneName + "._start");
  BaseScene::_start();
}
void RecordingScene::_remove() {
  calls->push_back(sceneName + "._remove");
  BaseScene::_remove();
}
void RecordingScene::_delete() {
  calls->push_back(sceneName + "._delete");
  BaseScene::_delete();
}
void RecordingScene::_chudan() {
  calls->push_back(sceneName + "._chudan");
  BaseScene::_chudan();
}
void RecordingScene::_active() {
  calls->push_back(sceneName + "._active");
  BaseScene::_active();
}
void RecordingScene::onBackKey() { calls->push_back(sceneName + ".onBackKey"); }

rt::HeadlessDriver::Options ShellEnv::options(double fps) {
  rt::HeadlessDriver::Options o;
  o.fps = fps;
  // The display the desktop build shows: the screen fit and the ads as the player sees them.
  o.displayWidth = game::Main::desktopDisplayWidth;
  o.displayHeight = game::Main::desktopDisplayHeight;
  return o;
}

ShellEnv::ShellEnv(double fps) : driver(options(fps)), store(std::make_shared<MemoryStore>()) {
  rt::setTraceToStdout(false);
  loadShippedLibrary();
  main = driver.boot<game::Main>(game::Main::Settings::holderOnly());
  main->fps = static_cast<int>(fps);
  main->so = store;
  // The desktop's screen fit, as start-up makes it, though the system layer is not built.
  game::MainShori::fitApplication(*main);
  // Set again so that the requested rate holds whatever the screen fit did to fps.
  main->fps = static_cast<int>(fps);
  main->myClickManager = std::make_shared<game::MyClickManager>(-0.3);
  main->mcInBmpDisposer = std::make_shared<game::McInBmpDisposer>();
  // Main owns the controller, so the callback captures a raw pointer; a shared one would form a
  // cycle that keeps both alive.
  sc = std::make_shared<game::SceneController>(
      main.get(), [m = main.get()](const std::string& before, const std::string& next) {
        return m->interAdCheckCallback(before, next);
      });
  main->sceneController = sc;
}

ShellEnv::~ShellEnv() {
  // Members are destroyed in reverse order, calls first. Dropping both references here lets the
  // controller go while calls and main still exist.
  if (main) main->sceneController.reset();
  sc.reset();
  rt::setTraceToStdout(true);
}

void ShellEnv::buildState() {
  main->dataTables = std::make_shared<game::Tables>();
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& name : game::Tables::DATA_FILE_NAMES) {
    std::ifstream in(std::string(TOFFIL_SOURCE_DIR) + "/assets/textfile/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    files.emplace_back(name, ss.str());
  }
  main->dataTables->feed(files);
  main->pro = std::make_shared<game::Pro>(main.get());
}

void ShellEnv::registerScene(const std::string& name) {
  auto* log = &calls;
  sc->registScence({name, [name, log] { return rt::make<RecordingScene>(name, log); }});
}

int ShellEnv::framesUntil(const std::function<bool()>& pred, int limit) {
  // The condition is tested before any frame runs, so one that already holds gives 0.
  for (int n = 0; n <= limit; ++n) {
    if (pred()) return n;
    driver.advanceFrames(1);
  }
  return -1;
}

void ShellEnv::slowFrame(double ms) {
  // At 60 frames a second, slowFrame(100) moves the clock about six frames' worth but ticks once.
  driver.clock().advanceTo(driver.clock().elapsedMs() + ms);
  driver.tick();
}

bool ShellEnv::traced(const std::string& text) const {
  for (const auto& line : driver.trace())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace toffil_test
