// The bonus dialogs' filled states: the login stamp card on a day and the next day's preview,
// the idle bonus with an amount, the challenge list with progress on both tabs, the shop with
// running timers, the rewarded-video offer and the item-get notice.
#include <iostream>
#include <string>

#include "game/Main.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/ChallengePop.h"
#include "game/pop/HouchiBonusPop.h"
#include "game/pop/ItemGetPop.h"
#include "game/pop/LogInBonusPop.h"
#include "game/pop/LogInNextBonusPop.h"
#include "game/pop/RewardPop.h"
#include "game/pop/ShopPop.h"
#include "tools/gallery/Gallery.h"

namespace gallery {

namespace {

using CT = game::ConstantTag;

// A state that earns, owns facilities 1 and 2 with 3 offered next, has coins, happy coins and
// daily and lifetime counts part of the way to their challenges.
void fillState(game::StatusManager& sm) {
  sm.isFinishedOpTutorial = sm.isFinishedCookingTutorial = sm.isFinishedFirstGachaTutorial = true;
  // Both facilities go through BUYABLE before KAIHO, while facility 3 below stops at BUYABLE and
  // so stays the one on offer.
  for (int n = 1; n <= 2; ++n) {
    sm.changeStageStat(n, CT::STEP_STAGE_BUYABLE);
    sm.changeStageStat(n, CT::STEP_STAGE_KAIHO);
  }
  sm.changeStageStat(3, CT::STEP_STAGE_BUYABLE);
  sm.updateStageSearchMaxId();
  for (int meal : {1, 2}) {
    // The check keeps a meal that is already unlocked from being changed again; stock is added
    // either way, so both meals have some.
    if (!sm.isUnlockedMeal(meal)) sm.changeMealUnlock(meal);
    sm.addMealStock(meal);
  }
  while (sm.getFacilityLevel(1) < 30) sm.addFacilityLevel(1);
  // Runs after the stages, meals and levels are set, so what it works out rests on their final
  // values.
  sm.calculateSpec();
  sm.addCoin(2.5e5);
  sm.addPoint(40);
  sm.todayDailyNos = {1, 2, 3, 4, 5, 7};
  sm.todayCookingCount = 11;
  sm.todayMiniGameCount = 1;
  sm.todayGetChanceCount = 2;
  sm.todayKujiPlayCount = 1;
  // Number 4 is also among today's six above, so the daily tab has one entry already received
  // beside those in progress.
  sm.todayDailyReceivedNos = {4};
  sm.totalCookingCount = 150;
  sm.totalMiniGameCount = 3;
  sm.totalGetChanceCount = 7;
  sm.totalKujiPlayCount = 5;
  sm.achievementReceivedNos = {18, 19};
}

}  // namespace

// Fills one game state, then lets each block make a dialog, start it, draw it and put it away. The
// blocks share the StatusManager, so a value set for one dialog is seen by the later ones unless
// it is put back, and their order matters.
void renderBonusStates(Gallery& g) {
  auto show = [&](rt::DisplayObject& o, const std::string& name, const std::string& what) {
    // The name passes through fileSafe behind the prefix, so LogInBonusPop@day4 is saved as
    // bonus-LogInBonusPop_day4.png.
    g.shoot(o, {"bonus", "bonus.json", "bonus dialog states", name, what});
  };
  // A dialog on the stage, stepped as its owner steps it, drawn, and put away.
  auto shown = [&](const std::shared_ptr<game::BasePop>& pop, auto&& start, auto&& playLoop,
                   int frames) {
    // The dialog is on the stage before its start runs. Each round then advances the driver first
    // and calls the dialog's own step after it.
    g.driver.stage().addChild(pop);
    start();
    for (int i = 0; i < frames; ++i) {
      g.driver.advanceFrames(1);
      playLoop();
    }
  };
  auto done = [&](const std::shared_ptr<game::BasePop>& pop) {
    // The stage is given a raw pointer, but the caller's shared pointer keeps the dialog alive for
    // the _delete that follows.
    g.driver.stage().removeChild(pop.get());
    pop->_delete();
  };
  auto nothing = [] {};
  try {
    auto main = gameMain();
    // This reference points into the holder, so main must stay in scope as long as sm is used.
    auto& sm = *main->pro->statusManager;
    fillState(sm);

    {
      auto card = game::LogInBonusPop::create();
      shown(
          card, [&] { card->_start(4); }, nothing, 1);
      // The stamping has no fixed length here, so the card is stepped until its close button
      // appears. The limit of 400 ends the wait if it never does, and the picture is then taken as
      // the card stands.
      for (int i = 0; i < 400 && !card->closeButton->visible(); ++i) {
        g.driver.advanceFrames(1);
        card->play_loop();
      }
      show(*card, "LogInBonusPop@day4", "day 4 stamped, days 1 to 3 pressed, 5 to 7 hidden");
      done(card);
      auto next = game::LogInNextBonusPop::create();
      shown(
          next, [&] { next->_start(5); }, nothing, 10);
      show(*next, "LogInNextBonusPop@day5", "tomorrow's present: day 5, 150 jewels");
      done(next);
    }
    {
      sm.lastPlayTimeBonusGetAt = rt::Date(1.78e12);
      // In seconds: 95 * 60 = 5700, the 95 minutes of the caption. It is set before _start so that
      // the dialog opens on it.
      sm.playTimeBonusElapsedSec = 95 * 60;
      auto houchi = game::HouchiBonusPop::create();
      shown(
          houchi, [&] { houchi->_start(nullptr); }, nothing, 10);
      show(*houchi, "HouchiBonusPop@95min",
           "95 minutes away: the amount, the gauge, the next facility and the video button");
      done(houchi);
    }
    {
      auto list = game::ChallengePop::create();
      shown(
          list, [&] { list->_start(nullptr); }, [&] { list->play_loop(); }, 10);
      show(*list, "ChallengePop@daily",
           "dailies in progress, one to receive (delivery), one received (get-chance)");
      // The same dialog is switched over rather than reopened, then stepped three more frames
      // before its second picture.
      list->changeTab(CT::CHALLENGE_TYPE_ACHIEVEMENT);
      for (int i = 0; i < 3; ++i) {
        g.driver.advanceFrames(1);
        list->play_loop();
      }
      show(*list, "ChallengePop@achievements",
           "achievements: cooking at 150 of 200 after two received, a story one to receive");
      done(list);
    }
    {
      // The triple coins taken two minutes ago, jewel slot 2 an hour ago.
      sm.coinTripleChanceChargeRemainingSec = 64800 - 120;
      // Both fields hold the seconds still to wait, the full charge less the time gone: 64800 -
      // 120 = 64680, or 17 h 58 min, and 28800 - 3600 = 25200, or 7 h.
      sm.jewelChanceChargeRemainingSec2 = 28800 - 3600;
      auto shop = game::ShopPop::create();
      shown(
          shop, [&] { shop->_start(); }, [&] { shop->play_loop(); }, 25);
      show(*shop, "ShopPop@timers", "two chances recharging with their timers, four ready");
      done(shop);
      // Put back to zero because the blocks below use the same state.
      sm.coinTripleChanceChargeRemainingSec = sm.jewelChanceChargeRemainingSec2 = 0;
    }
    {
      auto offer = game::RewardPop::create();
      shown(
          offer, [&] { offer->_start(nullptr, CT::REWARD_TAG_GET_CHANCE_COIN); }, nothing, 10);
      show(*offer, "RewardPop@coin-video", "an hour of income for a video");
      done(offer);
      // The tickets come only after the video picture, since the first offer is meant to show none
      // held. A maximum raised by 3 and a stock raised by 2 give the caption's 2 of 3.
      sm.addPaidAdSkipTicketMax(3);
      sm.addPaidAdSkipTicketStock(2);
      offer = game::RewardPop::create();
      shown(
          offer, [&] { offer->_start(nullptr, CT::REWARD_TAG_JEWEL); }, nothing, 10);
      show(*offer, "RewardPop@jewel-ticket", "50 jewels for an ad-skip ticket, 2 of 3 left");
      done(offer);
    }
    {
      // Coin amounts travel in valueNumber, jewel and ticket counts in valueInt, and the column a
      // row does not use is 0. The doubled row is twice the first: 2 * 1.08e6 = 2.16e6.
      const struct {
        int tag, item, valueInt;
        double valueNumber;
        const char* name;
        const char* what;
      } notices[] = {
          {CT::REWARD_NONE, CT::ITEM_COIN_NO, 0, 1.08e6, "coins", "the idle bonus taken"},
          {CT::REWARD_TAG_HOUCHI_COIN_DOUBLE, CT::ITEM_A_LOT_COIN_NO, 0, 2.16e6, "doubled",
           "the idle bonus doubled"},
          {CT::REWARD_JEWEL_NEWS, CT::ITEM_A_LOT_JEWEL_NO, 300, 0, "news-jewels",
           "jewels received with a news item"},
          {CT::REWARD_NONE, CT::ITEM_GOLD_TICKET_NO, 2, 0, "gold-tickets",
           "two gold tickets from the login bonus"},
      };
      for (const auto& n : notices) {
        auto notice = game::ItemGetPop::create();
        shown(
            notice, [&] { notice->_start(n.tag, n.item, n.valueInt, n.valueNumber, false); },
            nothing, 10);
        show(*notice, std::string("ItemGetPop@") + n.name, n.what);
        done(notice);
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "toffil-gallery: bonus pictures: " << e.what() << "\n";
    // One try spans all the blocks, so an exception skips every picture still to come yet adds
    // just one here. A picture that cannot be written is counted separately in Gallery::take, and
    // the pass goes on.
    ++g.failed;
  }
}

}  // namespace gallery
