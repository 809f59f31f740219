/*
 * Shows one facility as either an owned or a locked frame and keeps the prices and flags that go
 * with it. initFacilityFrame stores the facility number and then calls updateDisp, which rebuilds
 * the row from the status manager and caches the level and rank. levelUp compares that cached
 * level with the new one, so it has to run after the level was raised but before another
 * updateDisp. The changeEnable methods adjust the buttons between refreshes, and _delete takes
 * back the click handlers and effect clips.
 */
#include "game/clips/list/FacilitySelect.h"

#include <cmath>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using corvalt::McUtil;

namespace {

// Both lookups return null when a link in the chain is absent, and callers test for that, so a row
// can be built and drawn with default values.
StatusManager* status(Main* main) {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}

FacilityDataMaster* facilities(Main* main) {
  return main && main->dataTables ? main->dataTables->facilityMaster.get() : nullptr;
}

// The coin display of prices: the integer part padded to three characters, two decimals and
// the letter unit in pink.
std::string coinHtml(double value) {
  const auto parts = Tutility::convertMoneyStyle(value, true);
  return parts[0] + "." + parts[1] + "<font color=\"" + ConstantTag::COLOR_CODE_PINK + "\">" +
         parts[2] + "</font>";
}

void show(const std::shared_ptr<rt::DisplayObject>& o, bool v) {
  if (o) o->setVisible(v);
}

void taps(const std::shared_ptr<rt::DisplayObjectContainer>& o, bool on) {
  if (!o) return;
  o->setMouseEnabled(on);
  o->setMouseChildren(on);
}

}  // namespace

FacilitySelect::FacilitySelect() : main(Main::getInstance()) {
  unLockedFrame = find<rt::MovieClip>("unLockedFrame");
  lockedFrame = find<rt::MovieClip>("lockedFrame");
  detailButton = find<rt::MovieClip>("unLockedFrame.detailButton");
  levelUpButton = find<rt::MovieClip>("unLockedFrame.levelUpButton");
  levelUpButtonGuard = find<rt::DisplayObjectContainer>("unLockedFrame.levelUpButtonGuard");
  unlockButton = find<rt::MovieClip>("lockedFrame.unlockButton");
  notice = find<rt::MovieClip>("lockedFrame.notice");
  gauge = find<rt::MovieClip>("unLockedFrame.gauge");
  meter = find<rt::DisplayObject>("unLockedFrame.gauge.meter");
  rankStar = find<rt::MovieClip>("unLockedFrame.rankStar");
  // The scale the meter has when the row is made stands for a full gauge; updateDisp multiplies
  // from this saved value, so repeated refreshes don't shrink the meter further and further.
  if (meter) meterWidth = meter->scaleX();

  if (main && main->myClickManager) {
    auto& clicks = *main->myClickManager;
    if (detailButton)
      clicks.addEventListener(detailButton, [this](rt::MouseEvent&) { buttonFlg |= BIT_DETAIL; });
    if (levelUpButton)
      clicks.addEventListener(levelUpButton,
                              [this](rt::MouseEvent&) { buttonFlg |= BIT_LEVEL_UP; });
    if (unlockButton)
      clicks.addEventListener(unlockButton, [this](rt::MouseEvent&) { buttonFlg |= BIT_UNLOCK; });
  }
  McUtil::disableTap(gauge);
  McUtil::disableTap(levelUpButtonGuard);
  McUtil::disableTap(notice);
  McUtil::disableTap(find<rt::DisplayObjectContainer>("unLockedFrame.mealInfo"));
  // Neither frame takes input until updateDisp has decided which of the two applies.
  taps(unLockedFrame, false);
  taps(lockedFrame, false);
  if (notice) {
    notice->setVisible(false);
    notice->gotoAndStop(1);
    if (auto mark = notice->find<rt::MovieClip>("mc")) mark->gotoAndStop(2);
  }
}

std::shared_ptr<FacilitySelect> FacilitySelect::create() {
  return rt::Library::instance().create<FacilitySelect>("FacilitySelect");
}

void FacilitySelect::setText(const char* path, const std::string& text, bool html) {
  auto field = find<rt::TextField>(path);
  if (!field) return;
  if (html)
    field->setHtmlText(text);
  else
    field->setText(text);
}

std::int32_t FacilitySelect::mealStock() const {
  auto* sm = status(main);
  return sm ? sm->stageTotalMealStocks(facilityNo) : 0;
}

