#pragma once
// The cooking screen's parts on the headless driver over the shipped library and data files:
// the shell's environment with the player state and the bitmap cache, and the cooking classes
// bound, on a seeded random source.
#include <memory>
#include <optional>
#include <string>

#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "tests/support/ShellEnv.h"
#include "tests/support/TestServerAccess.h"

namespace cookingtest {

class CookingEnv {
 public:
  explicit CookingEnv(int fps = 30, std::uint64_t seed = 7);
  game::StatusManager& sm() { return *env.main->pro->statusManager; }
  // Stages 1 to n unlocked (n + 1 buyable), as buying them would leave them.
  void unlockStages(int n);
  // With TOFFIL_SHOTS_DIR set, the screen as PNG under that name, for people to look at.
  void shot(const std::string& name);
  toffil_test::ShellEnv env;
  // The game-server client the state reads its clock from (from 2026-05-10 12:00).
  std::shared_ptr<testsupport::TestServerAccess> server;
};

}  // namespace cookingtest
