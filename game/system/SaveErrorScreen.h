#pragma once
// The save database's full-screen error screen: an opaque panel over the whole display with
// the message as HTML text and, when given, one button. It sits on top of the application's
// display tree and is raised there again every frame (not while the application is
// suspended). It never closes: the player restarts the app.
#include <functional>
#include <memory>
#include <string>

#include "game/system/SaveErrorView.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/stage/RunLoop.h"

namespace game {

class SaveErrorScreen : public rt::Sprite, public SaveErrorView {
 public:
  // Where the screen goes and how large the display is, read when it is shown.
  struct Host {
    std::weak_ptr<rt::DisplayObjectContainer> root;  // the application object
    double stageWidth = 640;
    double stageHeight = 1120;
    std::function<double()> displayWidth;
    std::function<double()> displayHeight;
    std::function<bool()> suspended;  // the application's chudanFlg is 1
  };

  explicit SaveErrorScreen(Host host);
  ~SaveErrorScreen() override;

  void show(const std::string& errMSG, const std::string& btnMsg,
            std::function<void()> action) override;

  std::shared_ptr<rt::Sprite> errBg;
  std::shared_ptr<rt::TextField> errTxt;
  std::shared_ptr<rt::Sprite> errBtn;
  std::shared_ptr<rt::TextField> errBtnTxt;

 private:
  void raise();

  Host host;
  std::function<void()> errLastFunc;
  rt::RunLoop::Id frameId = 0;
  bool frameHooked = false;
};

}  // namespace game
