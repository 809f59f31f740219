/*
 * Switches a child clip between a held pose and two playing animations, chosen by number, and lets
 * go of it in _delete.
 */
#include "game/clips/story/EndingBackGround.h"

#include "runtime/assets/Library.h"

namespace game {

EndingBackGround::EndingBackGround() { fuwan = find<rt::MovieClip>("fuwan"); }

std::shared_ptr<EndingBackGround> EndingBackGround::create() {
  return rt::Library::instance().create<EndingBackGround>("EndingBackGround");
}

void EndingBackGround::changeFuwan(std::int32_t pattern) {
  // After _delete the pointer is empty, so a late call ends here.
  if (!fuwan) return;
  if (pattern == 1)
    fuwan->gotoAndStop("anim1");
  else if (pattern == 2)
    fuwan->gotoAndPlay("anim2");
  else if (pattern == 3)
    fuwan->gotoAndPlay("anim3");
}

void EndingBackGround::_delete() {
  if (fuwan) fuwan->stop();
  fuwan.reset();
  removeChildren();
}

}  // namespace game
