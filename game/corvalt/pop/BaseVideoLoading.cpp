/*
 * Runs a loading overlay on its own timeline: show() raises and plays it, close() hides and
 * rewinds it. A release on the cancel button just sets _isCancel, and the overlay stays up until
 * its owner closes it.
 */
#include "game/corvalt/pop/BaseVideoLoading.h"

#include "runtime/events/MouseEvent.h"

namespace corvalt {

BaseVideoLoading::BaseVideoLoading(double x, double y, std::string lang)
    : BaseClipClass("BaseVideoLoading", false), _lang(std::move(lang)) {
  setX(x);
  setY(y);
  setVisible(false);
}

void BaseVideoLoading::show() {
  if (auto* p = parent()) p->setChildIndex(this, p->numChildren() - 1);
  setVisible(true);
  _isCancel = false;
  play();
}

void BaseVideoLoading::close() {
  setVisible(false);
  gotoAndStop(1);
}

void BaseVideoLoading::dispose() {
  close();
  // The handler captures this, so it is detached here; zeroing the id lets a repeated dispose()
  // skip the removal.
  if (_cancelButton && cancelId_ != 0) {
    _cancelButton->removeEventListener(rt::MouseEvent::MOUSE_UP, cancelId_);
    cancelId_ = 0;
  }
}

void BaseVideoLoading::setBgColor(std::uint32_t color, double alpha) {
  // Zero multipliers drop the original colours and the offsets supply the new ones: 0xFF8000 gives
  // 255, 128 and 0.
  rt::ColorTransform ct(0, 0, 0, 1, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF, 0);
  _bg->setColorTransform(ct);
  _bg->setAlpha(alpha);
}

void BaseVideoLoading::setBackground(std::shared_ptr<rt::DisplayObject> bg) { _bg = std::move(bg); }

void BaseVideoLoading::setCancelButton(std::shared_ptr<rt::DisplayObject> cancelBtn) {
  _cancelButton = std::move(cancelBtn);
  cancelId_ = _cancelButton->addEventListener(rt::MouseEvent::MOUSE_UP,
                                              [this](rt::Event&) { _isCancel = true; });
}

}  // namespace corvalt
