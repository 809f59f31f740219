#pragma once
// The episode list (library symbol "EpisodePop"): nineteen replay rows, the eighteen stage
// stories and the ending, 112 px apart in a scrolling container. Bits: 1 close, 2 replay with
// buttonNo the story (19 the ending). The lowest tapped row of a frame wins.
#include <array>
#include <cstdint>
#include <memory>

#include "game/lib/ConstantTag.h"
#include "game/pop/BasePop.h"
#include "runtime/display/Sprite.h"

namespace game {

class MyScroll;
class StorySelect;

class EpisodePop : public BasePop {
 public:
  static constexpr std::int32_t ROW_COUNT = ConstantTag::FACILITY_MAX + 1;
  static constexpr double ROW_PITCH = 112;

  EpisodePop();
  ~EpisodePop() override;
  static std::shared_ptr<EpisodePop> create();
  void _start();
  void play_loop();
  void _delete() override;

  std::int32_t buttonNo = 0;
  // Slot 0 stays empty.
  std::array<std::shared_ptr<StorySelect>, ROW_COUNT + 1> rows;
  std::shared_ptr<rt::Sprite> listContainer;
  std::unique_ptr<MyScroll> scroll;
};

}  // namespace game
