#pragma once
// A page of the stage select: four stage cards. It passes on one card event a frame: the lowest
// card place wins, and on one card the picture (1) before buy (2) before meal list (4); the
// stage of that card is buttonNo.
#include <array>
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class SelectFrame;

class SelectPage : public rt::MovieClip {
 public:
  static constexpr std::int32_t STAGE_PER_PAGE = 4;

  SelectPage();
  void setPageInit(std::int32_t pageNo);
  void changePage(std::int32_t pageNo);
  void play_loop();
  void checkMoney();
  void _delete();

  std::array<std::shared_ptr<SelectFrame>, STAGE_PER_PAGE + 1> frames{};
  std::int32_t buttonFlg = 0;
  std::int32_t buttonNo = 0;
};

}  // namespace game
