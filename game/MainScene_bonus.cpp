// The main screen's bonus side: the item-get notice that ends every reward flow, the idle bonus,
// the rewarded-video offer of the shop's get-chances and the jewel grants behind them.
//
// Jewels are granted by the game server first; the local balance grows only on its success.
// Debug builds log a row of play data to the balance log after each reward a video earned.
// Every late answer (a video result, a server reply) reaches the scene through a weak
// reference and does nothing once the scene or its dialog is gone.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/challenge/ChallengeSelect.h"
#include "game/corvalt/core/Log.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Debug/Debug.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "game/lib/ServerAccess/MyServerAccessManager.h"
#include "game/lib/SoundMaster.h"
#include "game/manager/StatusManager.h"
#include "game/pop/ChallengePop.h"
#include "game/pop/HouchiBonusPop.h"
#include "game/pop/HowToPlayPop.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/LogInBonusPop.h"
#include "game/pop/LogInNextBonusPop.h"
#include "game/pop/RewardPop.h"
#include "game/pop/ShopPop.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/ServerAccess/ApiRequestInfo.h"
#include "game/system/ServerAccess/ApiResult.h"

namespace game {

namespace {

// Runs the main screen's rewards: button bits from a dialog reach its handler here, which pays out
// through sm or asks the server first, and the item-get notice tells the player. Dialogs sit in
// pops by slot, while the shop lives in shopPop and is driven by shopLoop. A jewel grant goes
// through requestDia and finishes in its callback, so what it needs by then is captured or kept in
// members such as rewardJewelBoxNo and isRewardPopUseTicket. On entry, readyBonusEntries must set
// the flags before checkBonusEntries consumes them, and closing an entry dialog calls
// checkOpeningPop to move the chain on.
template <class P>
P* as(const std::shared_ptr<BasePop>& pop) {
  return pop ? dynamic_cast<P*>(pop.get()) : nullptr;
}

}  // namespace

// Skips the sound when the application or its sound master is missing, so callers need no check of
// their own.
void MainScene::playBonusSE(const char* name) {
  if (main && main->soundMaster) main->soundMaster->playSE(name);
}

// Wraps fn for callers that may run it late. The callback holds no owning reference, so it cannot
// keep the scene alive; while fn runs, the locked pointer does. Inside fn use the scene passed in,
// not a captured this.
std::function<void()> MainScene::whileAlive(std::function<void(MainScene&)> fn) {
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(self());
  return [weak, fn = std::move(fn)] {
    auto scene = weak.lock();
    // A deleted scene has let go of the application.
    if (scene && scene->main) fn(*scene);
  };
}

// Only the maintenance result has its own dialog; any other failure shows the network error with
// its response code.
void MainScene::serverFailed(const std::string& result, std::int32_t responseCode) {
  if (result == ApiResult::MAINTENANCE)
    showMaintenanceErrorPop();
  else
    showNetworkErrorPop(responseCode, ConstantTag::NETWORK_ERROR_TEMPLATE);
}

// The server's reply text is not used: a success callback looks up the amount itself with
// DiaMaster::diaNum, under the same code that was requested. A caller must therefore use one code
// for both.
void MainScene::requestDia(
    const std::string& code, std::function<void(MainScene&)> success,
    std::function<void(MainScene&, const std::string&, std::int32_t)> failed) {
  // Set before the early return, so it names the last code asked for even when no request goes
  // out.
  currentDiaMaster = code;
  // Without server access neither callback runs, so a caller cannot rely on one of the two
  // arriving.
  if (!main || !main->serverAccess) return;
  std::weak_ptr<MainScene> weak = std::static_pointer_cast<MainScene>(self());
  main->serverAccess->diaApiRequest(
      code, true,
      [weak, success](const std::string&) {
        // The lock also holds the scene for the length of the callback, even if the callback
        // removes it from the screen.
        auto scene = weak.lock();
        if (scene && scene->main) success(*scene);
      },
      [weak, failed](const std::string& result, const ApiRequestInfo& info) {
        auto scene = weak.lock();
        if (scene && scene->main) failed(*scene, result, info.responseCode);
      });
}

// --- item-get notice --------------------------------------------------------------------------

void MainScene::showItemGetPop(std::int32_t rewardTag, std::int32_t itemTag, std::int32_t valueInt,
                               double valueNumber, bool isSE) {
  // A reward finished while a notice is still held shows no second one; the reward itself has
  // been applied by the caller all the same.
  openPop(
      SLOT_ITEM_GET, [] { return ItemGetPop::create(); },
      [=](BasePop& pop) {
        static_cast<ItemGetPop&>(pop)._start(rewardTag, itemTag, valueInt, valueNumber, isSE);
      });
}

bool MainScene::onItemGetPop(BasePop& pop, std::int32_t bits) {
  if (!(bits & 1)) return false;
  // After an idle-bonus grant its dialog stays open, hidden, behind the notice: both go at once.
  auto houchi = pops[SLOT_HOUCHI_BONUS];
  if (houchi && houchi->isOpen()) {
    playBonusSE("se_cancel");
    houchi->quickClose();
    pop.quickClose();
  } else {
    pop.closeCommon();
  }
  return false;
}

// --- idle bonus -------------------------------------------------------------------------------

void MainScene::showHouchiBonusPop() {
  // Only one at a time: a second dialog would orphan the first and its close callback.
  openPop(
      SLOT_HOUCHI_BONUS, [] { return HouchiBonusPop::create(); },
      [this](BasePop& pop) {
        // The unchecked cast rests on the factory above creating this very type; change the two
        // together.
        auto& houchi = static_cast<HouchiBonusPop&>(pop);
        houchi.showNoAdPop = [this] { showNoAdPop(); };
        // The dialog's own callback stands for the video route, hence false; the ticket route
        // calls the same method with true from onHouchiBonusPop.
        houchi.houchiBonusPopAdCallback = [this] { houchiBonusPopAdCallback(false); };
        houchi._start(this);
      });
}

// Bit 1 closes without taking the bonus, 2 takes the plain amount, 4 plays a video for the doubled
// amount and 8 pays for the doubling with a ticket. If several are set, the lowest wins.
bool MainScene::onHouchiBonusPop(BasePop& pop, std::int32_t bits) {
  auto& houchi = static_cast<HouchiBonusPop&>(pop);
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    playBonusSE("se_money");
    if (sm) {
      // The amount is read from the dialog, not from sm, so marking the bonus as taken first does
      // not change what is added or shown.
      sm->playTimeBonusGet();
      sm->addCoin(houchi.unReceivePrice);
    }
    showItemGetPop(ConstantTag::REWARD_NONE, ConstantTag::ITEM_COIN_NO, 0, houchi.unReceivePrice,
                   false);
    hideHouchiBonus(houchi);
  } else if (bits & 4) {
    // Turned off before the video is requested, so that a second tap does not request another.
    pop.disableButtons();
    std::weak_ptr<HouchiBonusPop> weak =
        std::static_pointer_cast<HouchiBonusPop>(pops[SLOT_HOUCHI_BONUS]);
    if (main && main->adManager)
      main->adManager->playRewardedAd("houchiBonus", [weak](const std::string& result) {
        if (auto p = weak.lock()) p->finishVideo(result);
      });
  } else if (bits & 8) {
    // With no ticket left the tap does nothing and the bonus stays available.
    if (sm && sm->totalAdSkipTicket() > 0) houchiBonusPopAdCallback(true);
  }
  return false;
}

