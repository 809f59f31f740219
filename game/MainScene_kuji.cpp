// The main screen's side of the prize-drum lottery: the board, the play confirmation and the
// result, and the turns it draws and grants.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/corvalt/core/Log.h"
#include "game/corvalt/utility/Random.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/KujiPlayKakuninPop.h"
#include "game/pop/KujiPop.h"
#include "game/pop/KujiResultPop.h"
#include "game/system/Ad/AdManager.h"

namespace game {

// Takes the lottery from the board through the confirmation to the result. A normal turn goes
// straight to createKujiPrize, while a lucky one passes through setRewardKuji, which also settles
// the ticket or video behind it. A turn grants its prizes to the player state before the result
// opens, so skipping the animation loses nothing. The turn functions use main and its player state
// untested, so both must be set before a turn is played.
void MainScene::showKujiPop() {
  openPop(
      SLOT_KUJI, [] { return KujiPop::create(); },
      [this](BasePop& pop) { static_cast<KujiPop&>(pop)._start(this); });
}

void MainScene::closeKujiPop() {
  if (auto& board = pops[SLOT_KUJI]) board->closeCommon();
  // The turns grant tickets, so the cooking badge is looked at again when the board goes.
  checkCookingButtonNotice();
  checkChallengeButtonNotice();
}

// Expects r from 1 to 1000. A lucky turn gives rank 1, 2 or 3 at 4, 30 and 66 percent; a normal
// one gives ranks 1 to 4 at 1, 5, 10 and 84 percent. In a normal turn 60 is still rank 2 and 61 is
// rank 3.
std::int32_t MainScene::kujiRank(std::int32_t kind, std::int32_t r) {
  if (kind == ConstantTag::KUJI_TYPE_LUCKEY) return r <= 40 ? 1 : r <= 340 ? 2 : 3;
  return r <= 10 ? 1 : r <= 60 ? 2 : r <= 160 ? 3 : 4;
}

void MainScene::createKujiPrize(std::int32_t kind) {
  auto& sm = *main->pro->statusManager;
  // Entry 0 stays 0; the three draws fill entries 1 to 3.
  kujiPrizeVec = {0, 0, 0, 0};
  for (std::size_t i = 1; i <= 3; ++i) {
    const std::int32_t rank = kujiRank(kind, corvalt::Random::range(1, 1000));
    kujiPrizeVec[i] = rank;
    // Rank 4 matches no branch and grants nothing. As a lucky turn cannot draw it, such a turn
    // always brings three tickets.
    if (rank == ConstantTag::KUJI_PRIZE_1)
      sm.addCapsuleTicket(1);
    else if (rank == 2)
      sm.addRainbowTicketStock(1);
    else if (rank == 3)
      sm.addGoldTicketStock(1);
  }
  sm.kujiPlayed();
  // The popup gets its own copy, so a later turn that refills the member cannot change what it
  // shows.
  const auto prizes = kujiPrizeVec;
  openPop(
      SLOT_KUJI_RESULT, [] { return KujiResultPop::create(); },
      [this, prizes, kind](BasePop& pop) {
        static_cast<KujiResultPop&>(pop)._start(this, prizes, kind);
      });
  // After the grants, so that the badge check in closeKujiPop counts the new tickets.
  if (pops[SLOT_KUJI] && pops[SLOT_KUJI]->isOpen()) closeKujiPop();
  sm.readyDataSave();
}

void MainScene::setRewardKuji(bool isUseAdSkipTicket) {
  auto& sm = *main->pro->statusManager;
  createKujiPrize(ConstantTag::KUJI_TYPE_LUCKEY);
  if (auto* board = dynamic_cast<KujiPop*>(pops[SLOT_KUJI].get())) board->updateUI();
  if (isUseAdSkipTicket) {
    sm.useAdSkipTicket();
  } else {
    ++sm.totalLuckeyKujiRewardCount;
    // The balance log counts rewards earned by video; shipped builds never write it.
    if (main->DEBUG_MODE) Debug::loggingPlayData();
  }
  if (auto* confirm = dynamic_cast<KujiPlayKakuninPop*>(pops[SLOT_KUJI_PLAY_KAKUNIN].get());
      confirm && confirm->isOpen()) {
    // Comes after the ticket was spent above, so the counter is refreshed from the new stock.
    confirm->updateAdSkipCounter();
    confirm->closeCommon();
  }
  sm.readyDataSave();
}

bool MainScene::onKujiPop(BasePop&, std::int32_t bits) {
  if (bits & 1) {
    closeKujiPop();
  } else if (bits & 2) {
    openPop(
        SLOT_KUJI_PLAY_KAKUNIN, [] { return KujiPlayKakuninPop::create(); },
        [this](BasePop& p) { static_cast<KujiPlayKakuninPop&>(p)._start(this); });
  }
  return false;
}

bool MainScene::onKujiPlayKakuninPop(BasePop& base, std::int32_t bits) {
  auto* confirm = dynamic_cast<KujiPlayKakuninPop*>(&base);
  if (!confirm) return false;
  if (bits & 1) {
    createKujiPrize(ConstantTag::KUJI_TYPE_NORMAL);
    confirm->closeCommon();
  } else if (bits & 2) {
    // Switched off before the video is requested, so a second tap cannot ask for another.
    confirm->disableButtons();
    if (!main->adManager) return false;
    // The video may end after the confirmation is gone: its answer then does nothing.
    std::weak_ptr<KujiPlayKakuninPop> weak =
        std::static_pointer_cast<KujiPlayKakuninPop>(confirm->shared_from_this());
    main->adManager->playRewardedAd("luckyKuji", [weak](const std::string& result) {
      if (auto p = weak.lock(); p && p->main && p->isOpen()) p->finishVideo(result);
    });
  } else if (bits & 4) {
    // The stock is checked here because setRewardKuji spends a ticket without looking.
    if (main->pro->statusManager->totalAdSkipTicket() > 0) setRewardKuji(true);
  }
  return false;
}

bool MainScene::onKujiResultPop(BasePop& base, std::int32_t bits) {
  auto* result = dynamic_cast<KujiResultPop*>(&base);
  if (!result) return false;
  if (bits & 1)
    result->closeCommon();
  else if (bits & 2)
    result->skipAnimation();
  return false;
}

}  // namespace game
