#pragma once
// The last press on a scrolling list dialog, so a row released at the end of a drag or after a
// long hold does not count as a tap: press and release points (stage pixels) and times (run
// clock, ms). The dialog listens on itself; presses bubble up to it from the rows.
#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/events/Event.h"

namespace game {

class PressRecord {
 public:
  static constexpr double DRAG_DISTANCE = 30;
  static constexpr double DRAG_MS = 500;

  // Starts following presses and releases on target (the dialog).
  void follow(const std::shared_ptr<rt::DisplayObject>& target);
  void unfollow();
  // The last press moved DRAG_DISTANCE px or more or lasted DRAG_MS or more; false before any
  // press has been released.
  bool wasDrag() const;
  // A press still held counts with its time so far and no movement yet.
  void onDown(double x, double y, double ms);
  void onUp(double x, double y, double ms);

 private:
  std::weak_ptr<rt::DisplayObject> target_;
  rt::ListenerId downId_ = 0;
  rt::ListenerId upId_ = 0;
  double downX_ = 0, downY_ = 0, downMs_ = 0;
  double upX_ = 0, upY_ = 0, upMs_ = 0;
  bool pressed_ = false;
};

}  // namespace game
