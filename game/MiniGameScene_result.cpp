// The end of a delivery run: the settlement at the time-out, the result dialog and what the
// scene does with its bits (the second payment by video or ad-skip ticket, share, the bonus item
// notice, back to the cafe), and the notices the result opens.
#include <algorithm>

#include "game/Main.h"
#include "game/MiniGameScene.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/MiniGameResultPop.h"
#include "game/pop/NoAdPop.h"
#include "game/pop/SharePop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MyClickManager.h"
#include "game/system/SceneController.h"
#include "game/system/SysUtil.h"

namespace game {

using CT = ConstantTag;

// Latches on isTimeOut, so a second call pays nothing. The steps depend on order: the record is
// compared before it is overwritten, the dialog opens before the bonus stock changes, and the save
// request comes after every change to sm.
void MiniGameScene::endOfPlay() {
  if (isTimeOut) return;
  // A play without a hit still pays a minute.
  if (_totalPoint <= 0) _totalPoint = 1;
  const std::int32_t points = _totalPoint;
  const std::int32_t bonusSum = (sm ? sm->miniGameStockPoint : 0) + points;

  isTimeOut = true;
  isCreateNG = true;
  animStat = STEP_RESULT;
  if (finishAnim) {
    finishAnim->setVisible(true);
    finishAnim->gotoAndPlay(3);
  }
  if (main && main->soundMaster) main->soundMaster->playSE("se_minigame_finish");
  if (main && main->myClickManager) main->myClickManager->removeEventListener(this);
  // Without sm the finish animation still plays, but nothing is paid and no result dialog opens.
  if (!sm) return;

  sm->miniGamePlayed();
  // spec() is income per second. With an income of 10, a minute is worth 600 coins; 40 points
  // under a cap of 30 minutes would then pay min(24000, 18000) = 18000.
  const double perMinute = sm->spec() * 60;
  rewardCoin = std::min(points * perMinute, coinCapMinutes(currentLevel) * perMinute);
  sm->addCoin(rewardCoin);

  // Equalling the old high score is not a record. The flag must be settled before showResultPop,
  // which passes it to the dialog.
  isNewRecord = sm->getMiniGameHeighScore(currentLevel) < points;
  if (isNewRecord) sm->setMiniGameHeighScore(currentLevel, points);
  isBonusCleared = bonusSum >= MINIGAME_BONUS_SCORE_BASE;

  // The dialog reads the stock as it stood before this play, so the stock changes only after.
  const std::int32_t bonusType = sm->miniGameNextBonusType;
  showResultPop(bonusType);
  bonusItemNo =
      miniGameResultPop ? miniGameResultPop->bonusItemNo : MiniGameResultPop::getItemNo(bonusType);
  if (isBonusCleared) {
    // Only one item is paid per play, however large the sum. A stock of 280 plus 50 points gives
    // 330, which pays the item and leaves 30; a sum of 650 also pays one item and leaves 350
    // before the clamp.
    sm->miniGameStockPoint = std::clamp(bonusSum - MINIGAME_BONUS_SCORE_BASE, 0,
                                        StatusManager::MINIGAME_STOCK_POINT_MAX);
    grantBonusItem(bonusItemNo);
    // The bonus type moves on only when an item was paid, and wraps from MINIGAME_BONUS_TYPE_MAX
    // back to 1.
    sm->miniGameNextBonusType = bonusType + 1 > CT::MINIGAME_BONUS_TYPE_MAX ? 1 : bonusType + 1;
  } else {
    sm->miniGameStockPoint = bonusSum;
  }
  sm->setFinishedMiniGameFirstPlay();
  sm->readyDataSave();
}

void MiniGameScene::grantBonusItem(std::int32_t itemNo) {
  switch (itemNo) {
    case CT::ITEM_RAINBOW_TICKET_NO:
      sm->addRainbowTicketStock(1);
      break;
    case CT::ITEM_CAPSULE_TICKET_NO:
      sm->addCapsuleTicket(1);
      break;
    default:
      sm->addGoldTicketStock(1);
      break;
  }
}

// Both callbacks are set before _start, so they are in place for whatever the dialog does from
// then on. They capture the raw scene pointer, so the dialog must not call them once the scene is
// gone.
void MiniGameScene::showResultPop(std::int32_t bonusType) {
  if (miniGameResultPop) return;
  miniGameResultPop = MiniGameResultPop::create();
  insertPop(miniGameResultPop);
  miniGameResultPop->showNoAdPop = [this] { showNoAdPop(); };
  miniGameResultPop->miniGameResultPopAdCallback = [this] { miniGameResultPopAdCallback(false); };
  miniGameResultPop->_start(this, currentLevel, isNewRecord, isBonusCleared, bonusType);
}

// Pays rewardCoin a second time, so the play yields double in total. The ticket stock is tested
// before the coins are added; the other order would pay without a ticket.
void MiniGameScene::miniGameResultPopAdCallback(bool isUseAdSkipTicket) {
  if (!sm || !miniGameResultPop) return;
  if (isUseAdSkipTicket && sm->totalAdSkipTicket() <= 0) return;
  sm->addCoin(rewardCoin);
  if (isUseAdSkipTicket) {
    sm->useAdSkipTicket();
  } else {
    ++sm->totalMiniGameResultRewardCount;
    Debug::loggingPlayData();
    if (main && main->pro) main->pro->isGurdInterStatial = true;
  }
  miniGameResultPop->adCallBack();
  sm->readyDataSave();
}

bool MiniGameScene::resultPopLoop() {
  if (!miniGameResultPop) return true;
  auto& pop = *miniGameResultPop;
  // A closed dialog is dropped with its remaining bits unread.
  if (!pop.isOpen()) {
    dropPop(miniGameResultPop);
    return true;
  }
  pop.play_loop();
  // Copied and cleared at once, so a press is acted on in one frame only. Leaving wins over the
  // other bits, and of the rest the lowest one set wins.
  const auto bits = pop.buttonFlg;
  pop.buttonFlg = 0;
  if (bits & 1) {
    // Saved before the switch, so the coins and the stock survive the app being killed at once.
    if (main && main->soundMaster && sm)
      main->soundMaster->playFadeBGM("bgm_main" + std::to_string(sm->bgmNo), 1000);
    if (sm) sm->dataSave();
    if (main && main->sceneController) main->sceneController->toScene("MainScene");
    return false;
  }
  if (bits & 2) {
    pop.disableButtons();
    if (main && main->adManager) {
      // The callback holds the dialog weakly: if the dialog has been dropped by the time the video
      // reports, lock() gives null and the result is ignored.
      std::weak_ptr<MiniGameResultPop> weak = miniGameResultPop;
      main->adManager->playRewardedAd("minigameCoin", [weak](const std::string& result) {
        if (auto p = weak.lock()) p->finishVideo(result);
      });
    }
  } else if (bits & 4) {
    if (sm && sm->totalAdSkipTicket() > 0) miniGameResultPopAdCallback(true);
  } else if (bits & 8) {
    showSharePop(CT::SHARE_TAG_MINIGAME_RESULT, currentLevel, pop.gotPoint);
  } else if (bits & 16) {
    showItemGetPop(CT::REWARD_NONE, pop.bonusItemNo, 1);
    // The callback can be attached only now, because the notice does not exist until
    // showItemGetPop has made it.
    if (itemGetPop) {
      std::weak_ptr<MiniGameResultPop> weak = miniGameResultPop;
      itemGetPop->setCallBackFunction([weak] {
        if (auto p = weak.lock()) p->bonusGetCallBack();
      });
    }
  }
  return true;
}

// held() drops a closed popup and answers false, so the short-circuit keeps takeBits, which runs
// the popup's play_loop, away from a null or closed one.
void MiniGameScene::itemSharePopLoop() {
  auto held = [](auto& pop) {
    if (!pop) return false;
    if (pop->isOpen()) return true;
    dropPop(pop);
    return false;
  };
  auto takeBits = [](auto& pop) {
    pop.play_loop();
    const auto bits = pop.buttonFlg;
    pop.buttonFlg = 0;
    return bits;
  };
  if (held(itemGetPop) && (takeBits(*itemGetPop) & 1)) itemGetPop->closeCommon();
  if (held(sharePop)) {
    const auto bits = takeBits(*sharePop);
    if (bits & 1)
      sharePop->closeCommon();
    else if (bits & 2)
      SysUtil::showSavedPicture(
          *sharePop, SysUtil::openShare(sharePop->shareTextValue(), sharePop->shareBitmapData));
  }
  // A closed notice is hidden before it goes, so its last frame never flashes.
  if (noAdPop && !noAdPop->isOpen()) noAdPop->setVisible(false);
  if (held(noAdPop) && (takeBits(*noAdPop) & 1)) noAdPop->closeCommon();
}

void MiniGameScene::showItemGetPop(std::int32_t rewardTag, std::int32_t itemTag,
                                   std::int32_t valueInt, double valueNumber, bool isSE) {
  if (itemGetPop) return;
  itemGetPop = ItemGetPop::create();
  insertPop(itemGetPop);
  itemGetPop->_start(rewardTag, itemTag, valueInt, valueNumber, isSE);
}

void MiniGameScene::showNoAdPop() {
  if (noAdPop) return;
  noAdPop = NoAdPop::create();
  insertPop(noAdPop);
  noAdPop->_start();
}

void MiniGameScene::showSharePop(std::int32_t shareTag, std::int32_t no, std::int32_t point) {
  if (sharePop) return;
  sharePop = SharePop::create();
  insertPop(sharePop);
  sharePop->_start(shareTag, no, point);
}

// dropPop skips a null pointer, so this may be called whichever popups are open, and more than
// once.
void MiniGameScene::deleteResultPops() {
  dropPop(miniGameResultPop);
  dropPop(itemGetPop);
  dropPop(sharePop);
  dropPop(noAdPop);
}

}  // namespace game
