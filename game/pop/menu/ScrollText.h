#pragma once
// A text that scrolls inside its window: the dialog's "textContainer" (holding "messageText",
// growing with its text) under the mask "textMask", one drag scroller, and optionally a
// position meter (a handle on a bar). Used by the answer, the mail confirmation and the news
// view.
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace game {

class MyScroll;

class ScrollText {
 public:
  ScrollText();
  ~ScrollText();
  ScrollText(const ScrollText&) = delete;
  ScrollText& operator=(const ScrollText&) = delete;

  // Finds the parts below dialogBody; nothing happens later when they are missing.
  void attach(rt::DisplayObjectContainer& dialogBody);
  // Sets the text, the window height (0 keeps the mask's) and the meter's bar, measures the
  // content and starts the scroller with the start of the text in view.
  void show(const std::string& text, double windowHeight = 0,
            const std::shared_ptr<rt::Sprite>& bar = nullptr,
            const std::shared_ptr<rt::Sprite>& handle = nullptr);
  void play_loop();
  void remove();

  std::shared_ptr<rt::Sprite> container;
  std::shared_ptr<rt::DisplayObject> mask;
  std::shared_ptr<rt::TextField> messageText;
  std::unique_ptr<MyScroll> scroll;

 private:
  double top_ = 0;
};

}  // namespace game
