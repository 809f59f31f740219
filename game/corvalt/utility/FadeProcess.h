#pragma once
// One running fade of a display object's opacity.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/display/DisplayObject.h"

namespace corvalt {

class FadeProcess {
 public:
  using Callback = std::function<void()>;

  FadeProcess(std::shared_ptr<rt::DisplayObject> object, bool isFadeOut, std::uint32_t duration,
              double startAlpha, double endAlpha, Callback callback);

 private:
  friend class Fade;
  std::uint32_t id;
  bool isFadeOut;
  std::shared_ptr<rt::DisplayObject> obj;
  std::uint32_t duration;
  std::uint32_t current = 0;
  double startAlpha;
  double endAlpha;
  double diffAlpha;
  Callback callback;
  // Finished or replaced: no longer counts as present in its runner.
  bool gone = false;
};

}  // namespace corvalt
