#pragma once
// Animates display objects for one owner: four channels (position, size, rotation, opacity),
// each with its own target and mode, one shared start delay and one end callback that reports
// the first arrival once. It steps only when the owner calls play_loop (one step per call).
//
// The manager does not own its targets (a target that is gone stops its channel), and an end
// callback may start new animations, call remove() on this manager, or drop the owner's last
// reference to it: the step then returns without touching anything.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/lib/AnimHelper/AnimHelper.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class AnimHelperManager : public rt::MovieClip {
 public:
  using Target = std::shared_ptr<rt::DisplayObject>;

  static constexpr std::int32_t ANIM_NONE = 0;
  static constexpr std::int32_t ANIM_MOVE_EASING = 1;
  static constexpr std::int32_t ANIM_MOVE_RIDGE_EASING = 2;
  static constexpr std::int32_t ANIM_MOVE_GRAVITY = 3;
  static constexpr std::int32_t ANIM_MOVE_RIDGE_BOUNCE = 4;
  static constexpr std::int32_t ANIM_MOVE_GRADUALLY = 5;
  static constexpr std::int32_t ANIM_EASING_CONSECUTIVE = 6;
  static constexpr std::int32_t ANIM_ROTATION_EASING = 100;
  static constexpr std::int32_t ANIM_ROTATION_GRADUALLY = 101;
  static constexpr std::int32_t ANIM_SCALING_EASING = 200;
  static constexpr std::int32_t ANIM_SCALING_GRAVITY = 201;
  static constexpr std::int32_t ANIM_SCALING_GRADUALLY = 202;
  static constexpr std::int32_t ANIM_ALPHA_NORMAL = 300;

  static constexpr std::int32_t CONSECUTIVE_MAX = 100;
  static constexpr std::int32_t CONSECUTIVE_TYPE_MAX = 7;
  static constexpr std::int32_t CONSECUTIVE_X = 0;
  static constexpr std::int32_t CONSECUTIVE_Y = 1;
  static constexpr std::int32_t CONSECUTIVE_SIZE_W = 2;
  static constexpr std::int32_t CONSECUTIVE_SIZE_H = 3;
  static constexpr std::int32_t CONSECUTIVE_ALPHA = 4;
  static constexpr std::int32_t CONSECUTIVE_ACCEL = 5;
  static constexpr std::int32_t CONSECUTIVE_DELAY = 6;

  AnimHelperManager();

  void setMoveEasing(const Target& object, double endPosX, double endPosY,
                     double acceleration = 0.8);
  void setMoveRidgeEasing(const Target& object, double endPosX, double endPosY,
                          double acceleration = 0.8);
  void setMoveGravity(const Target& object, double endPosX, double endPosY,
                      const std::string& seStr = "", double speed = 5);
  void setMoveRidgeGravityY(const Target& object, double endPosY, double moveX, double moveY = -50,
                            const std::string& seStr = "");
  void setMoveGradually(const Target& object, double endPosX, double endPosY,
                        double moveFrame = 24);
  // Points of x, y, width, height, alpha and optionally the factor and the delay (seconds) of
  // the leg that ends there. At most 101 points are used.
  void setMoveEasingConsecutive(const Target& object,
                                const std::vector<std::vector<double>>& posArr);
  void setRotationGradually(const Target& object, double rotationPlus, double moveSeconds = 0.5);
  void setScalingEasing(const Target& object, double endSizeW, double endSizeH,
                        double acceleration = 0.8);
  void setScalingGravity(const Target& object, double endSizeW, double endSizeH,
                         const std::string& seStr = "", double speed = 5);
  void setScalingGradually(const Target& object, double endSizeW, double endSizeH,
                           double moveFrame = 24);
  void setAlphaEasing(const Target& object, double endAlpha, double acceleration = 0.8);

  void moveSet(const Target& object, double endPosX, double endPosY, double acceleration = 0.8) {
    setMoveEasing(object, endPosX, endPosY, acceleration);
  }
  void moveSetGravity(const Target& object, double endPosX, double endPosY,
                      const std::string& seStr = "", double speed = 5) {
    setMoveGravity(object, endPosX, endPosY, seStr, speed);
  }
  void moveSetGradually(const Target& object, double endPosX, double endPosY,
                        double moveFrame = 1) {
    setMoveGradually(object, endPosX, endPosY, moveFrame);
  }
  void rotationGraduallySet(const Target& object, double rotationPlus, double moveSeconds = 0.5) {
    setRotationGradually(object, rotationPlus, moveSeconds);
  }

  // One step of every running channel.
  void play_loop();
  bool isMove() const;
  void setEndCallBack(std::function<void()> fn) { endFunction = std::move(fn); }
  void setDelaySeconds(double seconds);
  // Puts every target at its end, stops everything and drops the end callback (not called).
  void moveAllStop();
  void remove();

  std::int32_t moveAnimFlg() const { return _moveAnimFlg; }
  std::int32_t rotationAnimFlg() const { return _rotationAnimFlg; }
  std::int32_t scalingAnimFlg() const { return _scalingAnimFlg; }
  std::int32_t alphaAnimFlg() const { return _alphaAnimFlg; }
  double oldPosX() const { return posAnimHelper ? posAnimHelper->oldValueX() : 0; }
  double oldPointY() const { return posAnimHelper ? posAnimHelper->oldValueY() : 0; }
  std::int32_t easingConsecutivesCnt() const { return _easingConsecutivesCnt; }
  std::int32_t easingConsecutivesTimes() const { return _easingConsecutivesTimes; }
  std::int32_t delayTime = 0;

  void setTraceName(const std::string& name);
  void setTraceOutPutFlg(bool flag);

  Main* main;
  std::string seStrTag;
  std::unique_ptr<AnimHelper> posAnimHelper, sizeAnimHelper, rotationAnimHelper, alphaAnimHelper;
  bool traceOutPutFlg = false;
  std::string traceName;

 private:
  using Row = std::array<double, CONSECUTIVE_TYPE_MAX + 1>;

  void startEasing(AnimHelper& ch, const Target& object, double sx, double sy, double ex, double ey,
                   double acceleration);
  bool startFall(AnimHelper& ch, std::int32_t& mode, const Target& object, double sx, double sy,
                 double ex, double ey, const std::string& seStr, double speed);
  void startGradually(AnimHelper& ch, const Target& object, double sx, double sy, double ex,
                      double ey, double moveFrame);
  void drop(AnimHelper& ch, std::int32_t& mode);
  // Ends a channel by arrival; false when the end callback removed the manager.
  bool finish(AnimHelper& ch, std::int32_t& mode);
  bool stepPosition();
  bool stepRotation();
  bool stepSize();
  bool stepAlpha();
  bool stepChain();
  void startLeg(const Row& row, bool withSize, bool withAlpha);
  void traceTarget(const Target& object);

  std::int32_t _moveAnimFlg = 0;
  std::int32_t _rotationAnimFlg = 0;
  std::int32_t _scalingAnimFlg = 0;
  std::int32_t _alphaAnimFlg = 0;
  std::function<void()> endFunction;
  std::int32_t _easingConsecutivesCnt = 0;
  std::int32_t _easingConsecutivesTimes = 0;
  std::optional<std::array<Row, CONSECUTIVE_MAX + 1>> easingConsecutives;
  // Whether the chain drives the size and alpha channels (a start of their own takes them over).
  bool chainSize_ = false;
  bool chainAlpha_ = false;
  bool removed_ = false;
};

}  // namespace game
