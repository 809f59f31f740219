// The main screen's side of the dress-up: the chooser, the discard confirmation over either
// dress-up, and the benefits notice that ends the opening tutorial.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/clips/AreaMC.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/KisekaeBenefitsPop.h"
#include "game/pop/KisekaeCafePop.h"
#include "game/pop/KisekaeCloseKakuninPop.h"
#include "game/pop/KisekaeModeSelectPop.h"
#include "game/pop/KisekaeSkinPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/SceneController.h"

namespace game {

namespace {

// A dress-up opened from a draw's result leaves the gacha screen's music behind.
void fadeMainBgmBack(Main* main) {
  // The track name ends in the player's chosen number: bgmNo 3 plays "bgm_main3".
  if (main && main->soundMaster && main->pro)
    main->soundMaster->playFadeBGM("bgm_main" + std::to_string(main->pro->statusManager->bgmNo));
}

}  // namespace

void MainScene::showKisekaeModeSelectPop() {
  openPop(
      SLOT_KISEKAE_MODE_SELECT, [] { return KisekaeModeSelectPop::create(); },
      [this](BasePop& pop) { static_cast<KisekaeModeSelectPop&>(pop)._start(this); });
}

// One press is handled per call, and the lowest matching bit wins, so a close beats a choice made
// in the same frame.
bool MainScene::onKisekaeModeSelectPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) {
    pop.closeCommon();
  } else if ((bits & 2) && !pops[SLOT_KISEKAE_SKIN]) {
    // The chooser goes before the skin dress-up opens. While that dress-up's slot is still filled,
    // a press on it does nothing and the chooser stays.
    pop.closeCommon();
    showKisekaeSkinPop();
  } else if (bits & 4) {
    // The chooser stays beneath the cafe dress-up until its decision.
    showKisekaeCafePop();
  }
  return false;
}

void MainScene::showKisekaeCloseKakuninPop(Slot dressUp) {
  // The target changes only if the dialog really opened. A refused opening therefore leaves the
  // target of the one already standing, and its answer still closes the right dress-up.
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
    // The chooser may still stand beneath the cafe dress-up, and it goes as well, so that leaving
    // ends on the main screen.
    if (auto& chooser = pops[SLOT_KISEKAE_MODE_SELECT]; chooser && chooser->isOpen())
      chooser->quickClose();
    // showKisekaeCafePop took the footer banner away, so leaving the cafe dress-up has to bring it
    // back; the skin dress-up does not hide it.
    if (kisekaeCloseTarget == SLOT_KISEKAE_CAFE && main && main->adManager)
      main->adManager->showFooter();
  }
  return false;
}

void MainScene::showKisekaeSkinPop(bool fromGacha) {
  openPop(
      SLOT_KISEKAE_SKIN, [] { return KisekaeSkinPop::create(); },
      [this](BasePop& pop) { static_cast<KisekaeSkinPop&>(pop)._start(this); });
  if (!fromGacha) return;
  // The gacha screen's close brings the footer banner back, as this dress-up keeps it.
  if (auto& gacha = pops[SLOT_GACHA_SELECT]; gacha && gacha->isOpen()) gacha->closeCommon();
  fadeMainBgmBack(main);
}

bool MainScene::onKisekaeSkinPop(BasePop& base, std::int32_t bits) {
  auto* pop = dynamic_cast<KisekaeSkinPop*>(&base);
  if (!pop) return false;
  auto se = [this] {
    if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  };
  if (bits & 1) {
    // A close press only asks. The dress-up stays open until the confirmation is answered.
    showKisekaeCloseKakuninPop(SLOT_KISEKAE_SKIN);
  } else if (bits & 2) {
    se();
    if (main && main->pro) {
      auto& sm = *main->pro->statusManager;
      // Entries 1 to 3 of each category's row hold the working choice. Nothing reaches the player
      // state before this press, which is why leaving through the confirmation can simply drop it.
      const auto& h = pop->tempSoubiData[KisekaeSkinPop::CATEGORY_HEAD];
      const auto& b = pop->tempSoubiData[KisekaeSkinPop::CATEGORY_BODY];
      sm.setSkinHeadSelectedId(h[1], h[2], h[3]);
      sm.setSkinBodySelectedId(b[1], b[2], b[3]);
      // Redrawn after both selections are in the player state, so that the cafe is not refreshed
      // with the old ones.
      if (areaMC) areaMC->updateCafeFuwanKisekae();
      pop->closeCommon();
      if (auto& chooser = pops[SLOT_KISEKAE_MODE_SELECT]; chooser && chooser->isOpen())
        chooser->quickClose();
      sm.readyDataSave();
    }
  } else if (bits & 4) {
    se();
  } else if (bits & 8) {
    se();
    pop->nextPage();
  } else if (bits & 16) {
    se();
    pop->prevPage();
  } else if (bits & 32) {
    se();
    pop->changeTab(KisekaeSkinPop::CATEGORY_HEAD);
  } else if (bits & 64) {
    se();
    pop->changeTab(KisekaeSkinPop::CATEGORY_BODY);
  } else if (bits & 128) {
    se();
    pop->removeHeadElement(pop->buttonNo);
  } else if (bits & 256) {
    se();
    pop->removeBodyElement(pop->buttonNo);
  }
  return false;
}