// Pays twice the waiting amount: 500 in the dialog gives 1000 coins. The dialog is the only source
// of that amount, so if its slot is empty nothing is paid and no ticket is spent.
void MainScene::houchiBonusPopAdCallback(bool isUseAdSkipTicket) {
  auto* houchi = as<HouchiBonusPop>(pops[SLOT_HOUCHI_BONUS]);
  if (!houchi || !sm) return;
  const double amount = 2 * houchi->unReceivePrice;
  sm->playTimeBonusGet();
  sm->addCoin(amount);
  showItemGetPop(ConstantTag::REWARD_TAG_HOUCHI_COIN_DOUBLE, ConstantTag::ITEM_A_LOT_COIN_NO, 0,
                 amount, false);
  if (isUseAdSkipTicket) {
    sm->useAdSkipTicket();
  } else {
    // Counts videos only, not tickets. It goes up before the logging call, so play data read there
    // already includes this one.
    ++sm->totalHouchiRewardCount;
    Debug::loggingPlayData();
  }
  hideHouchiBonus(*houchi);
}

// Shared end of the plain and doubled grants. Call it after the coins are added and the ticket is
// spent, because it refreshes the ticket counter and then requests the save.
void MainScene::hideHouchiBonus(HouchiBonusPop& houchi) {
  if (auto button = part(footerMC, "houchiBonusButton")) button->gotoAndPlay("close");
  if (houchi.isOpen()) {
    houchi.updateAdSkipCounter();
    // Stays open until the item-get notice closes both.
    houchi.setVisible(false);
  }
  if (sm) sm->readyDataSave();
}

