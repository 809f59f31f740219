// The main screen's side of the gacha, lottery and dress-up dialogs, and of the no-video notice
// that ends a failed rewarded video.
#include "game/MainScene.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/pop/NoAdPop.h"

namespace game {

void MainScene::showNoAdPop() {
  openPop(
      SLOT_NO_AD, [] { return NoAdPop::create(); },
      [](BasePop& pop) { static_cast<NoAdPop&>(pop)._start(); });
}

GachaResult* MainScene::gachaResultOf(bool trial) {
  const auto& host = pops[trial ? SLOT_GACHA_TRIAL : SLOT_GACHA_SELECT];
  if (!host) return nullptr;
  return host->find<GachaResult>("mc_dialog.gachaResult").get();
}

bool MainScene::onNoAdPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) pop.closeCommon();
  return false;
}

}  // namespace game
