#pragma once
// A meal's picture by meal number, placed by the layouts that show meals (list rows, order
// bubbles, meal cells, notices, share dialogs). The picture is "meal" and the meal's three-digit
// image number, so meals that share an image share a picture; a missing picture leaves the
// widget visible but empty. Owners call _delete from their own _delete.
#include <cstdint>
#include <memory>

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

namespace game {

class Main;

class MealMC : public rt::MovieClip {
 public:
  MealMC();
  static std::shared_ptr<MealMC> create();

  // Shows the meal with the picture's centre on the origin.
  void changeBmpStdCenter(std::int32_t mealNo = 0, double scale = 1);
  // Shows the meal with the middle of the picture's bottom edge on the origin.
  void changeBmpStdBottom(std::int32_t mealNo = 0, double scale = 1);
  void itemDisp(std::int32_t id);
  void itemHide();
  bool isDisp() const { return dispFlg > 0; }
  std::int32_t dispId() const { return _dispId; }
  void _delete();

  std::shared_ptr<rt::Bitmap> bmp;
  double scale = 1;

 private:
  // Puts the meal's picture in the holder; false when there is none.
  bool setPicture(std::int32_t mealNo, double scale);

  Main* main;
  std::int32_t dispFlg = 0;
  std::int32_t _dispId = 0;
};

}  // namespace game
