/*
 * Fills one meal cell from the player's status and the meal tables. The constructor looks up the
 * parts and turns taps off, _start draws a meal, and _delete releases the picture and blanks the
 * texts.
 */
#include "game/clips/select/ExistMealElement.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/MealMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"

namespace game {

ExistMealElement::ExistMealElement() {
  meal = find<MealMC>("meal");
  nameText = find<rt::TextField>("nameText");
  numText = find<rt::TextField>("numText");
  corvalt::McUtil::disableTap(this);
}

std::shared_ptr<ExistMealElement> ExistMealElement::create() {
  return rt::Library::instance().create<ExistMealElement>("ExistMealElement");
}

void ExistMealElement::_start(std::int32_t mealNo) {
  mealId = mealNo;
  auto* main = Main::getInstance();
  // Without the status the cell keeps whatever it showed before, though mealId has already
  // changed.
  if (!main || !main->pro || !main->pro->statusManager) return;
  auto& sm = *main->pro->statusManager;
  if (meal) meal->changeBmpStdCenter(mealNo);
  const bool unlocked = sm.isUnlockedMeal(mealNo);
  if (meal) {
    // Both branches act on the shadow, so a cell reused for an unlocked meal loses an earlier
    // silhouette.
    if (unlocked)
      main->pro->endShadow(*meal);
    else
      main->pro->changeShadow(*meal);
  }
  if (nameText)
    nameText->setText(unlocked && main->dataTables ? main->dataTables->getMealName(mealNo)
                                                   : "？？？");
  // An unlocked meal with no stock also reads "0"; the name and the picture tell the two apart.
  if (numText) numText->setText(unlocked ? std::to_string(sm.getMealStock(mealNo)) : "0");
}

void ExistMealElement::_delete() {
  if (meal) meal->_delete();
  meal.reset();
  if (nameText) nameText->setText("");
  if (numText) numText->setText("");
}

}  // namespace game