// --- rewarded-video offer and the get-chance grants -------------------------------------------

const char* MainScene::rewardPlacement(std::int32_t tag) {
  // These tags have to match the cases in rewardPopDone: the video is requested under the tag here
  // and paid out under the same tag there.
  switch (tag) {
    case ConstantTag::REWARD_TAG_GET_CHANCE_COIN:
      return "cafeCoin1hGet";
    case ConstantTag::REWARD_TAG_GET_CHANCE_COIN_TRIPLE:
      return "cafeCoin3hGet";
    case ConstantTag::REWARD_TAG_POINT:
      return "cafePointGet";
    case ConstantTag::REWARD_TAG_JEWEL:
      return "cafeJewelGet";
    default:
      return "";
  }
}

void MainScene::showRewardPop(std::int32_t tag, std::int32_t jewelBoxNo) {
  openPop(
      SLOT_REWARD, [] { return RewardPop::create(); },
      [this, tag, jewelBoxNo](BasePop& pop) {
        auto& offer = static_cast<RewardPop&>(pop);
        // The jewel slot of the offer is kept from now on: the shop may be closed, or another
        // slot tapped, before the server answers.
        rewardJewelBoxNo = jewelBoxNo;
        offer.showNoAdPop = [this] { showNoAdPop(); };
        // The route for a finished video, hence false; the ticket button calls rewardPopDone with
        // true from onRewardPop.
        offer.rewardPopDone = [this](std::int32_t t) { rewardPopDone(t, false); };
        offer._start(this, tag);
      });
}

// Bit 1 declines the offer, 2 plays the video for it and 4 uses a ticket instead. The tag is read
// from the dialog, so all routes pay for what it offered.
bool MainScene::onRewardPop(BasePop& pop, std::int32_t bits) {
  auto& offer = static_cast<RewardPop&>(pop);
  if (bits & 1) {
    pop.closeCommon();
  } else if (bits & 2) {
    pop.disableButtons();
    std::weak_ptr<RewardPop> weak = std::static_pointer_cast<RewardPop>(pops[SLOT_REWARD]);
    if (main && main->adManager)
      main->adManager->playRewardedAd(rewardPlacement(offer.rewardTag()),
                                      [weak](const std::string& result) {
                                        if (auto p = weak.lock()) p->finishVideo(result);
                                      });
  } else if (bits & 4) {
    rewardPopDone(offer.rewardTag(), true);
  }
  return false;
}

