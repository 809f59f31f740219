#pragma once
// One meal row of the meal detail popup (library symbol "MealSelect"): a known meal's picture,
// name, description, stock, income per second and share button (row bit 1, with the meal id in
// buttonNo); a never-cooked meal's silhouette and placeholders.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"

namespace game {

class Main;
class MealMC;

class MealSelect : public rt::MovieClip {
 public:
  MealSelect();
  static std::shared_ptr<MealSelect> create();

  void _start(std::int32_t mealId);
  void _delete();

  std::int32_t buttonFlg = 0;
  std::int32_t buttonNo = 0;
  std::int32_t dispMealNo = 0;
  std::shared_ptr<rt::DisplayObjectContainer> shareButton;
  std::shared_ptr<MealMC> meal;

 private:
  void setText(const char* path, const std::string& text, bool html = false);

  Main* main;
};

}  // namespace game
