#pragma once
// One meal of the new-menu notice: picture and name, popping in over five frames.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class MealMC;

class MealNoticeElement : public rt::MovieClip {
 public:
  static constexpr std::int32_t POP_FRAMES = 5;
  MealNoticeElement();
  static std::shared_ptr<MealNoticeElement> create();
  void changeDisp(std::int32_t mealId);
  void startAnim() { animStat = 1; }
  void play_loop();
  void _delete();

  // 0 waiting, 1 popping in, 2 landed.
  std::int32_t animStat = 0;
  std::int32_t cnt = 0;
  std::shared_ptr<MealMC> meal;
  std::shared_ptr<rt::TextField> nameText;
};

}  // namespace game
