/*
 * Registers three buttons whose taps arrive as separate bits, so the owner can tell them apart
 * even when two are set together.
 */
#include "game/pop/account/HikitugiPublishPop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiPublishPop::HikitugiPublishPop() {
  setupFrames(7, 10);
  registerButtons(
      {bitButton("closeButton", 1), bitButton("pwButton", 2), bitButton("saveButton", 4)});
}

std::shared_ptr<HikitugiPublishPop> HikitugiPublishPop::create() {
  return rt::Library::instance().create<HikitugiPublishPop>("HikitugiPublishPop");
}

}  // namespace game
