#pragma once
// One page dot of the main screen's banner carousel: frame 1 unlit, frame 2 lit. It rests on
// frame 1 when made and never takes taps.
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class Dot : public rt::MovieClip {
 public:
  Dot();
  static std::shared_ptr<Dot> create();
  void setLit(bool lit) { gotoAndStop(lit ? 2 : 1); }
  bool lit() const { return currentFrame() == 2; }
};

}  // namespace game
