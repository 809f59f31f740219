/*
 * Shows a meal picture and flies it in an arc from one point to another. changeBmpStdBottom picks
 * the picture, setMoveProcess arms a flight, and play_loop advances it by one frame per call.
 * animStep holds the stage reached: 0 waiting hidden, 1 flying, 2 landed.
 */
#include "game/clips/stage/StageMealMC.h"

#include <cmath>
#include <numbers>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/McInBmpDisposer.h"
#include "runtime/render/BitmapData.h"

namespace game {

StageMealMC::StageMealMC() {
  bmp = addChild(rt::make<rt::Bitmap>());
  bmp->setSmoothing(true);
  setMouseEnabled(false);
  setMouseChildren(false);
}

void StageMealMC::changeBmpStdBottom(std::int32_t mealNo) {
  auto* main = Main::getInstance();
  if (!main || !main->bitmapDataMaster || !main->dataTables) return;
  auto picture = main->bitmapDataMaster->getGameBmp(
      ConstantTag::BMP_MEAL +
          corvalt::Str::zeroPadding(main->dataTables->getMealImageNo(mealNo), 3),
      0.69);
  bmp->setBitmapData(picture);
  if (!picture) return;
  // Centres the picture on x 0 with its bottom edge on y 0, so the clip's position is the point
  // the meal stands on.
  bmp->setX(-picture->width() / 2.0);
  bmp->setY(-static_cast<double>(picture->height()));
}

void StageMealMC::setMoveProcess(double sx, double ex, double sy, double ey) {
  startX = sx;
  endX = ex;
  startY = sy;
  endY = ey;
  frameMax = FRAME_MAX;
  frameCnt = 0;
  phase = 0;
  stepX = (endX - startX) / frameMax;
  stepY = (endY - startY) / frameMax;
  setX(startX);
  setY(startY);
  setVisible(false);
  isMove = true;
  animStep = 0;
  delayCnt = 0;
}

void StageMealMC::play_loop() {
  if (!isMove) return;
  if (animStep == 0) {
    // With delayMax 0 the first call still only shows the clip; the movement starts on the second.
    if (++delayCnt >= delayMax) {
      setVisible(true);
      animStep = 1;
    }
    return;
  }
  phase += std::numbers::pi / frameMax;
  ++frameCnt;
  setX(x() + stepX);
  // The sine goes from 0 to 1 and back over the flight: at frame 15 of 30 the meal is 200 above
  // the straight line.
  setY(startY - std::abs(JUMP_HEIGHT * std::sin(phase)) + stepY * frameCnt);
  if (frameCnt >= frameMax) {
    // Snaps to the exact end, since the summed steps can carry rounding error.
    setX(endX);
    setY(endY);
    isMove = false;
    animStep = 2;
    // Spots high above the picture are off its top: the meal counts but is not drawn.
    if (endY <= -200) setVisible(false);
  }
}

void StageMealMC::_delete() {
  if (bmp) bmp->setBitmapData(nullptr);
  bmp.reset();
  isMove = false;
  auto* main = Main::getInstance();
  auto self = this->self();
  if (main && main->mcInBmpDisposer)
    main->mcInBmpDisposer->deleteDisplayObject(self);
  else if (parent())
    parent()->removeChild(this);
}

}  // namespace game