// Coins and points are paid at once and end in finishRewardPop below. Jewels only start a request
// here; diaGetChanceSuccess does the rest once the server has agreed.
void MainScene::rewardPopDone(std::int32_t tag, bool isUseAdSkipTicket) {
  if (!sm) return;
  // Kept in a member because the jewel route needs it after this call has returned.
  isRewardPopUseTicket = isUseAdSkipTicket;
  switch (tag) {
    case ConstantTag::REWARD_TAG_GET_CHANCE_COIN:
    case ConstantTag::REWARD_TAG_GET_CHANCE_COIN_TRIPLE: {
      const bool triple = tag == ConstantTag::REWARD_TAG_GET_CHANCE_COIN_TRIPLE;
      // The chance is marked used before the shop is refreshed, so that the refresh shows the new
      // state.
      if (triple)
        sm->coinTripleChanceUsed();
      else
        sm->coinChanceUsed();
      // One hour of income, or three for the triple offer: with spec() at 10 that is 10 * 3600 =
      // 36000 coins, or 108000.
      const double amount = sm->spec() * 3600 * (triple ? 3 : 1);
      sm->addCoin(amount);
      refreshShopGetChances(true);
      showItemGetPop(tag, ConstantTag::ITEM_A_LOT_COIN_NO, 0, amount);
      if (!isUseAdSkipTicket) {
        // The conditional yields the chosen counter itself, not a copy, so the increment reaches
        // the member.
        ++(triple ? sm->totalCoinTripleChanceRewardCount : sm->totalCoinChanceRewardCount);
        Debug::loggingPlayData();
      }
      break;
    }
    case ConstantTag::REWARD_TAG_POINT: {
      sm->pointChanceUsed();
      // Scales with the highest stage id: id 12 and a bonus constant of 5 would give 60 points.
      // Points are whole numbers and go to the notice as valueInt, while coins go as valueNumber.
      const std::int32_t amount = sm->stageSearchMaxId() * ConstantTag::POINT_REWARD_BONUS;
      sm->addPoint(amount);
      refreshShopGetChances(true);
      showItemGetPop(tag, ConstantTag::ITEM_A_LOT_POINT_NO, amount);
      if (!isUseAdSkipTicket) {
        ++sm->totalPointChanceRewardCount;
        Debug::loggingPlayData();
      }
      break;
    }
    case ConstantTag::REWARD_TAG_JEWEL: {
      // Copied for the callback, so another offer overwriting the member cannot change which slot
      // this answer marks as used.
      const std::int32_t box = rewardJewelBoxNo;
      requestDia(
          "dia_reward", [box](MainScene& s) { s.diaGetChanceSuccess(box); },
          [](MainScene& s, const std::string& result, std::int32_t code) {
            s.diaGetChanceFailed(result, code);
          });
      // Returns instead of breaking: finishRewardPop would spend the ticket and close the offer
      // before the server has granted anything.
      return;
    }
    default:
      return;
  }
  finishRewardPop(isUseAdSkipTicket);
}

// Order matters: the ticket is spent first so the refreshed counter shows the new stock, and the
// save comes last to include it all. Callers have already checked sm.
void MainScene::finishRewardPop(bool isUseAdSkipTicket) {
  if (isUseAdSkipTicket) sm->useAdSkipTicket();
  // The offer may be closed by the time a server answer arrives; the ticket and the save are
  // handled regardless.
  if (auto* offer = as<RewardPop>(pops[SLOT_REWARD]); offer && offer->isOpen()) {
    offer->updateAdSkipCounter();
    offer->closeCommon();
  }
  sm->readyDataSave();
}

// Second half of the jewel route, run once the server has granted. Here the balance grows, the
// slot is marked used, and the ticket or the video is accounted for.
void MainScene::diaGetChanceSuccess(std::int32_t jewelBoxNo) {
  if (!sm) return;
  sm->addFreeJewel(DiaMaster::diaNum("dia_reward"));
  diaUpdate();
  switch (jewelBoxNo) {
    case 1:
      sm->jewelChance1Used();
      break;
    case 2:
      sm->jewelChance2Used();
      break;
    case 3:
      sm->jewelChance3Used();
      break;
    default:
      corvalt::Log::logWarning(
          "MainScene", "diaGetChanceSuccess() @ 不明なダイヤ枠: " + std::to_string(jewelBoxNo));
      break;
  }
  rewardJewelBoxNo = 0;
  refreshShopGetChances(false);
  showItemGetPop(ConstantTag::REWARD_TAG_JEWEL, ConstantTag::ITEM_A_LOT_JEWEL_NO,
                 DiaMaster::diaNum("dia_reward"));
  if (!isRewardPopUseTicket) {
    ++sm->totalJewelChanceRewardCount;
    Debug::loggingPlayData();
  }
  finishRewardPop(isRewardPopUseTicket);
}

