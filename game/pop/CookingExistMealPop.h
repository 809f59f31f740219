#pragma once
// The meal list: the six meals of one facility as cells, with arrows through the facilities up
// to the highest unlocked one. Bits: 1 close, 2 next facility, 4 previous facility.
#include <array>
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace game {

class ExistMealElement;
class MyScroll;

class CookingExistMealPop : public BasePop {
 public:
  CookingExistMealPop();
  ~CookingExistMealPop() override;
  static std::shared_ptr<CookingExistMealPop> create();

  void _start(std::int32_t facility);
  void reloadContents();
  void nextLPage();
  void prevPage();
  void play_loop();
  // What its owners do with its bits: 1 closes, 2 the next facility, 4 the previous one.
  void actOn(std::int32_t bits);
  void _delete() override;

  std::int32_t page = 1;
  std::int32_t pageMax = 1;
  double containerDefY = 0;
  std::array<std::shared_ptr<ExistMealElement>, 7> cells{};
  std::shared_ptr<rt::MovieClip> closeButton, rightButton, leftButton;
  std::shared_ptr<rt::TextField> titleText;
  std::shared_ptr<rt::Sprite> listContainer;
  std::shared_ptr<rt::DisplayObject> listMask;
  std::unique_ptr<MyScroll> scroll;
};

}  // namespace game
