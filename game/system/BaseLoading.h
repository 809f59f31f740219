#pragma once
// The protocol of the loading curtain: the scene controller adds it on top of the application
// object, starts its fade-out, acts on its fully closed frame, holds it there and starts its
// fade-in; the curtain takes itself off the display at its last frame and then calls the
// fade-in callback once.
//
// Timeline: 1 rest (invisible, out of sight), 2..9 closing, 10 fully closed, 11 hold and start
// of the opening, 12..17 opening, 18 open and off the display.
#include <functional>
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/stage/RunLoop.h"

namespace game {

class BaseLoading : public rt::MovieClip {
 public:
  static constexpr int FADE_OUT_END = 10;
  static constexpr int HOLD = 11;
  static constexpr int FADE_IN_END = 18;

  ~BaseLoading() override;

  void setup(std::shared_ptr<rt::MovieClip> inner);
  bool isShown() const { return parent() != nullptr; }
  void startFadeOut();
  bool isFadingOut() const { return currentFrame() < FADE_OUT_END; }
  bool isFinishedFadeOut() const { return currentFrame() == FADE_OUT_END; }
  void keepFadeOut();
  void startFadeIn(std::function<void()> callback = nullptr);
  bool isFadingIn() const { return currentFrame() > 12 && currentFrame() < 17; }
  bool isFinishedFadeIn() const { return currentFrame() == FADE_IN_END; }
  // The inner picture: the loading picture (frame 1) or the pre-interstitial one (frame 2).
  void changeToLoading();
  void changeToPreInter();
  void changeToShowInterNow();

  std::shared_ptr<rt::MovieClip> inner;
  std::function<void()> fadeInCallback;

 protected:
  // Run at the start of every fade-out: registers the fade check once.
  virtual void _startFadeOut();
  // Run at the start of every fade-in: keeps the callback (and the check, if it was dropped).
  virtual void _startFadeIn(std::function<void()> callback);

 private:
  // Registers the fade check once.
  void watch();
  void fadeCheck();
  rt::RunLoop::Id checkId = 0;
};

}  // namespace game
