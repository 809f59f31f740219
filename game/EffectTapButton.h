#pragma once
// The tap mark over a facility row's level-up button; it ends stopped and hidden on frame 9.
//
// One of the effect clips: built from the library symbol of the same name, it rests hidden
// and still on frame 1 and shows itself from frame 2. A creator keeps one instance and
// starts it with gotoAndPlay(2); a jump to frame 1 hides and stops it at once.
// It ends on frame 9, where it stops and hides.
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class EffectTapButton : public rt::MovieClip {
 public:
  EffectTapButton();

  // The children the library placed, reached by name.
  std::shared_ptr<rt::MovieClip> up;
};

}  // namespace game
