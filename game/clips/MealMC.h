#pragma once
// The meal picture widget (library symbol "MealMC"): one meal's picture by meal number, from the
// bitmap cache ("meal" + the meal's three-digit image number). Meals that share an image number
// share a picture. The widget answers taps as a whole and starts hidden.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace rt {
class Bitmap;
}

namespace game {

class Main;

class MealMC : public rt::MovieClip {
 public:
  MealMC();

  // Shows the meal's picture centred on the widget's origin.
  void changeBmpStdCenter(std::int32_t mealNo = 0, double scale = 1);
  // Shows it with the middle of its bottom edge on the origin.
  void changeBmpStdBottom(std::int32_t mealNo = 0, double scale = 1);
  void itemDisp(std::int32_t id);
  void itemHide();
  bool isDisp() const { return dispFlg > 0; }
  std::int32_t dispId() const { return dispId_; }
  double scale() const { return scale_; }
  const std::shared_ptr<rt::Bitmap>& bitmap() const { return bmp; }
  void _delete();

 private:
  // Fills the holder with the meal's picture; false when the library has none.
  bool setPicture(std::int32_t mealNo, double scale);

  Main* main;
  std::int32_t dispFlg = 0;
  std::int32_t dispId_ = 0;
  double scale_ = 1;
  std::shared_ptr<rt::Bitmap> bmp;
};

}  // namespace game
