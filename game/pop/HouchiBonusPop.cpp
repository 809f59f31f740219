/*
 * Works out the waiting bonus from the StatusManager and dresses the dialog around it. The
 * constructor looks the clips up once; _start keeps the scene, opens the window and calls
 * updateDisp, which reads the figures afresh and sets the offer, the gauge, one of the two
 * doubling buttons and the next unlock. The static helpers targetOf and recommends hold the
 * decisions, so they depend on nothing but their arguments. _delete drops the callbacks that
 * finishVideo passes on and then hands over to the base class.
 */
#include "game/pop/HouchiBonusPop.h"

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/clips/AdSkipTicketCounterMC.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "game/pop/RewardVideo.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/value/Language.h"

namespace game {

using corvalt::McUtil;

HouchiBonusPop::HouchiBonusPop() {
  setupFrames(8, 13);
  closeButton = bitButton("closeButton", 1);
  okButton = bitButton("okButton", 2);
  adButton = bitButton("adButton", 4);
  adSkipButton = bitButton("adSkipButton", 8);
  registerButtons({closeButton, okButton, adButton, adSkipButton});
  adSkipCounter = find<AdSkipTicketCounterMC>("mc_dialog.adSkipCounter");
  nextUnlockBoard = find<rt::MovieClip>("mc_dialog.nextUnlockBoard");
  base = find<rt::DisplayObjectContainer>("mc_dialog.base");
  gauge = find<rt::DisplayObjectContainer>("mc_dialog.base.gauge");
  facilityBitmap = rt::make<rt::Bitmap>();
  // The holder is emptied first so that facilityBitmap is its sole child; updateDisp then only
  // swaps the bitmap's data and position.
  if (auto holder = find<rt::DisplayObjectContainer>("mc_dialog.nextUnlockBoard.target")) {
    holder->removeChildren();
    holder->addChild(facilityBitmap);
  }
  // The full width is taken before updateDisp first scales the meter, so each later call
  // multiplies this width and not an already shortened one.
  if (auto meter = find<rt::DisplayObject>("mc_dialog.base.gauge.meter"))
    meterWidth = meter->width();
  McUtil::disableTap(adSkipCounter);
  McUtil::disableTap(nextUnlockBoard);
  McUtil::disableTap(gauge);
}

std::shared_ptr<HouchiBonusPop> HouchiBonusPop::create() {
  return rt::Library::instance().create<HouchiBonusPop>("HouchiBonusPop");
}

// A negative price means there is no such unlock. With both on offer the cheaper wins and a tie
// goes to the facility: 500 and 500 give TARGET_FACILITY, 500 and 300 give TARGET_ADVERTISE, -1
// and 300 give TARGET_ADVERTISE, and -1 twice gives 0.
std::int32_t HouchiBonusPop::targetOf(double facilityPrice, double areaPrice) {
  if (facilityPrice > 0 && areaPrice < 0) return TARGET_FACILITY;
  if (facilityPrice < 0 && areaPrice > 0) return TARGET_ADVERTISE;
  if (facilityPrice > 0 && areaPrice > 0)
    return facilityPrice <= areaPrice ? TARGET_FACILITY : TARGET_ADVERTISE;
  return 0;
}

// With 100 coins and an offer of 50 this holds for prices above 150 and up to 200: at 150 the
// single bonus is enough, at 201 even the double falls short. An offer of 0 leaves no such range,
// so it is false.
bool HouchiBonusPop::recommends(double price, double coins, double offer) {
  return price > coins + offer && price <= coins + 2 * offer;
}

void HouchiBonusPop::_start(MainScene* mainSceneTemp) {
  mainScene = mainSceneTemp;
  openCommon();
  updateDisp();
}

void HouchiBonusPop::updateDisp() {
  auto* sm = main && main->pro ? main->pro->statusManager.get() : nullptr;
  if (!sm) return;
  unReceivePrice = sm->calcuratePlayTimeBonusValue();
  if (auto t = find<rt::TextField>("mc_dialog.base.priceText"))
    t->setHtmlText(MainScene::moneyHtml(unReceivePrice));
  // The returned value is used as a factor of the full width: 0.25 draws a quarter of the meter.
  if (auto meter = find<rt::DisplayObject>("mc_dialog.base.gauge.meter"))
    meter->setWidth(meterWidth * sm->playTimeRemainingPercentage());
  if (auto t = find<rt::TextField>("mc_dialog.base.gauge.timeText"))
    t->setText(std::to_string(sm->playTimeBonusAtMinute()) + "分 / 120分");
  // Holding at least one ticket swaps the video button for the ticket button, so the two never
  // show together.
  const bool ticket = sm->totalAdSkipTicket() > 0;
  if (adButton) adButton->setVisible(!ticket);
  if (adSkipButton) adSkipButton->setVisible(ticket);

  const double facilityPrice = sm->nextFacilityUnlockCoin;
  const double areaPrice = sm->nextAdvertiseUnlockCoin;
  target = targetOf(facilityPrice, areaPrice);
  // With nothing to unlock the board is hidden, the listed controls move by NO_TARGET_SHIFT, and
  // the picture, price and recommend steps below are skipped.
  if (target == 0) {
    if (nextUnlockBoard) nextUnlockBoard->setVisible(false);
    for (const auto& o : {okButton, adButton, adSkipButton, base})
      if (o) o->setY(o->y() + NO_TARGET_SHIFT);
    return;
  }
  auto* bmps = main->bitmapDataMaster.get();
  double price = 0;
  if (target == TARGET_FACILITY) {
    price = facilityPrice;
    if (nextUnlockBoard) nextUnlockBoard->gotoAndStop("new_stage");
    // The picture is that of the id after the current maximum: a maximum of 3 asks for
    // "facilitySmall4".
    if (bmps)
      facilityBitmap->setBitmapData(
          bmps->getGameBmp("facilitySmall" + std::to_string(sm->stageSearchMaxId() + 1), 1));
  } else {
    price = areaPrice;
    if (nextUnlockBoard) nextUnlockBoard->gotoAndStop("new_senden_area");
    // An area's picture number comes from the table row of the next level, not from the level
    // itself; without tables it falls back to 0.
    const std::int32_t bmpNo =
        main->dataTables ? main->dataTables->getAdvertizeAreaBmpNo(sm->advetizeSearchMaxLevel() + 1)
                         : 0;
    if (bmps) facilityBitmap->setBitmapData(bmps->getGameBmp("area" + std::to_string(bmpNo), 0.5));
  }
  // Negative half sizes put the picture's centre on the holder's origin: 120 by 80 is placed at
  // -60, -40. It must follow setBitmapData, as the two kinds of picture may differ in size.
  if (const auto& data = facilityBitmap->bitmapData()) {
    facilityBitmap->setX(-data->width() / 2.0);
    facilityBitmap->setY(-data->height() / 2.0);
  }
  if (auto holder = find<rt::DisplayObject>("mc_dialog.nextUnlockBoard.target"))
    if (main->pro) main->pro->changeShadow(*holder);
  // Judged on the price of the chosen target and the offer stored above, so both must be set
  // before this.
  showRewardRecommend = recommends(price, sm->money(), unReceivePrice);
  if (auto icon = find<rt::MovieClip>("mc_dialog.nextUnlockBoard.rewardRecommendIcon")) {
    icon->setVisible(showRewardRecommend);
    if (showRewardRecommend)
      icon->gotoAndPlay(2);
    else
      icon->stop();
  }
  if (auto t = find<rt::TextField>("mc_dialog.nextUnlockBoard.priceText"))
    t->setHtmlText(MainScene::moneyHtml(price));
}

void HouchiBonusPop::updateAdSkipCounter() {
  if (adSkipCounter) adSkipCounter->updateTicketNumText();
}

// Hands the result on with the owner's two callbacks; the lambda in between gives the buttons back
// to the player.
void HouchiBonusPop::finishVideo(const std::string& result) {
  onRewardVideoResult(
      result, showNoAdPop, [this] { enableButtons(); }, houchiBonusPopAdCallback);
}

void HouchiBonusPop::_delete() {
  mainScene = nullptr;
  showNoAdPop = nullptr;
  houchiBonusPopAdCallback = nullptr;
  // The picture is the cache's: detached, never freed here.
  if (facilityBitmap) {
    // The data is let go before the bitmap leaves its parent and the last reference here is
    // dropped.
    facilityBitmap->setBitmapData(nullptr);
    if (facilityBitmap->parent()) facilityBitmap->parent()->removeChild(facilityBitmap.get());
  }
  facilityBitmap.reset();
  if (adSkipCounter) adSkipCounter->_delete();
  adSkipCounter.reset();
  closeButton.reset();
  okButton.reset();
  adButton.reset();
  adSkipButton.reset();
  nextUnlockBoard.reset();
  gauge.reset();
  base.reset();
  BasePop::_delete();
}

}  // namespace game
