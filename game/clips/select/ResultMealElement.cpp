/*
 * Extends the meal cell with an income text. _start lets the base class draw the meal and then
 * works out the income from the stage's facility, and _delete clears the added text before the
 * base class releases the rest.
 */
#include "game/clips/select/ResultMealElement.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "runtime/assets/Library.h"

namespace game {

ResultMealElement::ResultMealElement() { specText = find<rt::TextField>("specText"); }

std::shared_ptr<ResultMealElement> ResultMealElement::create() {
  return rt::Library::instance().create<ResultMealElement>("ResultMealElement");
}

void ResultMealElement::_start(std::int32_t mealNo, std::int32_t stage) {
  ExistMealElement::_start(mealNo);
  auto* main = Main::getInstance();
  if (!main || !main->pro || !main->pro->statusManager || !main->dataTables) return;
  auto& sm = *main->pro->statusManager;
  // A locked meal keeps the placeholder the cell was drawn with.
  if (!specText || !sm.isUnlockedMeal(mealNo)) return;
  auto& tables = *main->dataTables;
  // Without the facility table the effect is 1, which leaves the product unchanged.
  const double effect = tables.facilityMaster ? tables.facilityMaster->getFacilityRealEffect(
                                                    stage, sm.getFacilityLevel(stage))
                                              : 1;
  // The four factors multiply: base 10, stock 3, effect 2 and bonus 1.5 give 90 per second. A
  // stock of 0 gives 0.
  const double spec =
      tables.getMealBaseSpec(mealNo) * sm.getMealStock(mealNo) * effect * sm.totoalBonusRate();
  specText->setHtmlText(Tutility::moneyHtml(spec) + "/秒");
}

void ResultMealElement::_delete() {
  if (specText) specText->setText("");
  specText.reset();
  ExistMealElement::_delete();
}

}  // namespace game
