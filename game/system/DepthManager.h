#pragma once
// The scroll bar of a drag scroller: a handle moved over a track follows the scroller's content,
// and dragging on the track (or tapping the optional up and down buttons) drives it.
#include <memory>

#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"

namespace game {

class Main;
class MyScroll;

class DepthManager {
 public:
  DepthManager(MyScroll* scroller, const std::shared_ptr<rt::Sprite>& handle,
               const std::shared_ptr<rt::Sprite>& track);
  DepthManager(const DepthManager&) = delete;
  DepthManager& operator=(const DepthManager&) = delete;

  void addUpDownBtn(const std::shared_ptr<rt::Sprite>& up, const std::shared_ptr<rt::Sprite>& down);
  // Each tap moves the content by 5 % of its scroll distance.
  void _scrollUp(rt::MouseEvent& e);
  void _scrollDown(rt::MouseEvent& e);
  // Places the handle for the fraction (1: the top of its range).
  void synchroDepth(double percents);
  void _remove();

  Main* main;
  std::shared_ptr<rt::Sprite> myBar;
  std::shared_ptr<rt::Sprite> depthEventArea;
  MyScroll* myMonitor;
  double MIN_Y = 0;
  double MAX_Y = 0;
  double DISTANCE = 0;
  double bar_pos_hosei = 0;
  std::shared_ptr<rt::Sprite> myUEbtn;
  std::shared_ptr<rt::Sprite> mySHITAbtn;
  double memento = 0;

 protected:
  void _barMove(rt::MouseEvent& e);
  void checkLimit();

 private:
  void scrollBy(double step);
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace game
