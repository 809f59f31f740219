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
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/GachaDetailPop.h"
#include "game/pop/GachaSelectPop.h"
#include "game/pop/GachaTicketUseKakuninPop.h"
#include "game/pop/GachaTrialPop.h"
#include "game/pop/JewelUseKakuninPop.h"
#include "game/pop/NoAdPop.h"
#include "game/pop/ShopPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/SceneController.h"
#include "game/system/ServerAccess/ApiResult.h"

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
  // _start receives the scene itself because the screen works with it while open, unlike the small
  // dialogs that get only an index or a tag.
  const bool opened = openPop(
      SLOT_GACHA_SELECT, [] { return GachaSelectPop::create(); },
      [this](BasePop& pop) { static_cast<GachaSelectPop&>(pop)._start(this); });
  // The footer ad is closed only once the screen has really opened, since the callback that brings
  // it back is set on that same dialog. Closing it earlier would leave a refused opening with no
  // footer.
  if (!opened) return;
  if (main->adManager) main->adManager->closeFooter();
  pops[SLOT_GACHA_SELECT]->setCallBackFunction([this] {
    if (main && main->adManager) main->adManager->showFooter();
  });
}

// Handles one action per call: the chain stops at the first bit it matches, so bits 17 (1 + 16)
// would close the screen and not open the details. The order of the tests is therefore the
// priority, with closing first.
bool MainScene::onGachaSelectPop(BasePop& base, std::int32_t bits) {
  auto* screen = dynamic_cast<GachaSelectPop*>(&base);
  if (!screen) return false;
  auto& pop = *screen;
  auto se = [this](const char* name) {
    if (main && main->soundMaster) main->soundMaster->playSE(name);
  };
  // Builds the track name from the player's chosen number, so bgmNo 2 plays "bgm_main2". It is
  // needed when a draw's result ends, to bring the main music back.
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
  } else if (bits & 16) {
    showGachaDetailPop();
  } else if (bits & 8) {
    // The shop's bit (MainScene_bonus.cpp).
    showShopPop(ShopPop::TAB_UTILITY_PACK, false);
  } else if (bits & 32) {
    showGachaTicketUseKakuninPop();
  } else if (bits & 64) {
    // The tag alone tells a single draw from a ten-draw; showJewelUseKakuninPop derives its juren
    // flag from it.
    showJewelUseKakuninPop(ConstantTag::DIALOG_TAG_JEWEL_GACHA_PLAY_ONCE);
  } else if (bits & 128) {
    showJewelUseKakuninPop(ConstantTag::DIALOG_TAG_JEWEL_GACHA_PLAY_JUREN);
  } else if (bits & 256) {
    pop.endResult();
    bgmBack();
  } else if (bits & 512) {
    showKisekaeSkinPop(true);
  } else if (bits & 1024) {
    showKisekaeCafePop(true);
  } else if (bits & 2048) {
    pop.skipPerformance();
  } else if (bits & 4096) {
    pop.tapGacha();
  }
  // Bit 8 opens the shop, which joins with that dialog.
  return false;
}

// Fills gachaPrizeIds for one draw: slot 1 for a single, slots 1 to 10 for a ten-draw, slot 0
// unused. A seriesId of 0 or less means the series shown on the gacha screen. On false no prize is
// left in slots 1 to 10, and callers must then spend nothing. It only picks prizes; paying and
// showing them is up to the caller.
bool MainScene::createGachaPrize(bool isJuren, std::int32_t seriesId) {
  // Cleared first so that a single draw after a ten-draw does not leave old prizes in slots 2 to
  // 10, which the request and the events would read as part of it.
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
  // Must run before the loop, which draws from the rank pools that master holds for this series.
  master.createGachaData(seriesId);
  const int slots = isJuren ? 10 : 1;
  for (int i = 1; i <= slots; ++i) {
    // Each slot rolls for its rank separately. In slots 1 to 9 a roll of 87 gives N, 88 to 97 give
    // R and 98 or more gives SR. In slot 10 the same 88 gives R, and so does 50, while 98 still
    // gives SR: only the N share moves to R.
    const std::int32_t r = corvalt::Random::range(1, 100);
    // The tenth prize of a ten-draw is R or better.
    const auto& pool = i == 10 ? (r <= 97 ? master.gachaData_R : master.gachaData_SR)
                               : (r <= 87   ? master.gachaData_N
                                  : r <= 97 ? master.gachaData_R
                                            : master.gachaData_SR);
    // Checked for each slot, as the pool depends on the roll: a series with no SR item fails only
    // in draws that roll SR. Without the check the index below would have an upper bound of -1.
    if (pool.empty()) {
      // A series without an item of the rank drawn cannot be drawn: nothing is asked or spent.
      for (std::size_t k = 1; k < gachaPrizeIds.size(); ++k) gachaPrizeIds[k] = nullptr;
      corvalt::Log::logWarning("MainScene",
                               "The capsule series " + std::to_string(seriesId) +
                                   " has no item of a rank drawn; the draw is refused.");
      return false;
    }
    // The bounds are the first and last index, so a pool of 4 items gives 0 to 3. Nothing is taken
    // out of the pool, so one draw can hold the same item twice.
    gachaPrizeIds[std::size_t(i)] =
        pool[std::size_t(corvalt::Random::range(0, double(pool.size()) - 1))];
  }
  return true;
}

