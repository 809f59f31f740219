// The main screen's side of the gacha, lottery and dress-up dialogs, and of the no-video notice
// that ends a failed rewarded video.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/gacha/GachaResult.h"
#include "game/corvalt/core/Log.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/GachaTicketUseKakuninPop.h"
#include "game/pop/JewelUseKakuninPop.h"
#include "game/pop/NoAdPop.h"
#include "game/pop/ShopPop.h"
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
  } else if (bits & 8) {
    // The shop's bit (MainScene_bonus.cpp).
    showShopPop(ShopPop::TAB_UTILITY_PACK, false);
  } else if (bits & 32) {
    showGachaTicketUseKakuninPop();
  } else if (bits & 64) {
    showJewelUseKakuninPop(ConstantTag::DIALOG_TAG_JEWEL_GACHA_PLAY_ONCE);
  } else if (bits & 128) {
    showJewelUseKakuninPop(ConstantTag::DIALOG_TAG_JEWEL_GACHA_PLAY_JUREN);
  } else if (bits & 256) {
    pop.endResult();
    bgmBack();
  } else if (bits & 2048) {
    pop.skipPerformance();
  } else if (bits & 4096) {
    pop.tapGacha();
  }
  // Bits 8, 16, 512 and 1024 open the shop, the series detail and the dress-ups, which join
  // with those dialogs.
  return false;
}

bool MainScene::createGachaPrize(bool isJuren, std::int32_t seriesId) {
  for (std::size_t i = 1; i < gachaPrizeIds.size(); ++i) gachaPrizeIds[i] = nullptr;
  if (!main || !main->pro || !main->dataTables || !main->dataTables->kisekaeMaster) return false;
  auto& list = main->pro->statusManager->gachaList;
  if (seriesId <= 0) {
    auto* screen = dynamic_cast<GachaSelectPop*>(pops[SLOT_GACHA_SELECT].get());
    const std::int32_t index = screen ? screen->currentSeriesIndex() : -1;
    if (index < 0 || std::size_t(index) >= list.size()) return false;
    seriesId = list[std::size_t(index)].id;
  }
  auto& master = *main->dataTables->kisekaeMaster;
  master.createGachaData(seriesId);
  const int slots = isJuren ? 10 : 1;
  for (int i = 1; i <= slots; ++i) {
    const std::int32_t r = corvalt::Random::range(1, 100);
    // The tenth prize of a ten-draw is R or better.
    const auto& pool = i == 10 ? (r <= 97 ? master.gachaData_R : master.gachaData_SR)
                               : (r <= 87   ? master.gachaData_N
                                  : r <= 97 ? master.gachaData_R
                                            : master.gachaData_SR);
    if (pool.empty()) {
      // A series without an item of the rank drawn cannot be drawn: nothing is asked or spent.
      for (std::size_t k = 1; k < gachaPrizeIds.size(); ++k) gachaPrizeIds[k] = nullptr;
      corvalt::Log::logWarning("MainScene",
                               "The capsule series " + std::to_string(seriesId) +
                                   " has no item of a rank drawn; the draw is refused.");
      return false;
    }
    gachaPrizeIds[std::size_t(i)] =
        pool[std::size_t(corvalt::Random::range(0, double(pool.size()) - 1))];
  }
  return true;
}

void MainScene::showGachaTicketUseKakuninPop() {
  auto* screen = dynamic_cast<GachaSelectPop*>(pops[SLOT_GACHA_SELECT].get());
  const std::int32_t index = screen ? screen->currentSeriesIndex() : 0;
  openPop(
      SLOT_GACHA_TICKET_USE_KAKUNIN, [] { return GachaTicketUseKakuninPop::create(); },
      [index](BasePop& pop) { static_cast<GachaTicketUseKakuninPop&>(pop)._start(index); });
}

bool MainScene::onGachaTicketUseKakuninPop(BasePop& pop, std::int32_t bits) {
  auto& sm = *main->pro->statusManager;
  const bool duplicate = (bits & 2) != 0;
  if (bits & 1) {
    pop.closeCommon();
    return false;
  }
  if (!duplicate && !(bits & 4)) return false;
  const bool affordable =
      duplicate ? sm.duplicateTicket() >= ConstantTag::DUPLICATE_TICKET_GACHA_ONCE_COST
                : sm.capsuleTicket() >= ConstantTag::CAPSULE_TICKET_GACHA_ONCE_COST;
  if (!affordable) {
    pop.closeCommon();
    return false;
  }
  auto* screen = dynamic_cast<GachaSelectPop*>(pops[SLOT_GACHA_SELECT].get());
  if (screen && screen->isOpen()) {
    if (!createGachaPrize(false)) {
      pop.closeCommon();
      return false;
    }
    if (duplicate)
      sm.useDuplicateTicket(ConstantTag::DUPLICATE_TICKET_GACHA_ONCE_COST);
    else
      sm.useCapsuleTicket(ConstantTag::CAPSULE_TICKET_GACHA_ONCE_COST);
    screen->startResult(true);
    sm.addDuplicateTicket(screen->totalGachaTicket());
    screen->updateUI();
    sm.readyDataSave();
  }
  pop.quickClose();
  return false;
}

void MainScene::showJewelUseKakuninPop(std::int32_t tag) {
  auto* screen = dynamic_cast<GachaSelectPop*>(pops[SLOT_GACHA_SELECT].get());
  const std::int32_t index = screen ? screen->currentSeriesIndex() : 0;
  const bool juren = tag == ConstantTag::DIALOG_TAG_JEWEL_GACHA_PLAY_JUREN;
  openPop(
      SLOT_JEWEL_USE_KAKUNIN, [] { return JewelUseKakuninPop::create(); },
      [tag, index, juren](BasePop& pop) {
        static_cast<JewelUseKakuninPop&>(pop)._start(tag, index, juren);
      });
}

bool MainScene::onJewelUseKakuninPop(BasePop& pop, std::int32_t bits) {
  if (bits & 1)
    pop.closeCommon();
  else if (bits & 8)
    // The shop's bit (MainScene_bonus.cpp).
    showShopPop(ShopPop::TAB_UTILITY_PACK, false);
  // The use button's server draw, the legal texts and the shop join with the draw request and
  // those dialogs.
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
