#pragma once
// The runtime's demonstration stage, built from the library's "DemoStage": a button that darkens
// while pressed and opens a popup, the popup's own open and close animations, and Japanese text.
// The program no longer shows it; its tests keep the runtime's input, timelines and redraws honest.
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace rt {
class Library;
}

namespace testsupport {

class DemoStage : public rt::Sprite {
 public:
  explicit DemoStage(const rt::Library& library);

  int taps() const { return taps_; }
  rt::MovieClip& popup() const { return *popup_; }
  bool popupShown() const { return popup_->visible(); }

 private:
  void tint(rt::DisplayObject& button, bool pressed);
  void pressable(const std::shared_ptr<rt::DisplayObject>& button, void (DemoStage::*onClick)());
  void buttonTapped();
  void closeTapped();
  void everyFrame();

  std::shared_ptr<rt::MovieClip> content_;
  std::shared_ptr<rt::MovieClip> popup_;
  std::shared_ptr<rt::TextField> count_;
  int taps_ = 0;
};

}  // namespace testsupport