// Needs no rollback: jewels, the used mark and the ticket are touched only on success, so the slot
// stays available.
void MainScene::diaGetChanceFailed(const std::string& result, std::int32_t responseCode) {
  rewardJewelBoxNo = 0;
  serverFailed(result, responseCode);
  if (auto& offer = pops[SLOT_REWARD]; offer && offer->isOpen()) offer->quickClose();
}

// Does nothing unless the shop is open, so reward code can call it from any route. Coin and point
// grants also reset the recommend icons; a jewel grant only redraws the chances.
void MainScene::refreshShopGetChances(bool resetIcons) {
  if (!shopPop || !shopPop->isOpen()) return;
  if (resetIcons) shopPop->resetRewardRecommendIcon();
  shopPop->updateGetChanceUI();
}

// --- shop -------------------------------------------------------------------------------------

void MainScene::showShopPop(std::int32_t tab, bool withBanner) {
  // Stays set until shopLoop has removed a closed shop, so a new one cannot open before that.
  if (shopPop) return;
  shopPop = ShopPop::create();
  if (!shopPop) return;
  // Taking the dummy layer's index puts the shop just beneath it. The parent check comes first
  // because the index is only meaningful for a child of this scene.
  if (popDummyLayer && popDummyLayer->parent() == this)
    addChildAt(shopPop, getChildIndex(popDummyLayer));
  else
    addChild(shopPop);
  if (withBanner && main && main->adManager) {
    // Brings the footer ad back when the shop closes. It captures the ad manager and not the
    // scene, so it does not depend on the scene.
    shopPop->setCallBackFunction([ads = main->adManager] { ads->showFooter(); });
    main->adManager->closeFooter();
  }
  shopPop->_start(tab);
}

// Polls the shop instead of using callbacks: each pass runs its loop, acts on one button and
// clears the flags. A closed shop is taken down on the next pass.
void MainScene::shopLoop() {
  if (!shopPop) return;
  // This second reference keeps the shop alive through _delete and removeChild after shopPop has
  // been reset.
  auto shop = shopPop;
  if (!shop->isOpen()) {
    shopPop.reset();
    shop->_delete();
    if (shop->parent()) shop->parent()->removeChild(shop.get());
    return;
  }
  shop->play_loop();
  const std::int32_t bits = shop->buttonFlg;
  if (bits & ShopPop::BIT_CLOSE) {
    shop->closeCommon();
    diaUpdate();
    checkChallengeButtonNotice();
    checkShopButtonNotice();
  } else if (bits & ShopPop::BIT_TAB) {
    if (shop->buttonNo > 0) {
      playBonusSE("se_button");
      shop->changeTab(shop->buttonNo);
    }
  } else if (bits & (ShopPop::BIT_COIN | ShopPop::BIT_COIN_TRIPLE | ShopPop::BIT_POINT |
                     ShopPop::BIT_JEWEL)) {
    playBonusSE("se_button");
    // If several bits are set, the order is coin, triple coin, point; jewel is what remains when
    // none of those is set.
    const std::int32_t tag = (bits & ShopPop::BIT_COIN) ? ConstantTag::REWARD_TAG_GET_CHANCE_COIN
                             : (bits & ShopPop::BIT_COIN_TRIPLE)
                                 ? ConstantTag::REWARD_TAG_GET_CHANCE_COIN_TRIPLE
                             : (bits & ShopPop::BIT_POINT) ? ConstantTag::REWARD_TAG_POINT
                                                           : ConstantTag::REWARD_TAG_JEWEL;
    // While an offer is held, a tap makes its sound but opens nothing. The slot number is passed
    // for jewels only; other offers get 0.
    if (!pops[SLOT_REWARD])
      showRewardPop(tag, tag == ConstantTag::REWARD_TAG_JEWEL ? shop->jewelBoxNo : 0);
  }
  // Cleared even when nothing was done, so a tap is acted on once and not again on the next pass.
  shop->buttonFlg = 0;
  shop->buttonNo = 0;
}

