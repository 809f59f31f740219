#include "game/clips/MealMC.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "runtime/display/Bitmap.h"
#include "runtime/render/BitmapData.h"

namespace game {

MealMC::MealMC() : main(Main::getInstance()) {
  removeChildren();
  bmp = std::make_shared<rt::Bitmap>();
  addChild(bmp);
  setMouseChildren(false);
  itemHide();
}

bool MealMC::setPicture(std::int32_t mealNo, double scale) {
  itemDisp(mealNo);
  scale_ = scale;
  bmp->setBitmapData(nullptr);
  bmp->setX(0);
  bmp->setY(0);
  if (!main || !main->bitmapDataMaster) return false;
  const std::int32_t imageNo = main->dataTables ? main->dataTables->getMealImageNo(mealNo) : mealNo;
  auto picture = main->bitmapDataMaster->getGameBmp(
      ConstantTag::BMP_MEAL + corvalt::Str::zeroPadding(imageNo, 3), scale);
  if (!picture) return false;
  bmp->setBitmapData(picture);
  return true;
}

void MealMC::changeBmpStdCenter(std::int32_t mealNo, double scale) {
  if (!setPicture(mealNo, scale)) return;
  bmp->setX(-bmp->bitmapData()->width() / 2.0);
  bmp->setY(-bmp->bitmapData()->height() / 2.0);
}

void MealMC::changeBmpStdBottom(std::int32_t mealNo, double scale) {
  if (!setPicture(mealNo, scale)) return;
  bmp->setX(-bmp->bitmapData()->width() / 2.0);
  bmp->setY(-bmp->bitmapData()->height());
}

void MealMC::itemDisp(std::int32_t id) {
  setVisible(true);
  dispFlg = 1;
  dispId_ = id;
}

void MealMC::itemHide() {
  setVisible(false);
  dispFlg = 0;
  dispId_ = 0;
}

void MealMC::_delete() {
  if (bmp) {
    // The pixels belong to the bitmap cache.
    bmp->setBitmapData(nullptr);
    if (bmp->parent()) bmp->parent()->removeChild(bmp.get());
  }
  bmp.reset();
  removeChildren();
  main = nullptr;
}

}  // namespace game
