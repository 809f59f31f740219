/*
 * Builds the world the cooking tests run in and offers two helpers on it. The constructor
 * registers the clips, builds the player state, attaches the bitmap and sound masters and installs
 * a game server with a set clock. The random source is seeded last, so draws made during the setup
 * cannot shift the sequence a test sees.
 */
#include "tests/game/cooking/CookingEnv.h"

#include <cstdlib>
#include <filesystem>

#include "game/clips/challenge/registerBonusClips.h"
#include "game/clips/develop/registerCookingClips.h"
#include "game/clips/game/registerMiniGameClips.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/clips/registerMainSceneClips.h"
#include "game/clips/story/registerStoryClips.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/SoundMaster.h"
#include "runtime/assets/Library.h"
#include "runtime/stage/Random.h"

namespace cookingtest {

CookingEnv::CookingEnv(int fps, std::uint64_t seed) : env(fps) {
  auto& lib = rt::Library::instance();
  game::registerMainSceneClips(lib);
  game::registerCookingClips(lib);
  // The dialogs the cooking screen shares with the other screens.
  game::registerMiniGameClips(lib);
  game::registerGachaClips(lib);
  game::registerStoryClips(lib);
  game::registerBonusClips(lib);
  env.buildState();
  env.main->bitmapDataMaster = std::make_shared<game::BitmapDataMaster>(env.main.get());
  env.main->soundMaster = std::make_shared<game::SoundMaster>(env.main.get());
  server = testsupport::TestServerAccess::install(*env.main, rt::Date(2026, 5, 10, 12, 0, 0));
  rt::seedRandom(seed);
}

void CookingEnv::unlockStages(int n) {
  // With n = 3, stages 2 and 3 go through status 1 to 2, while stage 4 stops at 1. The cap of 18
  // means that n = 18 leaves no further stage buyable.
  for (int s = 2; s <= n + 1 && s <= 18; ++s) {
    sm().changeStageStat(s, 1);
    if (s <= n) sm().changeStageStat(s, 2);
  }
  sm().updateStageSearchMaxId();
}

void CookingEnv::shot(const std::string& name) {
  const char* dir = std::getenv("TOFFIL_SHOTS_DIR");
  if (!dir || !*dir) return;
  std::filesystem::create_directories(dir);
  env.driver.capturePng(std::string(dir) + "/Cooking-" + name + ".png");
}

}  // namespace cookingtest