// --- challenge list ---------------------------------------------------------------------------

void MainScene::moveHeaderInto(const std::shared_ptr<rt::DisplayObjectContainer>& holder) {
  // The parent check makes a second call harmless: once moved, the header is no longer this
  // scene's child.
  if (!headerTop || headerTop->parent() != this || !holder) return;
  holder->addChild(headerTop);
  // Inside the list the header only displays values. Its buttons are made transparent rather than
  // removed, so they still exist when it is taken back.
  headerTop->setMouseEnabled(false);
  headerTop->setMouseChildren(false);
  for (const char* name : {"menuButton", "jewelPlusButton"})
    if (auto button = part<rt::DisplayObject>(headerTop, name)) button->setAlpha(0);
}

void MainScene::showChallengePop() {
  // After a date change the player is sent to the title and the list does not open.
  if (main && main->pro && main->pro->compareLoginTime()) {
    showDateChangeGotoTitlePop();
    return;
  }
  openPop(
      SLOT_CHALLENGE, [] { return ChallengePop::create(); },
      [this](BasePop& pop) { static_cast<ChallengePop&>(pop)._start(this); });
  // Looked up again because the slot may still be empty after openPop; the header then stays where
  // it is.
  if (auto* list = as<ChallengePop>(pops[SLOT_CHALLENGE])) moveHeaderInto(list->listHeader);
}

void MainScene::closeChallengePop() {
  if (auto& list = pops[SLOT_CHALLENGE]) list->closeCommon();
  checkCookingButtonNotice();
  checkChallengeButtonNotice();
}

void MainScene::clearChallengePopNo(BasePop& pop) {
  if (auto* list = dynamic_cast<ChallengePop*>(&pop)) list->buttonNo = 0;
}

// Bit 1 closes the list, 2 changes the tab and 4 claims the prize of targetChallenge.
bool MainScene::onChallengePop(BasePop& pop, std::int32_t bits) {
  auto& list = static_cast<ChallengePop&>(pop);
  if (bits & 1) {
    // Taken back before closing, since the header sits inside the list and would otherwise be left
    // in it.
    returnHeaderFromList();
    closeChallengePop();
    if (sm) sm->readyDataSave();
  } else if (bits & 2) {
    if (list.buttonNo > 0) {
      playBonusSE("se_button");
      list.changeTab(list.buttonNo);
    }
  } else if (bits & 4) {
    if (const auto& row = list.targetChallenge) {
      // The row carries two sets of prize values: item, valueInt and valueNumber are only for the
      // notice, while prizeType and prizeValue decide what is really granted.
      ChallengePrize prize;
      prize.type = row->dispChallengeType;
      prize.id = row->dispChallengeId;
      prize.item = row->rewardPopPrizeItemType;
      prize.valueInt = row->rewardPopPrizeValueInt;
      prize.valueNumber = row->rewardPopPrizeValueNumber;
      prize.prizeType = row->dispPrizeType;
      prize.prizeValue = row->dispPrizeValue;
      prize.category = row->categoryCode;
      clearedChallenge(prize);
    }
  }
  return false;
}

// Tickets, coins and points are granted and recorded at once; jewels are recorded only after the
// server's success, so a failed request leaves the prize unclaimed.
void MainScene::clearedChallenge(const ChallengePrize& prize) {
  if (!sm) return;
  playBonusSE("se_item_get");
  const std::string& t = prize.prizeType;
  if (t == "jewel") {
    const std::string code = prize.category == "complete"  ? "challenge_complete"
                             : prize.category == "cooking" ? "challenge_training"
                             : prize.category == "story"   ? "challenge_facility"
                                                           : "";
    // Leaves before the prize is recorded, so a category without a code does not use up the row.
    if (code.empty()) {
      corvalt::Log::logWarning(
          "MainScene", "clearedChallenge() @ ダイヤの付与コードがありません: " + prize.category);
      return;
    }
    // The prize is kept from this moment: the answer finishes this row, whatever the list
    // shows by then.
    requestDia(
        code,
        [prize, code](MainScene& s) {
          s.sm->addFreeJewel(DiaMaster::diaNum(code));
          s.diaUpdate();
          s.afterGetChallengePrize(prize);
        },
        [](MainScene& s, const std::string& result, std::int32_t status) {
          s.serverFailed(result, status);
        });
    return;
  }
  // Coins are worth prizeValue minutes of income: with spec() at 10 and a value of 30, 10 * 30 *
  // 60 = 18000. Points scale with the highest stage id: a value of 5 at id 12 gives 60.
  if (t == "goldTicket")
    sm->addGoldTicketStock(prize.prizeValue);
  else if (t == "rainbowTicket")
    sm->addRainbowTicketStock(prize.prizeValue);
  else if (t == "capsuleTicket")
    sm->addCapsuleTicket(prize.prizeValue);
  else if (t == "coin")
    sm->addCoin(sm->spec() * prize.prizeValue * 60);
  else if (t == "point")
    sm->addPoint(prize.prizeValue * sm->stageSearchMaxId());
  afterGetChallengePrize(prize);
}

