#pragma once
// One row of the episode list (library symbol "StorySelect"): "ストーリー" and the number for
// the eighteen stage stories, "エンディング" for row 19, and the replay button (bit 1 with
// buttonNo the row). A row whose story has not been reached is darkened and takes no taps.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class StorySelect : public rt::MovieClip {
 public:
  StorySelect();
  static std::shared_ptr<StorySelect> create();
  void _start(std::int32_t no);
  // Whether the row's story has been reached: its stage unlocked, or for the ending the last
  // advertising area.
  bool isAvailable() const;
  void _delete();

  std::int32_t no = 0;
  std::int32_t buttonFlg = 0;
  std::int32_t buttonNo = 0;
  std::shared_ptr<rt::DisplayObjectContainer> playbackbutton;

 private:
  Main* main;
};

}  // namespace game
