#pragma once
// The order bubble over the stage picture: the turn's target meal (a silhouette and the "new"
// mark while it is locked, except in the first play) and the label of the happy coins a combo
// paid. Timeline: 1 closed, "open_fukidashi" opening to 13, "close_fukidashi" back to 1.
#include <cstdint>
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace game {

class MealMC;

class StageOrderFukidashiMC : public rt::MovieClip {
 public:
  StageOrderFukidashiMC();

  void open(std::int32_t mealNo);
  void close();
  void dispAddPoint(double points, bool isMax);
  void startAddPointAnim();
  void closeAddPointAnim();
  void itemHide();
  std::int32_t dispId() const { return _dispId; }
  void _delete();

  std::shared_ptr<rt::MovieClip> mc;
  std::shared_ptr<MealMC> meal;
  std::shared_ptr<rt::DisplayObject> newMark;
  // The ordered meal's name.
  std::shared_ptr<rt::TextField> mealLabel;
  std::shared_ptr<rt::MovieClip> addPointAnim;
  std::shared_ptr<rt::TextField> pointText;
  std::shared_ptr<rt::TextField> pointMaxText;
  // Whether the first play was still running when the bubble was built.
  bool isFinishedCookingTutorial = false;

 private:
  std::int32_t _dispId = 0;
};

}  // namespace game
