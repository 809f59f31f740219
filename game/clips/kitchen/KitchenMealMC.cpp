/*
 * Draws a cooked meal as a stack of portion pictures under a mask, and takes it from the facility
 * to the runner. _start builds the stack while the dish is hidden, startBirth shows it and plays
 * the finishing animation, and a frame script calls handOver, which runs birthCallback and wakes
 * the seat's runner. Later the mask is lowered step by step as the meal is eaten. The pictures
 * come from bitmapDataMaster and are detached again in _delete.
 */
#include "game/clips/kitchen/KitchenMealMC.h"

#include <algorithm>

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/AreaMC.h"
#include "game/clips/kitchen/Carry.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/SoundMaster.h"
#include "runtime/assets/Library.h"
#include "runtime/render/BitmapData.h"

namespace game {

using corvalt::McUtil;

KitchenMealMC::KitchenMealMC() : main(Main::getInstance()) {
  // The hand-over is tied to a frame of this clip's own timeline, so it happens only if the clip
  // plays that far; startBirth sets it going.
  addFrameScript(HAND_OVER_FRAME, [this] { handOver(); });
  addFrameScript(LAST_FRAME, [this] { stop(); });
  mc = find<rt::MovieClip>("mc");
  pack = find<rt::MovieClip>("pack");
  if (mc) mc->removeChildren();
  if (pack) pack->setVisible(false);
  McUtil::disableTap(this);
  setVisible(false);
}

std::shared_ptr<KitchenMealMC> KitchenMealMC::create() {
  return rt::Library::instance().create<KitchenMealMC>("KitchenMealMC");
}

void KitchenMealMC::_start(MainScene* mainScene, AreaMC* area, std::int32_t mealNo,
                           std::int32_t seat, std::int32_t facility, std::int32_t step) {
  scene = mainScene;
  floor = area;
  dispId = mealNo;
  targetOrderNo = seat;
  facilityNo = facility;
  // An order of no portions would never be eaten up: it counts as one.
  dispStep = std::max(1, step);
  double mealAnimY = 0;
  if (main && main->dataTables && main->dataTables->facilityMaster)
    if (auto data = main->dataTables->facilityMaster->getData(facility))
      mealAnimY = data->mealAnimY();
  setX(0);
  // The dish starts mealAnimY away from its resting point at 0, 0, and startBirth closes that
  // distance.
  setY(-mealAnimY);
  stop();
  count = 0;
  changeBmpStdBottom(mealNo, dispStep);
}

void KitchenMealMC::changeBmpStdBottom(std::int32_t mealNo, std::int32_t step) {
  if (!mc) return;
  std::shared_ptr<rt::BitmapData> picture;
  if (main && main->bitmapDataMaster && main->dataTables)
    picture = main->bitmapDataMaster->getGameBmp(
        ConstantTag::BMP_MEAL +
            corvalt::Str::zeroPadding(main->dataTables->getMealImageNo(mealNo), 3),
        BMP_SCALE);
  // The number of pictures is capped, but dispStep keeps the full count, and changeEatPos divides
  // by that.
  const std::int32_t k = std::min(step, MEAL_STEP_MAX);
  for (std::int32_t i = 1; i <= k; ++i) {
    if (!bmps[i]) bmps[i] = mc->addChild(rt::make<rt::Bitmap>(nullptr, true));
    bmps[i]->setBitmapData(picture);
    const double w = picture ? picture->width() : 0;
    const double h = picture ? picture->height() : 0;
    bmps[i]->setX(-w / 2);
    // Each portion sits half a picture higher than the last, so they overlap. With a height of 40,
    // portion 1 is at -40 with its base on 0, and portion 2 is at -60.
    bmps[i]->setY(-h * (0.5 + 0.5 * i));
  }
  // The mask: a box over the stack whose top edge has three notches 6 px deep.
  const auto b = mc->getBounds(mc.get());
  const double W = b.width + 6, H = b.height + 6;
  maskShape = rt::make<rt::Shape>();
  auto& g = maskShape->graphics();
  g.beginFill(0xFF0000);
  g.moveTo(0, 0);
  g.lineTo(W, 0);
  g.lineTo(W, -H);
  // Odd j are the low points. With W 60 the notches reach down at x 50, 30 and 10, and the edge is
  // back at full height at 40, 20 and 0.
  for (int j = 5; j >= 0; --j) g.lineTo(W * j / 6, j % 2 == 1 ? -H + 6 : -H);
  g.lineTo(0, 0);
  g.endFill();
  maskShape->setX(-W / 2);
  maskHeight = H;
  mc->addChild(maskShape);
  mc->setMask(maskShape);
}

void KitchenMealMC::startBirth() {
  stop();
  count = 0;
  setVisible(true);
  isDisp = true;
  animStat = ANIM_BIRTH;
  endX = 0;
  endY = 0;
  // The step is worked out from the current position, so the dish reaches 0, 0 after BIRTH_FRAMES
  // frames wherever it starts.
  speedX = (endX - x()) / BIRTH_FRAMES;
  speedY = (endY - y()) / BIRTH_FRAMES;
  gotoAndPlay("anim_kansei");
  // The sound needs the kitchen to be the area on show as well as the scene's sound flag, so
  // dishes finished out of view stay silent.
  if (floor && floor->currentAreaNo == AreaMC::AREA_KITCHEN && scene && scene->mainSeFlg() &&
      main && main->soundMaster)
    main->soundMaster->playSE("se_oven");
}

void KitchenMealMC::play_loop() {
  if (animStat != ANIM_BIRTH) return;
  if (count < BIRTH_FRAMES) {
    ++count;
    setX(x() + speedX);
    setY(y() + speedY);
  }
  // Sets the exact end point, because the added fractional steps can miss it slightly.
  if (count >= BIRTH_FRAMES) {
    setX(endX);
    setY(endY);
  }
}

void KitchenMealMC::handOver() {
  stop();
  count = 0;
  animStat = ANIM_CARRY_TAIKI;
  if (!birthCallback) return;
  // Moved out before the call, so it runs once and can set a new callback without that being wiped
  // afterwards. With no callback the method has already returned, and the runner is not woken.
  auto callback = std::move(birthCallback);
  birthCallback = nullptr;
  callback();
  setX(endX);
  setY(endY);
  if (floor && targetOrderNo >= 1 && targetOrderNo <= AreaMC::ORDER_CUSTOMER_MAX)
    if (const auto& runner = floor->carrys[targetOrderNo]) runner->startTakeAnim();
}

void KitchenMealMC::setDish() {
  // The bitmap is created once and reused on later calls; index 0 places it behind the meal.
  if (!dish) {
    dish = rt::make<rt::Bitmap>(nullptr, true);
    addChildAt(dish, 0);
  }
  auto picture = main && main->bitmapDataMaster
                     ? main->bitmapDataMaster->getGameBmp(ConstantTag::BMP_DISH)
                     : nullptr;
  dish->setBitmapData(picture);
  dish->setX(picture ? -picture->width() / 2.0 : 0);
  dish->setY(-17);
}

// Moves the mask out of mc into this clip while it goes on masking mc. Adding mc's offset keeps it
// in the same place, provided mc is neither scaled nor rotated. From then on, moving mc no longer
// carries the mask along.
void KitchenMealMC::changeMaskLayer() {
  if (!maskShape || !mc) return;
  const double mx = maskShape->x() + mc->x();
  const double my = maskShape->y() + mc->y();
  addChild(maskShape);
  maskShape->setX(mx);
  maskShape->setY(my);
}

void KitchenMealMC::changeEatPos() {
  if (!maskShape) return;
  // Three steps per portion: for 2 portions and a mask height of 120, each call lowers the mask by
  // 20, and six calls bring it down by its full height. _start holds dispStep at 1 or more, which
  // rules out a division by zero.
  maskShape->setY(maskShape->y() + maskHeight / (dispStep * 3));
}

void KitchenMealMC::changePckingPos() {
  // Lowers the stack by an eighth of the mask height. The mask stays put only if changeMaskLayer
  // has already taken it out of mc.
  if (mc) mc->setY(mc->y() + maskHeight / 8);
}

// The pictures are taken out of their bitmaps before mcInBmpDisposer receives this tree, so it
// does not find them there. Dropping birthCallback also releases whatever it had captured.
void KitchenMealMC::_delete() {
  for (auto& b : bmps) {
    if (b) b->setBitmapData(nullptr);
    b.reset();
  }
  if (dish) dish->setBitmapData(nullptr);
  dish.reset();
  if (mc) mc->setMask(nullptr);
  if (maskShape) maskShape->graphics().clear();
  maskShape.reset();
  birthCallback = nullptr;
  if (main && main->mcInBmpDisposer) main->mcInBmpDisposer->deleteDisplayObject(shared_from_this());
  removeChildren();
  mc.reset();
  pack.reset();
  floor = nullptr;
  scene = nullptr;
}

}  // namespace game
