/*
 * Binds the two buttons to bits 1 and 2 in the constructor; the opening is left to openCommon.
 */
#include "game/pop/LineAtPop.h"

#include "runtime/assets/Library.h"

namespace game {

LineAtPop::LineAtPop() {
  setupFrames(7, 11);
  registerButtons({bitButton("closeButton", 1), bitButton("lineButton", 2)});
}

std::shared_ptr<LineAtPop> LineAtPop::create() {
  return rt::Library::instance().create<LineAtPop>("LineAtPop");
}

}  // namespace game
