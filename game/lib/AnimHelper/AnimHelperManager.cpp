/*
 * Starting an animation loads one channel with its target, both ends and a curve, then records a
 * mode number that tells play_loop which step to run. A play_loop call first looks for lost
 * targets, then spends the shared delay, then steps position, rotation, size and opacity in that
 * order. A step lets the channel compute, writes the result to the target, and on arrival sets the
 * exact end value and goes through finish, which frees the channel before it runs the shared
 * callback. A chain of points is a position mode that also drives the size and opacity channels,
 * leg by leg, until they are started on their own.
 */
#include "game/lib/AnimHelper/AnimHelperManager.h"

#include <algorithm>
#include <cmath>

#include "game/Main.h"
#include "game/lib/SoundMaster.h"
#include "runtime/value/Language.h"

namespace game {

AnimHelperManager::AnimHelperManager()
    : main(Main::getInstance()),
      posAnimHelper(std::make_unique<AnimHelper>()),
      sizeAnimHelper(std::make_unique<AnimHelper>()),
      rotationAnimHelper(std::make_unique<AnimHelper>()),
      alphaAnimHelper(std::make_unique<AnimHelper>()) {
  // A new channel has its trace flag on, so it is switched off here for the four of them.
  setTraceOutPutFlg(false);
}

void AnimHelperManager::traceTarget(const Target& object) {
  if (object) traceName = object->name();
}

// The name is still stored after remove(), but it is no longer passed on to the channels.
void AnimHelperManager::setTraceName(const std::string& name) {
  traceName = name;
  if (removed_) return;
  for (auto* ch :
       {posAnimHelper.get(), sizeAnimHelper.get(), rotationAnimHelper.get(), alphaAnimHelper.get()})
    ch->traceName(name);
}

void AnimHelperManager::setTraceOutPutFlg(bool flag) {
  if (removed_) return;
  for (auto* ch : {posAnimHelper.get(), sizeAnimHelper.get(), rotationAnimHelper.get(),
                   alphaAnimHelper.get()}) {
    if (flag) {
      ch->logDisp();
    } else {
      ch->logHide();
    }
  }
}

// --- starts ---

void AnimHelperManager::startEasing(AnimHelper& ch, const Target& object, double sx, double sy,
                                    double ex, double ey, double acceleration) {
  // calculationDistance takes no arguments and works from the channel's stored state, so both ends
  // must be set before it is called.
  ch.setTarget(object);
  ch.setStartValue(sx, sy);
  ch.setEndValue(ex, ey);
  ch.calculationDistance();
  ch.setAcceleration(acceleration);
  ch.animStart();
}

// Prepares a fall and returns true if there is one to run. The caller sets its mode number only on
// true, because on false drop has already put the mode back to ANIM_NONE through the reference.
bool AnimHelperManager::startFall(AnimHelper& ch, std::int32_t& mode, const Target& object,
                                  double sx, double sy, double ex, double ey,
                                  const std::string& seStr, double speed) {
  ch.setTarget(object);
  ch.setStartValue(sx, sy);
  ch.setEndValue(ex, ey);
  // With nothing to travel the channel is freed at once and the end callback is discarded without
  // being called. The callback is shared, so it is also gone for any other channel still running.
  if (ch.isSamePosition()) {
    drop(ch, mode);
    endFunction = nullptr;
    return false;
  }
  // The bounce count may be left over from an earlier fall on this channel, and isBounceMax is one
  // of the two tests that end a fall.
  ch.setBounceNum(0, 0);
  ch.calculationGravityDirection();
  ch.setFallSpeed(speed, speed);
  ch.seStrTag(seStr);
  // The manager keeps one sound tag for its channels, so the latest fall or bounce to start
  // decides it.
  seStrTag = seStr;
  ch.animStart();
  return true;
}

void AnimHelperManager::startGradually(AnimHelper& ch, const Target& object, double sx, double sy,
                                       double ex, double ey, double moveFrame) {
  ch.setTarget(object);
  ch.setStartValue(sx, sy);
  ch.setEndValue(ex, ey);
  ch.resetMoveFrameCnt();
  ch.setMoveFrameMax(moveFrame);
  // This takes no arguments either, so the ends and the frame limit have to be in place first. The
  // steps then add the resulting speed to the target once per frame.
  ch.calculationMoveFrame();
  ch.animStart();
}

void AnimHelperManager::setMoveEasing(const Target& object, double endPosX, double endPosY,
                                      double acceleration) {
  // A null target leaves whatever is running untouched. With a valid one, the new start replaces
  // the running position animation, and the callback is not called for the one replaced.
  if (removed_ || !object) return;
  traceTarget(object);
  startEasing(*posAnimHelper, object, object->x(), object->y(), endPosX, endPosY, acceleration);
  // Overwriting the mode also ends a running chain: its size and opacity legs are no longer
  // stepped, because stepChain is reached through the chain mode alone.
  _moveAnimFlg = ANIM_MOVE_EASING;
}

void AnimHelperManager::setMoveRidgeEasing(const Target& object, double endPosX, double endPosY,
                                           double acceleration) {
  if (removed_ || !object) return;
  traceTarget(object);
  startEasing(*posAnimHelper, object, object->x(), object->y(), endPosX, endPosY, acceleration);
  _moveAnimFlg = ANIM_MOVE_RIDGE_EASING;
}

void AnimHelperManager::setMoveGravity(const Target& object, double endPosX, double endPosY,
                                       const std::string& seStr, double speed) {
  if (removed_ || !object) return;
  traceTarget(object);
  if (startFall(*posAnimHelper, _moveAnimFlg, object, object->x(), object->y(), endPosX, endPosY,
                seStr, speed))
    _moveAnimFlg = ANIM_MOVE_GRAVITY;
}

// Throws the target with a free horizontal speed and lets it bounce on endPosY. There is no end x:
// the stored one is simply the starting x, and the target comes to rest wherever its sideways
// travel has taken it.
void AnimHelperManager::setMoveRidgeGravityY(const Target& object, double endPosY, double moveX,
                                             double moveY, const std::string& seStr) {
  if (removed_ || !object) return;
  traceTarget(object);
  AnimHelper& ch = *posAnimHelper;
  ch.setTarget(object);
  ch.setStartValue(object->x(), object->y());
  ch.setEndValue(object->x(), endPosY);
  // Compares y alone, since x has no goal here. A target already at ground height starts nothing,
  // and the callback is discarded uncalled.
  if (object->y() == endPosY) {
    drop(ch, _moveAnimFlg);
    endFunction = nullptr;
    return;
  }
  ch.setBounceNum(0, 0);
  // The bounce step in stepPosition places the target at the channel's old y, so that value is
  // seeded with the present position instead of keeping one from an earlier animation.
  ch.setOldValue(object->x(), object->y());
  ch.setGroundValue(object->x(), endPosY);
  ch.setFallSpeed(moveX, moveY);
  ch.seStrTag(seStr);
  seStrTag = seStr;
  _moveAnimFlg = ANIM_MOVE_RIDGE_BOUNCE;
  ch.animStart();
}

void AnimHelperManager::setMoveGradually(const Target& object, double endPosX, double endPosY,
                                         double moveFrame) {
  if (removed_ || !object) return;
  traceTarget(object);
  startGradually(*posAnimHelper, object, object->x(), object->y(), endPosX, endPosY, moveFrame);
  _moveAnimFlg = ANIM_MOVE_GRADUALLY;
}

void AnimHelperManager::setRotationGradually(const Target& object, double rotationPlus,
                                             double moveSeconds) {
  if (removed_ || !object) return;
  traceTarget(object);
  AnimHelper& ch = *rotationAnimHelper;
  ch.setTarget(object);
  // The turn is relative: a target at 30 with rotationPlus 90 ends at 120, and a negative value
  // turns it the other way. The end is fixed now, so the last step can set it exactly.
  ch.setEndRotation(object->rotation() + rotationPlus);
  ch.setRotationSpeed(moveSeconds, rotationPlus);
  _rotationAnimFlg = ANIM_ROTATION_GRADUALLY;
  ch.animStart();
}

void AnimHelperManager::setScalingEasing(const Target& object, double endSizeW, double endSizeH,
                                         double acceleration) {
  if (removed_ || !object) return;
  traceTarget(object);
  startEasing(*sizeAnimHelper, object, object->width(), object->height(), endSizeW, endSizeH,
              acceleration);
  _scalingAnimFlg = ANIM_SCALING_EASING;
  // Takes the size channel away from a running chain, which carries on with position and, if it
  // still has it, opacity.
  chainSize_ = false;
}

void AnimHelperManager::setScalingGravity(const Target& object, double endSizeW, double endSizeH,
                                          const std::string& seStr, double speed) {
  if (removed_ || !object) return;
  traceTarget(object);
  // Cleared before the fall is tried, so the chain loses the size channel even when the size
  // already matches and no fall starts.
  chainSize_ = false;
  if (startFall(*sizeAnimHelper, _scalingAnimFlg, object, object->width(), object->height(),
                endSizeW, endSizeH, seStr, speed))
    _scalingAnimFlg = ANIM_SCALING_GRAVITY;
}

void AnimHelperManager::setScalingGradually(const Target& object, double endSizeW, double endSizeH,
                                            double moveFrame) {
  if (removed_ || !object) return;
  traceTarget(object);
  startGradually(*sizeAnimHelper, object, object->width(), object->height(), endSizeW, endSizeH,
                 moveFrame);
  _scalingAnimFlg = ANIM_SCALING_GRADUALLY;
  chainSize_ = false;
}

void AnimHelperManager::setAlphaEasing(const Target& object, double endAlpha, double acceleration) {
  if (removed_ || !object) return;
  traceTarget(object);
  // Opacity is a single number, so it travels in the x half of the pairs and the y half stays 0.
  startEasing(*alphaAnimHelper, object, object->alpha(), 0, endAlpha, 0, acceleration);
  _alphaAnimFlg = ANIM_ALPHA_NORMAL;
  chainAlpha_ = false;
}

// Copies the points into a table, puts the object on the first one at once, and starts the leg to
// the second. stepChain starts the later legs as the earlier ones arrive.
void AnimHelperManager::setMoveEasingConsecutive(const Target& object,
                                                 const std::vector<std::vector<double>>& posArr) {
  if (removed_ || !object) return;
  traceTarget(object);
  // The table is created by the first chain and reused until remove(). Rows beyond the current
  // count may hold values of a longer earlier chain; _easingConsecutivesTimes keeps them from
  // being read.
  if (!easingConsecutives) {
    easingConsecutives.emplace();
    for (auto& row : *easingConsecutives) row.fill(0);
  }
  auto& table = *easingConsecutives;
  // Points beyond the table are ignored.
  const auto count = static_cast<std::int32_t>(
      std::min<std::size_t>(posArr.size(), static_cast<std::size_t>(CONSECUTIVE_MAX) + 1));
  _easingConsecutivesCnt = 0;
  _easingConsecutivesTimes = count;
  for (std::int32_t i = 0; i < count; ++i) {
    const auto& point = posArr[static_cast<std::size_t>(i)];
    Row& row = table[static_cast<std::size_t>(i)];
    // A value missing from a short point becomes 0, not the object's present value: a point of
    // just x and y also asks for width 0, height 0 and opacity 0.
    for (std::int32_t c = 0; c <= CONSECUTIVE_ALPHA; ++c)
      row[static_cast<std::size_t>(c)] =
          static_cast<std::size_t>(c) < point.size() ? point[static_cast<std::size_t>(c)] : 0;
    double accel = point.size() > CONSECUTIVE_ACCEL ? point[CONSECUTIVE_ACCEL] : 0;
    // A factor that is missing, 0 or NaN is taken from the point before, and 0.8 for the first.
    // Factors of none, 0.5, none are stored as 0.8, 0.5, 0.5. The row before is already filled in,
    // which is why the points are handled in order.
    if (accel == 0 || std::isnan(accel))
      accel = i == 0 ? 0.8 : table[static_cast<std::size_t>(i - 1)][CONSECUTIVE_ACCEL];
    row[CONSECUTIVE_ACCEL] = accel;
    const double delay = point.size() > CONSECUTIVE_DELAY ? point[CONSECUTIVE_DELAY] : 0;
    row[CONSECUTIVE_DELAY] = std::isnan(delay) ? 0 : delay;
  }
  if (count >= 1) {
    // The jump to the first point must come before startLeg, which reads the object's present
    // values as the start of the leg. It happens at once, even if the first leg has a delay.
    const Row& first = table[0];
    object->setX(first[CONSECUTIVE_X]);
    object->setY(first[CONSECUTIVE_Y]);
    object->setWidth(first[CONSECUTIVE_SIZE_W]);
    object->setHeight(first[CONSECUTIVE_SIZE_H]);
    object->setAlpha(first[CONSECUTIVE_ALPHA]);
  }
  // Index of the point the running leg heads for, which is why it begins at 1 and not 0.
  _easingConsecutivesCnt = 1;
  // A chain of fewer than two points has one leg to where the object stands, which arrives at
  // the first step and ends the chain there.
  Row leg{};
  if (count >= 2) {
    leg = table[1];
  } else if (count == 1) {
    leg = table[0];
  } else {
    leg = {object->x(), object->y(), object->width(), object->height(), object->alpha(), 0.8, 0, 0};
  }
  // startLeg fetches the object from the position channel, so that target has to be set before the
  // call.
  posAnimHelper->setTarget(object);
  sizeAnimHelper->setTarget(object);
  alphaAnimHelper->setTarget(object);
  // A size or alpha animation already running keeps its mode and steps the shared channel
  // alongside the chain, so that channel moves twice a step; only a start after the chain takes
  // the channel over.
  chainSize_ = true;
  chainAlpha_ = true;
  startLeg(leg, true, true);
  // Replaces any delay set earlier, with 0 for a chain of fewer than two points. To delay the
  // start of a chain by other means, call setDelaySeconds after this function.
  delayTime = count >= 2 ? rt::toInt32((main ? main->fps : 0) * leg[CONSECUTIVE_DELAY]) : 0;
  _moveAnimFlg = ANIM_EASING_CONSECUTIVE;
}

// Begins a leg from where the object stands now, not from the nominal previous point. If the
// object is gone nothing is started, and the next play_loop drops the position channel.
void AnimHelperManager::startLeg(const Row& row, bool withSize, bool withAlpha) {
  const double accel = row[CONSECUTIVE_ACCEL];
  if (auto t = posAnimHelper->getTargetMC()) {
    startEasing(*posAnimHelper, t, t->x(), t->y(), row[CONSECUTIVE_X], row[CONSECUTIVE_Y], accel);
    if (withSize)
      startEasing(*sizeAnimHelper, t, t->width(), t->height(), row[CONSECUTIVE_SIZE_W],
                  row[CONSECUTIVE_SIZE_H], accel);
    if (withAlpha)
      startEasing(*alphaAnimHelper, t, t->alpha(), 0, row[CONSECUTIVE_ALPHA], 0, accel);
  }
}

// --- control ---

bool AnimHelperManager::isMove() const {
  // Goes by the modes, not by the channels' active flags, so an animation still waiting for its
  // delay counts as moving.
  return _moveAnimFlg > 0 || _rotationAnimFlg > 0 || _scalingAnimFlg > 0 || _alphaAnimFlg > 0;
}

void AnimHelperManager::setDelaySeconds(double seconds) {
  // The delay is kept as a number of play_loop calls: at 24 frames per second, 0.5 seconds is 12
  // calls. Without a Main it is 0. It overwrites a delay already counting down.
  delayTime = rt::toInt32((main ? main->fps : 0) * seconds);
}

// Frees a channel without calling the callback or moving the target. The mode is a reference to
// the matching member, so that member is reset as well.
void AnimHelperManager::drop(AnimHelper& ch, std::int32_t& mode) {
  ch.resetTarget();
  ch.animStop();
  mode = ANIM_NONE;
}

bool AnimHelperManager::finish(AnimHelper& ch, std::int32_t& mode) {
  // The channel is freed before the callback runs, so the callback can start a new animation on
  // the same channel. Dropping it afterwards would stop that new animation.
  drop(ch, mode);
  if (endFunction) {
    // The call goes through a copy because the callback may itself clear or replace endFunction,
    // by remove(), moveAllStop() or setEndCallBack, and that would destroy the function object
    // while it is running.
    auto fn = endFunction;
    fn();
    // A callback set from inside the callback is lost, as the callers expect.
    endFunction = nullptr;
  }
  // False tells play_loop to skip the channels it has not stepped yet.
  return !removed_;
}

void AnimHelperManager::play_loop() {
  if (removed_ || !isMove()) return;
  // The end callback may drop the owner's last reference to this manager.
  const auto keep = weak_from_this().lock();
  struct Channel {
    std::int32_t& mode;
    AnimHelper& ch;
  };
  const Channel channels[] = {{_moveAnimFlg, *posAnimHelper},
                              {_rotationAnimFlg, *rotationAnimHelper},
                              {_scalingAnimFlg, *sizeAnimHelper},
                              {_alphaAnimFlg, *alphaAnimHelper}};
  // Lost targets are looked for before the delay, so they are noticed while waiting too. One is
  // dropped per call, without the callback, and the call ends there, so the other channels miss
  // that step.
  for (const auto& c : channels) {
    if (c.mode > 0 && !c.ch.isTargetMC()) {
      drop(c.ch, c.mode);
      return;
    }
  }
  // One delay holds back the four channels, including those already in motion. With delayTime 3,
  // three calls just count down and the fourth one moves.
  if (delayTime > 0) {
    --delayTime;
    return;
  }
  // A size animation started by a callback from the position step gets its first step in this same
  // call, while a new position animation waits for the next one. A delay set by that callback also
  // takes effect from the next call.
  if (!stepPosition()) return;
  if (!stepRotation()) return;
  if (!stepSize()) return;
  stepAlpha();
}

bool AnimHelperManager::stepPosition() {
  AnimHelper& ch = *posAnimHelper;
  // Tested before the active check below, because a chain depends on up to three channels and
  // stepChain checks them itself.
  if (_moveAnimFlg == ANIM_EASING_CONSECUTIVE) return stepChain();
  if (_moveAnimFlg == ANIM_NONE || !ch.isActive()) return true;
  // Read before the update, so that the fall and bounce cases know where the target stood when
  // this step began.
  const double shownX = ch.targetPosX();
  const double shownY = ch.targetPosY();
  switch (_moveAnimFlg) {
    case ANIM_MOVE_EASING:
    case ANIM_MOVE_RIDGE_EASING:
      if (_moveAnimFlg == ANIM_MOVE_EASING) {
        ch.updateDirectEasing();
      } else {
        ch.updateRidgeEasing();
      }
      ch.setTargetPos(ch.currentValueX(), ch.currentValueY());
      // Easing counts as arrived once the whole part of the remaining distance is 0, so up to a
      // fraction of a unit can be left. Writing the end value closes that gap.
      if (!ch.isMoveEasing()) {
        ch.setOldValue(ch.currentValueX(), ch.currentValueY());
        ch.setCurrentValue(ch.endValueX(), ch.endValueY());
        ch.setTargetPos(ch.endValueX(), ch.endValueY());
        // This easing may have replaced a chain that was still running, whose counters would
        // otherwise remain.
        _easingConsecutivesCnt = 0;
        _easingConsecutivesTimes = 0;
        return finish(ch, _moveAnimFlg);
      }
      return true;
    case ANIM_MOVE_GRAVITY:
      ch.updateMoveFall();
      // A fall ends either when the channel reports the same position as before the step or when
      // it has used up its bounces. Both put the target exactly on its end.
      if (ch.isMostRecentSamePosition(shownX, shownY) || ch.isBounceMax()) {
        ch.setBounceNum(0, 0);
        ch.setOldValue(shownX, shownY);
        ch.setTargetPos(ch.endValueX(), ch.endValueY());
        return finish(ch, _moveAnimFlg);
      }
      ch.setOldValue(shownX, shownY);
      ch.setTargetPos(ch.currentValueX(), ch.currentValueY());
      return true;
    case ANIM_MOVE_RIDGE_BOUNCE:
      ch.updateMoveRidghBounce();
      if (!ch.isMoveRidghBounce()) {
        ch.setBounceNum(0, 0);
        // Only y is put on the ground; x stays where the bounce has carried it.
        ch.setTargetPos(shownX, ch.groundValueY());
        return finish(ch, _moveAnimFlg);
      }
      if (main && main->soundMaster) main->soundMaster->playSE(seStrTag + "_1");
      ch.setTargetPos(shownX + ch.moveSpeedX(), ch.oldValueY());
      return true;
    case ANIM_MOVE_GRADUALLY:
      ch.graduallyCountUp();
      ch.setOldValue(shownX, shownY);
      ch.setTargetFootnotePos(ch.moveSpeedX(), ch.moveSpeedY());
      // The count was raised before this test, so with a limit of 24 the 24th step makes its move
      // and then lands on the end. Setting the end exactly removes the rounding error of the
      // repeated additions.
      if (ch.isMoveFrameOver()) {
        ch.setOldValue(ch.targetPosX(), ch.targetPosY());
        ch.setTargetPos(ch.endValueX(), ch.endValueY());
        return finish(ch, _moveAnimFlg);
      }
      return true;
    default:
      return true;
  }
}

// Moves the chain's channels together by one step, and starts the next leg or ends the chain when
// they have arrived.
bool AnimHelperManager::stepChain() {
  AnimHelper& pos = *posAnimHelper;
  AnimHelper& size = *sizeAnimHelper;
  AnimHelper& alpha = *alphaAnimHelper;
  // Read once, so that the whole step treats the same set of channels as belonging to the chain.
  const bool withSize = chainSize_;
  const bool withAlpha = chainAlpha_;
  if (!pos.isActive() && !(withSize && size.isActive()) && !(withAlpha && alpha.isActive()))
    return true;
  pos.updateDirectEasing();
  pos.setTargetPos(pos.currentValueX(), pos.currentValueY());
  if (withSize) {
    size.updateDirectEasing();
    size.setTargetSize(size.currentValueX(), size.currentValueY());
  }
  if (withAlpha) {
    alpha.updateDirectEasingAlpha();
    alpha.setTargetAlpha(alpha.currentValueX());
  }
  // A leg lasts as long as its slowest channel. One that gets there early goes on being stepped
  // until the others are done.
  const bool arrived = !pos.isMoveEasing() && !(withSize && size.isMoveEasing()) &&
                       !(withAlpha && alpha.isMoveEasingAlpha());
  if (!arrived) return true;
  // With three points the counter starts at 1. The first arrival finds 1 < 2 and heads for point
  // 2; the second finds 2 < 2 false and ends the chain. Points in between are not set exactly, and
  // the callback waits for the last leg.
  if (_easingConsecutivesCnt < _easingConsecutivesTimes - 1 && easingConsecutives) {
    ++_easingConsecutivesCnt;
    const Row& row = (*easingConsecutives)[static_cast<std::size_t>(_easingConsecutivesCnt)];
    startLeg(row, withSize, withAlpha);
    // The pause comes from the point the new leg is heading for and begins with the next play_loop
    // call.
    delayTime = rt::toInt32((main ? main->fps : 0) * row[CONSECUTIVE_DELAY]);
    return true;
  }
  pos.setOldValue(pos.currentValueX(), pos.currentValueY());
  pos.setCurrentValue(pos.endValueX(), pos.endValueY());
  pos.setTargetPos(pos.endValueX(), pos.endValueY());
  if (withSize) {
    size.setOldValue(size.currentValueX(), size.currentValueY());
    size.setCurrentValue(size.endValueX(), size.endValueY());
    size.setTargetSize(size.endValueX(), size.endValueY());
    // finish frees the position channel alone, so size and opacity are released here. It has to
    // happen before the callback, which may start new animations on them.
    size.resetTarget();
    size.animStop();
  }
  if (withAlpha) {
    alpha.setOldValue(alpha.currentValueX(), alpha.currentValueY());
    alpha.setCurrentValue(alpha.endValueX(), alpha.endValueY());
    alpha.setTargetAlpha(alpha.endValueX());
    alpha.resetTarget();
    alpha.animStop();
  }
  _easingConsecutivesCnt = 0;
  _easingConsecutivesTimes = 0;
  return finish(pos, _moveAnimFlg);
}

bool AnimHelperManager::stepRotation() {
  AnimHelper& ch = *rotationAnimHelper;
  if (_rotationAnimFlg == ANIM_NONE || !ch.isActive()) return true;
  if (_rotationAnimFlg == ANIM_ROTATION_EASING) {
    ch.updateDirectEasingRotation();
    ch.setTargetRotation(ch.currentValueX());
    if (!ch.isMoveEasingRotation()) {
      ch.setTargetRotation(ch.endRotation());
      return finish(ch, _rotationAnimFlg);
    }
  } else if (_rotationAnimFlg == ANIM_ROTATION_GRADUALLY) {
    ch.rotationCountUp();
    // The turn ends by frame count, not by angle, and then takes the exact end computed at the
    // start.
    if (ch.isMoveFrameOver()) {
      ch.setTargetRotation(ch.endRotation());
      return finish(ch, _rotationAnimFlg);
    }
  }
  return true;
}

bool AnimHelperManager::stepSize() {
  AnimHelper& ch = *sizeAnimHelper;
  // A chain steps the size channel without setting this mode, so a size driven by the chain alone
  // returns here and is not moved a second time.
  if (_scalingAnimFlg == ANIM_NONE || !ch.isActive()) return true;
  const double shownW = ch.targetSizeW();
  const double shownH = ch.targetSizeH();
  switch (_scalingAnimFlg) {
    case ANIM_SCALING_EASING:
      ch.updateDirectEasing();
      ch.setTargetSize(ch.currentValueX(), ch.currentValueY());
      if (!ch.isMoveEasing()) {
        ch.setOldValue(ch.currentValueX(), ch.currentValueY());
        ch.setCurrentValue(ch.endValueX(), ch.endValueY());
        ch.setTargetSize(ch.endValueX(), ch.endValueY());
        return finish(ch, _scalingAnimFlg);
      }
      return true;
    case ANIM_SCALING_GRAVITY:
      ch.updateMoveFall();
      // Same ending as a falling position: settled or out of bounces, then the exact end size.
      if (ch.isMostRecentSamePosition(shownW, shownH) || ch.isBounceMax()) {
        ch.setBounceNum(0, 0);
        ch.setOldValue(shownW, shownH);
        ch.setTargetSize(ch.endValueX(), ch.endValueY());
        return finish(ch, _scalingAnimFlg);
      }
      ch.setOldValue(shownW, shownH);
      ch.setTargetSize(ch.currentValueX(), ch.currentValueY());
      return true;
    case ANIM_SCALING_GRADUALLY:
      ch.graduallyCountUp();
      ch.setOldValue(shownW, shownH);
      ch.setTargetFootnoteSize(ch.moveSpeedX(), ch.moveSpeedY());
      if (ch.isMoveFrameOver()) {
        ch.setOldValue(ch.targetSizeW(), ch.targetSizeH());
        ch.setTargetSize(ch.endValueX(), ch.endValueY());
        return finish(ch, _scalingAnimFlg);
      }
      return true;
    default:
      return true;
  }
}

bool AnimHelperManager::stepAlpha() {
  AnimHelper& ch = *alphaAnimHelper;
  // As with size, opacity driven by a chain alone has no mode of its own and stops here.
  if (_alphaAnimFlg != ANIM_ALPHA_NORMAL || !ch.isActive()) return true;
  ch.updateDirectEasingAlpha();
  ch.setTargetAlpha(ch.currentValueX());
  if (!ch.isMoveEasingAlpha()) {
    ch.setOldValue(ch.currentValueX(), ch.currentValueY());
    ch.setCurrentValue(ch.endValueX(), ch.endValueY());
    ch.setTargetAlpha(ch.endValueX());
    return finish(ch, _alphaAnimFlg);
  }
  return true;
}

void AnimHelperManager::moveAllStop() {
  if (removed_) return;
  AnimHelper& pos = *posAnimHelper;
  if (pos.isTargetMC()) {
    switch (_moveAnimFlg) {
      case ANIM_MOVE_EASING:
      case ANIM_MOVE_RIDGE_EASING:
      case ANIM_MOVE_GRAVITY:
      case ANIM_MOVE_GRADUALLY:
      case ANIM_EASING_CONSECUTIVE:
        // For a chain this is the end of the leg now running, since the later points have not been
        // loaded into the channel.
        pos.setTargetPos(pos.endValueX(), pos.endValueY());
        break;
      case ANIM_MOVE_RIDGE_BOUNCE:
        // A bounce has no end x, so x is kept and y goes to the ground.
        pos.setTargetPos(pos.targetPosX(), pos.groundValueY());
        break;
      default:
        break;
    }
    pos.resetTarget();
    pos.animStop();
  }
  AnimHelper& rot = *rotationAnimHelper;
  if (rot.isTargetMC()) {
    if (_rotationAnimFlg == ANIM_ROTATION_GRADUALLY) rot.setTargetRotation(rot.endRotation());
    rot.resetTarget();
    rot.animStop();
  }
  AnimHelper& size = *sizeAnimHelper;
  if (size.isTargetMC()) {
    if (_scalingAnimFlg == ANIM_SCALING_EASING || _scalingAnimFlg == ANIM_SCALING_GRAVITY ||
        _scalingAnimFlg == ANIM_SCALING_GRADUALLY)
      size.setTargetSize(size.endValueX(), size.endValueY());
    size.resetTarget();
    size.animStop();
  }
  AnimHelper& alpha = *alphaAnimHelper;
  if (alpha.isTargetMC()) {
    if (_alphaAnimFlg == ANIM_ALPHA_NORMAL) alpha.setTargetAlpha(alpha.endValueX());
    alpha.resetTarget();
    alpha.animStop();
  }
  _easingConsecutivesCnt = 0;
  _easingConsecutivesTimes = 0;
  // Modes are cleared even for channels whose target was already gone, so isMove() is false from
  // here on.
  _moveAnimFlg = _rotationAnimFlg = _scalingAnimFlg = _alphaAnimFlg = ANIM_NONE;
  // When this is called from inside the callback, finish is running its own copy, so clearing the
  // member here does no harm to it.
  endFunction = nullptr;
}

void AnimHelperManager::remove() {
  if (removed_) return;
  // This must run before removed_ is set, because it returns at once on a removed manager, and
  // before the channels are removed, because it still needs their targets and end values.
  moveAllStop();
  for (auto* ch :
       {posAnimHelper.get(), sizeAnimHelper.get(), rotationAnimHelper.get(), alphaAnimHelper.get()})
    ch->remove();
  endFunction = nullptr;
  easingConsecutives.reset();
  main = nullptr;
  // From now on the start functions, play_loop and a second remove() return without doing
  // anything.
  removed_ = true;
}

}  // namespace game
