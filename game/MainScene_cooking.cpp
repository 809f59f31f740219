// The main screen's side of cooking: the new-menu notice and its row.
#include "game/MainScene.h"
#include "game/pop/MealNoticePop.h"

namespace game {

void MainScene::showMealNoticePop(std::int32_t stage) {
  openPop(
      SLOT_MEAL_NOTICE, [] { return MealNoticePop::create(); },
      [stage](BasePop& pop) { static_cast<MealNoticePop&>(pop)._start(stage); });
  // An existing notice takes the callback in place of a new one.
  if (auto& pop = pops[SLOT_MEAL_NOTICE]) pop->setCallBackFunction([this] { checkOpeningPop(); });
}

bool MainScene::onMealNoticePop(BasePop& pop, std::int32_t bits) {
  if (bits & 1) pop.closeCommon();
  return false;
}

}  // namespace game
