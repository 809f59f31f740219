/*
 * Turns the pointer notices of one display object into calls of up to five handlers: press,
 * release, drag, roll-out and roll-over. down_flg links the notices: a press sets it, and a
 * release or roll-out clears it and restores the look. Handlers are deferred, except for the drag
 * handler, which a per-frame poll calls between press and release.
 */
#include "game/system/MyClick.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

std::shared_ptr<rt::DisplayObject> targetOf(const rt::Event& e) {
  auto* o = dynamic_cast<rt::DisplayObject*>(e.target());
  return o ? o->weak_from_this().lock() : nullptr;
}

// Handlers run 1 ms after their notice. The pending call owns the handler, the event and the
// event's target, so it runs safely even when the registration or the object went away.
void defer(const MyClick::Handler& handler, rt::Event& e) {
  if (!handler) return;
  auto event = std::dynamic_pointer_cast<rt::MouseEvent>(e.shared_from_this());
  if (!event) return;
  rt::callLater(1, [handler, event, keep = targetOf(e)] { handler(*event); });
}

// Falls back from the object's own stage to the current one, and to a default point when there is
// neither.
rt::Point stagePointer(const rt::DisplayObject& obj) {
  if (const rt::Stage* s = obj.stage()) return s->pointer();
  if (const rt::Stage* s = rt::Stage::current()) return s->pointer();
  return {};
}

}  // namespace

MyClick::MyClick(std::shared_ptr<rt::DisplayObject> o) : obj(std::move(o)) {}

MyClick::~MyClick() {
  if (obj) {
    if (pressId_) obj->removeEventListener(rt::MouseEvent::MOUSE_DOWN, pressId_);
    if (releaseId_) obj->removeEventListener(rt::MouseEvent::MOUSE_UP, releaseId_);
    if (outId_) obj->removeEventListener(rt::MouseEvent::ROLL_OUT, outId_);
    if (overId_) obj->removeEventListener(rt::MouseEvent::ROLL_OVER, overId_);
  }
}

void MyClick::follow(unsigned notices) {
  // Only notices not yet followed get a listener. With press, release and out followed (7), asking
  // for out again (4) leaves 4 & ~7 = 0, so no handler ever runs twice for one notice.
  const unsigned add = notices & ~followed_;
  followed_ |= notices;
  // The listeners hold the target weakly. The target owns the object, so a strong reference in the
  // object's listeners would keep both alive for good. It requires that a shared_ptr owns this
  // target.
  std::weak_ptr<MyClick> weak = weak_from_this();
  auto bind = [weak](void (MyClick::*fn)(rt::Event&)) {
    return [weak, fn](rt::Event& e) {
      if (auto self = weak.lock()) ((*self).*fn)(e);
    };
  };
  if (add & kPress)
    pressId_ = obj->addEventListener(rt::MouseEvent::MOUSE_DOWN, bind(&MyClick::onPress));
  if (add & kRelease)
    releaseId_ = obj->addEventListener(rt::MouseEvent::MOUSE_UP, bind(&MyClick::onRelease));
  if (add & kOut) outId_ = obj->addEventListener(rt::MouseEvent::ROLL_OUT, bind(&MyClick::onOut));
  if (add & kOver)
    overId_ = obj->addEventListener(rt::MouseEvent::ROLL_OVER, bind(&MyClick::onOver));
}

// The object, its keys, lightness values and clickFlg are kept. Resetting followed_ lets a later
// follow() attach listeners again.
void MyClick::endRegistration() {
  setFunc1 = setFunc2 = setFunc3 = setFunc4 = setFunc5 = nullptr;
  setFunc1Flg = setFunc2Flg = setFunc3Flg = setFunc4Flg = setFunc5Flg = false;
  downEventFlg = 0;
  downFrameNextFlg = 0;
  if (pressId_) obj->removeEventListener(rt::MouseEvent::MOUSE_DOWN, pressId_);
  if (releaseId_) obj->removeEventListener(rt::MouseEvent::MOUSE_UP, releaseId_);
  if (outId_) obj->removeEventListener(rt::MouseEvent::ROLL_OUT, outId_);
  if (overId_) obj->removeEventListener(rt::MouseEvent::ROLL_OVER, overId_);
  pressId_ = releaseId_ = outId_ = overId_ = 0;
  followed_ = 0;
  stopPoll();
}

