/*
 * Forwards calls to the page loader a subclass supplies, doing nothing when there is none, and
 * handles the clip's place on its root.
 */
#include "game/HouseAdClip.h"

#include "game/common/HouseAdView.h"
#include "runtime/events/MouseEvent.h"

namespace game {

void HouseAdClip::_chudan() {
  if (auto* loader = pageLoader()) loader->_chudan();
}

void HouseAdClip::_onActive() {
  if (auto* loader = pageLoader()) loader->_onActive();
}

bool HouseAdClip::isStart() const {
  const auto* loader = pageLoader();
  return loader && loader->startFlg == 1;
}

void HouseAdClip::releaseView() {
  if (auto* loader = pageLoader()) loader->_deleteWebView();
}

void HouseAdClip::raiseOnRoot() {
  if (!root_) return;
  auto me = std::static_pointer_cast<rt::DisplayObject>(self());
  if (!parent()) root_->addChild(me);
  // The last child index is the front, so a clip that was already on the root also comes to the
  // top.
  root_->setChildIndex(me, root_->numChildren() - 1);
}

void HouseAdClip::detach(rt::DisplayObject* closeButton) {
  // An id of 0 means no listener is registered.
  if (closeButton && closeId_)
    closeButton->removeEventListener(rt::MouseEvent::MOUSE_DOWN, closeId_);
  closeId_ = 0;
  if (parent()) parent()->removeChild(this);
  if (auto* loader = pageLoader()) loader->_stop();
  // Emptying the callbacks also releases whatever they captured.
  completeCallback = nullptr;
  failedCallback = nullptr;
  stopCallback = nullptr;
}

}  // namespace game
