#pragma once
// Drives display objects' opacity from a start to an end value over a number of passes on a
// quadratic ease-out, then calls back. A pass is one call of playLoop(); a standalone runner
// also makes one pass per frame by itself. An object has at most one running fade per runner.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/corvalt/core/BaseClass.h"
#include "game/corvalt/core/IFDisposable.h"
#include "game/corvalt/utility/FadeProcess.h"
#include "game/corvalt/utility/FrameSubscription.h"

namespace corvalt {

class Fade : public BaseClass, public IFDisposable {
 public:
  static constexpr const char* VERSION = "1.0.1";
  using Callback = std::function<void()>;

  explicit Fade(bool standalone = true, bool debugLog = false);

  // Ends the frame subscription and drops every fade: pending callbacks never run.
  void dispose() override;
  // A fade already running on the object ends at once (its callback runs now). A duration of 0
  // sets the end value, calls back at once and gives 0; otherwise the opacity is set to the
  // start value and the fade's id returned. After dispose() nothing happens and the result is 0.
  virtual std::uint32_t fadeIn(const std::shared_ptr<rt::DisplayObject>& object,
                               std::uint32_t duration = 10, double startAlpha = 0,
                               double endAlpha = 1, Callback callback = nullptr);
  virtual std::uint32_t fadeOut(const std::shared_ptr<rt::DisplayObject>& object,
                                std::uint32_t duration = 10, double startAlpha = 1,
                                double endAlpha = 0, Callback callback = nullptr);
  virtual void playLoop();

 private:
  std::uint32_t start(const std::shared_ptr<rt::DisplayObject>& object, bool isFadeOut,
                      std::uint32_t duration, double startAlpha, double endAlpha,
                      Callback callback);
  std::shared_ptr<FadeProcess> find(const rt::DisplayObject* object) const;
  void sweep();

  FrameSubscription frame_;
  std::vector<std::shared_ptr<FadeProcess>> processes_;
  int passDepth_ = 0;
  bool disposed_ = false;
};

}  // namespace corvalt
