/*
 * Drives a bubble that shows one meal by picture and name, and a points label with its own
 * animation. open selects the meal and starts the opening, close plays the closing, and itemHide
 * hides the contents at once. The last two zero _dispId, so dispId gives the meal on order or 0.
 */
#include "game/clips/stage/StageOrderFukidashiMC.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/MealMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/value/Language.h"

namespace game {

StageOrderFukidashiMC::StageOrderFukidashiMC() {
  mc = find<rt::MovieClip>("mc");
  meal = find<MealMC>("mc.meal");
  newMark = find<rt::DisplayObject>("mc.newMark");
  mealLabel = find<rt::TextField>("mc.mealLabel");
  addPointAnim = find<rt::MovieClip>("addPointAnim");
  pointText = find<rt::TextField>("addPointAnim.mc.pointText");
  pointMaxText = find<rt::TextField>("addPointAnim.mc.pointMaxText");
  auto* main = Main::getInstance();
  // Copied once here, so a later change in the status manager does not reach this bubble.
  if (main && main->pro && main->pro->statusManager)
    isFinishedCookingTutorial = main->pro->statusManager->isFinishedCookingTutorial;
  // The contents stay hidden until open shows them; itemHide brings back this state.
  if (mc) mc->setVisible(false);
  corvalt::McUtil::disableTap(this);
}

void StageOrderFukidashiMC::open(std::int32_t mealNo) {
  _dispId = mealNo;
  setVisible(true);
  if (mc) mc->setVisible(true);
  gotoAndPlay("open_fukidashi");
  auto* main = Main::getInstance();
  // Named as the lane's cells name it, so the player knows which cell to stop.
  if (mealLabel)
    mealLabel->setText(main && main->dataTables ? main->dataTables->getMealName(mealNo) : "");
  if (!meal) return;
  meal->changeBmpStdCenter(mealNo);
  const bool unlocked = main && main->pro && main->pro->statusManager &&
                        main->pro->statusManager->isUnlockedMeal(mealNo);
  // The picture is a shadow with newMark only when the flag is set and the meal is still locked.
  const bool colour = !isFinishedCookingTutorial || unlocked;
  if (main && main->pro) {
    if (colour)
      main->pro->endShadow(*meal);
    else
      main->pro->changeShadow(*meal);
  }
  if (newMark) newMark->setVisible(!colour);
}

void StageOrderFukidashiMC::close() {
  // Zero from the start of the closing animation, not from its end.
  _dispId = 0;
  gotoAndPlay("close_fukidashi");
}

void StageOrderFukidashiMC::dispAddPoint(double points, bool isMax) {
  const auto text = '+' + rt::numberToString(points);
  // One field is filled and the other emptied, so an old value cannot linger: 120 points give
  // "+120" in pointMaxText when isMax is true, otherwise in pointText.
  if (pointText) pointText->setText(isMax ? "" : text);
  if (pointMaxText) pointMaxText->setText(isMax ? text : "");
}

void StageOrderFukidashiMC::startAddPointAnim() {
  if (addPointAnim) addPointAnim->gotoAndPlay("open");
}

void StageOrderFukidashiMC::closeAddPointAnim() {
  if (addPointAnim && addPointAnim->visible()) addPointAnim->gotoAndPlay("close");
}

void StageOrderFukidashiMC::itemHide() {
  if (mc) mc->setVisible(false);
  _dispId = 0;
}

void StageOrderFukidashiMC::_delete() {
  corvalt::McUtil::stopAllClips(*this);
  if (meal) meal->_delete();
  meal.reset();
  mc.reset();
  newMark.reset();
  mealLabel.reset();
  addPointAnim.reset();
  pointText.reset();
  pointMaxText.reset();
}

}  // namespace game