// Repeats the real draw 10000 times and counts the ranks, without tickets, jewels or a server
// request. Slot 10 is counted apart because its odds differ: a full ten-draw run puts 90000 prizes
// in n, r and sr and 10000 in lastR and lastSr. A seriesId of 0 or less returns zero counts and
// does not fall back to the series on screen.
MainScene::GachaRankCounts MainScene::debugGachaLog(std::int32_t seriesId, bool isJuren) {
  GachaRankCounts counts;
  if (!main || !main->DEBUG_MODE || seriesId <= 0) return counts;
  // A result on show reads the slots; it gets them back as they were.
  const auto shown = gachaPrizeIds;
  for (int round = 0; round < 10000; ++round) {
    // A refused draw ends the run, so the counts then cover only the rounds before it.
    if (!createGachaPrize(isJuren, seriesId)) break;
    for (std::size_t i = 1; i < gachaPrizeIds.size(); ++i) {
      const auto& prize = gachaPrizeIds[i];
      if (!prize) continue;
      const std::int32_t rank = prize->rank();
      if (i == 10)
        ++(rank == 3 ? counts.lastSr : counts.lastR);
      else
        ++(rank == 3 ? counts.sr : rank == 2 ? counts.r : counts.n);
    }
  }
  gachaPrizeIds = shown;
  return counts;
}

void MainScene::showGachaDetailPop() {
  auto* screen = dynamic_cast<GachaSelectPop*>(pops[SLOT_GACHA_SELECT].get());
  // Without a gacha screen in its slot the details open on the first series, index 0.
  const std::int32_t index = screen ? screen->currentSeriesIndex() : 0;
  openPop(
      SLOT_GACHA_DETAIL, [] { return GachaDetailPop::create(); },
      [index](BasePop& pop) { static_cast<GachaDetailPop&>(pop)._start(index); });
}

bool MainScene::onGachaDetailPop(BasePop& base, std::int32_t bits) {
  auto* detail = dynamic_cast<GachaDetailPop*>(&base);
  if (!detail) return false;
  if (bits & 1) {
    detail->closeCommon();
  } else if ((bits & 2) && detail->buttonNo > 0) {
    if (main && main->soundMaster) main->soundMaster->playSE("se_button");
    detail->changeTab(detail->buttonNo);
  }
  return false;
}

void MainScene::showGachaTrialPop() {
  const bool opened = openPop(
      SLOT_GACHA_TRIAL, [] { return GachaTrialPop::create(); },
      [this](BasePop& pop) {
        static_cast<GachaTrialPop&>(pop)._start(this, [this] {
          // The story stays under the draw until its open animation has covered the screen.
          for (auto slot : {SLOT_LIST, SLOT_STORY})
            if (pops[slot] && pops[slot]->isOpen()) pops[slot]->quickClose();
        });
      });
  if (!opened) return;
  // Stops the cafe area from being stepped behind the draw. Like the footer, it is touched only
  // after the dialog has opened.
  _isAreaPlayLoop = false;
  if (main && main->adManager) main->adManager->closeFooter();
}

// Fills slots 1 to 10 with the same ten prizes each time, with no roll and no series, so the first
// draw works even when gachaList is empty. Table entry 0 goes to slot 1 and the last entry, the
// only one of rank 3, to slot 10; slot 0 stays null.
void MainScene::createTrialGachaPrize() {
  struct Fixed {
    std::int32_t id;
    const char* category;
    std::int32_t rank;
  };
  static constexpr Fixed prizes[] = {
      {22, "head", 1}, {27, "head", 1}, {24, "body", 1}, {26, "body", 1}, {24, "cafe", 1},
      {23, "cafe", 2}, {22, "cafe", 1}, {12, "cafe", 1}, {11, "cafe", 2}, {9, "cafe", 3}};
  for (auto& slot : gachaPrizeIds) slot = nullptr;
  for (std::size_t i = 0; i < std::size(prizes); ++i)
    gachaPrizeIds[i + 1] =
        std::make_shared<const GachaItemData>(prizes[i].id, prizes[i].category, prizes[i].rank);
}

