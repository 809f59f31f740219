#pragma once
// A surprise mark with the effects' frame scripts. The staff use the script-free
// "EffectWowSymbol" instead, which they show and hide themselves.
//
// One of the effect clips: built from the library symbol of the same name, it rests hidden
// and still on frame 1 and shows itself from frame 2. A creator keeps one instance and
// starts it with gotoAndPlay(2); a jump to frame 1 hides and stops it at once.
// It plays once: back on frame 1 after its last frame, it rests again.
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class EffectWow : public rt::MovieClip {
 public:
  EffectWow();
};

}  // namespace game
