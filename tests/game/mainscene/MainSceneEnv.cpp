/*
 * Boots the application shell for tests of the main screen. The constructor binds the clips, loads
 * the library and builds the player state, then installs the test server and the ads. A preset
 * writes its flags into that state before start() or startDirect() creates the scene. The tap,
 * popup and floor helpers work through the scene pointer those two set, so they may be called only
 * afterwards.
 */
#include "tests/game/mainscene/MainSceneEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/clips/AreaMC.h"
#include "game/clips/challenge/registerBonusClips.h"
#include "game/clips/character/Customer.h"
#include "game/clips/develop/registerCookingClips.h"
#include "game/clips/game/registerMiniGameClips.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/clips/registerMainSceneClips.h"
#include "game/clips/story/registerStoryClips.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/Pro.h"
#include "game/lib/TapEffect/registerEffectClips.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "tests/support/AdEnv.h"

namespace mainscenetest {

// The same two frames stand as openEnd and closeEnd in the MainSceneTestPop symbol the environment
// loads; change both places together.
TestPop::TestPop() { setupFrames(7, 11); }

std::shared_ptr<TestPop> TestPop::create() {
  return rt::Library::instance().create<TestPop>("MainSceneTestPop");
}

void TestPop::_delete() {
  // Read before the base class disposes of the popup, so it records the state the scene left it
  // in.
  visibleAtDelete = visible() ? 1 : 0;
  ++deletes;
  BasePop::_delete();
}

MainSceneEnv::MainSceneEnv(int fps) : env(fps) {
  auto& lib = rt::Library::instance();
  game::registerMainSceneClips(lib);
  game::registerCookingClips(lib);
  game::registerMiniGameClips(lib);
  game::registerGachaClips(lib);
  game::registerStoryClips(lib);
  game::registerBonusClips(lib);
  // The staff and the customers lay effects over themselves.
  game::registerEffectClips(lib);
  lib.bind<TestPop>("MainSceneTestPop");
  // The library is one instance for the whole process: the first environment reads the files, and
  // later ones find the symbol and skip the disk.
  if (!lib.hasSymbol("MainSceneTestPop")) {
    // The shipped files and one test dialog on the shared popup timeline.
    std::vector<std::pair<std::string, std::string>> files;
    const std::string dir = std::string(TOFFIL_SOURCE_DIR) + "/assets/library";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      files.emplace_back(entry.path().filename().string(), ss.str());
    }
    files.emplace_back("zz-test.json", R"({"symbols": {"MainSceneTestPop": {"extends": "popup",
      "params": {"openEnd": 7, "closeEnd": 11}}}})");
    lib.loadSources(files);
  }
  env.buildState();
  env.main->bitmapDataMaster = std::make_shared<game::BitmapDataMaster>(env.main.get());
  server = testsupport::TestServerAccess::install(*env.main, rt::Date(2026, 5, 10, 12, 0, 0));
  // A report is kept as its event name, with " trace" added when the data carries one. Tests
  // compare this exact form, as in "MainScene-_delete trace".
  server->onDebugData = [this](const std::string& event, const rt::Object& data) {
    debugReports.push_back(event + (data.get("trace") ? " trace" : ""));
  };
  toffil_test::makeAdManager(*env.main);
  env.registerScene("SelectScene");
  env.registerScene("TitleScene");
  env.registerScene("MiniGameScene");
}

// Members are destroyed after this body, so env is still alive while the scene is taken down.
MainSceneEnv::~MainSceneEnv() {
  // A scene started without the controller is left and discarded here.
  if (scene && scene->main && env.sc->getStartScene() != scene) {
    scene->_remove();
    scene->_delete();
  }
}

// AfterTutorial and AllOpen both pass the opening tutorial, and AllOpen alone sets the flags in
// the last block. Under the other presets those keep the value the state was built with.
void MainSceneEnv::preset(Preset p) {
  auto& s = sm();
  const bool past = p != Preset::FirstRun;
  s.isFinishedOpTutorial = past;
  // The review prompt, due once stage 3 is open, would cover the screen tests tap on; the
  // review's own tests ask for it.
  s.isFinishedReview = past;
  if (p == Preset::AllOpen) {
    s.isFinishedCookingTutorial = true;
    s.isFinishedFirstGachaTutorial = true;
    s.isFinishedAdvertizeStory = true;
    s.isFinishedMiniGameFirstPlay = true;
    // Every story of the entry chain seen, so none opens on start.
    s.isFinishedUniformStory = true;
    s.isFinishedMinigameStory = true;
  }
}

game::MainScene& MainSceneEnv::start() {
  env.sc->registScence({"MainScene", [] { return game::MainScene::create(); }});
  env.sc->toScene("MainScene");
  // Up to the frame in which the curtain has opened and the scene started.
  env.framesUntil([&] { return env.sc->getStartClass() == "MainScene"; });
  scene = std::dynamic_pointer_cast<game::MainScene>(env.sc->getStartScene());
  // A fatal gtest assertion cannot be used in a function that returns a value, so a failed start
  // ends the test by exception.
  if (!scene) throw std::logic_error("the main scene did not start");
  return *scene;
}

game::MainScene& MainSceneEnv::startDirect() {
  scene = game::MainScene::create();
  env.main->addChild(scene);
  scene->_start();
  return *scene;
}

void MainSceneEnv::emptyFloor() {
  auto& floor = *scene->areaMC;
  floor.raitenTaikiCustoerLimited = game::AreaMC::ORDER_CUSTOMER_MAX;
  floor.orderTaikiCustomerList.clear();
  for (auto& c : floor.mobCustomers)
    if (c) c->characterHide();
}

void MainSceneEnv::tap(const std::string& path) { tapOn(scene->get<rt::DisplayObject>(path)); }

// Taps the centre of the bounds in stage coordinates: x 100 and width 40 give 120. Tests run a
// frame afterwards to see the scene act on it.
void MainSceneEnv::tapOn(const std::shared_ptr<rt::DisplayObject>& target) {
  auto b = target->getBounds(env.main->stage());
  env.driver.tap(b.x + b.width / 2, b.y + b.height / 2);
  env.driver.advanceMs(2);
}

void MainSceneEnv::shot(const std::string& name) {
  const char* dir = std::getenv("TOFFIL_SHOTS_DIR");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  env.driver.capturePng(std::string(dir) + "/MainScene-" + name + ".png");
}

// Returns null when the slot is already taken, because the factory that fills made is then not
// called.
std::shared_ptr<TestPop> MainSceneEnv::openTestPop(game::MainScene::Slot no, bool onTop) {
  std::shared_ptr<TestPop> made;
  scene->openPop(
      no,
      [&] {
        made = TestPop::create();
        return made;
      },
      [](game::BasePop& pop) { pop.openCommon(false); }, onTop);
  return made;
}

}  // namespace mainscenetest
