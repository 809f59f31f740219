/*
 * Tells a tap from a drag by keeping the points and times of the last press and release on a
 * followed object.
 */
#include "game/pop/menu/PressRecord.h"

#include <cmath>

#include "runtime/events/MouseEvent.h"
#include "runtime/stage/RunLoop.h"

namespace game {

void PressRecord::follow(const std::shared_ptr<rt::DisplayObject>& target) {
  // Following a new target drops the old listeners first, and a null target just ends the
  // following.
  unfollow();
  if (!target) return;
  target_ = target;
  downId_ = target->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this](rt::Event& e) {
    if (auto* m = dynamic_cast<rt::MouseEvent*>(&e))
      onDown(m->stageX(), m->stageY(), rt::getTimer());
  });
  upId_ = target->addEventListener(rt::MouseEvent::MOUSE_UP, [this](rt::Event& e) {
    if (auto* m = dynamic_cast<rt::MouseEvent*>(&e)) onUp(m->stageX(), m->stageY(), rt::getTimer());
  });
}

void PressRecord::unfollow() {
  if (auto t = target_.lock()) {
    t->removeEventListener(rt::MouseEvent::MOUSE_DOWN, downId_);
    t->removeEventListener(rt::MouseEvent::MOUSE_UP, upId_);
  }
  target_.reset();
}

void PressRecord::onDown(double x, double y, double ms) {
  // The release starts out equal to the press, so a press still held measures 0 px and 0 ms.
  downX_ = upX_ = x;
  downY_ = upY_ = y;
  downMs_ = upMs_ = ms;
  pressed_ = true;
}

void PressRecord::onUp(double x, double y, double ms) {
  if (!pressed_) return;
  upX_ = x;
  upY_ = y;
  upMs_ = ms;
}

bool PressRecord::wasDrag() const {
  if (!pressed_) return false;
  // Straight-line distance: 18 px across and 24 px down make 30, which already counts as a drag.
  const double moved = std::hypot(upX_ - downX_, upY_ - downY_);
  return moved >= DRAG_DISTANCE || upMs_ - downMs_ >= DRAG_MS;
}

}  // namespace game
