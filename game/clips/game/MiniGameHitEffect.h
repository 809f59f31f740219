#pragma once
// A hit effect of the delivery run: it rests hidden and still on frame 1, shows itself from
// frame 2 and disposes of itself on its last frame. It travels with its cloud and goes with it
// when the cloud is disposed of first. The sparkle and the thunder differ only in their symbol
// and length.
#include "runtime/display/MovieClip.h"

namespace game {

class MiniGameHitEffect : public rt::MovieClip {
 public:
  void frameEnd() { _delete(); }
  // Stops its clips and hands it to the disposer, out of its parent; a second call does nothing.
  void _delete();

 protected:
  explicit MiniGameHitEffect(int lastFrame);

 private:
  bool deleted = false;
};

}  // namespace game
