/*
 * Builds the transfer menu once and, on each _start, switches the issue button's tint, its taps
 * and the guard together by one flag before opening.
 */
#include "game/pop/account/HikitugiPop.h"

#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "runtime/assets/Library.h"

namespace game {

HikitugiPop::HikitugiPop() {
  setupFrames(7, 10);
  publishButton = bitButton("publishButton", 2);
  registerButtons({bitButton("closeButton", 1), publishButton, bitButton("loadButton", 4)});
  guard = find<rt::DisplayObjectContainer>("mc_dialog.guard");
  if (guard) corvalt::McUtil::disableTap(guard.get());
}

std::shared_ptr<HikitugiPop> HikitugiPop::create() {
  return rt::Library::instance().create<HikitugiPop>("HikitugiPop");
}

void HikitugiPop::_start(bool isFinishedOpTutorial) {
  if (publishButton) {
    // Both branches set the tint and the taps, so an instance started again with another flag
    // keeps nothing from the earlier call.
    if (isFinishedOpTutorial) {
      MyUtil::meidoChange(*publishButton, 0);
      corvalt::McUtil::enableTap(publishButton.get());
    } else {
      MyUtil::meidoChange(*publishButton, -0.7);
      corvalt::McUtil::disableTap(publishButton.get());
    }
  }
  if (guard) guard->setVisible(!isFinishedOpTutorial);
  openCommon();
}

}  // namespace game
