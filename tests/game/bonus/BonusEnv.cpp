/*
 * Drives the main screen for the bonus tests, all on the one MainSceneEnv it owns. The constructor
 * binds the dialogs' clips, and startEarning() then prepares an earning cafe and runs the scene
 * past its opening. For a video, videoReady() comes before the tap that plays it and endVideo()
 * after it.
 */
#include "tests/game/bonus/BonusEnv.h"

#include <algorithm>

#include "game/clips/challenge/registerBonusClips.h"
#include "game/clips/kisekae/registerGachaClips.h"
#include "game/lib/SoundMaster.h"
#include "game/system/MySoundManager.h"
#include "runtime/assets/Library.h"
#include "tests/support/AdEnv.h"

namespace bonustest {

BonusEnv::BonusEnv() {
  game::registerGachaClips(rt::Library::instance());
  game::registerBonusClips(rt::Library::instance());
  resetSounds();
}

game::MainScene& BonusEnv::startEarning() {
  e.preset(mainscenetest::Preset::AllOpen);
  auto& s = sm();
  if (!s.isUnlockedMeal(1)) s.changeMealUnlock(1);
  s.addMealStock(1);
  s.calculateSpec();
  dropTickets();
  auto& scene = e.start();
  e.pastOpening();
  return scene;
}

void BonusEnv::videoReady() {
  // No idle interstitial over the screen while the test waits without taps.
  e.ads().setHouchiOn(false);
  toffil_test::startAds(e.ads());
  // Gives up silently after 600 frames; callers find out when they check that a video is playing.
  for (int i = 0; i < 600 && !e.ads().isReadyRewardedAd(); ++i) e.frames(1);
}

void BonusEnv::endVideo(const std::string& button, double openMs) {
  e.env.driver.advanceMs(openMs);
  toffil_test::tapVideoButton(e.ads(), button);
  e.env.driver.advanceMs(1000);
  e.frames(1);
}

void BonusEnv::dropTickets() {
  while (sm().totalAdSkipTicket() > 0) sm().useAdSkipTicket();
}

bool BonusEnv::played(const std::string& se) const {
  const auto& list = e.env.main->soundMaster->sm->cachedSE();
  return std::find(list.begin(), list.end(), se) != list.end();
}

void BonusEnv::resetSounds() {
  e.env.main->soundMaster = std::make_shared<game::SoundMaster>(e.env.main.get());
}

}  // namespace bonustest
