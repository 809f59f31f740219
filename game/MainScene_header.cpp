// The header's balances, the footer's badges and gauge, the tutorial gates, the safe-area fit,
// the sound gate, the state's timer callbacks and the Back key.
#include "game/Main.h"
#include "game/MainScene.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/AnimHelper/AnimHelperManager.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/pop/BasePop.h"
#include "game/pop/MiniGameStartPop.h"
#include "game/pop/ShopPop.h"
#include "game/pop/common/GameEndConfirmPop.h"
#include "game/pop/list/ListPop.h"
#include "game/system/Ad/AdManager.h"

namespace game {

using corvalt::McUtil;

// Brings the header and footer in step with the player state in sm. The balance updates write
// their text into clips found by name, pass the change on to the list and shop if those are open,
// and, for coins and points, finish by working out the footer badges again. The tutorial functions
// then hide or point at parts of the same clips according to how far the player has come, and the
// timer callbacks switch the lottery gauge and the mini-game badge. A clip that is not found is
// skipped, so a layout may lack some of them.
std::string MainScene::moneyHtml(double value) {
  // The result must hold at least three pieces, since they are read by index. Pieces "12", "34"
  // and "K" give 12.34 followed by a pink K.
  const auto parts = Tutility::convertMoneyStyle(value, true);
  return parts[0] + "." + parts[1] + "<font color=\"" + ConstantTag::COLOR_CODE_PINK + "\">" +
         parts[2] + "</font>";
}

// Needs no footer call of its own, because the coin and point updates both end with one.
void MainScene::headerAllUpdate() {
  headerCoinUpdate();
  headerPointUpdate();
  diaUpdate();
}

void MainScene::headerCoinUpdate() {
  if (!sm) return;
  if (auto text = part<rt::TextField>(coinDisp, "moneyText"))
    text->setHtmlText(moneyHtml(sm->money()));
  if (auto text = part<rt::TextField>(coinDisp, "specText"))
    text->setHtmlText(moneyHtml(sm->spec()) + "/秒");
  if (listPop && listPop->isOpen()) listPop->updatecoin();
  if (shopPop && shopPop->isOpen()) shopPop->headerCoinUpdate();
  // The footer comes last so that its badges are worked out from the balance now in sm.
  footerUpdate();
}

void MainScene::headerPointUpdate() {
  if (!sm) return;
  if (auto text = part<rt::TextField>(pointDisp, "pointText"))
    text->setText(corvalt::Str::numberFormat(sm->point()));
  if (listPop && listPop->isOpen()) listPop->updatePoint();
  if (shopPop && shopPop->isOpen()) shopPop->headerPointUpdate();
  footerUpdate();
}

// Unlike coins and points, a jewel change reaches neither the list nor the footer.
void MainScene::diaUpdate() {
  if (!sm) return;
  if (auto text = part<rt::TextField>(jewelDisp, "jewelText"))
    text->setText(sm->getTotalServerDiaDisp());
  if (shopPop && shopPop->isOpen()) shopPop->headerJewelUpdate();
}

void MainScene::footerUpdate() {
  if (!sm) return;
  // Until the first gacha tutorial is finished the badge stays dark and the four queries are not
  // run; after that, one thing to buy is enough to light it.
  if (auto notice = part<rt::DisplayObject>(footerMC, "listButton.notice"))
    notice->setVisible(sm->isFinishedFirstGachaTutorial &&
                       (sm->existsCanFacilityLevelUp() || sm->existsCanFacilityUnlock() ||
                        sm->existsCanAdvertiseAreaUnlock() || sm->existsCanUniformUnlock()));
  if (auto notice = part(footerMC, "nextUnlockPrice.mc.notice")) {
    if (sm->existsCanFacilityUnlock()) {
      notice->setVisible(true);
      // This runs on every coin or point change, so a badge that is already playing is left alone.
      if (!notice->isPlaying()) notice->play();
    } else {
      notice->setVisible(false);
      notice->stop();
    }
  }
}

void MainScene::checkShopButtonNotice() {
  if (!sm) return;
  if (auto notice = part<rt::DisplayObject>(headerUI, "shopButton.notice"))
    notice->setVisible(sm->isChargedCoinChance() || sm->isChargedCoinTripleChance() ||
                       sm->isChargedPointChance() || sm->isChargedJewelChance1() ||
                       sm->isChargedJewelChance2() || sm->isChargedJewelChance3());
}

void MainScene::checkCookingButtonNotice() {
  if (!sm) return;
  if (auto notice = part<rt::DisplayObject>(footerMC, "cookingButton.notice"))
    notice->setVisible(sm->isFinishedFirstGachaTutorial &&
                       (sm->normalCookingTicketStock() > 0 || sm->goldCookingTicketStock() > 0 ||
                        sm->rainbowCookingTicketStock() > 0));
}

void MainScene::checkCookingButtonNewMark() {
  auto mark = part(footerMC, "cookingButton.newMark");
  if (!mark || !sm) return;
  // Hidden first, so that a check which finds no new stage leaves the mark off.
  mark->setVisible(false);
  for (std::int32_t stage = 1; stage <= 18; ++stage) {
    if (!sm->checkStageNew(stage)) continue;
    mark->setVisible(true);
    mark->gotoAndPlay(3);
    return;
  }
}

// The two reward flags are read as stored values, not worked out here, so they must be up to date
// before the call.
void MainScene::checkChallengeButtonNotice() {
  if (!sm) return;
  if (auto notice = part<rt::DisplayObject>(headerUI, "challengeButton.notice"))
    notice->setVisible(sm->existsCanReceiveRewardDaily || sm->existsCanReceiveRewardAchievement);
}

// This can only hide. Calling it again after a tutorial is finished does not bring back what an
// earlier call hid.
void MainScene::tutorialHeader() {
  if (!sm) return;
  auto hide = [](const std::shared_ptr<rt::DisplayObject>& o) {
    if (o) o->setVisible(false);
  };
  if (!isFinishedOpTutorial) {
    hide(coinDisp);
    hide(pointDisp);
    hide(jewelDisp);
    for (const char* name : {"menuButton", "jewelPlusButton"})
      hide(part<rt::DisplayObject>(headerTop, name));
    for (const char* name : {"banner", "photoUI", "challengeButton", "testPrmButton", "shopButton",
                             "gachaButton", "socialButton"})
      hide(part<rt::DisplayObject>(headerUI, name));
  }
  // A smaller set than the one above: once the opening is done, the balances and the menu button
  // are left as they are while the gacha tutorial still holds these back.
  if (!sm->isFinishedFirstGachaTutorial) {
    hide(part<rt::DisplayObject>(headerTop, "jewelPlusButton"));
    for (const char* name : {"challengeButton", "shopButton", "gachaButton", "socialButton"})
      hide(part<rt::DisplayObject>(headerUI, name));
  }
}

// The finger must not be null; callers test it first.
void MainScene::showFinger(const std::shared_ptr<rt::MovieClip>& finger, double x, double y) {
  finger->setX(x);
  finger->setY(y);
  finger->setVisible(true);
  finger->gotoAndPlay(2);
}

void MainScene::tutorialFooter() {
  if (!sm || !footerMC) return;
  auto finger = part(footerMC, "tutorialFinger");
  // The finger starts hidden on each call, so the steps below decide afresh where it goes, and
  // fingerFree can tell whether one has taken it.
  if (finger && finger->visible()) {
    finger->setVisible(false);
    finger->stop();
  }
  // Holds the finger by reference and looks at it when called. If the cooking step has just shown
  // it, the list step further down finds it taken and leaves it over the cooking button.
  auto fingerFree = [&] { return finger && !finger->visible(); };
  if (!isFinishedOpTutorial) {
    footerMC->setVisible(false);
    if (footerBase) footerBase->setVisible(false);
  }
  auto cooking = part(footerMC, "cookingButton");
  auto list = part(footerMC, "listButton");
  auto miniGame = part(footerMC, "miniGameButton");
  auto board = part(footerMC, "nextUnlockPrice");
  auto houchi = part(footerMC, "houchiBonusButton");
  if (!isFinishedCookingTutorial) {
    if (auto kuji = part(footerMC, "kujiButton")) {
      // Hidden through alpha, because timeUpdateCallBackFromTimer keeps switching this badge's
      // visibility and would show it again.
      if (auto notice = part<rt::DisplayObject>(kuji, "notice")) notice->setAlpha(0);
      MyUtil::meidoChange(*kuji, -0.5);
      McUtil::disableTap(kuji);
    }
    if (finger && cooking) showFinger(finger, cooking->x(), cooking->y() - 80);
  }
  if (!sm->isBoughtEpron(1)) {
    if (miniGame) miniGame->setVisible(false);
    if (board) board->setAlpha(0);
    if (fingerFree() && list) showFinger(finger, list->x(), list->y() - 50);
  } else {
    if (miniGame) miniGame->setVisible(true);
    if (board) board->setAlpha(1);
    // The first mini-game play comes before area 1; with both done, neither step moves the finger.
    if (!sm->isFinishedMiniGameFirstPlay) {
      if (finger && miniGame) showFinger(finger, miniGame->x(), miniGame->y() - 40);
    } else if (!sm->isUnlockedAdvertizeArea(1)) {
      if (finger && list) showFinger(finger, list->x(), list->y() - 50);
    }
  }
  // Must stay after the block above, which may just have set the board's alpha to 1; here it goes
  // back to 0 while either the story or the gacha tutorial is open.
  if (!sm->isFinishedAdvertizeStory || !sm->isFinishedFirstGachaTutorial) {
    if (board) board->setAlpha(0);
    if (houchi) houchi->setVisible(false);
  }
}

// Moves the clips from where they stand, so a second call would shift them again. With adjY at 30
// the header rises by 30 and the footer sinks by 30, or by 110 in no-ad mode.
void MainScene::adjustUI() {
  if (!main) return;
  const double adj = main->adjY;
  const double down = adj + (main->adManager && main->adManager->isNoAdMode() ? 80 : 0);
  if (headerTop) headerTop->setY(headerTop->y() - adj);
  if (headerUI) headerUI->setY(headerUI->y() - adj);
  if (footerMC) footerMC->setY(footerMC->y() + down);
  if (footerBase) footerBase->setY(footerBase->y() + down);
}

// Gives false while the group animation moves or a listed popup is open. Popups outside the list
// do not count: with just the lottery board open the answer is still true.
bool MainScene::mainSeFlg() const {
  if (groupAnimHelpher && groupAnimHelpher->isMove()) return false;
  for (Slot no : {SLOT_STORY, SLOT_LIST, SLOT_MENU, SLOT_KISEKAE_SKIN, SLOT_KISEKAE_CAFE,
                  SLOT_GACHA_SELECT, SLOT_LOG_IN_BONUS, SLOT_HOUCHI_BONUS, SLOT_MEAL_NOTICE,
                  SLOT_REVIEW, SLOT_FACILITY_BUY_ENSHUTSU})
    if (pops[no] && pops[no]->isOpen()) return false;
  return true;
}

void MainScene::timeUpdateCallBackFromTimer() {
  if (!sm || !footerMC) return;
  auto gauge = part(footerMC, "kujiButton.gauge");
  auto notice = part<rt::DisplayObject>(footerMC, "kujiButton.notice");
  // Both are switched off first, so at most one shows afterwards: the gauge while seconds remain,
  // the badge once they reach 0.
  if (gauge) gauge->setVisible(false);
  if (notice) notice->setVisible(false);
  if (sm->kujiRemainingSec() > 0) {
    if (gauge) {
      gauge->setVisible(true);
      if (auto meter = part<rt::DisplayObject>(gauge, "meter"))
        meter->setScaleX(sm->kujiRemainingPercentage());
    }
  } else if (notice) {
    notice->setVisible(true);
  }
  auto houchi = part(footerMC, "houchiBonusButton");
  // Once the button is visible the test fails, so later ticks do not start its opening again.
  if (houchi && !houchi->visible() && sm->needsShowPlayTimeBonusPop()) houchi->gotoAndPlay("open");
}

void MainScene::getChanceChargeFinishCallbackFromTimer() {
  refreshShopGetChances(false);
  checkShopButtonNotice();
}

void MainScene::miniGameChanceChargeFinishCallbackFromTimer() {
  auto button = part(footerMC, "miniGameButton");
  if (!button) return;
  if (auto notice = part<rt::DisplayObject>(button, "notice")) notice->setVisible(true);
  // The amount 0 contrasts with the -0.5 that the tutorial gives the lottery button while it takes
  // no taps.
  if (auto image = part<rt::DisplayObject>(button, "image")) MyUtil::meidoChange(*image, 0);
  // An open start dialog trades its countdown for the start button.
  if (auto* start = dynamic_cast<MiniGameStartPop*>(pops[SLOT_MINI_GAME_START].get()))
    if (start->isOpen()) start->updateUI();
}

void MainScene::onBackKey() {
  // On top of the whole scene, so no other dialog covers it.
  openPop(
      SLOT_GAME_END_CONFIRM, [] { return GameEndConfirmPop::create(); },
      [](BasePop& pop) { static_cast<GameEndConfirmPop&>(pop)._start(); }, true);
}

}  // namespace game
