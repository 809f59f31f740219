#pragma once
// The delivery run on the headless driver over the shipped library and data files: the shell's
// environment with the player state, the bitmap cache, a fixed server clock and a seeded random
// source. The scene is booted directly (not through the title), as the main screen's start
// would leave it.
#include <memory>
#include <optional>
#include <string>

#include "game/MiniGameScene.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "tests/support/ShellEnv.h"
#include "tests/support/TestServerAccess.h"

namespace minigametest {

class MiniGameEnv {
 public:
  explicit MiniGameEnv(int fps = 20, std::uint64_t seed = 7);
  ~MiniGameEnv();

  // Builds the scene for the stored level and starts it.
  game::MiniGameScene& start(std::int32_t level = 1, bool firstPlayDone = true);
  void frames(int n = 1) { env.driver.advanceFrames(n); }
  // Frames until play has begun (the opening, cut-in and start animation).
  int untilPlay();
  // A press anywhere on the screen, with the tap registry's delay.
  void press(double x = 320, double y = 700);
  // Taps a named part of the scene (a dotted path).
  void tap(const std::string& path);
  void tapOn(const std::shared_ptr<rt::DisplayObject>& target);
  // With TOFFIL_SHOTS_DIR set, the screen as PNG under that name.
  void shot(const std::string& name);
  game::StatusManager& sm() { return *env.main->pro->statusManager; }

  toffil_test::ShellEnv env;
  std::shared_ptr<game::MiniGameScene> scene;
  // The game-server client the state reads its clock from (from 2026-05-10 12:00).
  std::shared_ptr<testsupport::TestServerAccess> server;
};

}  // namespace minigametest
