#pragma once
// The thunder over a thunder cloud (library symbol "MiniGamePenalty"): it rests hidden and still on
// frame 1, shows itself from frame 2 and disposes of itself on its last frame (25). It travels with
// its cloud and goes with it when the cloud is disposed of first.
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class MiniGamePenalty : public rt::MovieClip {
 public:
  static constexpr int LAST_FRAME = 25;

  MiniGamePenalty();

  static std::shared_ptr<MiniGamePenalty> create();

  void frameEnd() { _delete(); }
  // Stops its clips and hands it to the disposer, out of its parent; a second call does nothing.
  void _delete();

 private:
  bool deleted = false;
};

}  // namespace game
