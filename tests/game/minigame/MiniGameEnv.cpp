/*
 * Sets up the delivery run for tests: the constructor registers the clips and builds the state,
 * start() creates the scene, and the tap helpers turn a named part into a press at its centre on
 * the stage. untilPlay() and tap() dereference the scene, so start() must come first; tapOn() and
 * press() do without it, which lets popups be tested alone.
 */
#include "tests/game/minigame/MiniGameEnv.h"

#include <cstdlib>
#include <filesystem>

#include "game/clips/challenge/registerBonusClips.h"
#include "game/clips/game/registerMiniGameClips.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/Pro.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Stage.h"
#include "runtime/stage/Random.h"
#include "tests/support/AdEnv.h"

namespace minigametest {

MiniGameEnv::MiniGameEnv(int fps, std::uint64_t seed) : env(fps) {
  game::registerMiniGameClips(rt::Library::instance());
  // The result's bonus cell and notices.
  game::registerBonusClips(rt::Library::instance());
  game::registerGachaClips(rt::Library::instance());
  rt::seedRandom(seed);
  env.buildState();
  // A player who reaches the delivery run has passed the opening (the state saves from then).
  sm().isFinishedOpTutorial = true;
  env.main->bitmapDataMaster = std::make_shared<game::BitmapDataMaster>(env.main.get());
  server = testsupport::TestServerAccess::install(*env.main, rt::Date(2026, 5, 10, 12, 0, 0));
  toffil_test::makeAdManager(*env.main);
}

// The scene is null if start() was not called or a test has reset it, and one without its main is
// left alone.
MiniGameEnv::~MiniGameEnv() {
  if (scene && scene->main) {
    scene->_remove();
    scene->_delete();
  }
}

game::MiniGameScene& MiniGameEnv::start(std::int32_t level, bool firstPlayDone) {
  // Level and first-play flag go into the state before the scene is created and started from it.
  sm().setMiniGameSelectLevel(level);
  sm().isFinishedMiniGameFirstPlay = firstPlayDone;
  scene = game::MiniGameScene::create();
  env.main->addChild(scene);
  scene->_start();
  return *scene;
}

int MiniGameEnv::untilPlay() {
  return env.framesUntil([&] { return scene->isStart(); });
}

void MiniGameEnv::press(double x, double y) {
  env.driver.tap(x, y);
  env.driver.advanceMs(2);
}

void MiniGameEnv::tap(const std::string& path) { tapOn(scene->get<rt::DisplayObject>(path)); }

void MiniGameEnv::tapOn(const std::shared_ptr<rt::DisplayObject>& target) {
  auto b = target->getBounds(env.main->stage());
  press(b.x + b.width / 2, b.y + b.height / 2);
}

void MiniGameEnv::shot(const std::string& name) {
  const char* dir = std::getenv("TOFFIL_SHOTS_DIR");
  // Unset or empty, the variable turns the call into a no-op.
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  env.driver.capturePng(std::string(dir) + "/MiniGameScene-" + name + ".png");
}

}  // namespace minigametest
