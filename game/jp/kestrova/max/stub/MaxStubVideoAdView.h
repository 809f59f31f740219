#pragma once
// The dummy full-screen video: an opaque panel of the display's size with tester buttons that
// choose how the video ends. Close mode offers "閉じる"; reward mode "最後まで視聴した" and
// "視聴を中断した"; "×" and "再生失敗した" are there in both. A button acts when pressed down
// and hands (rewarded, failed) to the close callback, which then is cleared.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace game {

class MaxStubVideoAdView : public rt::Sprite {
 public:
  using CloseCallback = std::function<void(bool rewarded, bool failed)>;

  MaxStubVideoAdView(double width, double height);

  void setTitle(const std::string& name);
  void setAdUnitId(const std::string& adUnitId);
  void setUseCloseButton();
  void setUseRewardAndCancelButton();
  void setCloseEventCallback(CloseCallback callback);
  void dispose();

  std::string title() const { return titleText_->text(); }
  std::string adUnitIdText() const { return adUnitIdText_->text(); }

 private:
  void press(bool rewarded, bool failed);
  void button(const std::string& name, bool rewarded, bool failed);

  std::shared_ptr<rt::MovieClip> look_;
  std::shared_ptr<rt::TextField> titleText_;
  std::shared_ptr<rt::TextField> adUnitIdText_;
  CloseCallback callback_;
};

}  // namespace game
