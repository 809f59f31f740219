/*
 * Fills one reusable advertising row for whatever area number it is handed. updateDisp first puts
 * the row into a neutral, untappable state, then switches on the parts for one of four cases: no
 * such area, already open, can be opened now, or still blocked. A tap on the button only sets a
 * bit in buttonFlg, which nothing here clears, so whoever reads the flag has to do that. Call
 * _delete before dropping the row, because the click manager holds a handler that points back to
 * it.
 */
#include "game/clips/list/AdvertiseSelect.h"

#include <cmath>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/Customer.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"

namespace game {

using corvalt::McUtil;

AdvertiseSelect::AdvertiseSelect() : main(Main::getInstance()) {
  advertizeButton = find<rt::MovieClip>("advertizeButton");
  if (advertizeButton && main && main->myClickManager)
    main->myClickManager->addEventListener(advertizeButton,
                                           [this](rt::MouseEvent&) { buttonFlg |= BIT_ADVERTIZE; });
  for (const char* name :
       {"customer1", "customer2", "areaIcon", "bonusInfo", "shadow", "areaName", "dispCondition"})
    McUtil::disableTap(find<rt::DisplayObjectContainer>(name));
  // Slot 0 stays null so that an index equals the number in the clip name; loops over the slots
  // start at 1 or test for null.
  for (std::size_t i = 1; i < customers.size(); ++i)
    customers[i] = find<Customer>("customer" + std::to_string(i));
  if (auto icon = find<rt::DisplayObjectContainer>("areaIcon"))
    areaBitmap = icon->addChild(rt::make<rt::Bitmap>(nullptr, true));
}

void AdvertiseSelect::shadeCustomers(bool shadow) {
  const Pro* pro = main ? main->pro.get() : nullptr;
  if (!pro) return;
  for (std::size_t i = 1; i < customers.size(); ++i) {
    if (!customers[i]) continue;
    if (shadow)
      pro->changeShadow(*customers[i]);
    else
      pro->endShadow(*customers[i]);
  }
}

void AdvertiseSelect::setText(const char* path, const std::string& text, bool html) {
  auto field = find<rt::TextField>(path);
  if (!field) return;
  if (html)
    field->setHtmlText(text);
  else
    field->setText(text);
}

void AdvertiseSelect::showPart(const char* path, bool on) {
  if (auto o = find<rt::DisplayObject>(path)) o->setVisible(on);
}

// The row may still carry another area's state, so everything is reset before the branches switch
// parts on. isTap ends true only for an area that can be opened now, and unlockCost stays 0 in the
// other cases.
void AdvertiseSelect::updateDisp(std::int32_t a) {
  dispAdvertizeAreaNo = a;
  setMouseEnabled(false);
  setMouseChildren(false);
  if (advertizeButton) advertizeButton->setVisible(false);
  unlockCost = 0;
  isTap = false;
  isUse = a >= 1 && a <= ConstantTag::ADVERTIZE_LEVEL_MAX;
  showPart("areaIcon", true);
  for (const char* box : {"bonusInfo", "shadow", "areaName", "dispCondition"}) showPart(box, false);
  // The two customer types the area adds to the arrivals.
  for (std::size_t i = 1; i < customers.size(); ++i) {
    if (!customers[i]) continue;
    customers[i]->setVisible(isUse);
    // Types run in consecutive blocks, one per area: area 1 gives CUSTOMER_KAIHO_INIT + 1 and + 2,
    // while area 3 starts two blocks of CUSTOMER_KAIHO_PER_ONE_ADVERTIZE later.
    if (isUse)
      customers[i]->changeCharType((a - 1) * ConstantTag::CUSTOMER_KAIHO_PER_ONE_ADVERTIZE +
                                   static_cast<std::int32_t>(i) + ConstantTag::CUSTOMER_KAIHO_INIT);
  }
  // A number outside 1 to ADVERTIZE_LEVEL_MAX leaves a blank shadowed row with its mouse input
  // still off.
  if (!isUse) {
    showPart("areaIcon", false);
    showPart("shadow", true);
    setText("shadow.areaNoText", "");
    return;
  }
  auto* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  auto* tables = main ? main->dataTables.get() : nullptr;
  if (!sm || !tables) return;
  if (areaBitmap && main->bitmapDataMaster)
    areaBitmap->setBitmapData(main->bitmapDataMaster->getGameBmp(
        "area" + std::to_string(tables->getAdvertizeAreaBmpNo(a))));
  // Rounding matters because the product can land just under a whole number: 0.29 * 100 is
  // 28.999..., which a plain cast would show as 28 instead of 29.
  const std::string bonus = std::to_string(
      static_cast<std::int32_t>(std::lround(tables->getAdvertizeAreaBonusRate(a) * 100)));
  if (sm->isUnlockedAdvertizeArea(a)) {
    shadeCustomers(false);
    showPart("areaName", true);
    setText("areaName.areaNamaeText", tables->getAdvertizeAreaName(a));
    setText("areaName.bonusText", bonus);
    return;
  }
  // Both remaining cases accept the mouse; isTap is what tells an area that can be opened from a
  // blocked one.
  setMouseEnabled(true);
  setMouseChildren(true);
  shadeCustomers(true);
  showPart("shadow", true);
  setText("shadow.areaNoText", std::to_string(a));
  if (sm->checkAdvertizeAreaDispCondition(a)) {
    isTap = true;
    showPart("bonusInfo", true);
    setText("bonusInfo.bonusText", bonus);
    if (advertizeButton) advertizeButton->setVisible(true);
    unlockCost = tables->getAdvertizeAreaUnlockePrice(a);
    const auto parts = Tutility::convertMoneyStyle(unlockCost, true);
    setText("advertizeButton.unlockCostText",
            parts[0] + "." + parts[1] + "<font color=\"" + ConstantTag::COLOR_CODE_PINK + "\">" +
                parts[2] + "</font>",
            true);
    return;
  }
  // Two things can block the area. While its stage is not owned, the text names the stage to buy;
  // once it is owned, the text asks for the previous area to be advertised first.
  showPart("dispCondition", true);
  const std::int32_t stage = tables->getAdvertizeAreaDispUnlockStageNo(a);
  setText("dispCondition.dispConditionText", sm->isUnlockedStage(stage)
                                                 ? std::string("前のエリアを宣伝する")
                                                 : "設備" + std::to_string(stage) + "を購入する");
}

// Changes input and picture frame only (1 enabled, 2 disabled); whether the button is visible is
// decided by updateDisp.
void AdvertiseSelect::changeEnableAdvertizeButton(bool enable) {
  if (!advertizeButton) return;
  advertizeButton->setMouseEnabled(enable);
  advertizeButton->setMouseChildren(enable);
  if (auto image = advertizeButton->find<rt::MovieClip>("buttonImage"))
    image->gotoAndStop(enable ? 1 : 2);
}

bool AdvertiseSelect::advertizeButtonVisible() const {
  return advertizeButton && advertizeButton->visible();
}

void AdvertiseSelect::_delete() {
  if (advertizeButton && main && main->myClickManager)
    main->myClickManager->removeEventListener(advertizeButton.get());
  // The picture belongs to the cache: detach it before anything disposes the row.
  if (areaBitmap) {
    areaBitmap->setBitmapData(nullptr);
    if (areaBitmap->parent()) areaBitmap->parent()->removeChild(areaBitmap.get());
    areaBitmap.reset();
  }
  for (auto& customer : customers)
    if (customer) customer->_delete();
  customers = {};
}

}  // namespace game