bool MainScene::onGachaTrialPop(BasePop& base, std::int32_t bits) {
  auto* trial = dynamic_cast<GachaTrialPop*>(&base);
  if (!trial) return false;
  auto& sm = *main->pro->statusManager;
  if (bits & 1) {
    // The same bit has two meanings. Before the tutorial draw it performs the draw; once
    // setFinishedGachaTutorial has been called it closes the dialog, so the free prizes are not
    // handed out twice.
    if (sm.isFinishedFirstGachaTutorial) {
      trial->closeCommon();
      return false;
    }
    // The slots must be filled before startResult, and the ticket total is read from the dialog
    // after it. The ticket and jewel draws keep the same order.
    createTrialGachaPrize();
    trial->startResult(false);
    sm.addDuplicateTicket(trial->totalGachaTicket());
    sm.setFinishedGachaTutorial();
    sm.readyDataSave();
  } else if (bits & 2) {
    if (main->soundMaster) main->soundMaster->playSE("se_button");
    // The save comes before the scene change, so that the new scene starts after the draw's state
    // has been handed over for saving.
    sm.dataSave();
    if (main->sceneController) main->sceneController->toScene("MainScene");
    // The one branch of these gacha handlers that returns true, after asking the controller to
    // switch scenes.
    return true;
  } else if (bits & 4) {
    trial->skipPerformance();
  } else if (bits & 8) {
    trial->tapGacha();
  }
  return false;
}

void MainScene::showGachaTicketUseKakuninPop() {
  auto* screen = dynamic_cast<GachaSelectPop*>(pops[SLOT_GACHA_SELECT].get());
  const std::int32_t index = screen ? screen->currentSeriesIndex() : 0;
  openPop(
      SLOT_GACHA_TICKET_USE_KAKUNIN, [] { return GachaTicketUseKakuninPop::create(); },
      [index](BasePop& pop) { static_cast<GachaTicketUseKakuninPop&>(pop)._start(index); });
}

