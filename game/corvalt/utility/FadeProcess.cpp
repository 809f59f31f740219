#include "game/corvalt/utility/FadeProcess.h"

#include <limits>

#include "game/corvalt/utility/Random.h"

namespace corvalt {

FadeProcess::FadeProcess(std::shared_ptr<rt::DisplayObject> object, bool fadeOut,
                         std::uint32_t steps, double start, double end, Callback cb)
    : id(Random::rangeUint(1, std::numeric_limits<std::uint32_t>::max())),
      isFadeOut(fadeOut),
      obj(std::move(object)),
      duration(steps),
      startAlpha(start),
      endAlpha(end),
      diffAlpha(fadeOut ? start - end : end - start),
      callback(std::move(cb)) {}

}  // namespace corvalt
