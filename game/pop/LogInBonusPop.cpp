/*
 * Fills a card of day cells and stamps, then plays the pressing of the target day's stamp. _start
 * writes the texts and sets the stamps, openEnd starts the body's timeline, and play_loop follows
 * its frame labels until the stamp is done and the close button appears. animStat carries the
 * sequence between these calls. Day numbers index both the bonus table and the stamp slots
 * directly, so they count from 1.
 */
#include "game/pop/LogInBonusPop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Language.h"

namespace game {

using corvalt::McUtil;

LogInBonusPop::LogInBonusPop() {
  setupFrames(9, 14);
  closeButton = bitButton("closeButton", 1);
  registerButtons({closeButton});
  body = find<rt::MovieClip>("mc_dialog");
  bonusDisp = find<rt::MovieClip>("mc_dialog.bonusDisp");
  fuwan = find<rt::MovieClip>("mc_dialog.fuwan");
  McUtil::disableTap(bonusDisp);
  if (closeButton) closeButton->setVisible(false);
}

std::shared_ptr<LogInBonusPop> LogInBonusPop::create() {
  return rt::Library::instance().create<LogInBonusPop>("LogInBonusPop");
}

std::int32_t LogInBonusPop::nextDayOf(std::int32_t day) {
  return day + 1 > ConstantTag::LOGIN_BONUS_MAX ? 1 : day + 1;
}

// A day outside the table gives 0 before any row is read.
std::int32_t LogInBonusPop::prizeAmountOf(std::int32_t day) {
  if (day < 1 || day > ConstantTag::LOGIN_BONUS_MAX) return 0;
  const auto& row = Tables::LOGIN_BONUS_MASTER[static_cast<std::size_t>(day)];
  return row.kind == "jewel" ? DiaMaster::diaNum(row.jewelChangeCode) : row.amount;
}

void LogInBonusPop::_start(std::int32_t day) {
  targetDay = day;
  nextDay = nextDayOf(day);
  for (std::int32_t n = 1; n <= ConstantTag::LOGIN_BONUS_MAX; ++n) {
    // Every day's cell says what that day brings, pressed or still to come.
    const std::string cell = "cell" + std::to_string(n);
    if (auto t = bonusDisp ? bonusDisp->find<rt::TextField>(cell + ".dayText") : nullptr)
      t->setText(std::to_string(n) + "日目");
    if (auto t = bonusDisp ? bonusDisp->find<rt::TextField>(cell + ".itemNameText") : nullptr)
      t->setText(Tables::LOGIN_BONUS_MASTER[static_cast<std::size_t>(n)].itemName + "\n×" +
                 rt::numberToString(prizeAmountOf(n)));
    auto stamp = bonusDisp ? bonusDisp->find<rt::MovieClip>("stamp" + std::to_string(n)) : nullptr;
    stamps[static_cast<std::size_t>(n)] = stamp;
    if (!stamp) continue;
    McUtil::disableTap(stamp);
    // Earlier days rest on their finished frame and later ones are hidden. The target day's stamp
    // is left as it is, because play_loop runs it once the body reaches "stamp_play".
    if (n < day) {
      stamp->gotoAndStop("animEnd");
    } else if (n > day) {
      stamp->setVisible(false);
    }
  }
  // The owner has played its bell already.
  openCommon(false);
}

void LogInBonusPop::openEnd() {
  animStat = ANIM_OP;
  BasePop::openEnd();
  // The card takes taps only once the stamp has landed.
  McUtil::disableTap(mc);
  if (body) body->gotoAndPlay(2);
}

void LogInBonusPop::play_loop() {
  // A day out of range gives a null stamp, which the stamp step treats as already finished, so the
  // close button still appears. The conditional yields a temporary shared_ptr that the const
  // reference keeps alive for the whole call.
  const auto& stamp = targetDay >= 1 && targetDay <= ConstantTag::LOGIN_BONUS_MAX
                          ? stamps[static_cast<std::size_t>(targetDay)]
                          : nullptr;
  switch (animStat) {
    case ANIM_OP:
      if (!body) break;
      if (body->currentFrameLabel() == "fuwan_play") {
        if (fuwan) fuwan->gotoAndPlay(2);
        playSE("se_bikkuri");
      } else if (body->currentFrameLabel() == "stamp_play") {
        if (stamp) stamp->gotoAndPlay(3);
        animStat = ANIM_STAMP;
      }
      break;
    case ANIM_STAMP:
      if (stamp && stamp->currentFrameLabel() == "se_peta") {
        playSE("se_peta");
      } else if (!stamp || stamp->currentFrame() == stamp->totalFrames()) {
        if (closeButton) closeButton->setVisible(true);
        animStat = ANIM_TAIKI;
        McUtil::enableTap(mc);
      }
      break;
    default:
      break;
  }
}

// ANIM_END has no case in play_loop, so the sequence does not move on after this.
void LogInBonusPop::disEnabledDisp() {
  if (bonusDisp) bonusDisp->setVisible(false);
  if (fuwan) fuwan->setVisible(false);
  if (closeButton) closeButton->setVisible(false);
  McUtil::disableTap(mc);
  animStat = ANIM_END;
}

void LogInBonusPop::_delete() {
  for (auto& s : stamps) s.reset();
  bonusDisp.reset();
  fuwan.reset();
  body.reset();
  closeButton.reset();
  BasePop::_delete();
}

}  // namespace game
