#pragma once
// The veil with an animation shown while a request is under way. Its owner ticks it with
// playLoop() once a frame, puts it on top of the root and takes it off in the close callback.
// Parts from the library: `pop` (holding the clip `animation` with a "start" label) and `bg`.
#include <cstdint>
#include <functional>
#include <memory>

#include "game/corvalt/core/BaseClipClass.h"
#include "game/corvalt/core/IFDisposable.h"
#include "game/corvalt/utility/Delay.h"
#include "game/corvalt/utility/Fade.h"

namespace corvalt {

class ConnectingPop : public BaseClipClass, public IFDisposable {
 public:
  static constexpr const char* VERSION = "1.0.1";

  explicit ConnectingPop(std::int32_t waitForFadeIn = 0, std::int32_t fadeDuration = 7,
                         bool debugLog = false);

  // Shows the parts and, after the wait, fades them in. While a wait has been started (until
  // the next close) a further show only keeps the overlay up.
  void show();
  // Fades the parts out; at the end they hide and the close callback runs once, unless a show
  // came in between.
  void close();
  void setCloseCallback(std::function<void()> callback);
  // The wait before the fade-in and the fade length, in frames, from the next show or close on
  // (for an overlay the library builds with the defaults).
  void setFrames(std::int32_t waitForFadeIn, std::int32_t fadeDuration) {
    _waitForFadeInFrames = waitForFadeIn;
    _fadeDurationFrames = fadeDuration;
  }
  // One frame: the fade runner, then the delay runner.
  void playLoop();
  // A new background: one 500 x 500 rectangle of the colour, faded in to alpha from now on.
  void setBgColor(std::uint32_t color = 0, double alpha = 0.5);
  void dispose() override;

  bool isShown() const { return _isShown; }

 private:
  void popFadeOutedCallback();

  bool _isShown = false;
  std::uint32_t _delayId = 0;
  std::int32_t _waitForFadeInFrames;
  std::int32_t _fadeDurationFrames;
  double _popOrgAlpha = 1;
  double _bgOrgAlpha = 1;
  std::function<void()> _closedCallback;
  Fade _fade;
  Delay _delay;
  std::shared_ptr<rt::MovieClip> _pop;
  std::shared_ptr<rt::MovieClip> _bg;
  std::shared_ptr<rt::MovieClip> _animation;
};

}  // namespace corvalt