void MyClick::tint(double l) {
  if (meido_change_ng || obj->alpha() == 0) return;
  // Negative values scale towards black, positive ones towards white. At l = -0.25 a channel of
  // 200 becomes 200 * 0.75 = 150; at l = 0.5 it becomes 200 * 0.5 + 127.5 = 227.5. Zero leaves the
  // colours unchanged.
  const double m = l < 0 ? 1 + l : 1 - l;
  const double o = l < 0 ? 0 : 255 * l;
  obj->setColorTransform(rt::ColorTransform(m, m, m, obj->alpha(), o, o, o, 0));
}

void MyClick::twoFrame(int frame) {
  if (downFrameNextFlg == 0) return;
  if (auto* clip = obj->asMovieClip()) clip->gotoAndStop(frame);
}

void MyClick::stopPoll() {
  poll_.reset();
  backTarget_.reset();
}

void MyClick::onPress(rt::Event& e) {
  if (!clickFlg) return;
  if (setFunc3Flg) {
    if (!poll_.active()) {
      std::weak_ptr<MyClick> weak = weak_from_this();
      poll_.start([weak] {
        if (auto self = weak.lock()) self->poll();
      });
    }
    // The press event is kept because poll() hands this same object to the drag handler, with its
    // local position rewritten.
    back_e = std::dynamic_pointer_cast<rt::MouseEvent>(e.shared_from_this());
    backTarget_ = targetOf(e);
    const rt::Point p = stagePointer(*obj);
    back_eX = rt::toInt32(p.x);
    back_eY = rt::toInt32(p.y);
  }
  down_flg = 1;
  tint(meido);
  twoFrame(2);
  if (setFunc1Flg) defer(setFunc1, e);
}

void MyClick::onRelease(rt::Event& e) {
  stopPoll();
  // An Up handler runs before the down_flg test, so it needs no press; a Click handler comes after
  // it and does.
  if (setFunc2Flg && func2Kind == UpKind::Up && clickFlg) defer(setFunc2, e);
  if (down_flg == 0) return;
  // The look is restored even if clickFlg was switched off during the press; only the handlers are
  // held back.
  down_flg = 0;
  tint(defMeido);
  twoFrame(1);
  if (setFunc2Flg && func2Kind == UpKind::Click && clickFlg) defer(setFunc2, e);
}

void MyClick::onOut(rt::Event& e) {
  stopPoll();
  if (down_flg == 0) return;
  // Clearing the flag here means that leaving the object cancels the click: a release after coming
  // back finds no press.
  down_flg = 0;
  if (!setFunc1Flg && !setFunc2Flg) return;
  tint(defMeido);
  twoFrame(1);
  if (setFunc4Flg) defer(setFunc4, e);
}

void MyClick::onOver(rt::Event& e) {
  if (setFunc5Flg) defer(setFunc5, e);
}

void MyClick::poll() {
  if (down_flg == 0 || !setFunc3Flg || !back_e) return;
  const rt::Point p = stagePointer(*obj);
  // While the pointer is exactly at the press point nothing is called, even if it has moved away
  // and returned.
  if (p.x == back_eX && p.y == back_eY) return;
  if (auto* target = dynamic_cast<rt::DisplayObject*>(back_e->target())) {
    const rt::Point local = target->globalToLocal(p);
    back_e->localX = local.x;
    back_e->localY = local.y;
  }
  // Called at once, not deferred; the handler may end the registration.
  auto keep = shared_from_this();
  // Copied because endRegistration() empties setFunc3, which would destroy the function while it
  // is still running.
  auto handler = setFunc3;
  auto event = back_e;
  if (handler) handler(*event);
}

}  // namespace game
