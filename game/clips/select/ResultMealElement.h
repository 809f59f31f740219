#pragma once
// One cell of the cooking result's detail: a meal cell of the meal list with, for an unlocked
// meal, its share of the income per second. Takes no taps.
#include <cstdint>
#include <memory>

#include "game/clips/select/ExistMealElement.h"

namespace game {

class ResultMealElement : public ExistMealElement {
 public:
  ResultMealElement();
  static std::shared_ptr<ResultMealElement> create();
  // Draws the meal of the stage (its facility sets the meal's income).
  void _start(std::int32_t mealNo, std::int32_t stage);
  void _delete();

  std::shared_ptr<rt::TextField> specText;
};

}  // namespace game