// The number must be stored before updateDisp runs, as every lookup there uses it. Meal ids are
// consecutive blocks of MEAL_PER_STAGE_MAX, so facility 1 owns ids 1 to MEAL_PER_STAGE_MAX and
// facility 2 starts right after. The unlocked-meal count is written only here, not on a refresh.
void FacilitySelect::initFacilityFrame(std::int32_t n) {
  facilityNo = n;
  setText("facilityNoText", std::to_string(n));
  if (auto* master = facilities(main))
    if (auto data = master->getData(n)) setText("unLockedFrame.facilityNameText", data->name());
  std::int32_t unlocked = 0;
  if (auto* sm = status(main))
    for (std::int32_t i = 1; i <= ConstantTag::MEAL_PER_STAGE_MAX; ++i)
      if (sm->isUnlockedMeal((n - 1) * ConstantTag::MEAL_PER_STAGE_MAX + i)) ++unlocked;
  setText("unLockedFrame.mealNumText",
          std::to_string(unlocked) + "/" + std::to_string(ConstantTag::MEAL_PER_STAGE_MAX));
  updateDisp();
}

void FacilitySelect::updateDisp() {
  auto* sm = status(main);
  const std::int32_t level = sm ? sm->getFacilityLevel(facilityNo) : 1;
  // Integer division gives one rank per ten levels: levels 0 to 9 are rank 0, level 37 is rank 3.
  const std::int32_t rank = level / 10;
  dispLevel = level;
  dispRank = rank;

  // Both frames and all three buttons are switched off first, so the branches below need only turn
  // on what applies. Costs left at 0 mean there is nothing to buy, as at the maximum level.
  taps(unLockedFrame, false);
  taps(lockedFrame, false);
  show(detailButton, false);
  show(levelUpButton, false);
  show(unlockButton, false);
  nextLevelCost = 0;
  unlockCost = 0;
  isTap = false;

  const auto spec = Tutility::convertMoneyStyle(sm ? sm->stageTotalMealSpecs(facilityNo) : 0, true);
  setText("unLockedFrame.facilityTotalSpecText",
          spec[0] + "." + spec[1] + "<font color=\"" + ConstantTag::COLOR_CODE_PINK + "\">" +
              spec[2] + "</font><font size=\"20\">/秒</font>",
          true);
  setText("unLockedFrame.rankText", std::to_string(rank));
  setText("unLockedFrame.testLevelText", "Lv." + std::to_string(level));
  if (rankStar) rankStar->gotoAndStop(rank == 0 ? 1 : 2);

  if (sm && sm->isUnlockedStage(facilityNo)) {
    isTap = true;
    show(unLockedFrame, true);
    taps(unLockedFrame, true);
    show(lockedFrame, false);
    show(gauge, false);
    show(levelUpButtonGuard, false);
    show(detailButton, true);
    if (level < ConstantTag::FACILITY_LEVEL_MAX) {
      if (auto* master = facilities(main))
        nextLevelCost = master->getFacilityRealCost(facilityNo, level);
      show(levelUpButton, true);
      setText("unLockedFrame.levelUpButton.levelUpcostText", coinHtml(nextLevelCost), true);
      show(gauge, true);
      const std::int32_t low = 10 * rank;
      const std::int32_t high = std::min(low + 10, ConstantTag::FACILITY_LEVEL_MAX);
      // The meter shows progress within the current rank: at level 37 low is 30 and high is 40,
      // giving 7/10 of the full width, provided the maximum is at least 40. The multiplication by
      // the double meterWidth comes first; dividing the two integers on their own would truncate
      // to 0. std::max keeps the divisor from being 0.
      if (meter) meter->setScaleX(meterWidth * (level - low) / std::max(1, high - low));
      if (levelUpButton) {
        // Undoes the -0.7 an earlier refresh may have applied while the stock was empty.
        MyUtil::meidoChange(*levelUpButton, 0);
        // Without any meal in stock the button stays visible but takes no taps, and the guard is
        // shown as well. Taps come back through changeEnableLevelUpButton(true).
        if (mealStock() == 0) {
          taps(levelUpButton, false);
          MyUtil::meidoChange(*levelUpButton, -0.7);
          show(levelUpButtonGuard, true);
        }
      }
    }
    return;
  }
  show(unLockedFrame, false);
  show(lockedFrame, true);
  taps(lockedFrame, true);
  // The price is that of the stage after stageSearchMaxId(): if that returns 4, stage 5 is looked
  // up. The bound check keeps the id within STAGE_MAX, and a stage without data leaves the cost at
  // 0.
  if (sm && sm->isBuyableStage(facilityNo) &&
      sm->stageSearchMaxId() + 1 <= ConstantTag::STAGE_MAX) {
    isTap = true;
    if (auto* master = facilities(main))
      if (auto data = master->getData(sm->stageSearchMaxId() + 1)) unlockCost = data->unlockPrice();
    show(unlockButton, true);
    setText("lockedFrame.unlockButton.unLoclCostText", coinHtml(unlockCost), true);
  }
}

