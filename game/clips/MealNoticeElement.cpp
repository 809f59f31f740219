/*
 * An owner calls changeDisp to fill the element and make it transparent, startAnim to release it,
 * and then play_loop once a frame until animStat is 2.
 */
#include "game/clips/MealNoticeElement.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/MealMC.h"
#include "game/corvalt/utility/Easing.h"
#include "game/corvalt/utility/McUtil.h"
#include "runtime/assets/Library.h"

namespace game {

MealNoticeElement::MealNoticeElement() {
  meal = find<MealMC>("meal");
  nameText = find<rt::TextField>("nameText");
  corvalt::McUtil::disableTap(this);
}

std::shared_ptr<MealNoticeElement> MealNoticeElement::create() {
  return rt::Library::instance().create<MealNoticeElement>("MealNoticeElement");
}

void MealNoticeElement::changeDisp(std::int32_t mealId) {
  if (meal) meal->changeBmpStdCenter(mealId);
  auto* main = Main::getInstance();
  if (nameText && main && main->dataTables)
    nameText->setText(main->dataTables->getMealName(mealId));
  setAlpha(0);
}

void MealNoticeElement::play_loop() {
  if (animStat != 1) return;
  // The fifth step draws the final state and the sixth call reports the landing. Neither
  // changeDisp nor startAnim resets cnt, so a second startAnim lands at once without a pop.
  if (cnt >= POP_FRAMES) {
    animStat = 2;
    return;
  }
  ++cnt;
  const double e = corvalt::Easing::easeOut(cnt, POP_FRAMES, 0, 1, "quadratic");
  // The scale shrinks as the alpha grows: e at 0.5 gives 1.1 and half opacity, e at 1 gives normal
  // size and full opacity.
  setScaleX(1.2 - 0.2 * e);
  setScaleY(1.2 - 0.2 * e);
  setAlpha(e);
}

void MealNoticeElement::_delete() {
  if (meal) meal->_delete();
  meal.reset();
  if (nameText) nameText->setText("");
}

}  // namespace game
