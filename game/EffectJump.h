#pragma once
// The burst a staff character or a customer shows when the player taps it.
//
// One of the effect clips: built from the library symbol of the same name, it rests hidden
// and still on frame 1 and shows itself from frame 2. A creator keeps one instance and
// starts it with gotoAndPlay(2); a jump to frame 1 hides and stops it at once.
// It plays once: back on frame 1 after its last frame, it rests again.
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class EffectJump : public rt::MovieClip {
 public:
  EffectJump();

  // The children the library placed, reached by name.
  std::shared_ptr<rt::MovieClip> mc;
};

}  // namespace game
