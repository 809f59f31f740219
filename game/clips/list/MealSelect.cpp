/*
 * Presents one meal in the detail popup, either with its figures or as an unknown dish. _start may
 * be called again for another meal: it sets the picture, hides the share button, and then fills
 * the texts according to whether the meal is unlocked. Taps on the share button are only recorded
 * in buttonFlg and buttonNo. _delete unregisters the handler and releases the clips.
 */
#include "game/clips/list/MealSelect.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/MealMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using corvalt::McUtil;

MealSelect::MealSelect() : main(Main::getInstance()) {
  shareButton = find<rt::DisplayObjectContainer>("shareButton");
  meal = find<MealMC>("base.meal");
  if (shareButton && main && main->myClickManager)
    main->myClickManager->addEventListener(shareButton, [this](rt::MouseEvent&) {
      // dispMealNo is read when the tap happens, so the recorded id is that of the meal shown at
      // that moment.
      buttonFlg |= 1;
      buttonNo = dispMealNo;
    });
  if (shareButton) shareButton->setVisible(false);
  McUtil::disableTap(find<rt::DisplayObjectContainer>("base"));
}

std::shared_ptr<MealSelect> MealSelect::create() {
  return rt::Library::instance().create<MealSelect>("MealSelect");
}

// Paths are relative to the "base" clip; a missing field is skipped silently.
void MealSelect::setText(const char* path, const std::string& text, bool html) {
  auto field = find<rt::TextField>(std::string("base.") + path);
  if (!field) return;
  if (html)
    field->setHtmlText(text);
  else
    field->setText(text);
}

void MealSelect::_start(std::int32_t m) {
  dispMealNo = m;
  if (meal) {
    meal->setVisible(true);
    meal->changeBmpStdCenter(m);
  }
  if (shareButton) shareButton->setVisible(false);
  auto* pro = main ? main->pro.get() : nullptr;
  auto* sm = pro ? pro->statusManager.get() : nullptr;
  auto* tables = main ? main->dataTables.get() : nullptr;
  // Without the status manager or tables only the picture changes; the texts keep their earlier
  // content.
  if (!sm || !tables) return;
  if (sm->isUnlockedMeal(m)) {
    if (shareButton) shareButton->setVisible(true);
    // Lifts the shadow that a locked meal may have left on this same clip.
    if (meal) pro->endShadow(*meal);
    setText("nameText", tables->getMealName(m));
    setText("commentText", Pro::kaigyo_henkan(tables->getMealComment(m)));
    setText("numText", std::to_string(sm->getMealStock(m)));
    const std::int32_t f = tables->getMealExistStage(m);
    const double effect = tables->facilityMaster ? tables->facilityMaster->getFacilityRealEffect(
                                                       f, sm->getFacilityLevel(f))
                                                 : 1;
    // Income is base value times stock, facility effect and overall bonus. With made-up figures,
    // 2.5 * 4 * 3 * 1.2 gives 36 per second; an empty stock gives 0.
    const double spec =
        tables->getMealBaseSpec(m) * sm->getMealStock(m) * effect * sm->totoalBonusRate();
    const auto parts = Tutility::convertMoneyStyle(spec, true);
    setText("specText",
            parts[0] + "." + parts[1] + "<font color=\"" + ConstantTag::COLOR_CODE_PINK + "\">" +
                parts[2] + "</font>/秒",
            true);
    return;
  }
  if (meal) pro->changeShadow(*meal);
  setText("nameText", "？？？");
  setText("commentText", "＜クッキングしたことがないよ＞");
  setText("numText", "0");
  setText("specText", "---/秒");
}

void MealSelect::_delete() {
  // Unregistering needs the button pointer, so it comes before the resets below.
  if (shareButton && main && main->myClickManager)
    main->myClickManager->removeEventListener(shareButton.get());
  if (meal) meal->_delete();
  for (const char* name : {"nameText", "numText", "specText", "commentText"}) setText(name, "");
  meal.reset();
  shareButton.reset();
}

}  // namespace game
