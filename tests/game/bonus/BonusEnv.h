#pragma once
// The main screen with the bonus dialogs bound, the desktop ad stub started and a cafe that
// earns, for the bonus tests.
#include <string>

#include "game/MainScene.h"
#include "tests/game/mainscene/MainSceneEnv.h"

namespace bonustest {

struct BonusEnv {
  BonusEnv();
  // Every opening done, meal 1 in stock so the cafe earns, no ad-skip tickets.
  game::MainScene& startEarning();
  // Waits until the stub has a rewarded video loaded.
  void videoReady();
  // Plays the video that is showing to its tester button and lets its result arrive.
  void endVideo(const std::string& button, double openMs = 2000);
  void dropTickets();
  bool played(const std::string& se) const;
  void resetSounds();
  game::StatusManager& sm() { return e.sm(); }

  mainscenetest::MainSceneEnv e;
};

}  // namespace bonustest
