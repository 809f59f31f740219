/*
 * Fills the shared purchase question for one advertising area: its picture, bonus, price and a
 * preview of the customers it brings. _start() stores the level that bonusRate() and
 * startGetEnshutsu() read later, so it must run first. The owner makes the purchase and then calls
 * startGetEnshutsu(), which switches the same popup to its result.
 */
#include "game/pop/list/SendenAreaExpandKakuninPop.h"

#include <algorithm>

#include "game/Main.h"
#include "game/Tables.h"
#include "game/clips/character/Customer.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "runtime/assets/Library.h"

namespace game {

using corvalt::McUtil;

SendenAreaExpandKakuninPop::SendenAreaExpandKakuninPop() : GetKakuninPop("areaNameText") {
  // Slot 0 is unused, so the index matches the number in the part's name.
  for (std::size_t i = 1; i < customers.size(); ++i) {
    customers[i] = find<Customer>("mc_dialog.photoMC.customer" + std::to_string(i));
    McUtil::disableTap(customers[i]);
  }
  if (auto icon = find<rt::DisplayObjectContainer>("mc_dialog.photoMC.areaIcon")) {
    // The placeholder art is replaced by one empty bitmap, which _start() fills with the area's
    // picture.
    icon->removeChildren();
    areaBitmap = icon->addChild(rt::make<rt::Bitmap>(nullptr, true));
  }
}

std::shared_ptr<SendenAreaExpandKakuninPop> SendenAreaExpandKakuninPop::create() {
  return rt::Library::instance().create<SendenAreaExpandKakuninPop>("SendenAreaExpandKakuninPop");
}

double SendenAreaExpandKakuninPop::bonusRate() const {
  return main && main->dataTables ? main->dataTables->getAdvertizeAreaBonusRate(targetLevel) : 0;
}

void SendenAreaExpandKakuninPop::_start(MainScene* scene, std::int32_t level, double cost) {
  mainScene = scene;
  // A level past the last area is shown as the last one. The cost is displayed as given and not
  // adjusted to the clamped level.
  targetLevel = std::min(level, ConstantTag::ADVERTIZE_LEVEL_MAX);
  targetCost = cost;
  // The preview stands still as a silhouette until the area is bought.
  for (std::size_t i = 1; i < customers.size(); ++i) {
    if (!customers[i]) continue;
    // Areas take consecutive blocks of character types: at level 1 customer 1 gets
    // CUSTOMER_KAIHO_INIT + 1, and each further level moves on by
    // CUSTOMER_KAIHO_PER_ONE_ADVERTIZE. The silhouette is applied after the type is set.
    customers[i]->changeCharType((targetLevel - 1) * ConstantTag::CUSTOMER_KAIHO_PER_ONE_ADVERTIZE +
                                 static_cast<std::int32_t>(i) + ConstantTag::CUSTOMER_KAIHO_INIT);
    if (main && main->pro) main->pro->changeShadow(*customers[i]);
  }
  if (areaBitmap && main && main->bitmapDataMaster && main->dataTables)
    areaBitmap->setBitmapData(main->bitmapDataMaster->getGameBmp(
        "area" + std::to_string(main->dataTables->getAdvertizeAreaBmpNo(targetLevel))));
  setText("bonusMC.bonusText", percent(bonusRate()) + "％");
  const auto parts = Tutility::convertMoneyStyle(cost, true);
  // The last part of the price is coloured by a font tag, so the field has to be set as html.
  setText("costMC.costText",
          parts[0] + "." + parts[1] + "<font color=\"" + ConstantTag::COLOR_CODE_PINK + "\">" +
              parts[2] + "</font>",
          true);
  openQuestion();
  // Only the purchase of the first area is guided by the finger.
  showFinger(targetLevel == 1);
}

// Lifts the silhouettes and reveals the name. It buys nothing and relies on the level stored by
// _start().
void SendenAreaExpandKakuninPop::startGetEnshutsu() {
  for (auto& customer : customers)
    if (customer && main && main->pro) main->pro->endShadow(*customer);
  showResult(main && main->dataTables ? main->dataTables->getAdvertizeAreaName(targetLevel) : "",
             "宣伝の効果で売上が" + percent(bonusRate()) + "%UP！");
}

void SendenAreaExpandKakuninPop::_delete() {
  // The picture belongs to the cache: detach it before the disposer frees what it finds.
  if (areaBitmap) {
    areaBitmap->setBitmapData(nullptr);
    if (areaBitmap->parent()) areaBitmap->parent()->removeChild(areaBitmap.get());
    areaBitmap.reset();
  }
  // Slot 0 is empty and simply skipped by the null test.
  for (auto& customer : customers)
    if (customer) customer->_delete();
  customers = {};
  BasePop::_delete();
}

}  // namespace game
