// The cooking screen's dialogs: their openers, the once-a-frame poll in a fixed order, the
// rewards of the videos and ad-skip tickets, and the ways out through a dialog.
#include "game/CookingScene.h"
#include "game/Main.h"
#include "game/clips/develop/Lanes.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/CookingConfirmGoToMainPop.h"
#include "game/pop/CookingExistMealPop.h"
#include "game/pop/CookingNewEnshutsuPop.h"
#include "game/pop/CookingResultDetailPop.h"
#include "game/pop/CookingResultPop.h"
#include "game/pop/CookingStartPop.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/NoAdPop.h"
#include "game/pop/RewardPop.h"
#include "game/pop/SharePop.h"
#include "game/pop/TicketChargePop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/stages/STAGE_BASE.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/SceneController.h"
#include "game/system/SysUtil.h"

namespace game {

using CT = ConstantTag;

namespace {

// A popup that has closed is deleted and taken off the screen; true while it is open.
template <class Pop>
bool keep(std::shared_ptr<Pop>& pop) {
  // Callers use the result as the gate for a popup's block, so an empty pointer and a popup
  // removed just now both skip it. A popup that closes during its own step still exists for the
  // rest of that frame and is removed at the next poll.
  if (!pop) return false;
  if (pop->isOpen()) return true;
  // The member is emptied before _delete(), so code reached from there sees no popup and an opener
  // could create a new one. The local pointer keeps the object alive until it has left its parent.
  auto gone = std::move(pop);
  pop.reset();
  gone->_delete();
  if (gone->parent()) gone->parent()->removeChild(gone.get());
  return false;
}

// One frame of an open popup: its own step, then its bits, taken and cleared.
template <class Pop>
std::int32_t takeBits(Pop& pop) {
  // The bits are read after the step, so a press registered during play_loop() is acted on in this
  // frame. Clearing them makes one press act once; a bit that the caller's else-if chain passes
  // over is lost, not kept for the next frame.
  pop.play_loop();
  const auto bits = pop.buttonFlg;
  pop.buttonFlg = 0;
  return bits;
}

// Asks for the rewarded video of a dialog's offer, with the dialog's finishVideo as the result's
// callback. The dialog is held weakly: a result after it was deleted (the screen left, or the game
// went back to the title during the video) finds nothing to grant.
template <class Pop>
void playVideoFor(Main* main, const std::shared_ptr<Pop>& pop, const std::string& placement) {
  // The buttons go off before the request, so that a second press cannot ask for another video
  // while the first is pending.
  pop->disableButtons();
  if (!main || !main->adManager) return;
  std::weak_ptr<Pop> weak = pop;
  main->adManager->playRewardedAd(placement, [weak](const std::string& result) {
    if (auto p = weak.lock()) p->finishVideo(result);
  });
}

}  // namespace

// These names go to the ad manager as they are. An unlisted tag gives an empty name, which
// playVideoFor passes on without a check, so a new reward tag needs a case here as well as in
// rewardPopDone.
const char* CookingScene::rewardPlacement(std::int32_t tag) {
  switch (tag) {
    case CT::REWARD_TAG_GOLD_TICKET:
      return "goldCharge";
    case CT::REWARD_TAG_RAINBOW_TICKET:
      return "rainbowCharge";
    case CT::REWARD_TAG_COOKING_POINT_DOUBLE:
      return "pointDouble";
    default:
      return "";
  }
}

// The order of the blocks matters. A popup opened by an earlier block is polled in the same frame,
// as with the share popup opened from the new-meal presentation; one opened by a later block, such
// as the story opened from that presentation, waits for the next frame. After a false return the
// caller must not touch the scene's state again in this frame.
bool CookingScene::popLoop() {
  if (keep(storyPop)) {
    auto& story = *storyPop;
    const auto bits = takeBits(story);
    if (bits & 1) {
      story.nextTalk();
    } else if (bits & 2) {
      playSE("se_button");
      story.kyoseiConverSationEnd();
      if (sm) sm->bgmUpdate();
    }
    // Tested after the bits, so an end reached through the talk or skip button is handled in the
    // same frame. The flag is cleared first so that the end is acted on once.
    if (story.conversatinonEndFlg) {
      story.conversatinonEndFlg = false;
      // The end story leaves the scene without closing its popup, and progress is saved before the
      // switch. Other stories just close, and what follows is left to the callback given to
      // showStory.
      if (story.playScenarioTag == CT::SCENARIO_COOKING_END_STORY) {
        if (sm) sm->dataSave();
        if (main && main->sceneController) main->sceneController->toScene("MainScene");
        return false;
      }
      story.closeCommon();
    }
  }
  if (keep(cookingNewEnshutsuPop)) {
    const auto bits = takeBits(*cookingNewEnshutsuPop);
    // & binds tighter than &&, so this reads as (bits & 1) && isFirstPlay. The presentation stays
    // open under the story, so its button can report again; the storyPop test keeps the story from
    // being asked for twice.
    if (bits & 1 && isFirstPlay) {
      // The first play ends with its story, over the presentation, and then the cafe.
      if (!storyPop) showStory(CT::SCENARIO_COOKING_END_STORY, true, enshutsuDummyLayer);
    } else if (bits & 1) {
      cookingNewEnshutsuPop->closeCommon(false);
      if (lane) lane->allUpdateNewMark();
      if (newFukidashi) newFukidashi->setVisible(false);
      if (stageMC) stageMC->changeTaiki();
    } else if (bits & 2) {
      cookingNewEnshutsuPop->nextDisp();
    } else if (bits & 4) {
      playSE("se_button");
      showSharePop(CT::SHARE_TAG_NEW_MEAL, cookingNewEnshutsuPop->dispId);
    }
  }
  // This popup does not go through keep(): once closed it stays in its member, unpolled, until
  // deleteAllPops. The ticket rewards can therefore still notify it.
  if (cookingStartPop && cookingStartPop->isOpen()) {
    auto& pop = *cookingStartPop;
    const auto bits = takeBits(pop);
    // A missing button counts as idle. While a charge button's clip is playing its press is
    // dropped, since takeBits has already cleared the bit.
    auto idle = [](const std::shared_ptr<rt::MovieClip>& b) { return !b || !b->isPlaying(); };
    if (bits & 1) {
      startTurn();
    } else if (bits & 2) {
      if (idle(pop.normalChargeButton)) {
        playSE("se_button");
        showTicketChargePop();
      }
    } else if (bits & 4) {
      if (idle(pop.goldChargeButton)) {
        playSE("se_button");
        showRewardPop(CT::REWARD_TAG_GOLD_TICKET);
      }
    } else if (bits & 8) {
      if (idle(pop.rainbowChargeButton)) {
        playSE("se_button");
        showRewardPop(CT::REWARD_TAG_RAINBOW_TICKET);
      }
    } else if (bits & 16) {
      changeMode(1);
    } else if (bits & 32) {
      changeMode(-1);
    }
  }
  if (keep(cookingExistMealPop)) cookingExistMealPop->actOn(takeBits(*cookingExistMealPop));
  if (keep(cookingResultPop)) {
    auto& pop = *cookingResultPop;
    const auto bits = takeBits(pop);
    if (bits & 1) {
      playSE("se_button");
      if (sm) sm->dataSave();
      if (main && main->sceneController) main->sceneController->toScene("MainScene");
      return false;
    }
    // The result popup's rectangle is stopped while another popup lies over it, and that popup's
    // close callback starts it again. A new popup opened from here needs both halves, or the
    // rectangle stays away. The callbacks test cookingResultPop because the result may be gone by
    // then.
    if (bits & 2) {
      showSharePop(CT::SHARE_TAG_COOKING_RESULT);
      if (sharePop)
        sharePop->setCallBackFunction([this] {
          if (cookingResultPop) cookingResultPop->rectanStart();
        });
      pop.rectanStop();
    } else if (bits & 4) {
      // No callback is set here, because the opener installs the one that restarts the rectangle.
      showCookingResultDetailPop();
      pop.rectanStop();
    } else if (bits & 8) {
      showRewardPop(CT::REWARD_TAG_COOKING_POINT_DOUBLE);
      // Whatever the video did, the rectangle comes back with the offer's close; a doubling
      // removes that callback, since the result no longer offers anything behind it.
      if (rewardPop)
        rewardPop->setCallBackFunction([this] {
          if (cookingResultPop) cookingResultPop->rectanStart();
        });
      pop.rectanStop();
    }
  }
  if (keep(cookingResultDetailPop)) {
    if (takeBits(*cookingResultDetailPop) & 1) cookingResultDetailPop->closeCommon();
  }
  if (keep(howToPlayPop)) {
    const auto bits = takeBits(*howToPlayPop);
    if (bits & 1) {
      howToPlayPop->closeCommon();
    } else if (bits & 2) {
      playSE("se_button");
      howToPlayPop->nextPage();
    } else if (bits & 4) {
      playSE("se_button");
      howToPlayPop->prevPage();
    }
  }
  // Bit 2 leaves this dialog open and puts the result up. The result's block has already run in
  // this frame, so it is first polled in the next one.
  if (keep(cookingConfirmGoToMainPop)) {
    const auto bits = takeBits(*cookingConfirmGoToMainPop);
    if (bits & 1)
      cookingConfirmGoToMainPop->closeCommon();
    else if (bits & 2)
      showCookingResultPop();
  }
  if (keep(ticketChargePop)) {
    auto& pop = *ticketChargePop;
    const auto bits = takeBits(pop);
    if (bits & 1) {
      pop.closeCommon();
    } else if (bits & 2) {
      pop.addCharge();
      if (sm) sm->amiChargeBoost(3000);
    } else if (bits & 4) {
      playVideoFor(main, ticketChargePop, "ticketCharge");
    } else if (bits & 8) {
      // The ticket count is checked here because ticketChargePopAdCallback spends a ticket without
      // looking. The reward popup's bit 4 needs no such test, as rewardPopDone makes it itself.
      if (sm && sm->totalAdSkipTicket() > 0) ticketChargePopAdCallback(true);
    }
  }
  if (keep(rewardPop)) {
    auto& pop = *rewardPop;
    const auto bits = takeBits(pop);
    if (bits & 1) {
      pop.closeCommon();
    } else if (bits & 2) {
      playVideoFor(main, rewardPop, rewardPlacement(pop.rewardTag()));
    } else if (bits & 4) {
      rewardPopDone(pop.rewardTag(), true);
    }
  }
  if (keep(itemGetPop)) {
    if (takeBits(*itemGetPop) & 1) itemGetPop->closeCommon();
  }
  if (keep(sharePop)) {
    const auto bits = takeBits(*sharePop);
    if (bits & 1)
      sharePop->closeCommon();
    else if (bits & 2)
      SysUtil::showSavedPicture(
          *sharePop, SysUtil::openShare(sharePop->shareTextValue(), sharePop->shareBitmapData));
  }
  // This must come before keep(), which empties the pointer of a closed popup: the clips are
  // stopped and the popup hidden while it can still be reached.
  if (noAdPop && !noAdPop->isOpen()) {
    corvalt::McUtil::stopAllClips(*noAdPop);
    noAdPop->setVisible(false);
  }
  if (keep(noAdPop)) {
    if (takeBits(*noAdPop) & 1) noAdPop->closeCommon();
  }
  GameEndConfirmPop::pollOn(*this, gameEndConfirmPop);
  return true;
}

void CookingScene::showCookingResultPop() {
  if (cookingResultPop) return;
  // The member is set before insertPop and _start, so a call coming back in during either one
  // returns at the guard above.
  cookingResultPop = CookingResultPop::create();
  insertPop(cookingResultPop, popDummyLayer);
  cookingResultPop->_start(this);
}

void CookingScene::showCookingResultDetailPop() {
  if (cookingResultDetailPop) return;
  cookingResultDetailPop = CookingResultDetailPop::create();
  insertPop(cookingResultDetailPop, enshutsuDummyLayer);
  cookingResultDetailPop->_start(this, currentAreaNo);
  cookingResultDetailPop->setCallBackFunction([this] {
    if (cookingResultPop) cookingResultPop->rectanStart();
  });
}

void CookingScene::showTicketChargePop() {
  if (ticketChargePop) return;
  ticketChargePop = TicketChargePop::create();
  insertPop(ticketChargePop, popDummyLayer);
  // The hooks are in place before _start. They hold a bare this, since a shared pointer to the
  // scene would form a cycle: scene, popup, hook, scene.
  ticketChargePop->showNoAdPop = [this] { showNoAdPop(); };
  ticketChargePop->ticketChargePopAdCallback = [this] { ticketChargePopAdCallback(false); };
  ticketChargePop->_start(this);
}

void CookingScene::showSharePop(std::int32_t shareTag, std::int32_t no) {
  if (sharePop) return;
  sharePop = SharePop::create();
  insertPop(sharePop, enshutsuDummyLayer);
  sharePop->_start(shareTag, no);
}

void CookingScene::showHowToPlayPop(const std::string& tag, bool isTutorial) {
  // A popup that is already up keeps its tag and tutorial setting; the new arguments are ignored.
  if (!howToPlayPop) {
    howToPlayPop = HowToPlayPop::create();
    insertPop(howToPlayPop, popDummyLayer);
    howToPlayPop->_start(tag, isTutorial);
  }
}

void CookingScene::showStory(const std::string& tag, bool isBackNumber,
                             const std::shared_ptr<rt::DisplayObject>& marker,
                             std::function<void()> closeCallBack) {
  if (storyPop) return;
  storyPop = StoryPop::create(isBackNumber);
  insertPop(storyPop, marker);
  // Without a callback the setter is not called, so whatever the story popup has by default stays.
  if (closeCallBack) storyPop->setCallBackFunction(std::move(closeCallBack));
  // shared_from_this() needs the scene to be owned by a shared_ptr already, so a story cannot be
  // started from the constructor. The cast is needed to get from the type it returns to the
  // StoryPopCaller side of the class.
  storyPop->_start(std::dynamic_pointer_cast<StoryPopCaller>(shared_from_this()), tag);
}

// If the pages are already open, that popup is reused and its close callback replaced. The result
// tells the story whether there is a popup whose close will resume it.
bool CookingScene::storyShowHowToPlay(const std::string& tag) {
  showHowToPlayPop(tag, true);
  if (howToPlayPop)
    howToPlayPop->setCallBackFunction([this] {
      if (storyPop) storyPop->continueConversation();
    });
  return howToPlayPop != nullptr;
}

void CookingScene::showNoAdPop() {
  if (noAdPop) return;
  noAdPop = NoAdPop::create();
  insertPop(noAdPop, popDummyLayer);
  noAdPop->_start();
}

void CookingScene::onBackKey() { GameEndConfirmPop::openOn(*this, gameEndConfirmPop); }

void CookingScene::showRewardPop(std::int32_t tag) {
  if (rewardPop) return;
  rewardPop = RewardPop::create();
  insertPop(rewardPop, popDummyLayer);
  rewardPop->showNoAdPop = [this] { showNoAdPop(); };
  rewardPop->rewardPopDone = [this](std::int32_t t) { rewardPopDone(t, false); };
  rewardPop->_start(this, tag);
}

void CookingScene::showItemGetPop(std::int32_t rewardTag, std::int32_t itemTag,
                                  std::int32_t valueInt, double valueNumber) {
  // A grant while a notice is still up shows no second one; the grant itself is applied.
  if (itemGetPop) return;
  itemGetPop = ItemGetPop::create();
  insertPop(itemGetPop, popDummyLayer);
  itemGetPop->_start(rewardTag, itemTag, valueInt, valueNumber);
}

// Both ways of paying meet here. An ad-skip ticket is checked before the grant but spent after it,
// so an unknown tag, which returns from the switch, costs nothing. A video instead raises the
// reward's counter, writes the log row and sets the flag on main->pro.
void CookingScene::rewardPopDone(std::int32_t tag, bool isUseAdSkipTicket) {
  if (!sm) return;
  if (isUseAdSkipTicket && sm->totalAdSkipTicket() <= 0) return;
  const bool byVideo = !isUseAdSkipTicket;
  switch (tag) {
    case CT::REWARD_TAG_GOLD_TICKET:
      // The stock is raised before the start popup is told, so that its callback can read the new
      // amount.
      sm->addGoldTicketStock(CT::GOLD_COOKING_TICKET_REWARD_VALUE);
      if (cookingStartPop) cookingStartPop->goldChargeFinishCallback();
      showItemGetPop(tag, CT::ITEM_GOLD_TICKET_NO, CT::GOLD_COOKING_TICKET_REWARD_VALUE);
      if (byVideo) ++sm->totalGoldTicketChargeRewardCount;
      break;
    case CT::REWARD_TAG_RAINBOW_TICKET:
      sm->addRainbowTicketStock(CT::RAIBOW_COOKING_TICKET_REWARD_VALUE);
      if (cookingStartPop) cookingStartPop->rainbowChargeFinishCallback();
      showItemGetPop(tag, CT::ITEM_RAINBOW_TICKET_NO, CT::RAIBOW_COOKING_TICKET_REWARD_VALUE);
      if (byVideo) ++sm->totalRainbowTicketChargeRewardCount;
      break;
    case CT::REWARD_TAG_COOKING_POINT_DOUBLE:
      // Adds the total one more time, not twice: with totalPointNum at 40, addPoint receives 40.
      sm->addPoint(totalPointNum);
      if (cookingResultPop) cookingResultPop->adCallBack();
      // The rectangle stays away: nothing is left to offer behind the result.
      if (rewardPop) rewardPop->setCallBackFunction(nullptr);
      if (byVideo) ++sm->totalCookingPointDoubleRewardCount;
      break;
    default:
      return;
  }
  // The balance log's row shows the counter the video has just raised.
  if (byVideo) Debug::loggingPlayData();
  updateHeader();
  if (isUseAdSkipTicket)
    sm->useAdSkipTicket();
  else if (main && main->pro)
    main->pro->isGurdInterStatial = true;
  // The dialog may have closed before the result arrived; the grant stands either way. The counter
  // is refreshed after the ticket was spent, so it can show the lower number. Closing comes after
  // the switch, where the doubling has already removed the close callback.
  if (rewardPop && rewardPop->isOpen()) {
    rewardPop->updateAdSkipCounter();
    rewardPop->closeCommon();
  }
  // Requested last, so that the save covers the grant, the counter and the spent ticket together.
  sm->readyDataSave();
}

// The caller must have made sure that an ad-skip ticket is left before passing true.
void CookingScene::ticketChargePopAdCallback(bool isUseAdSkipTicket) {
  if (!sm) return;
  sm->normalTicketChargeNow();
  // The notice names the full stock as the amount, not the number of tickets that were missing:
  // with one ticket short it still shows NORMAL_COOKING_TICKET_STOCK_MAX.
  showItemGetPop(CT::REWARD_TAG_NORMAL_TICKET, CT::ITEM_NORMAL_COOKING_TICKET_NO,
                 StatusManager::NORMAL_COOKING_TICKET_STOCK_MAX);
  updateHeader();
  if (isUseAdSkipTicket) {
    sm->useAdSkipTicket();
  } else {
    ++sm->totalNormalTicketChargeRewardCount;
    Debug::loggingPlayData();
    if (main && main->pro) main->pro->isGurdInterStatial = true;
  }
  if (ticketChargePop && ticketChargePop->isOpen()) {
    ticketChargePop->updateAdSkipCounter();
    ticketChargePop->closeCommon();
  }
  sm->readyDataSave();
}

void CookingScene::deleteAllPops() {
  // Unlike keep(), this does not ask whether a popup is open, and it goes through _delete()
  // instead of closeCommon(). As there, the member is emptied first, so callbacks that test it
  // find nothing.
  auto drop = [this](auto& pop) {
    if (!pop) return;
    auto gone = std::move(pop);
    pop.reset();
    gone->_delete();
    if (gone->parent()) removeChild(gone.get());
  };
  drop(storyPop);
  drop(cookingNewEnshutsuPop);
  drop(cookingExistMealPop);
  drop(cookingResultPop);
  drop(cookingResultDetailPop);
  drop(howToPlayPop);
  drop(cookingConfirmGoToMainPop);
  drop(ticketChargePop);
  drop(rewardPop);
  drop(itemGetPop);
  drop(sharePop);
  drop(noAdPop);
  drop(gameEndConfirmPop);
  // Handled apart from the others, as in popLoop. Once the pointer is released, the null tests in
  // rewardPopDone skip the charge callbacks.
  if (cookingStartPop) cookingStartPop->_delete();
  cookingStartPop.reset();
}

}  // namespace game
