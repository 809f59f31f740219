/*
 * Scripts the curtain's frames: one parks it hidden far off the stage, the next shows it at 320,
 * 560, and the one at FADE_IN_END takes it off its parent.
 */
#include "game/system/Loading.h"

#include "runtime/assets/Library.h"

namespace game {

Loading::Loading() {
  _in = find<rt::MovieClip>("_in");
  addFrameScript(1, [this] {
    stop();
    setVisible(false);
    setX(-3000);
  });
  addFrameScript(2, [this] {
    setVisible(true);
    setX(320);
    setY(560);
  });
  addFrameScript(FADE_IN_END, [this] {
    stop();
    if (parent()) parent()->removeChild(this);
  });
  setup(_in);
}

std::shared_ptr<Loading> Loading::create() {
  return rt::Library::instance().create<Loading>("Loading");
}

}  // namespace game