void MainScene::afterGetChallengePrize(const ChallengePrize& prize) {
  showItemGetPop(ConstantTag::REWARD_NONE, prize.item, prize.valueInt, prize.valueNumber, false);
  // Recorded before the list is refreshed, so the rows are rebuilt with this prize already
  // received. It does not depend on the list, which may be gone when a jewel answer arrives.
  sm->recordReceivedChallengePrize(prize.type, prize.id);
  if (auto* list = as<ChallengePop>(pops[SLOT_CHALLENGE])) {
    if (prize.type == ConstantTag::CHALLENGE_TYPE_DAILY)
      list->refreshDailyContents();
    else
      list->refreshAchievementContents();
    list->updateNotice();
  }
}

// --- entry chain ------------------------------------------------------------------------------

void MainScene::readyBonusEntries() {
  // Both needs are decided once, on entry; later steps of the chain read the flags and do not ask
  // sm again.
  if (!sm) return;
  isReadyLogInBonusPop = sm->needsShowLogInBonusPop();
  isReadyHouchiBonusPop = sm->needsShowPlayTimeBonusPop();
}

// Returns true when an entry has taken over, login bonus before idle bonus. Each flag is cleared
// before its entry starts, so the next call moves on instead of repeating it.
bool MainScene::checkBonusEntries() {
  if (isReadyLogInBonusPop) {
    isReadyLogInBonusPop = false;
    showLogInBonusPop();
    return true;
  }
  if (isReadyHouchiBonusPop) {
    isReadyHouchiBonusPop = false;
    showHouchiBonusPop();
    // Attached here and not in showHouchiBonusPop, because the footer button opens the same dialog
    // outside the chain.
    if (auto& pop = pops[SLOT_HOUCHI_BONUS])
      pop->setCallBackFunction([this] { checkOpeningPop(); });
    return true;
  }
  return false;
}

// --- login bonus ------------------------------------------------------------------------------

void MainScene::showLogInBonusPop() {
  if (!sm) return;
  const std::int32_t day = sm->todayTargetLoginBonusNo;
  if (day < 1 || day > ConstantTag::LOGIN_BONUS_MAX) {
    // A save with a day outside the table: nothing to grant, the chain goes on.
    corvalt::Log::logWarning(
        "MainScene", "showLogInBonusPop() @ 範囲外のログインボーナス日: " + std::to_string(day));
    checkOpeningPop();
    return;
  }
  // The day is the index itself, without subtracting one, which is why the range check above
  // starts at 1.
  const auto& row = Tables::LOGIN_BONUS_MASTER[static_cast<std::size_t>(day)];
  // Ticket days go through the server too. The card appears only after success, and the day is
  // captured so that the answer pays the row that was requested.
  requestDia(
      row.jewelChangeCode, [day](MainScene& s) { s.diaLogInBonusSuccess(day); },
      [](MainScene& s, const std::string&, std::int32_t code) {
        // Whatever the failure, back to the title: the bonus is asked for again there.
        s.showNetworkErrorGotoTitlePop(code);
      });
}

