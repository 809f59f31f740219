#pragma once
// The cooking result's detail: one cell per meal of the stage won in the visit, two to a row,
// in a scrolling grid. Bit 1: close (on press).
#include <cstdint>
#include <memory>
#include <vector>

#include "game/pop/BasePop.h"
#include "runtime/display/Sprite.h"

namespace game {

class CookingScene;
class MyScroll;
class ResultMealElement;

class CookingResultDetailPop : public BasePop {
 public:
  static constexpr double CELL_X = 22, CELL_Y = 30, CELL_W = 286, CELL_H = 326;

  CookingResultDetailPop();
  ~CookingResultDetailPop() override;
  static std::shared_ptr<CookingResultDetailPop> create();

  void _start(CookingScene* scene, std::int32_t stage);
  void play_loop();
  void _delete() override;

  std::vector<std::shared_ptr<ResultMealElement>> cells;
  std::shared_ptr<rt::MovieClip> closeButton;
  std::shared_ptr<rt::Sprite> listContainer;
  std::shared_ptr<rt::DisplayObject> listMask;
  std::unique_ptr<MyScroll> scroll;
};

}  // namespace game
