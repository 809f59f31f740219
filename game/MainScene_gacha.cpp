// The main screen's side of the gacha, lottery and dress-up dialogs, and of the no-video notice
// that ends a failed rewarded video.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/corvalt/core/Log.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/NoAdPop.h"
#include "game/system/Ad/AdManager.h"

namespace game {

void MainScene::showNoAdPop() {
  openPop(
      SLOT_NO_AD, [] { return NoAdPop::create(); },
      [](BasePop& pop) { static_cast<NoAdPop&>(pop)._start(); });
}

void MainScene::showGachaSelectPop() {
  // Every page, banner and draw reads a series: without one the screen is not opened.
  if (!main || !main->pro || main->pro->statusManager->gachaList.empty()) {
    corvalt::Log::logWarning("MainScene", "The gacha screen is not opened: no capsule series.");
    return;
  }
  const bool opened = openPop(
      SLOT_GACHA_SELECT, [] { return GachaSelectPop::create(); },
      [this](BasePop& pop) { static_cast<GachaSelectPop&>(pop)._start(this); });
  if (!opened) return;
  if (main->adManager) main->adManager->closeFooter();
  pops[SLOT_GACHA_SELECT]->setCallBackFunction([this] {
    if (main && main->adManager) main->adManager->showFooter();
  });
}

bool MainScene::onGachaSelectPop(BasePop& base, std::int32_t bits) {
  auto* screen = dynamic_cast<GachaSelectPop*>(&base);
  if (!screen) return false;
  auto& pop = *screen;
  auto se = [this](const char* name) {
    if (main && main->soundMaster) main->soundMaster->playSE(name);
  };
  auto bgmBack = [this] {
    if (main && main->soundMaster && main->pro)
      main->soundMaster->playFadeBGM("bgm_main" + std::to_string(main->pro->statusManager->bgmNo));
  };
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    se("se_button");
    pop.prevPage();
  } else if (bits & 4) {
    se("se_button");
    pop.nextPage();
  } else if (bits & 256) {
    pop.endResult();
    bgmBack();
  } else if (bits & 2048) {
    pop.skipPerformance();
  } else if (bits & 4096) {
    pop.tapGacha();
  }
  // Bits 8, 16, 32, 64, 128, 512 and 1024 open the shop, the series detail, the draw
  // confirmations and the dress-ups, which join with those dialogs.
  return false;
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
