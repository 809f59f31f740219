#pragma once
// One cell of the meal list: the meal's picture, name and stock, or a silhouette, "？？？" and
// "0" while the meal is locked. Takes no taps.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class MealMC;

class ExistMealElement : public rt::MovieClip {
 public:
  ExistMealElement();
  static std::shared_ptr<ExistMealElement> create();
  void _start(std::int32_t mealNo);
  void _delete();

  std::int32_t mealId = 0;
  std::shared_ptr<MealMC> meal;
  std::shared_ptr<rt::TextField> nameText, numText;
};

}  // namespace game
