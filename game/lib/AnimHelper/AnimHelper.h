#pragma once
// One animation channel: the state of one property pair of one target (position, size, rotation
// or opacity) on its way from a start value to an end value, and the arithmetic of every curve
// the animator offers. The channel never steps by itself: AnimHelperManager calls it.
//
// The channel does not own its target. It holds it weakly: a target that is gone counts as no
// target, so nothing is ever written to a released object.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"

namespace game {

class Main;

class AnimHelper {
 public:
  struct Pair {
    double x = 0;
    double y = 0;
  };

  static constexpr double gravityValue = 2.5;
  static constexpr double bounceValue = 0.4;
  static constexpr double airResistanceValue = 0.99;
  static constexpr std::int32_t BOUNCE_MAX = 4;
  static constexpr std::int32_t ANIM_DIRECTION_UP = 1;
  static constexpr std::int32_t ANIM_DIRECTION_DOWN = 2;
  static constexpr std::int32_t ANIM_DIRECTION_LEFT = 3;
  static constexpr std::int32_t ANIM_DIRECTION_RIGHT = 4;

  AnimHelper();

  // --- target ---
  void setTarget(const std::shared_ptr<rt::DisplayObject>& object);
  void resetTarget();
  void setTargetPos(double x = 0, double y = 0);
  void setTargetFootnotePos(double dx = 0, double dy = 0);
  void setTargetSize(double w = 0, double h = 0);
  void setTargetFootnoteSize(double dw = 0, double dh = 0);
  void setTargetRotation(double degrees = 0);
  void setTargetAlpha(double alpha = 0);
  double targetPosX() const;
  double targetPosY() const;
  double targetSizeW() const;
  double targetSizeH() const;
  double targetRotation() const;
  double targetAlpha() const;
  std::shared_ptr<rt::DisplayObject> getTargetMC() const { return targetMC.lock(); }
  bool isTargetMC() const { return !targetMC.expired(); }

  // --- state ---
  void setStartValue(double x = 0, double y = 0) { _startValue = {x, y}; }
  void setEndValue(double x = 0, double y = 0) { _endValue = {x, y}; }
  void setStartAlpha(double a) { _startValue.x = a; }
  void setEndAlpha(double a) { _endValue.x = a; }
  void setAcceleration(double a = 0.8) { moveAcceleration = a; }
  void setFallSpeed(double x = 0, double y = 0) { _moveSpeed = {x, y}; }
  void setGroundValue(double x = 0, double y = 0) { _groundValue = {x, y}; }
  void setMoveFrameMax(double frames);
  void resetMoveFrameCnt() { moveFrameCnt = 0; }
  void setEndRotation(double degrees) { _endRotation = degrees; }
  void setBounceNum(double x, double y) { bounceNum = {x, y}; }
  void setOldValue(double x, double y) { _oldValue = {x, y}; }
  void setCurrentValue(double x, double y) { _currentValue = {x, y}; }
  void seStrTag(const std::string& tag) { _seStrTag = tag; }
  void animStart() { _animActiveFlg = 1; }
  void animStop() { _animActiveFlg = 0; }
  std::int32_t animActiveFlg() const { return _animActiveFlg; }
  bool isActive() const { return _animActiveFlg > 0; }
  double startValueX() const { return _startValue.x; }
  double startValueY() const { return _startValue.y; }
  double endValueX() const { return _endValue.x; }
  double endValueY() const { return _endValue.y; }
  double moveSpeedX() const { return _moveSpeed.x; }
  double moveSpeedY() const { return _moveSpeed.y; }
  double oldValueX() const { return _oldValue.x; }
  double oldValueY() const { return _oldValue.y; }
  double currentValueX() const { return _currentValue.x; }
  double currentValueY() const { return _currentValue.y; }
  double groundValueY() const { return _groundValue.y; }
  double endRotation() const { return _endRotation; }
  double remainingDistance() const { return moveDis; }
  std::int32_t bounceNumX() const { return static_cast<std::int32_t>(bounceNum.x); }
  std::int32_t bounceNumY() const { return static_cast<std::int32_t>(bounceNum.y); }

  // --- set-up ---
  void calculationDistance();
  void calculationGravityDirection();
  void calculationMoveFrame();
  void setRotationSpeed(double seconds, double degrees);

  // --- steps ---
  void updateDirectEasing();
  void updateRidgeEasing();
  void updateDirectEasingAlpha();
  void updateDirectEasingRotation();
  void updateMoveFall();
  void updateMoveRidghBounce();
  void graduallyCountUp() { ++moveFrameCnt; }
  void rotationCountUp();

  // --- tests ---
  // True while the easing still runs (the remaining distance's whole part is above 0).
  bool isMoveEasing() const;
  bool isMoveEasingAlpha() const;
  bool isMoveEasingRotation() const;
  bool isSamePosition() const;
  bool isMoveFrameOver() const { return moveFrameCnt >= moveFrameMax; }
  bool isBounceMax() const;
  bool isMoveRidghBounce() const;
  bool isMostRecentSamePosition(double x, double y) const;

  // --- diagnostics (no output) ---
  void logDisp() { traceOutPutFlg = true; }
  void logHide() { traceOutPutFlg = false; }
  void traceName(const std::string& name) { _traceName = name; }

  void remove();

  Main* main;
  bool traceOutPutFlg = true;

 private:
  // The easing arithmetic shared by the straight and arched steps; axes is 1 or 2.
  void easeStep(bool ridge, int axes, bool keepOld);
  void bounce(double& value, double ground, double& speed, double& count);

  std::weak_ptr<rt::DisplayObject> targetMC;
  std::int32_t _animActiveFlg = 0;
  double moveAcceleration = 0.8;
  double moveDis = 0;
  double moveDisMax = 0;
  std::string _seStrTag;
  std::int32_t moveFrameCnt = 0;
  std::int32_t moveFrameMax = 0;
  double _endRotation = 0;
  std::string _traceName;
  Pair _startValue;
  Pair relayValue;
  Pair _endValue;
  Pair _moveSpeed;
  Pair _oldValue;
  Pair _currentValue;
  Pair bounceNum;
  Pair gravityMuki;
  Pair _groundValue;
};

}  // namespace game
