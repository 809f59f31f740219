#pragma once
// The picture put behind the ending's white-out (library symbol "EndingBackGround"): the cafe at
// the end of the story with the main character, `fuwan`, who holds a pose or plays one of two
// short animations.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class EndingBackGround : public rt::MovieClip {
 public:
  EndingBackGround();
  static std::shared_ptr<EndingBackGround> create();

  // 1 holds "anim1", 2 plays "anim2", 3 plays "anim3"; anything else does nothing.
  void changeFuwan(std::int32_t pattern);
  void _delete();

  std::shared_ptr<rt::MovieClip> fuwan;
};

}  // namespace game
