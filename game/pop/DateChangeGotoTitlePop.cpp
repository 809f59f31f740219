/*
 * Sets up a dialog with a single button; opening it is the inline _start's job, and acting on OK
 * the owner's.
 */
#include "game/pop/DateChangeGotoTitlePop.h"

#include "runtime/assets/Library.h"

namespace game {

DateChangeGotoTitlePop::DateChangeGotoTitlePop() {
  setupFrames(7, 11);
  registerButtons({bitButton("okButton", 1)});
}

std::shared_ptr<DateChangeGotoTitlePop> DateChangeGotoTitlePop::create() {
  return rt::Library::instance().create<DateChangeGotoTitlePop>("DateChangeGotoTitlePop");
}

}  // namespace game
