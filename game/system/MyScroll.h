#pragma once
// Drag scrolling of a list clip inside its mask: the content follows the finger once it has
// moved more than 10 whole pixels, coasts after the release with a velocity that decays by 0.92
// a frame, springs back into its bounds starting with an eighth of the overshoot, hides the rows
// outside the view and can drive a scroll bar. The owner calls play_loop once per frame.
//
// The scroller takes the runtime's pointer notices directly (not through the tap registry).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/system/DummySprite.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/MouseEvent.h"

namespace game {

class DepthManager;
class Main;

class MyScroll {
 public:
  explicit MyScroll(const std::shared_ptr<rt::Sprite>& container);
  virtual ~MyScroll();
  MyScroll(const MyScroll&) = delete;
  MyScroll& operator=(const MyScroll&) = delete;

  // Measures the content: the hit rectangle, the bounds and the view band.
  virtual void checkMySize();
  void _start() { startFlg = true; }
  void _stop() { startFlg = false; }
  virtual void play_loop();
  bool isMoving() const;
  void movementReset();
  // (y − MIN_Y) / DISTANCE limited to 0..1: 1 shows the start of the content, 0 its end.
  double getNowPercent() const;
  void OrderDepth(double percents);
  void toUseDepthMeter(const std::shared_ptr<rt::Sprite>& handle,
                       const std::shared_ptr<rt::Sprite>& track,
                       const std::shared_ptr<rt::Sprite>& upButton = nullptr,
                       const std::shared_ptr<rt::Sprite>& downButton = nullptr);
  void toEjectDepthMeter();
  // Another clip that drives the scroller with its press, move, release and roll-out.
  void addRegistHandler(const std::shared_ptr<rt::Sprite>& clip);
  void _noTouch() { mouseDownFlg = 0; }
  void _mouseLeave() { mouseDownFlg = 0; }
  void _remove();

  Main* main;
  std::shared_ptr<rt::Sprite> TargetContainer;
  std::shared_ptr<DummySprite> tgHitArea;
  bool startFlg = false;
  double MIN_Y = 0;
  double MAX_Y = 0;
  double DISTANCE = 0;
  std::optional<double> VIEW_AREA_MIN_Y;
  std::optional<double> VIEW_AREA_MAX_Y;
  std::int32_t mouseDownFlg = 0;
  double click_Y = 0;
  double def_click_Y = 0;
  double movementY = 0;
  double loopMovementY = 0;
  std::int32_t zeroFlg = 0;
  double TargetMementoY = 0;
  std::vector<std::shared_ptr<rt::MovieClip>> containsMcs;
  std::vector<std::shared_ptr<rt::Sprite>> handlers;
  std::weak_ptr<rt::DisplayObject> scene;
  double MIN_HIT_SIZE = 0;
  bool isMinimum = false;
  double down = 0, downT = 0, mX = 0, mY = 0;
  std::unique_ptr<DepthManager> depthManager;

 protected:
  struct Deferred {};
  // Builds without measuring, for a subclass that measures with its own checkMySize.
  MyScroll(const std::shared_ptr<rt::Sprite>& container, Deferred);
  virtual void _visibleCheck();
  virtual void _move(rt::MouseEvent& e);
  // Steps 1 to 3 of the frame: spring back and coast.
  void coast();
  // Measures with a fixed view band in place of the mask's.
  void measure(std::optional<std::pair<double, double>> fixedBand);

 private:
  struct Listening {
    std::weak_ptr<rt::DisplayObject> target;
    const char* type;
    rt::ListenerId id;
  };
  void build(const std::shared_ptr<rt::Sprite>& container);
  void follow(const std::shared_ptr<rt::DisplayObject>& target, const char* type,
              void (MyScroll::*fn)(rt::Event&));
  void followDriver(const std::shared_ptr<rt::Sprite>& clip);
  void onPress(rt::Event& e);
  void onMove(rt::Event& e);
  void onEnd(rt::Event& e);
  void syncBar();
  void unfollowAll();

  std::vector<Listening> listening_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