// Pays the whole bonus before the card is shown. The card and the notices after it only present
// it, so no tap there grants anything.
void MainScene::diaLogInBonusSuccess(std::int32_t day) {
  const auto& row = Tables::LOGIN_BONUS_MASTER[static_cast<std::size_t>(day)];
  const std::int32_t jewels = DiaMaster::diaNum(row.jewelChangeCode);
  // A day whose prize is a ticket may carry no jewels, so zero is skipped.
  if (jewels > 0) sm->addFreeJewel(jewels);
  diaUpdate();
  if (row.kind == "goldTicket") {
    sm->addGoldTicketStock(row.amount);
    checkCookingButtonNotice();
  } else if (row.kind == "rainbowTicket") {
    sm->addRainbowTicketStock(row.amount);
    checkCookingButtonNotice();
  } else if (row.kind == "capsuleTicket") {
    sm->addCapsuleTicket(row.amount);
  }
  sm->getLogInBonus();
  if (!pops[SLOT_LOG_IN_BONUS]) {
    playBonusSE("se_bell");
    openPop(
        SLOT_LOG_IN_BONUS, [] { return LogInBonusPop::create(); },
        [this, day](BasePop& pop) {
          static_cast<LogInBonusPop&>(pop)._start(day);
          // Closing the card is what continues the entry chain, so every path through the later
          // dialogs has to end by closing it.
          pop.setCallBackFunction([this] { checkOpeningPop(); });
        });
  }
  sm->readyDataSave();
}

void MainScene::showLogInNextBonusPop(std::int32_t day) {
  openPop(
      SLOT_LOG_IN_NEXT_BONUS, [] { return LogInNextBonusPop::create(); },
      [day](BasePop& pop) { static_cast<LogInNextBonusPop&>(pop)._start(day); });
}

// A tap on the card opens the item-get notice, closing that opens the preview of the next bonus,
// and closing the preview closes the card.
bool MainScene::onLogInBonusPop(BasePop& pop, std::int32_t bits) {
  if (!(bits & 1)) return false;
  auto& card = static_cast<LogInBonusPop&>(pop);
  const std::int32_t day = card.targetDay;
  if (day < 1 || day > ConstantTag::LOGIN_BONUS_MAX) {
    corvalt::Log::logWarning(
        "MainScene", "onLogInBonusPop() @ 範囲外のログインボーナス日: " + std::to_string(day));
    // Closing the card still runs its callback, so a bad day does not stop the chain.
    pop.closeCommon();
    return false;
  }
  const auto& row = Tables::LOGIN_BONUS_MASTER[static_cast<std::size_t>(day)];
  card.disEnabledDisp();
  showItemGetPop(ConstantTag::REWARD_NONE, row.itemNo, LogInBonusPop::prizeAmountOf(day));
  if (auto& notice = pops[SLOT_ITEM_GET]) {
    const std::int32_t next = card.nextDay;
    // Weak, so the notice's callback does not keep the card alive.
    std::weak_ptr<BasePop> weakCard = pops[SLOT_LOG_IN_BONUS];
    notice->setCallBackFunction([this, next, weakCard] {
      showLogInNextBonusPop(next);
      // Hidden, not closed: closing it now would move the chain on while the preview is still
      // showing.
      if (auto c = weakCard.lock()) c->setVisible(false);
    });
  }
  return false;
}

bool MainScene::onLogInNextBonusPop(BasePop& pop, std::int32_t bits) {
  if (!(bits & 1)) return false;
  pop.closeCommon();
  // The hidden card closes with the preview; its close callback moves the chain on.
  if (auto& card = pops[SLOT_LOG_IN_BONUS]; card && card->isOpen()) card->closeCommon(false);
  return false;
}

// Taps are ignored while the button is animating, as after hideHouchiBonus starts its "close"
// animation. The need is then checked again, because the bonus may already have been taken.
void MainScene::onHouchiBonusButtonLatched() {
  auto button = part(footerMC, "houchiBonusButton");
  if (button && button->isPlaying()) return;
  if (sm && sm->needsShowPlayTimeBonusPop()) showHouchiBonusPop();
}

}  // namespace game
