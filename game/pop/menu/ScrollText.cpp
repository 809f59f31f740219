/*
 * Shows a text in a masked window and lets a MyScroll object move it. attach must come before
 * show; play_loop then advances the scroller until remove.
 */
#include "game/pop/menu/ScrollText.h"

#include "game/system/MyScroll.h"

namespace game {

ScrollText::ScrollText() = default;
// Owners call remove() from their _delete; a popup destroyed with its scene only drops its parts.
ScrollText::~ScrollText() = default;

void ScrollText::attach(rt::DisplayObjectContainer& body) {
  container = body.find<rt::Sprite>("textContainer");
  mask = body.find<rt::DisplayObject>("textMask");
  messageText = body.find<rt::TextField>("textContainer.messageText");
  // The resting position, taken before scrolling can move the container.
  if (container) top_ = container->y();
  if (messageText) messageText->setMouseEnabled(false);
}

void ScrollText::show(const std::string& text, double windowHeight,
                      const std::shared_ptr<rt::Sprite>& bar,
                      const std::shared_ptr<rt::Sprite>& handle) {
  if (!container || !messageText) return;
  messageText->setText(text);
  if (mask) {
    if (windowHeight > 0) mask->setHeight(windowHeight);
    container->setMask(mask);
  }
  // An earlier text may have been left scrolled, so the container returns to the top before the
  // new scroller is built on it.
  container->setY(top_);
  if (scroll) scroll->_remove();
  scroll = std::make_unique<MyScroll>(container);
  if (bar && handle) scroll->toUseDepthMeter(handle, bar);
  scroll->_start();
  scroll->movementReset();
}

void ScrollText::play_loop() {
  if (scroll) scroll->play_loop();
}

void ScrollText::remove() {
  if (scroll) {
    // The meter is detached while the scroller still exists.
    scroll->toEjectDepthMeter();
    scroll->_remove();
  }
  scroll.reset();
  if (container) container->setMask(nullptr);
}

}  // namespace game