void MainScene::showKisekaeCafePop(bool fromGacha) {
  // Tested before the banner is closed, so a repeated press stops here instead of hiding the
  // banner and resetting the talk a second time.
  if (pops[SLOT_KISEKAE_CAFE]) return;
  if (main && main->adManager) main->adManager->closeFooter();
  openPop(
      SLOT_KISEKAE_CAFE, [] { return KisekaeCafePop::create(); },
      [this](BasePop& pop) { static_cast<KisekaeCafePop&>(pop)._start(this); });
  if (areaMC) areaMC->resetFuwanTalk();
  if (!fromGacha) return;
  if (auto& gacha = pops[SLOT_GACHA_SELECT]; gacha && gacha->isOpen()) {
    // Its close callback would bring the footer banner back over the dress-up.
    gacha->deleteCallBackFunction();
    gacha->closeCommon();
  }
  fadeMainBgmBack(main);
}

bool MainScene::onKisekaeCafePop(BasePop& base, std::int32_t bits) {
  auto* pop = dynamic_cast<KisekaeCafePop*>(&base);
  if (!pop) return false;
  auto se = [this] {
    if (main && main->soundMaster) main->soundMaster->playSE("se_button");
  };
  if (bits & 1) {
    showKisekaeCloseKakuninPop(SLOT_KISEKAE_CAFE);
  } else if (bits & 2) {
    se();
    // Without the player state nothing can be kept, so the dress-up stays open with its choice.
    if (!main || !main->pro) return false;
    auto& sm = *main->pro->statusManager;
    // Asked while the player state still holds the old selection. It must stay ahead of the loop
    // below, which overwrites that.
    if (pop->isChangedMainCounter() && areaMC) areaMC->initFuwanTalk();
    // Categories count from 1 up to and including CATEGORY_MAX, so entry 0 is not used.
    for (std::int32_t i = 1; i <= KisekaeCafePop::CATEGORY_MAX; ++i)
      sm.setKisekaeCafeSelectedId(pop->tempSoubiData[i]);
    if (areaMC) {
      areaMC->updateAllCafeInterior();
      // The floor takes the preview's place of this moment, easing or not.
      stopFloorScroll();
      // Set after the scroll has stopped; an easing still under way could otherwise carry the
      // floor off again.
      if (pop->cafeImage) areaMC->setY(pop->cafeImage->y());
    }
    pop->closeCommon();
    if (auto& chooser = pops[SLOT_KISEKAE_MODE_SELECT]; chooser && chooser->isOpen())
      chooser->quickClose();
    // Counterpart of the closeFooter call at opening. The other way out, through the confirmation,
    // restores the banner in its own handler.
    if (main->adManager) main->adManager->showFooter();
    sm.readyDataSave();
  } else if (bits & 4) {
    se();
    // A buttonNo of 0 stands for no tab, so the tab then stays as it is.
    if (pop->buttonNo > 0) pop->changeTab(pop->buttonNo);
  } else if (bits & 8) {
    se();
    pop->nextPage();
  } else if (bits & 16) {
    se();
    pop->prevPage();
  } else if (bits & 32) {
    // The one choice here that plays no button sound from this handler.
    if (pop->buttonNo > 0) pop->changeMode(pop->buttonNo);
  }
  return false;
}

void MainScene::showKisekaeBenefitsPop() {
  // Set before the popup is tried, so the mark stands even if the opening is refused.
  if (main && main->pro) main->pro->titleSceneToMainScene = 1;
  const bool opened = openPop(
      SLOT_KISEKAE_BENEFITS, [] { return KisekaeBenefitsPop::create(); },
      [](BasePop& pop) { static_cast<KisekaeBenefitsPop&>(pop)._start(); });
  if (!opened) return;
  // Runs when the notice closes. The slot is used without a null test, which relies on the check
  // of opened just above.
  pops[SLOT_KISEKAE_BENEFITS]->setCallBackFunction([this] {
    if (!main || !main->pro) return;
    // Saved at once, where other handlers call readyDataSave, because the next step leaves this
    // scene for a new start of the main screen.
    main->pro->statusManager->dataSave();
    if (main->sceneController) main->sceneController->toScene("MainScene");
  });
}

bool MainScene::onKisekaeBenefitsPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) pop.closeCommon();
  return false;
}

}  // namespace game
