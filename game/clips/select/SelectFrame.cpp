/*
 * Draws one stage card for a stage number and collects its taps as bits. The constructor finds the
 * parts, puts two empty bitmaps into the picture holders and registers the listeners; the card
 * stays invisible until setStageInit. That method can be called again for another stage: it resets
 * the card, loads the pictures and shows the parts for the stage's state. checkMoney then
 * refreshes the buy button by itself whenever the money may have changed. _delete ends the card's
 * use.
 */
#include "game/clips/select/SelectFrame.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/common/MyUtil.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/McInBmpDisposer.h"
#include "game/lib/Pro.h"
#include "game/lib/Tutility.h"
#include "game/manager/StatusManager.h"
#include "game/master/FacilityData.h"
#include "game/system/MyClickManager.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/BitmapData.h"

namespace game {

using corvalt::McUtil;

namespace {
StatusManager* state(Main* main) {
  return main && main->pro ? main->pro->statusManager.get() : nullptr;
}
}  // namespace

SelectFrame::SelectFrame() : main(Main::getInstance()) {
  photoMC = find<rt::MovieClip>("photoMC");
  backGround = find<rt::MovieClip>("photoMC.backGround");
  facility = find<rt::MovieClip>("photoMC.facility");
  stageNameText = find<rt::TextField>("photoMC.stageNameText");
  stageNoText = find<rt::TextField>("photoMC.stageNoText");
  lockMC = find<rt::MovieClip>("lockMC");
  newMC = find<rt::MovieClip>("newMC");
  completeMC = find<rt::MovieClip>("completeMC");
  buyButton = find<rt::MovieClip>("buyButton");
  buttonImage = find<rt::MovieClip>("buyButton.buttonImage");
  unLockPriceText = find<rt::TextField>("buyButton.unLockPriceText");
  guideButton = find<rt::MovieClip>("guideButton");
  for (const auto& t : {stageNameText, stageNoText, unLockPriceText})
    if (t) {
      t->setMouseEnabled(false);
      t->setSelectable(false);
    }
  setVisible(false);
  // The bitmaps are made once and kept; setStageInit swaps the picture data inside them, so
  // turning pages adds no children.
  facilityBmp = rt::make<rt::Bitmap>();
  backGroundBmp = rt::make<rt::Bitmap>();
  facilityBmp->setSmoothing(true);
  backGroundBmp->setSmoothing(true);
  if (backGround) {
    backGround->removeChildren();
    backGround->addChild(backGroundBmp);
  }
  if (facility) {
    facility->removeChildren();
    facility->addChild(facilityBmp);
  }
  if (main && main->myClickManager) {
    const std::pair<std::shared_ptr<rt::MovieClip>, std::int32_t> bits[] = {
        {photoMC, 1}, {buyButton, 2}, {guideButton, 4}};
    // The listeners hold the card by plain pointer, so _delete must remove them before the card is
    // destroyed.
    for (const auto& [button, bit] : bits)
      if (button)
        main->myClickManager->addEventListener(
            button, [this, bit = bit](rt::MouseEvent&) { buttonFlg |= bit; });
  }
  for (const auto& o : {backGround, facility, lockMC, newMC, completeMC})
    if (o) McUtil::disableTap(o);
}

void SelectFrame::setStageInit(std::int32_t stageNo) {
  dispStageNo = stageNo;
  // Drops a tap that was still pending for the stage shown before.
  buttonFlg = 0;
  // With four cards a page, page 5 asks for stages 17 to 20; 19 and 20 end here, hidden and
  // without taps.
  if (stageNo > STAGE_MAX) {
    setVisible(false);
    McUtil::disableTap(this);
    return;
  }
  setVisible(true);
  // All marks and buttons start hidden, and each state below shows its own.
  for (const auto& o : {buyButton, guideButton, lockMC, newMC, completeMC})
    if (o) o->setVisible(false);
  if (stageNameText) stageNameText->setText("");
  if (stageNoText) stageNoText->setText(std::to_string(stageNo));
  if (main && main->bitmapDataMaster) {
    auto& bmp = *main->bitmapDataMaster;
    facilityBmp->setBitmapData(bmp.getGameBmp("stageFacilityImage" + std::to_string(stageNo)));
    if (auto data = facilityBmp->bitmapData()) {
      // Centres the picture on the holder's origin: one 200 wide is placed at x -100.
      facilityBmp->setX(-data->width() / 2.0);
      facilityBmp->setY(-data->height() / 2.0);
    }
    // Four backgrounds repeat over the stages: stage 4 uses 4, stage 5 uses 1 and stage 18 uses 2.
    const std::int32_t k = stageNo % 4 == 0 ? 4 : stageNo % 4;
    backGroundBmp->setBitmapData(bmp.getGameBmp("stageBackGround" + std::to_string(k)));
  }
  auto* sm = state(main);
  // Without a status manager the stage is treated as locked.
  stageStat = sm ? sm->checkStageStat(stageNo) : STEP_STAGE_MIKAIHO;
  std::shared_ptr<const FacilityData> data;
  if (main && main->dataTables && main->dataTables->facilityMaster)
    data = main->dataTables->facilityMaster->getData(stageNo);
  // Undoes the disableTap that a locked or hidden stage left on this same card.
  McUtil::enableTap(this);
  if (stageStat == STEP_STAGE_KAIHO) {
    if (lockMC) lockMC->setVisible(false);
    if (facility) facility->setVisible(true);
    if (stageNameText && data) stageNameText->setText(data->name());
    if (photoMC) MyUtil::meidoChange(*photoMC, 0);
    if (guideButton) guideButton->setVisible(true);
    // The buyable state switches the picture's taps off, so a card reused for an unlocked stage
    // has to switch them on again.
    if (photoMC) McUtil::enableTap(photoMC);
    if (newMC && sm) newMC->setVisible(sm->checkStageNew(stageNo));
    if (completeMC && sm) completeMC->setVisible(sm->checkStageComplete(stageNo));
  } else if (stageStat == STEP_STAGE_BUYABLE) {
    if (facility) facility->setVisible(true);
    if (stageNameText) stageNameText->setText("？？？");
    if (photoMC) {
      MyUtil::meidoChange(*photoMC, -0.3);
      McUtil::disableTap(photoMC);
    }
    // Until the cooking tutorial is finished, a buyable stage shows its darkened picture without a
    // buy button.
    if (buyButton && sm && sm->isFinishedCookingTutorial) {
      buyButton->setVisible(true);
      if (unLockPriceText && data)
        unLockPriceText->setHtmlText(Tutility::moneyHtml(data->unlockPrice()));
    }
    // Has to follow the lines that show the button, because checkMoney returns at once while it is
    // hidden.
    checkMoney();
  } else {
    if (lockMC) lockMC->setVisible(true);
    if (facility) facility->setVisible(false);
    if (stageNameText) stageNameText->setText("？？？");
    if (photoMC) MyUtil::meidoChange(*photoMC, -0.7);
    // A locked stage takes no taps at all, so the whole card is shut and not just the picture.
    McUtil::disableTap(this);
  }
}

void SelectFrame::checkMoney() {
  if (!visible() || !buyButton || !buyButton->visible()) return;
  auto* sm = state(main);
  std::shared_ptr<const FacilityData> data;
  if (main && main->dataTables && main->dataTables->facilityMaster)
    data = main->dataTables->facilityMaster->getData(dispStageNo);
  // Having exactly the price is enough: 500 money buys a stage that costs 500. Missing status or
  // table data counts as not affordable.
  const bool affordable = sm && data && data->unlockPrice() <= sm->money();
  if (affordable)
    McUtil::enableTap(buyButton);
  else
    McUtil::disableTap(buyButton);
  if (buttonImage) buttonImage->gotoAndStop(affordable ? 1 : 2);
}

void SelectFrame::_delete() {
  if (main && main->myClickManager)
    for (const auto& b : {photoMC, buyButton, guideButton})
      if (b) main->myClickManager->removeEventListener(b);
  // The pictures belong to the shared cache: they leave the card before its tree is disposed.
  if (facilityBmp) facilityBmp->setBitmapData(nullptr);
  if (backGroundBmp) backGroundBmp->setBitmapData(nullptr);
  facilityBmp.reset();
  backGroundBmp.reset();
  photoMC.reset();
  lockMC.reset();
  newMC.reset();
  completeMC.reset();
  buyButton.reset();
  buttonImage.reset();
  guideButton.reset();
  backGround.reset();
  facility.reset();
  stageNameText.reset();
  stageNoText.reset();
  unLockPriceText.reset();
  // shared_from_this requires that a shared_ptr still owns the card at this point.
  if (main && main->mcInBmpDisposer)
    main->mcInBmpDisposer->deleteDisplayObject(
        std::static_pointer_cast<rt::DisplayObject>(shared_from_this()));
  main = nullptr;
}

}  // namespace game
