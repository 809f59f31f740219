#pragma once
// One stage card of the stage select: the facility's picture on its background, its number and
// name, the lock, new and complete marks, the buy button with the price (while the stage is
// buyable) and the meal-list button (while it is unlocked). Taps raise bits: 1 picture, 2 buy,
// 4 meal list. Places 19 and 20 of the last page stay hidden.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace game {

class Main;

class SelectFrame : public rt::MovieClip {
 public:
  static constexpr std::int32_t STEP_STAGE_MIKAIHO = 0;
  static constexpr std::int32_t STEP_STAGE_BUYABLE = 1;
  static constexpr std::int32_t STEP_STAGE_KAIHO = 2;
  static constexpr std::int32_t STAGE_MAX = 18;

  SelectFrame();
  void setStageInit(std::int32_t stageNo);
  void checkMoney();
  void _delete();

  std::int32_t dispStageNo = 0;
  std::int32_t buttonFlg = 0;
  std::int32_t stageStat = STEP_STAGE_MIKAIHO;
  std::shared_ptr<rt::MovieClip> photoMC, lockMC, newMC, completeMC, buyButton, buttonImage,
      guideButton;
  std::shared_ptr<rt::MovieClip> backGround, facility;
  std::shared_ptr<rt::TextField> stageNameText, stageNoText, unLockPriceText;
  std::shared_ptr<rt::Bitmap> facilityBmp, backGroundBmp;

 private:
  Main* main;
};

}  // namespace game
