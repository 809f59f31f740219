#pragma once
// The comment bubble of a staff character or a customer: `mc` holds the two bubble looks
// (frames 1 and 2) and the text field `commentText`. Its creator asks isPlaying() before
// starting another comment.
//
// One of the effect clips: built from the library symbol of the same name, it rests hidden
// and still on frame 1 and shows itself from frame 2. A creator keeps one instance and
// starts it with gotoAndPlay(2); a jump to frame 1 hides and stops it at once.
// It plays once: back on frame 1 after its last frame, it rests again.
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class EffectComment : public rt::MovieClip {
 public:
  EffectComment();

  // Slides the bubble along its holder, from above the holder's origin, only as far as it must
  // go for all of the bubble to lie across the visible display's width: a holder near a side
  // keeps its comment whole and on the screen.
  void keepOnDisplay();

  // The children the library placed, reached by name.
  std::shared_ptr<rt::MovieClip> mc;
};

}  // namespace game
