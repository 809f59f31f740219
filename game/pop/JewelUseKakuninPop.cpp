/*
 * Prices one draw of a series and shows whether the jewels cover it. _start resolves the series
 * and the price code, stores the cost, and lets updateJewelSurplus choose between the use button
 * and the warning with the shop button. The cost stays in targetJewelCost, so updateJewelSurplus
 * can be run again on its own against a changed balance.
 */
#include "game/pop/JewelUseKakuninPop.h"

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/corvalt/utility/Str.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/ServerAccess/DiaMaster.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/text/HtmlText.h"

namespace game {

JewelUseKakuninPop::JewelUseKakuninPop() {
  setupFrames(6, 10);
  closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  useButton = find<rt::DisplayObjectContainer>("mc_dialog.useButton");
  legalButton = find<rt::DisplayObjectContainer>("mc_dialog.legalButton");
  shopButton = find<rt::DisplayObjectContainer>("mc_dialog.shopButton");
  if (auto* clicks = main ? main->myClickManager.get() : nullptr) {
    const std::pair<std::shared_ptr<rt::DisplayObjectContainer>, std::int32_t> bits[] = {
        {closeButton, 1}, {useButton, 2}, {legalButton, 4}, {shopButton, 8}};
    // The copy b = b is needed because a structured binding cannot be captured by plain name in
    // C++17; it also keeps the value once the local array is gone.
    for (const auto& [button, b] : bits)
      if (button)
        clicks->addEventListenerDown(button, [this, b = b](rt::MouseEvent&) { buttonFlg |= b; });
  }
  registerButtons({closeButton, useButton, legalButton, shopButton});
  corvalt::McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.base"));
  corvalt::McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.warning"));
  // The label takes no mouse input, so a tap on the text does not stop at the label.
  if (useButton)
    if (auto label = useButton->find<rt::TextField>("okText")) label->setMouseEnabled(false);
}

std::shared_ptr<JewelUseKakuninPop> JewelUseKakuninPop::create() {
  return rt::Library::instance().create<JewelUseKakuninPop>("JewelUseKakuninPop");
}

// A ten-draw's code follows multiCount: 0 gives "gacha_10", 1 gives "gacha_10_2" and any other
// value "gacha_10_3". For a single draw the count is ignored.
std::string JewelUseKakuninPop::priceCode(bool juren, std::int32_t multiCount) {
  if (!juren) return "gacha_1";
  if (multiCount == 0) return "gacha_10";
  return multiCount == 1 ? "gacha_10_2" : "gacha_10_3";
}

// Only the upper end is capped: 99999 is shown in full, 100000 becomes "99,999+", and a negative
// value goes to the normal formatting.
std::string JewelUseKakuninPop::max99999(std::int32_t value) {
  return value >= 100000 ? "99,999+" : corvalt::Str::numberFormat(value);
}

void JewelUseKakuninPop::_start(std::int32_t tagTemp, std::int32_t seriesIndex, bool juren) {
  tag = tagTemp;
  isJuren = juren;
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  const GachaInfo* info = nullptr;
  // The index is checked for its sign before the cast to an unsigned type. Out of range, info
  // stays null: the title is empty, the series id is 0 and the price is looked up with a
  // multiCount of 0.
  if (sm && seriesIndex >= 0 && std::size_t(seriesIndex) < sm->gachaList.size())
    info = &sm->gachaList[std::size_t(seriesIndex)];
  targetSeriesId = info ? info->id : 0;
  auto text = [this](const char* name) { return mc ? mc->find<rt::TextField>(name) : nullptr; };
  if (auto t = text("titleText")) t->setText(info ? info->name : "");
  if (useButton)
    if (auto label = useButton->find<rt::TextField>("okText")) label->setText("まわす");
  if (auto base = find<rt::MovieClip>("mc_dialog.base")) base->gotoAndStop(2);
  const bool tenDraw = tag == ConstantTag::DIALOG_TAG_JEWEL_GACHA_PLAY_JUREN;
  // Has to be set before updateJewelSurplus, which subtracts it from the balance.
  targetJewelCost = DiaMaster::diaNum(priceCode(tenDraw, info ? info->multiCount : 0));
  if (auto t = text("dialogText"))
    t->setHtmlText("フワンカプセルを<FONT COLOR=\"" + ConstantTag::COLOR_CODE_SKY_BLUE + "\">" +
                   (tenDraw ? " 10回" : " 1回") + "</FONT> まわします。");
  if (auto t = text("jewelCostText")) t->setText(std::to_string(targetJewelCost) + "個");
  updateJewelSurplus();
  openCommon();
}

void JewelUseKakuninPop::updateJewelSurplus() {
  // All three start hidden, so without a StatusManager the player can neither use jewels nor go to
  // the shop from here; a repeated call also clears the earlier choice.
  auto warning = find<rt::DisplayObject>("mc_dialog.warning");
  if (warning) warning->setVisible(false);
  if (useButton) useButton->setVisible(false);
  if (shopButton) shopButton->setVisible(false);
  StatusManager* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  if (!sm) return;
  // A balance of 300 and a cost of 250 leave 50 and show the use button. Exactly 0 is still
  // enough. With a balance of 100 the result is -150: warning and shop button show, and the
  // negative figure appears as the balance after.
  const std::int32_t surplus = sm->totalServerDia() - targetJewelCost;
  if (surplus >= 0) {
    if (useButton) useButton->setVisible(true);
  } else {
    if (warning) warning->setVisible(true);
    if (shopButton) shopButton->setVisible(true);
  }
  if (mc) {
    if (auto t = mc->find<rt::TextField>("beforeJewelNumText"))
      t->setText(sm->getTotalServerDiaDisp());
    if (auto t = mc->find<rt::TextField>("afterJewelNumText")) t->setText(max99999(surplus));
  }
}

}  // namespace game
