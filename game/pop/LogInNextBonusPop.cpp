/*
 * Shows what one login day brings, filled once in _start with no animation of its own. The table
 * row gives the item and its name, while the amount comes from LogInBonusPop::prizeAmountOf, so
 * this preview and the stamp card show the same number.
 */
#include "game/pop/LogInNextBonusPop.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/kisekae/KisekaeContainerElementMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/ConstantTag.h"
#include "game/pop/LogInBonusPop.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/value/Language.h"

namespace game {

using corvalt::McUtil;

LogInNextBonusPop::LogInNextBonusPop() {
  setupFrames(7, 12);
  closeButton = bitButton("closeButton", 1);
  registerButtons({closeButton});
  element = find<KisekaeContainerElementMC>("mc_dialog.element");
  McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.base"));
}

std::shared_ptr<LogInNextBonusPop> LogInNextBonusPop::create() {
  return rt::Library::instance().create<LogInNextBonusPop>("LogInNextBonusPop");
}

void LogInNextBonusPop::_start(std::int32_t day) {
  openCommon();
  // The dialog is already open here, so a day outside the table leaves it open with its texts and
  // item cell untouched.
  if (day < 1 || day > ConstantTag::LOGIN_BONUS_MAX) return;
  const auto& row = Tables::LOGIN_BONUS_MASTER[static_cast<std::size_t>(day)];
  if (auto t = find<rt::TextField>("mc_dialog.dialogText"))
    t->setText(std::to_string(day) + "日目のプレゼント");
  if (element) {
    element->changeElementBmp(row.itemNo, 0, 0, 0, false, false, false, false, "item");
    // Hidden after the picture is set, so the item is shown without this clip.
    if (element->wakuMC) element->wakuMC->setVisible(false);
  }
  const std::int32_t amount = LogInBonusPop::prizeAmountOf(day);
  if (auto t = find<rt::TextField>("mc_dialog.itemNameText"))
    t->setHtmlText("<font color=\"" + ConstantTag::COLOR_CODE_SKY_BLUE + "\">" + row.itemName +
                   "</font>×" + rt::numberToString(amount));
}

void LogInNextBonusPop::_delete() {
  // The cell releases its own contents before the reference to it is dropped.
  if (element) element->_delete();
  element.reset();
  closeButton.reset();
  BasePop::_delete();
}

}  // namespace game
