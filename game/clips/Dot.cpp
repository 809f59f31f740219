/*
 * Stops the clip through a script on frame 1, so playback cannot run on to frame 2.
 */
#include "game/clips/Dot.h"

#include "game/corvalt/utility/McUtil.h"
#include "runtime/assets/Library.h"

namespace game {

Dot::Dot() {
  addFrameScript(1, [this] { stop(); });
  corvalt::McUtil::disableTap(this);
}

std::shared_ptr<Dot> Dot::create() { return rt::Library::instance().create<Dot>("Dot"); }

}  // namespace game
