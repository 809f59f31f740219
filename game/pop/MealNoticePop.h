#pragma once
// The main screen's notice of new menus: types "新しいメニューが N 種類追加されました！", lets the
// stage's newly unlocked meals land one after another, then shows its close button (bit 1).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/pop/BasePop.h"
#include "runtime/display/TextField.h"

namespace corvalt {
class TypeWriter;
}

namespace game {

class MealNoticeElement;

class MealNoticePop : public BasePop {
 public:
  MealNoticePop();
  ~MealNoticePop() override;
  static std::shared_ptr<MealNoticePop> create();

  void _start(std::int32_t stageNo);
  void openEnd() override;
  void play_loop();
  void _delete() override;

  std::int32_t animStat = 0;
  std::int32_t delayCnt = 0;
  std::int32_t dispNum = 0;
  std::int32_t landingNo = 1;
  std::string typeText;
  std::array<std::shared_ptr<MealNoticeElement>, 7> elements{};
  std::shared_ptr<rt::MovieClip> closeButton;
  std::shared_ptr<rt::TextField> dialogText;
  std::shared_ptr<corvalt::TypeWriter> typeWriter;
};

}  // namespace game
