#pragma once
// The meal detail popup (library symbol "MealDetailPop"): the six meals of one facility with
// what each earns, paging between the owned facilities. Bits: 1 close, 2 share (the meal id in
// buttonNo), 4 next facility, 8 previous facility.
#include <array>
#include <cstdint>
#include <memory>

#include "game/pop/BasePop.h"

namespace game {

class MealSelect;
class MyScroll;

class MealDetailPop : public BasePop {
 public:
  MealDetailPop();
  ~MealDetailPop() override;
  static std::shared_ptr<MealDetailPop> create();

  void _start(std::int32_t facilityNo);
  void reloadContents();
  void nextLPage();
  void prevPage();
  void play_loop();
  void _delete() override;

  std::int32_t buttonNo = 0;
  std::int32_t facilityNo = 0;
  std::int32_t maxStage = 1;
  std::array<std::shared_ptr<MealSelect>, 7> rows{};
  std::shared_ptr<rt::DisplayObjectContainer> rightButton;
  std::shared_ptr<rt::DisplayObjectContainer> leftButton;
  std::shared_ptr<rt::Sprite> listContainer;

 private:
  std::unique_ptr<MyScroll> scroll;
  double containerY = 0;
};

}  // namespace game
