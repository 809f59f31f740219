/*
 * Both changeBmp methods go through setPicture, which marks the widget as shown and loads the
 * bitmap, and then shift the bitmap to their own anchor.
 */
#include "game/clips/MealMC.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "runtime/assets/Library.h"

namespace game {

MealMC::MealMC() : main(Main::getInstance()) {
  removeChildren();
  bmp = addChild(rt::make<rt::Bitmap>());
  // The widget answers taps as a whole.
  setMouseChildren(false);
  itemHide();
}

std::shared_ptr<MealMC> MealMC::create() {
  return rt::Library::instance().create<MealMC>("MealMC");
}

// The id and visibility are set before the lookup, so they hold even when this returns false.
// Clearing the old picture first keeps a failed load from showing the previous meal.
bool MealMC::setPicture(std::int32_t mealNo, double s) {
  itemDisp(mealNo);
  scale = s;
  bmp->setBitmapData(nullptr);
  bmp->setX(0);
  bmp->setY(0);
  if (!main || !main->bitmapDataMaster || !main->dataTables) return false;
  const auto name = ConstantTag::BMP_MEAL +
                    corvalt::Str::zeroPadding(main->dataTables->getMealImageNo(mealNo), 3);
  auto picture = main->bitmapDataMaster->getGameBmp(name, s);
  if (!picture) return false;
  bmp->setBitmapData(picture);
  return true;
}

void MealMC::changeBmpStdCenter(std::int32_t mealNo, double s) {
  if (!setPicture(mealNo, s)) return;
  bmp->setX(-bmp->width() / 2);
  bmp->setY(-bmp->height() / 2);
}

void MealMC::changeBmpStdBottom(std::int32_t mealNo, double s) {
  if (!setPicture(mealNo, s)) return;
  // The size is known only once the picture is set: one of 80 by 60 goes to -40, -60.
  bmp->setX(-bmp->width() / 2);
  bmp->setY(-bmp->height());
}

void MealMC::itemDisp(std::int32_t id) {
  setVisible(true);
  dispFlg = 1;
  _dispId = id;
}

// The bitmap keeps its picture. Id 0 alone does not mean hidden, as meal 0 can be shown; isDisp
// tells.
void MealMC::itemHide() {
  setVisible(false);
  dispFlg = 0;
  _dispId = 0;
}

void MealMC::_delete() {
  if (bmp) {
    bmp->setBitmapData(nullptr);
    removeChild(bmp.get());
    bmp.reset();
  }
  removeChildren();
  main = nullptr;
}

}  // namespace game