// Pays for a single draw with one of two ticket kinds: bit 2 spends duplicate tickets, bit 4
// capsule tickets. If both are set, bit 2 wins.
bool MainScene::onGachaTicketUseKakuninPop(BasePop& pop, std::int32_t bits) {
  auto& sm = *main->pro->statusManager;
  const bool duplicate = (bits & 2) != 0;
  if (bits & 1) {
    pop.closeCommon();
    return false;
  }
  if (!duplicate && !(bits & 4)) return false;
  // Holding exactly the cost is enough. The balance is read again on the press, as the dialog may
  // have been open for a while; a short balance just closes it.
  const bool affordable =
      duplicate ? sm.duplicateTicket() >= ConstantTag::DUPLICATE_TICKET_GACHA_ONCE_COST
                : sm.capsuleTicket() >= ConstantTag::CAPSULE_TICKET_GACHA_ONCE_COST;
  if (!affordable) {
    pop.closeCommon();
    return false;
  }
  auto* screen = dynamic_cast<GachaSelectPop*>(pops[SLOT_GACHA_SELECT].get());
  if (screen && screen->isOpen()) {
    // The prizes are drawn before any ticket is used, so a refused draw costs nothing.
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
  // Also reached when the gacha screen is not open; then no draw was made and no ticket used.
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

bool MainScene::onJewelUseKakuninPop(BasePop& base, std::int32_t bits) {
  auto* confirm = dynamic_cast<JewelUseKakuninPop*>(&base);
  if (!confirm) return false;
  auto& pop = *confirm;
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    auto& sm = *main->pro->statusManager;
    // A balance equal to the cost passes. This check only spares a hopeless request; the jewels
    // are deducted later, in gachaSuccess.
    if (pop.targetJewelCost > sm.totalServerDia()) {
      pop.closeCommon();
      return false;
    }
    auto* screen = dynamic_cast<GachaSelectPop*>(pops[SLOT_GACHA_SELECT].get());
    if (!screen || !screen->isOpen()) return false;
    const std::int32_t index = screen->currentSeriesIndex();
    auto& list = sm.gachaList;
    if (index < 0 || std::size_t(index) >= list.size()) return false;
    if (!createGachaPrize(pop.isJuren)) {
      pop.closeCommon();
      return false;
    }
    const auto& series = list[std::size_t(index)];
    // Remembers cost, series, list index and draw kind for gachaSuccess, which runs when the
    // answer comes and cannot rely on the page still showing the same series. It has to be set
    // before the request is sent.
    jewelDraw = {pop.targetJewelCost, pop.targetSeriesId, index, pop.isJuren};
    gacha(JewelUseKakuninPop::priceCode(pop.isJuren, series.multiCount), series.id, pop.isJuren,
          gachaPrizeIds);
  } else if (bits & 4) {
    // The legal texts open above the confirmation, on the commercial-transactions notice; the
    // confirmation stays for the player to come back to.
    showRegalPop(ConstantTag::REGAL_TRADING);
  } else if (bits & 8) {
    // The shop's bit (MainScene_bonus.cpp).
    showShopPop(ShopPop::TAB_UTILITY_PACK, false);
  }
  return false;
}

// Keeps the slot numbers as positions: the list has 11 entries, entry 0 is null, and a single draw
// has its prize at entry 1 followed by nine nulls.
rt::Value MainScene::gachaPrizeList(
    const std::array<std::shared_ptr<const GachaItemData>, 11>& prizes) {
  rt::Array list;
  for (const auto& prize : prizes) {
    if (!prize) {
      list.push_back(rt::Value(nullptr));
      continue;
    }
    rt::Object o;
    o.set("id", prize->id());
    o.set("category", prize->category());
    o.set("rank", prize->rank());
    list.push_back(rt::Value(std::move(o)));
  }
  return rt::Value(std::move(list));
}

void MainScene::gacha(const std::string& code, std::int32_t seriesId, bool isJuren,
                      const std::array<std::shared_ptr<const GachaItemData>, 11>& prizes) {
  // Without server access no request goes out and no jewels are taken.
  if (!main || !main->serverAccess) return;
  // The answer may come after the scene is gone: it then does nothing.
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(shared_from_this());
  main->serverAccess->gachaApiRequest(
      code, seriesId, isJuren, gachaPrizeList(prizes), true,
      [weak](const std::string&) {
        if (auto s = weak.lock(); s && s->main) s->gachaSuccess();
      },
      [weak](const std::string& result, const ApiRequestInfo& info) {
        if (auto s = weak.lock(); s && s->main) s->gachaFailed(result, info.responseCode);
      });
}

// Runs once the server has accepted a jewel draw. It relies on jewelDraw and gachaPrizeIds being
// as they were when the request was sent, since both the result on screen and the events are taken
// from them.
void MainScene::gachaSuccess() {
  auto& sm = *main->pro->statusManager;
  const auto draw = jewelDraw;
  const auto& answered = main->serverAccess->gachaInfoList();
  auto& list = sm.gachaList;
  if (answered.empty()) {
    // The server charged the draw; its series record is simply kept as shown.
    corvalt::Log::logWarning("MainScene", "gachaSuccess(): the answer holds no series record.");
  } else if (draw.seriesIndex >= 0 && std::size_t(draw.seriesIndex) < list.size()) {
    // Replaces the local series with the server's first record, before updateUI, so the screen
    // redraws from the new data. The index is checked again because the list may have changed
    // while waiting.
    list[std::size_t(draw.seriesIndex)] = answered[0];
  }
  sm.useJewel(draw.cost);
  diaUpdate();
  auto* screen = dynamic_cast<GachaSelectPop*>(pops[SLOT_GACHA_SELECT].get());
  if (screen) {
    screen->startResult(false);
    sm.addDuplicateTicket(screen->totalGachaTicket());
    screen->updateUI();
  } else {
    // The jewels are already deducted at this point, and the save and the events below still take
    // place.
    corvalt::Log::logError("MainScene", "gachaSuccess(): the gacha screen is gone.");
  }
  sm.readyDataSave();
  const int slots = draw.isJuren ? 10 : 1;
  for (int i = 1; i <= slots; ++i) {
    const auto& prize = gachaPrizeIds[std::size_t(i)];
    // One event per prize. The last argument marks the tenth prize of a ten-draw, whose rank came
    // from the better odds; it is false for a single draw.
    if (prize)
      sm.sendEventCapsule(draw.seriesId, prize->rank(), draw.isJuren, draw.isJuren && i == 10);
  }
  if (auto& confirm = pops[SLOT_JEWEL_USE_KAKUNIN]) confirm->quickClose();
}

// Takes no jewels back, because none are deducted before gachaSuccess.
void MainScene::gachaFailed(const std::string& result, std::int32_t responseCode) {
  serverFailed(result, responseCode);
}

// Looks the result view up inside whichever dialog hosts it, and gives null when that dialog is
// absent. The raw pointer does not own the view, so it must not be kept beyond the dialog's life.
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