// The label and frame announce a rank-up when the next level is a multiple of ten, for instance at
// level 19. Frame 1 is a normal level-up, 2 a rank-up, 3 disabled; the label is updated in either
// state.
void FacilitySelect::changeEnableLevelUpButton(bool enable) {
  if (!levelUpButton) return;
  auto* sm = status(main);
  const std::int32_t level = sm ? sm->getFacilityLevel(facilityNo) : dispLevel;
  const bool rankUp = level % 10 == 9;
  auto image = levelUpButton->find<rt::MovieClip>("buttonImage");
  if (enable) {
    taps(levelUpButton, true);
    if (image) image->gotoAndStop(rankUp ? 2 : 1);
    // Has to follow the taps call above: an empty stock overrules the caller's wish to enable the
    // button.
    if (mealStock() == 0) taps(levelUpButton, false);
  } else {
    taps(levelUpButton, false);
    if (image) image->gotoAndStop(3);
  }
  setText("unLockedFrame.levelUpButton.buttonText", rankUp ? "ランクUP" : "売上UP");
}

void FacilitySelect::changeEnableUnlockButton(bool enable) {
  if (!unlockButton) return;
  auto image = unlockButton->find<rt::MovieClip>("buttonImage");
  if (enable) {
    taps(unlockButton, true);
    if (image) image->gotoAndStop(1);
    // The notice is started only from its hidden, stopped state, so calling this again with true
    // doesn't restart the animation.
    if (notice && !notice->visible() && !notice->isPlaying()) {
      notice->setVisible(true);
      notice->gotoAndPlay(2);
    }
  } else {
    taps(unlockButton, false);
    if (image) image->gotoAndStop(2);
    if (notice && notice->visible()) {
      notice->setVisible(false);
      notice->gotoAndStop(1);
    }
  }
}

// rankUp must be worked out before updateDisp overwrites dispLevel. Going from 39 to 40, the old
// level ends in 9, so the rank-up effect plays, and the refreshed dispRank supplies the 4 it
// displays. At the maximum level nothing happens, not even a refresh.
void FacilitySelect::levelUp() {
  if (dispLevel >= ConstantTag::FACILITY_LEVEL_MAX) return;
  const bool rankUp = dispLevel % 10 == 9;
  updateDisp();
  auto& library = rt::Library::instance();
  if (rankUp) {
    // Effect clips are made on first use and kept; later level-ups just replay them from frame 2.
    if (!effectRankup) {
      effectRankup = library.create<rt::MovieClip>("EffectFacilityRankup");
      McUtil::disableTap(effectRankup);
      addChild(effectRankup);
    }
    if (auto t = effectRankup->find<rt::TextField>("mc.bonusText"))
      t->setText(std::to_string(ConstantTag::FACILITY_RANK_UP_BONUS) + "倍");
    if (auto t = effectRankup->find<rt::TextField>("mc.starAnim.rankText"))
      t->setText(std::to_string(dispRank));
    effectRankup->gotoAndPlay(2);
    if (main && main->soundMaster) main->soundMaster->playSE("se_rank_up");
    // A rank-up replaces the ordinary effects and sound instead of adding to them.
    return;
  }
  if (!effectLevelUp) {
    effectLevelUp = library.create<rt::MovieClip>("EffectFacilityLevelUp");
    effectLevelUp->setX(69);
    effectLevelUp->setY(73);
    McUtil::disableTap(effectLevelUp);
    addChild(effectLevelUp);
  }
  if (!effectTapButton) {
    effectTapButton = library.create<rt::MovieClip>("EffectTapButton");
    effectTapButton->setX(465);
    effectTapButton->setY(25);
    McUtil::disableTap(effectTapButton);
    addChild(effectTapButton);
  }
  effectLevelUp->gotoAndPlay(2);
  effectTapButton->gotoAndPlay(2);
  if (main && main->soundMaster) main->soundMaster->playSE("se_level_up");
}

bool FacilitySelect::levelUpButtonVisible() const {
  return levelUpButton && levelUpButton->visible();
}
bool FacilitySelect::unlockButtonVisible() const { return unlockButton && unlockButton->visible(); }

void FacilitySelect::_delete() {
  // The handlers capture this, so they must be gone before the row is destroyed.
  if (main && main->myClickManager) {
    for (const auto& b : {detailButton, levelUpButton, unlockButton})
      if (b) main->myClickManager->removeEventListener(b.get());
  }
  for (const auto& e : {effectRankup, effectLevelUp, effectTapButton})
    if (e) {
      e->stop();
      removeChild(e.get());
    }
  // The loop above works on copies of the pointers, so the members have to be released separately.
  effectRankup.reset();
  effectLevelUp.reset();
  effectTapButton.reset();
}

}  // namespace game
