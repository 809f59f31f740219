/*
 * Runs a tap effect through show, play and hide, with _isDisp telling playLoop whether a run still
 * has to be ended.
 */
#include "game/lib/TapEffect/EffectMC.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "runtime/value/Errors.h"

namespace game {

EffectMC::EffectMC() : main(Main::getInstance()) {
  addFrameScript(12, [this] { stop(); });
  setMouseEnabled(false);
  setMouseChildren(false);
  buttonMode = false;
}

void EffectMC::startAnim(double x, double y) {
  _isDisp = true;
  gotoAndStop(1);
  // This must follow gotoAndStop, which leaves the clip stopped.
  corvalt::McUtil::playAllClips(*this);
  setX(x);
  setY(y);
  setVisible(true);
  if (main == nullptr || parent() != main)
    throw rt::ArgumentError(
        "EffectMC.startAnim: the effect is not a child of the application object.");
  main->setChildIndex(this, main->numChildren() - 1);
}

void EffectMC::stopAnim() {
  // The clip stays on its last frame, so clearing the flag keeps the next playLoop from ending it
  // again.
  _isDisp = false;
  setVisible(false);
  gotoAndStop(totalFrames());
  corvalt::McUtil::stopAllClips(*this);
  setX(2000);
}

void EffectMC::playLoop() {
  if (_isDisp && currentFrame() == totalFrames()) stopAnim();
}

}  // namespace game
