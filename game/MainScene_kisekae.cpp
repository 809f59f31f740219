// The main screen's side of the dress-up: the chooser, the discard confirmation over either
// dress-up, and the benefits notice that ends the opening tutorial.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/KisekaeBenefitsPop.h"
#include "game/pop/KisekaeCloseKakuninPop.h"
#include "game/pop/KisekaeModeSelectPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/SceneController.h"

namespace game {

void MainScene::showKisekaeModeSelectPop() {
  openPop(
      SLOT_KISEKAE_MODE_SELECT, [] { return KisekaeModeSelectPop::create(); },
      [this](BasePop& pop) { static_cast<KisekaeModeSelectPop&>(pop)._start(this); });
}

bool MainScene::onKisekaeModeSelectPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) pop.closeCommon();
  // Bits 2 and 4 open the character and the cafe dress-up, which join with those dialogs.
  return false;
}

void MainScene::showKisekaeCloseKakuninPop(Slot dressUp) {
  if (openPop(
          SLOT_KISEKAE_CLOSE_KAKUNIN, [] { return KisekaeCloseKakuninPop::create(); },
          [](BasePop& pop) { static_cast<KisekaeCloseKakuninPop&>(pop)._start(); }))
    kisekaeCloseTarget = dressUp;
}

bool MainScene::onKisekaeCloseKakuninPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) {
    // Stay: the dress-up beneath keeps its working selection.
    pop.closeCommon();
  } else if (bits & 2) {
    // Leave without keeping: the dress-up closes without its decision, so the player state
    // keeps what it had (items looked at stay marked).
    pop.closeCommon();
    if (auto& dressUp = pops[kisekaeCloseTarget]; dressUp && dressUp->isOpen())
      dressUp->closeCommon();
    if (auto& chooser = pops[SLOT_KISEKAE_MODE_SELECT]; chooser && chooser->isOpen())
      chooser->quickClose();
    if (kisekaeCloseTarget == SLOT_KISEKAE_CAFE && main && main->adManager)
      main->adManager->showFooter();
  }
  return false;
}

void MainScene::showKisekaeBenefitsPop() {
  if (main && main->pro) main->pro->titleSceneToMainScene = 1;
  const bool opened = openPop(
      SLOT_KISEKAE_BENEFITS, [] { return KisekaeBenefitsPop::create(); },
      [](BasePop& pop) { static_cast<KisekaeBenefitsPop&>(pop)._start(); });
  if (!opened) return;
  pops[SLOT_KISEKAE_BENEFITS]->setCallBackFunction([this] {
    if (!main || !main->pro) return;
    main->pro->statusManager->dataSave();
    if (main->sceneController) main->sceneController->toScene("MainScene");
  });
}

bool MainScene::onKisekaeBenefitsPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) pop.closeCommon();
  return false;
}

}  // namespace game
