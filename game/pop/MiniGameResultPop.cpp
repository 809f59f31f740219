/*
 * Shows a round's scores and coins, then moves the bonus gauge and finally offers the buttons.
 * _start copies the round's values and works out the gauge before and after, openEnd starts the
 * body animation, and play_loop leads through animStat to displayButtons. A filled gauge raises
 * bit 16 and halts the sequence until bonusGetCallBack resumes it with the points left over. After
 * a reward video, adCallBack updates the display to the doubled coins.
 */
#include "game/pop/MiniGameResultPop.h"

#include <algorithm>

#include "game/Main.h"
#include "game/MiniGameScene.h"
#include "game/clips/AdSkipTicketCounterMC.h"
#include "game/clips/game/MiniGameBackGround.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/AnimHelper/AnimHelperManager.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/pop/RewardVideo.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using corvalt::McUtil;
using CT = ConstantTag;

namespace {

// Folds the missing cases into one null pointer, so callers need a single test.
StatusManager* stateOf(Main* main) {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

}  // namespace

MiniGameResultPop::MiniGameResultPop() {
  setupFrames(OPEN_END_FRAME, CLOSE_END_FRAME);
  closeButton = bitButton("closeButton", 1);
  adButton = bitButton("adButton", 2);
  adSkipButton = bitButton("adSkipButton", 4);
  shareButton = find<rt::MovieClip>("mc_dialog.shareButton");
  // The share button bounces in when the buttons appear; a tap during that is taken for a miss.
  if (shareButton && main && main->myClickManager)
    main->myClickManager->addEventListener(shareButton, [this](rt::MouseEvent&) {
      if (!shareButton || !shareButton->isPlaying()) buttonFlg |= 8;
    });
  registerButtons({closeButton, adButton, adSkipButton, shareButton});

  adSkipCounter = find<AdSkipTicketCounterMC>("mc_dialog.adSkipCounter");
  backGround = find<MiniGameBackGround>("backGround");
  powerUpEffect = find<rt::MovieClip>("powerUpEffect");
  rewardRecommendIcon = find<rt::MovieClip>("rewardRecommendIcon");
  newRecord = find<rt::MovieClip>("mc_dialog.newRecord");
  gaugeMeter = find<rt::DisplayObject>("mc_dialog.bonusMC.gauge.meter");
  remainingText = find<rt::TextField>("mc_dialog.bonusMC.remainingText");
  coinText = find<rt::TextField>("mc_dialog.coinMC.coinText");
  item = find<KisekaeContainerElementMC>("mc_dialog.bonusMC.item");
  gaugeAnimHelper = rt::make<AnimHelperManager>();
  // The size found here stands for a full gauge, and every later width is a fraction of it. It has
  // to be read before _start shrinks the meter.
  if (gaugeMeter) {
    defaultGaugeWidth = gaugeMeter->width();
    defaultGaugeHeight_ = gaugeMeter->height();
  }

  // These stay hidden through the whole score animation; displayButtons brings back those that
  // apply.
  for (const auto& hidden : std::initializer_list<std::shared_ptr<rt::DisplayObject>>{
           adSkipCounter, closeButton, adButton, adSkipButton, shareButton, rewardRecommendIcon})
    if (hidden) hidden->setVisible(false);
  McUtil::disableTap(powerUpEffect);
  McUtil::disableTap(rewardRecommendIcon);
  disableBodyParts();
}

std::shared_ptr<MiniGameResultPop> MiniGameResultPop::create() {
  return rt::Library::instance().create<MiniGameResultPop>("MiniGameResultPop");
}

// Types 2 and 4 give the rainbow ticket and 6 the capsule ticket; every other value, so 1, 3 and 5
// too, gives the gold one.
std::int32_t MiniGameResultPop::getItemNo(std::int32_t bonusType) {
  switch (bonusType) {
    case 2:
    case 4:
      return CT::ITEM_RAINBOW_TICKET_NO;
    case 6:
      return CT::ITEM_CAPSULE_TICKET_NO;
    default:
      return CT::ITEM_GOLD_TICKET_NO;
  }
}

void MiniGameResultPop::disableBodyParts() {
  for (const char* path : {"adSkipCounter", "newRecord", "logo", "normalScore", "pastelScore",
                           "rainbowScore", "totalScore", "coinMC", "bonusMC"})
    McUtil::disableTap(find<rt::DisplayObjectContainer>(std::string("mc_dialog.") + path));
}

void MiniGameResultPop::_start(MiniGameScene* sceneTemp, std::int32_t level, bool isNewRecordTemp,
                               bool isBonusClearedTemp, std::int32_t bonusItemTypeTemp) {
  scene = sceneTemp;
  isNewRecord = isNewRecordTemp;
  isBonusCleared = isBonusClearedTemp;
  bonusItemType = bonusItemTypeTemp;
  if (backGround) backGround->changeBmp(level, true);
  openCommon();

  auto setText = [this](const char* path, std::int32_t value) {
    if (auto t = find<rt::TextField>(std::string("mc_dialog.") + path))
      t->setText(std::to_string(value));
  };
  // Without a scene the points and coins keep the values they had, and the total and coin texts
  // below are still written.
  if (scene) {
    gotPoint = scene->totalPoint();
    rewardCoin = scene->rewardCoin;
    setText("normalScore.scoreText", scene->normalScore());
    setText("normalScore.pointText", scene->normalScore() * CT::MINIGAME_NORMAL_POINT);
    setText("pastelScore.scoreText", scene->pastelScore());
    setText("pastelScore.pointText", scene->pastelScore() * CT::MINIGAME_PASTEL_POINT);
    setText("rainbowScore.scoreText", scene->rainbowScore());
    setText("rainbowScore.pointText", scene->rainbowScore() * CT::MINIGAME_RAINBOW_POINT);
  }
  setText("totalScore.pointText", gotPoint);
  if (coinText) coinText->setHtmlText(Tutility::moneyHtml(rewardCoin));

  auto* sm = stateOf(main);
  // The stock is read as the total before this round, and the sum is capped at
  // AFTER_BONUS_POINT_MAX. If BONUS_BASE were 100, a stock of 80 and a gain of 50 would start the
  // gauge at 80 percent with 20 remaining and give 130 afterwards, if the cap allows it.
  beforeBonusPoint = sm ? sm->miniGameStockPoint : 0;
  afterBonusPoint = std::min(beforeBonusPoint + gotPoint, AFTER_BONUS_POINT_MAX);
  if (gaugeMeter) gaugeMeter->setWidth(defaultGaugeWidth * beforeBonusPoint / BONUS_BASE);
  setRemaining(BONUS_BASE - beforeBonusPoint);
  showBonusItem(bonusItemType);
}

void MiniGameResultPop::showBonusItem(std::int32_t bonusType) {
  bonusItemNo = getItemNo(bonusType);
  if (!item) return;
  item->changeElementBmp(bonusItemNo, 0, 0, 0, false, false, false, false, "item");
  if (item->wakuMC) item->wakuMC->setVisible(false);
}

void MiniGameResultPop::setRemaining(std::int32_t value) {
  if (remainingText) remainingText->setText(std::to_string(value));
}

// Null when mc is not a movie clip. openEnd then starts no timeline, and ANIM_OP goes straight on
// to the gauge.
std::shared_ptr<rt::MovieClip> MiniGameResultPop::body() const {
  return std::dynamic_pointer_cast<rt::MovieClip>(mc);
}

void MiniGameResultPop::openEnd() {
  BasePop::openEnd();
  // Repeated from the constructor, after the base call, so the score parts take no taps once the
  // opening has ended.
  disableBodyParts();
  if (auto b = body()) b->gotoAndPlay("animStart");
  animStat = ANIM_OP;
}

// gaugeMoving_ says that a move was begun and its end not yet handled. A full move stops at the
// whole gauge, even when the points go beyond BONUS_BASE. If the meter is missing no easing is set
// up here, yet the flag still lets play_loop carry on to the next step.
void MiniGameResultPop::easeGauge(std::int32_t points, bool full) {
  gaugeMoving_ = true;
  const double width = full ? defaultGaugeWidth : defaultGaugeWidth * points / BONUS_BASE;
  playSE("se_gauge_up");
  if (gaugeAnimHelper && gaugeMeter)
    gaugeAnimHelper->setScalingEasing(gaugeMeter, width, defaultGaugeHeight_);
}

void MiniGameResultPop::toButtonDelay() {
  delayCnt = 0;
  animStat = ANIM_BUTTON_DISP_DELAY;
  setRemaining(BONUS_BASE - afterBonusPoint);
}

void MiniGameResultPop::play_loop() {
  const double halfSecond = (main ? main->fps : 20) * 0.5;
  switch (animStat) {
    case ANIM_OP: {
      auto b = body();
      if (!b) {
        animStat = ANIM_GAUGE_DELAY;
        break;
      }
      // Labels on the body's timeline time the sounds. The new-record clip plays only for a
      // record, while the sound at that label plays in both cases.
      const auto label = b->currentFrameLabel();
      if (label == "se_appear") {
        playSE("se_appear");
      } else if (label == "se_tap_1" || label == "se_tap_2" || label == "se_tap_3") {
        playSE("se_tap");
      } else if (label == "newRecord") {
        if (isNewRecord && newRecord) newRecord->gotoAndPlay(3);
        playSE("se_battle_safe");
      } else if (label == "se_money") {
        playSE("se_money");
      }
      if (b->currentFrame() == b->totalFrames()) {
        animStat = ANIM_GAUGE_DELAY;
        delayCnt = 0;
      }
      break;
    }
    case ANIM_GAUGE_DELAY:
      // The count must exceed half a second of calls, so at 20 fps the gauge starts on the
      // eleventh.
      if (++delayCnt > halfSecond) {
        delayCnt = 0;
        animStat = ANIM_GAUGE;
        easeGauge(afterBonusPoint, isBonusCleared);
      }
      break;
    case ANIM_GAUGE:
      if (gaugeAnimHelper && gaugeAnimHelper->isMove()) gaugeAnimHelper->play_loop();
      // Checked again after the step above, so the end of a move is handled in the same call that
      // finishes it. Once gaugeMoving_ is false, later calls leave here and nothing happens twice.
      if (!gaugeMoving_ || (gaugeAnimHelper && gaugeAnimHelper->isMove())) break;
      gaugeMoving_ = false;
      // bonusRaised_ limits bit 16 to one per dialog. The move that follows the item notice ends
      // in the other branch, although isBonusCleared is still true.
      if (isBonusCleared && !bonusRaised_) {
        // Stays here until the scene's item notice closes (bonusGetCallBack).
        bonusRaised_ = true;
        buttonFlg |= 16;
        setRemaining(0);
      } else {
        toButtonDelay();
      }
      break;
    case ANIM_BUTTON_DISP_DELAY:
      if (++delayCnt > halfSecond) displayButtons();
      break;
    default:
      break;
  }
}

// Starts the gauge over for the next bonus: it is emptied, the following item is shown, with the
// last type wrapping to 1, and one BONUS_BASE is taken off. With a base of 100, 130 points would
// leave 30 to ease to. With nothing left the buttons appear at once, without another move or wait.
void MiniGameResultPop::bonusGetCallBack() {
  if (!main) return;
  if (gaugeMeter) gaugeMeter->setWidth(0);
  setRemaining(BONUS_BASE);
  showBonusItem(bonusItemType + 1 > CT::MINIGAME_BONUS_TYPE_MAX ? 1 : bonusItemType + 1);
  afterBonusPoint = std::max(0, afterBonusPoint - BONUS_BASE);
  if (afterBonusPoint == 0) {
    displayButtons();
    return;
  }
  animStat = ANIM_GAUGE;
  easeGauge(afterBonusPoint, false);
}

void MiniGameResultPop::displayButtons() {
  animStat = ANIM_TAIKI;
  playSE("se_pyui");
  auto* sm = stateOf(main);
  // Exactly one of the two offers is shown: the skip button with a ticket in hand, else the video
  // button.
  const bool ticket = sm && sm->totalAdSkipTicket() > 0;
  if (adSkipButton) adSkipButton->setVisible(ticket);
  if (adButton) adButton->setVisible(!ticket);
  if (closeButton) closeButton->setVisible(true);
  if (shareButton) {
    shareButton->setVisible(true);
    shareButton->gotoAndPlay(2);
  }
  if (adSkipCounter) adSkipCounter->updateTicketNumText();

  // The coins now hold the first payment: the hint says the second would reach the next unlock.
  showRewardRecommend = false;
  if (sm) {
    const double coins = sm->money();
    for (const double price : {sm->nextFacilityUnlockCoin, sm->nextAdvertiseUnlockCoin})
      if (price > 0 && price > coins && price <= coins + rewardCoin) showRewardRecommend = true;
  }
  if (rewardRecommendIcon && showRewardRecommend) {
    rewardRecommendIcon->setVisible(true);
    rewardRecommendIcon->gotoAndPlay(2);
  }
  // Has to follow the block that shows the share button, as it takes it away again when this flag
  // is set.
  if (sm && sm->jizenYoyakuFlg && shareButton) {
    shareButton->setVisible(false);
    shareButton->setX(2000);
  }
}

// Both offers are hidden, so the second payment is not offered again. Only the text is doubled:
// 200 coins are shown as 400, while rewardCoin keeps its value and nothing is paid here.
void MiniGameResultPop::adCallBack() {
  if (!main) return;
  enableButtons();
  if (adButton) adButton->setVisible(false);
  if (adSkipButton) adSkipButton->setVisible(false);
  playSE("se_gun");
  if (powerUpEffect) powerUpEffect->gotoAndPlay("open");
  if (coinText) coinText->setHtmlText(Tutility::moneyHtml(2 * rewardCoin));
  if (rewardRecommendIcon) {
    rewardRecommendIcon->setVisible(false);
    rewardRecommendIcon->stop();
  }
  showRewardRecommend = false;
  if (adSkipCounter) adSkipCounter->updateTicketNumText();
}

void MiniGameResultPop::finishVideo(const std::string& result) {
  // A result that arrives after the dialog has gone (the scene left, a reboot) does nothing.
  if (!main) return;
  onRewardVideoResult(
      result, showNoAdPop, [this] { enableButtons(); }, miniGameResultPopAdCallback);
}

// The scene is not owned, so its pointer is only cleared, and the callbacks are dropped along with
// whatever they captured. Parts with a _delete of their own run it before their reference goes,
// and the gauge helper is ended before the meter it moves is let go.
void MiniGameResultPop::_delete() {
  scene = nullptr;
  showNoAdPop = nullptr;
  miniGameResultPopAdCallback = nullptr;
  if (adSkipCounter) adSkipCounter->_delete();
  adSkipCounter.reset();
  // The sky is the bitmap cache's: detached here, never destroyed by the disposer.
  if (backGround) backGround->_delete();
  backGround.reset();
  if (item) item->_delete();
  item.reset();
  if (gaugeAnimHelper) gaugeAnimHelper->remove();
  gaugeAnimHelper.reset();
  powerUpEffect.reset();
  rewardRecommendIcon.reset();
  newRecord.reset();
  gaugeMeter.reset();
  remainingText.reset();
  coinText.reset();
  closeButton.reset();
  adButton.reset();
  adSkipButton.reset();
  shareButton.reset();
  BasePop::_delete();
}

}  // namespace game
