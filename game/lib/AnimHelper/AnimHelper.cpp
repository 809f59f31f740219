/*
 * Computes animation steps for one display object, which it does not keep alive. A caller sets
 * start and end values, runs the matching calculation method, then repeats an update method while
 * the matching test says the motion goes on. Easing, falling and rotation share the same fields,
 * so one helper runs one kind of motion at a time. Most updates change only the stored values, and
 * the caller places the target from them; rotationCountUp() turns the target itself.
 */
#include "game/lib/AnimHelper/AnimHelper.h"

#include <cmath>

#include "game/Main.h"
#include "game/lib/SoundMaster.h"
#include "runtime/value/Language.h"

namespace game {

AnimHelper::AnimHelper() : main(Main::getInstance()) {}

void AnimHelper::setTarget(const std::shared_ptr<rt::DisplayObject>& object) { targetMC = object; }
void AnimHelper::resetTarget() { targetMC.reset(); }

void AnimHelper::setTargetPos(double x, double y) {
  // Once the object is gone, setters do nothing and getters return 0.
  if (auto t = targetMC.lock()) {
    t->setX(x);
    t->setY(y);
  }
}
void AnimHelper::setTargetFootnotePos(double dx, double dy) {
  if (auto t = targetMC.lock()) {
    t->setX(t->x() + dx);
    t->setY(t->y() + dy);
  }
}
void AnimHelper::setTargetSize(double w, double h) {
  if (auto t = targetMC.lock()) {
    t->setWidth(w);
    t->setHeight(h);
  }
}
void AnimHelper::setTargetFootnoteSize(double dw, double dh) {
  if (auto t = targetMC.lock()) {
    t->setWidth(t->width() + dw);
    t->setHeight(t->height() + dh);
  }
}
void AnimHelper::setTargetRotation(double degrees) {
  if (auto t = targetMC.lock()) t->setRotation(degrees);
}
void AnimHelper::setTargetAlpha(double alpha) {
  if (auto t = targetMC.lock()) t->setAlpha(alpha);
}
double AnimHelper::targetPosX() const {
  auto t = targetMC.lock();
  return t ? t->x() : 0;
}
double AnimHelper::targetPosY() const {
  auto t = targetMC.lock();
  return t ? t->y() : 0;
}
double AnimHelper::targetSizeW() const {
  auto t = targetMC.lock();
  return t ? t->width() : 0;
}
double AnimHelper::targetSizeH() const {
  auto t = targetMC.lock();
  return t ? t->height() : 0;
}
double AnimHelper::targetRotation() const {
  auto t = targetMC.lock();
  return t ? t->rotation() : 0;
}
double AnimHelper::targetAlpha() const {
  auto t = targetMC.lock();
  return t ? t->alpha() : 0;
}

void AnimHelper::setMoveFrameMax(double frames) { moveFrameMax = rt::toInt32(frames); }

void AnimHelper::calculationDistance() {
  const double dx = _endValue.x - _startValue.x;
  const double dy = _endValue.y - _startValue.y;
  // Both start at the full distance; easeStep() shrinks moveDis and measures it against
  // moveDisMax. From (0,0) to (3,4) both are 5.
  moveDis = moveDisMax = std::sqrt(dx * dx + dy * dy);
}

void AnimHelper::calculationGravityDirection() {
  _currentValue = _startValue;
  _groundValue = _endValue;
  // Screen y grows downward, so a start of 100 and an end of 300 means down. Equal values give 0,
  // and updateMoveFall() then leaves that axis in place.
  gravityMuki.y = _endValue.y < _startValue.y   ? ANIM_DIRECTION_UP
                  : _endValue.y > _startValue.y ? ANIM_DIRECTION_DOWN
                                                : 0;
  gravityMuki.x = _endValue.x < _startValue.x   ? ANIM_DIRECTION_LEFT
                  : _endValue.x > _startValue.x ? ANIM_DIRECTION_RIGHT
                                                : 0;
}

void AnimHelper::calculationMoveFrame() {
  // A count below 1 finishes at its first step, where the target is put at the end anyway.
  if (moveFrameMax > 0) {
    // Needs moveFrameMax beforehand: 0 to 100 in 20 frames gives 5 per step.
    _moveSpeed.x = (_endValue.x - _startValue.x) / moveFrameMax;
    _moveSpeed.y = (_endValue.y - _startValue.y) / moveFrameMax;
  } else {
    _moveSpeed = {};
  }
}

void AnimHelper::setRotationSpeed(double seconds, double degrees) {
  // Half a second at 60 fps is 30 frames, so 90 degrees become 3 per frame, kept in _moveSpeed.x.
  // Without main the count and the speed are 0.
  moveFrameMax = rt::toInt32(seconds * (main ? main->fps : 0));
  _moveSpeed.x = moveFrameMax > 0 ? degrees / moveFrameMax : 0;
  moveFrameCnt = 0;
}

void AnimHelper::easeStep(bool ridge, int axes, bool keepOld) {
  relayValue.x = (_startValue.x + _endValue.x) / 2;
  relayValue.y = (_startValue.y + _endValue.y) / 2;
  // Only y is halved, which lifts the middle of the path: with y 200 at both ends the relay is
  // 100, and at p = 0.5 the curve gives 50 + 50 + 50 = 150.
  if (ridge) relayValue.y /= 2;
  // Equal start and end give no distance to divide by, so the step lands on the end at once.
  if (moveDisMax == 0) {
    _currentValue = _endValue;
    _oldValue = _endValue;
    return;
  }
  // The remaining distance shrinks by a factor, so p runs from 1 at the start towards 0 at the
  // end. With the relay at the midpoint the curve is a straight line.
  moveDis *= moveAcceleration;
  const double p = moveDis / moveDisMax;
  if (keepOld) _oldValue = _currentValue;
  auto curve = [p](double s, double r, double e) {
    return p * p * s + 2 * p * (1 - p) * r + (1 - p) * (1 - p) * e;
  };
  _currentValue.x = curve(_startValue.x, relayValue.x, _endValue.x);
  if (axes == 2) _currentValue.y = curve(_startValue.y, relayValue.y, _endValue.y);
}

void AnimHelper::updateDirectEasing() { easeStep(false, 2, true); }
void AnimHelper::updateRidgeEasing() { easeStep(true, 2, true); }
void AnimHelper::updateDirectEasingAlpha() { easeStep(false, 1, false); }
void AnimHelper::updateDirectEasingRotation() { easeStep(false, 1, false); }

// Puts the value back on the ground, reverses and scales the speed, and plays the sound numbered
// by the new bounce count. With bounceValue 0.5, speed 8 becomes -4.
void AnimHelper::bounce(double& value, double ground, double& speed, double& count) {
  value = ground;
  speed = -speed * bounceValue;
  count += 1;
  if (main && main->soundMaster)
    main->soundMaster->playSE(_seStrTag + "_" + rt::numberToString(count));
}

void AnimHelper::updateMoveFall() {
  _moveSpeed.x = _moveSpeed.x * airResistanceValue + gravityValue;
  _moveSpeed.y = _moveSpeed.y * airResistanceValue + gravityValue;
  if (gravityMuki.x == ANIM_DIRECTION_LEFT) {
    _currentValue.x -= _moveSpeed.x;
    // The speed test limits bounces to motion towards the ground; a negative speed is already
    // leading away from it.
    if (_currentValue.x < _groundValue.x && _moveSpeed.x > 0)
      bounce(_currentValue.x, _groundValue.x, _moveSpeed.x, bounceNum.x);
  } else if (gravityMuki.x == ANIM_DIRECTION_RIGHT) {
    _currentValue.x += _moveSpeed.x;
    if (_currentValue.x > _groundValue.x && _moveSpeed.x > 0)
      bounce(_currentValue.x, _groundValue.x, _moveSpeed.x, bounceNum.x);
  }
  if (gravityMuki.y == ANIM_DIRECTION_UP) {
    _currentValue.y -= _moveSpeed.y;
    if (_currentValue.y < _groundValue.y && _moveSpeed.y > 0)
      bounce(_currentValue.y, _groundValue.y, _moveSpeed.y, bounceNum.y);
  } else if (gravityMuki.y == ANIM_DIRECTION_DOWN) {
    _currentValue.y += _moveSpeed.y;
    if (_currentValue.y > _groundValue.y && _moveSpeed.y > 0)
      bounce(_currentValue.y, _groundValue.y, _moveSpeed.y, bounceNum.y);
  }
}

void AnimHelper::updateMoveRidghBounce() {
  _moveSpeed.y = _moveSpeed.y * airResistanceValue + gravityValue;
  // The bounce height is kept in _oldValue.y, so _currentValue stays untouched, and no sound is
  // played.
  _oldValue.y += _moveSpeed.y;
  if (_oldValue.y > _groundValue.y && _moveSpeed.y > 0) {
    _oldValue.y = _groundValue.y;
    _moveSpeed.y = -_moveSpeed.y * bounceValue;
    bounceNum.y += 1;
  }
}

void AnimHelper::rotationCountUp() {
  ++moveFrameCnt;
  setTargetRotation(targetRotation() + _moveSpeed.x);
}

bool AnimHelper::isMoveEasing() const { return rt::toInt32(moveDis) > 0; }
// Alpha distances are at most about 1, so they are scaled by 100; unscaled, a fade from 0 to 1
// would stop as soon as moveDis fell below 1.
bool AnimHelper::isMoveEasingAlpha() const { return rt::toInt32(moveDis * 100) > 0; }
bool AnimHelper::isMoveEasingRotation() const { return rt::toInt32(moveDis) > 0; }

bool AnimHelper::isSamePosition() const {
  return _startValue.x == _endValue.x && _startValue.y == _endValue.y;
}

bool AnimHelper::isBounceMax() const {
  return bounceNum.x >= BOUNCE_MAX && bounceNum.y >= BOUNCE_MAX;
}

bool AnimHelper::isMoveRidghBounce() const {
  // Ask before moving the target to _oldValue.y, since equal heights count as finished.
  return !(targetPosY() == _oldValue.y || bounceNum.y >= BOUNCE_MAX);
}

bool AnimHelper::isMostRecentSamePosition(double x, double y) const {
  const bool xMoves = gravityMuki.x == ANIM_DIRECTION_LEFT || gravityMuki.x == ANIM_DIRECTION_RIGHT;
  const bool yMoves = gravityMuki.y == ANIM_DIRECTION_UP || gravityMuki.y == ANIM_DIRECTION_DOWN;
  // An axis without a direction is ignored, and one matching axis is enough.
  return (xMoves && x == _currentValue.x) || (yMoves && y == _currentValue.y);
}

void AnimHelper::remove() {
  targetMC.reset();
  _animActiveFlg = 0;
  _startValue = relayValue = _endValue = _moveSpeed = _oldValue = _currentValue = bounceNum =
      gravityMuki = _groundValue = Pair{};
  // With main cleared, later bounces are silent and setRotationSpeed() gives 0 frames.
  main = nullptr;
}

}  // namespace game
