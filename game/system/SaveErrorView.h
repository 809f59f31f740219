#pragma once
// What shows the save database's full-screen error screen: OneSQL decides the message, the
// optional button and its action; the view puts them on the display. The screen never closes.
#include <functional>
#include <string>

namespace game {

class SaveErrorView {
 public:
  virtual ~SaveErrorView() = default;
  // `errMSG` is HTML text; an empty `btnMsg` hides the button.
  virtual void show(const std::string& errMSG, const std::string& btnMsg,
                    std::function<void()> action) = 0;
};

}  // namespace game
