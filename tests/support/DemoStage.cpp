/*
 * Wires the library's clip to a tap counter and a popup. A tap on the button shows the popup and
 * plays "open", a tap on its close button plays "close", and the frame listener hides it when the
 * last frame is reached. The popup's visibility and playhead are the only record of its state.
 */
#include "tests/support/DemoStage.h"

#include "runtime/assets/Library.h"
#include "runtime/events/MouseEvent.h"

namespace testsupport {

DemoStage::DemoStage(const rt::Library& library) {
  content_ = library.create<rt::MovieClip>("DemoStage");
  content_->setName("screen");
  addChild(content_);
  popup_ = content_->get<rt::MovieClip>("popup");
  count_ = content_->get<rt::TextField>("countText");
  pressable(content_->get("tapButton"), &DemoStage::buttonTapped);
  pressable(popup_->get("mc_dialog.closeBtn"), &DemoStage::closeTapped);
  addEventListener(rt::Event::ENTER_FRAME, [this](rt::Event&) { everyFrame(); });
}

// The press tint: a plain darkening while the pointer holds the button.
void DemoStage::tint(rt::DisplayObject& button, bool pressed) {
  button.setColorTransform(pressed ? rt::ColorTransform(0.7, 0.7, 0.7, 1) : rt::ColorTransform());
}

void DemoStage::pressable(const std::shared_ptr<rt::DisplayObject>& button,
                          void (DemoStage::*onClick)()) {
  // The listeners hold a bare pointer, since a shared one stored in the button's own listeners
  // would keep the button alive for good.
  rt::DisplayObject* b = button.get();
  button->addEventListener(rt::MouseEvent::MOUSE_DOWN, [this, b](rt::Event&) { tint(*b, true); });
  button->addEventListener(rt::MouseEvent::MOUSE_UP, [this, b](rt::Event&) { tint(*b, false); });
  // A pointer that slides off may be released elsewhere, so leaving the button also ends the tint.
  button->addEventListener(rt::MouseEvent::ROLL_OUT, [this, b](rt::Event&) { tint(*b, false); });
  button->addEventListener(rt::MouseEvent::CLICK,
                           [this, onClick](rt::Event&) { (this->*onClick)(); });
}

void DemoStage::buttonTapped() {
  // Each tap counts, also while the popup shows; only the opening is skipped then, so its
  // animation does not restart.
  ++taps_;
  count_->setText("タップ " + std::to_string(taps_) + " 回");
  if (popup_->visible()) return;
  popup_->setVisible(true);
  popup_->gotoAndPlay("open");
}

void DemoStage::closeTapped() {
  // Only an open popup closes; a tap during its animation is ignored.
  if (!popup_->visible() || popup_->isPlaying()) return;
  popup_->gotoAndPlay("close");
}

void DemoStage::everyFrame() {
  // The close animation has ended: back to the hidden resting frame.
  if (popup_->visible() && popup_->currentFrame() == popup_->totalFrames()) {
    popup_->setVisible(false);
    // Moves the playhead off the last frame, so that showing the popup again does not meet the end
    // test above at once.
    popup_->gotoAndStop(2);
  }
}

}  // namespace testsupport
