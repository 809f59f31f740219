#include "game/pop/account/HikitugiLoadFailedPop.h"

#include "runtime/assets/Library.h"

namespace game {

HikitugiLoadFailedPop::HikitugiLoadFailedPop() {
  setupFrames(7, 10);
  registerButtons({bitButton("closeButton", 1)});
}

std::shared_ptr<HikitugiLoadFailedPop> HikitugiLoadFailedPop::create() {
  return rt::Library::instance().create<HikitugiLoadFailedPop>("HikitugiLoadFailedPop");
}

}  // namespace game
