/*
 * Asks before a facility is bought and then presents the bought facility. The confirmation shows
 * the price and a silhouette and leaves the answer in buttonFlg. The presentation is a state
 * machine: play_loop moves animStat from ANIM_OP through ANIM_RESULT_ANIM to ANIM_BUTTON_TAIKI by
 * watching timeline labels and last frames, and waits there until startCutIn begins ANIM_CUTIN,
 * whose end starts the story. Both popups borrow their pictures from a shared cache, so each
 * _delete detaches its picture before BasePop's disposal.
 */
#include "game/pop/list/FacilityBuyKakuninPop.h"

#include "game/Main.h"
#include "game/MainScene.h"
#include "game/Tables.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/SoundMaster.h"
#include "game/lib/Tutility.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/TextField.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/render/BitmapData.h"

namespace game {

using corvalt::McUtil;

namespace {

// An empty picture in the holder at path, which loses whatever it held.
std::shared_ptr<rt::Bitmap> pictureIn(BasePop& pop, const std::string& path) {
  auto holder = pop.find<rt::DisplayObjectContainer>(path);
  if (!holder) return nullptr;
  holder->removeChildren();
  // The bitmap starts without pixels; _start supplies them once the facility's number is known.
  return holder->addChild(rt::make<rt::Bitmap>(nullptr, true));
}

// Shows the cached picture centred on its holder's origin.
void showCentred(rt::Bitmap& bitmap, std::shared_ptr<rt::BitmapData> data) {
  // The size is read first because the next line moves data away. A picture of 120 by 80 is placed
  // at -60, -40, and a null one at the origin.
  const double w = data ? data->width() : 0, h = data ? data->height() : 0;
  bitmap.setBitmapData(std::move(data));
  bitmap.setX(-w / 2);
  bitmap.setY(-h / 2);
}

// The cache owns the pixels: the picture is detached before the disposer frees what it finds.
void detach(std::shared_ptr<rt::Bitmap>& bitmap) {
  if (!bitmap) return;
  bitmap->setBitmapData(nullptr);
  if (bitmap->parent()) bitmap->parent()->removeChild(bitmap.get());
  // Resetting the pointer makes a repeated call return at the first line.
  bitmap.reset();
}

}  // namespace

FacilityBuyKakuninPop::FacilityBuyKakuninPop() {
  setupFrames(9, 14);
  auto closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  auto buyButton = find<rt::DisplayObjectContainer>("mc_dialog.buyButton");
  // The bits are added with OR, so taps on both buttons between two polls give 3 and neither is
  // lost.
  if (main && main->myClickManager) {
    if (closeButton)
      main->myClickManager->addEventListener(closeButton,
                                             [this](rt::MouseEvent&) { buttonFlg |= 1; });
    if (buyButton)
      main->myClickManager->addEventListener(buyButton,
                                             [this](rt::MouseEvent&) { buttonFlg |= 2; });
  }
  registerButtons({closeButton, buyButton});
  McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.photoMC"));
  McUtil::disableTap(find<rt::DisplayObjectContainer>("mc_dialog.costMC"));
  facilityBitmap = pictureIn(*this, "mc_dialog.photoMC.facility");
  for (const char* name : {"mc_dialog.facilityNameText", "mc_dialog.costMC.costText"})
    if (auto t = find<rt::TextField>(name)) t->setMouseEnabled(false);
}

std::shared_ptr<FacilityBuyKakuninPop> FacilityBuyKakuninPop::create() {
  return rt::Library::instance().create<FacilityBuyKakuninPop>("FacilityBuyKakuninPop");
}

// Keeps the id and cost that are being shown and fills the dialog before opening it. The name
// stays masked whatever the id is.
void FacilityBuyKakuninPop::_start(MainScene* scene, std::int32_t id, double cost) {
  mainScene = scene;
  targetId = id;
  targetCost = cost;
  // The facility shows as its dark-blue silhouette until it is bought.
  if (facilityBitmap && main && main->bitmapDataMaster)
    showCentred(*facilityBitmap,
                main->bitmapDataMaster->getGameBmp("facilitySmall" + std::to_string(id)));
  if (auto holder = find<rt::DisplayObject>("mc_dialog.photoMC.facility");
      holder && main && main->pro)
    main->pro->changeShadow(*holder);
  const auto parts = Tutility::convertMoneyStyle(cost, true);
  // The price needs HTML because one field carries two colours. Parts "1", "25" and "x" read
  // 1.25x, with only the x in pink.
  if (auto t = find<rt::TextField>("mc_dialog.costMC.costText"))
    t->setHtmlText(parts[0] + "." + parts[1] + "<font color=\"" + ConstantTag::COLOR_CODE_PINK +
                   "\">" + parts[2] + "</font>");
  if (auto t = find<rt::TextField>("mc_dialog.facilityNameText")) t->setText("???");
  openCommon();
}

void FacilityBuyKakuninPop::_delete() {
  detach(facilityBitmap);
  BasePop::_delete();
}

FacilityBuyEnshutsuPop::FacilityBuyEnshutsuPop() {
  setupFrames(9, 16);
  closeButton = find<rt::DisplayObjectContainer>("mc_dialog.closeButton");
  ensyutuMC = find<rt::MovieClip>("mc_dialog.ensyutuMC");
  resultMC = find<rt::MovieClip>("mc_dialog.resultMC");
  storyCutIn = find<rt::MovieClip>("mc_dialog.storyCutIn");
  if (closeButton && main && main->myClickManager)
    main->myClickManager->addEventListener(closeButton,
                                           [this](rt::MouseEvent&) { buttonFlg |= 1; });
  registerButtons({closeButton});
  // These three appear later in turn: the result at the "appear" label, the close button at
  // "closeButtonVisible" and the cut-in in startCutIn. The casts give the list one element type.
  for (const auto& o : {std::static_pointer_cast<rt::DisplayObjectContainer>(closeButton),
                        std::static_pointer_cast<rt::DisplayObjectContainer>(resultMC),
                        std::static_pointer_cast<rt::DisplayObjectContainer>(storyCutIn)})
    if (o) o->setVisible(false);
  McUtil::disableTap(ensyutuMC);
  McUtil::disableTap(resultMC);
  McUtil::disableTap(storyCutIn);
  if (ensyutuMC)
    if (auto box = ensyutuMC->find<rt::MovieClip>("box")) box->gotoAndStop(1);
  facilityBitmap = pictureIn(*this, "mc_dialog.resultMC.content.facility");
}

std::shared_ptr<FacilityBuyEnshutsuPop> FacilityBuyEnshutsuPop::create() {
  return rt::Library::instance().create<FacilityBuyEnshutsuPop>("FacilityBuyEnshutsuPop");
}

void FacilityBuyEnshutsuPop::_start(MainScene* scene, std::int32_t facilityId) {
  mainScene = scene;
  dispFacilityId = facilityId;
  openCommon(false);
  // If the table, the record or the field is missing, the name text stays as the layout has it and
  // the presentation still runs.
  if (main && main->dataTables && main->dataTables->facilityMaster)
    if (auto data = main->dataTables->facilityMaster->getData(facilityId))
      if (auto t = find<rt::TextField>("mc_dialog.resultMC.content.facilityInfo.facilityNameText"))
        t->setText(data->name());
  if (facilityBitmap && main && main->bitmapDataMaster)
    showCentred(*facilityBitmap,
                main->bitmapDataMaster->getGameBmp("facilityBig" + std::to_string(facilityId)));
  if (ensyutuMC) ensyutuMC->gotoAndPlay(3);
  // Until this is set, animStat is ANIM_END on a new popup and play_loop's switch does nothing.
  animStat = ANIM_OP;
}

// The looping sound starts when the opening has ended; play_loop then stops it at "characterStop"
// and starts it again at "seRestart".
void FacilityBuyEnshutsuPop::openEnd() {
  BasePop::openEnd();
  playSE("se_bikkuri_loop");
}

void FacilityBuyEnshutsuPop::play_loop() {
  // The light turns by 2 on each call in whatever state, as long as it and the result are visible,
  // so 360 takes 180 calls.
  if (resultMC && resultMC->visible())
    if (auto light = resultMC->find<rt::DisplayObject>("content.light"); light && light->visible())
      light->setRotation(light->rotation() + 2);
  auto sound = main ? main->soundMaster.get() : nullptr;
  // Each state is left from inside its own case, so at most one step is taken per call and the new
  // state is first handled on the next one.
  switch (animStat) {
    case ANIM_OP: {
      if (!ensyutuMC) break;
      const std::string label = ensyutuMC->currentFrameLabel();
      auto fuwan = ensyutuMC->find<rt::MovieClip>("fuwan");
      if (label == "characterStop") {
        if (sound) sound->stopSE("se_bikkuri_loop");
        if (fuwan) fuwan->stop();
      } else if (label == "characterStart") {
        if (fuwan) fuwan->play();
      } else if (label == "seRestart") {
        playSE("se_bikkuri_loop");
      } else if (label == "boxOpen") {
        if (auto box = ensyutuMC->find<rt::MovieClip>("box")) box->gotoAndPlay(2);
      } else if (label == "appear") {
        if (resultMC) resultMC->setVisible(true);
      } else if (ensyutuMC->currentFrame() == ensyutuMC->totalFrames()) {
        ensyutuMC->setVisible(false);
        if (resultMC) {
          // The result may already be visible since "appear", but its own animation starts only
          // here. Setting it again covers a timeline on which that label was not seen.
          resultMC->setVisible(true);
          resultMC->gotoAndPlay(3);
        }
        playSE("se_rank_up");
        animStat = ANIM_RESULT_ANIM;
      }
      break;
    }
    case ANIM_RESULT_ANIM:
      if (resultMC && resultMC->currentFrameLabel() == "closeButtonVisible") {
        // The button shows up together with the state that startCutIn requires, so a tap on it
        // finds the popup ready for the cut-in.
        if (closeButton) closeButton->setVisible(true);
        animStat = ANIM_BUTTON_TAIKI;
      }
      break;
    case ANIM_CUTIN:
      if (!storyCutIn) break;
      if (storyCutIn->currentFrameLabel() == "se_pochi") {
        playSE("se_pochi");
      } else if (storyCutIn->currentFrame() == storyCutIn->totalFrames()) {
        // The facility's story plays over the presentation; its end reloads the screen, which
        // disposes of this popup.
        if (mainScene) mainScene->showFacilityStoryPop(dispFacilityId, false);
        // ANIM_END matches no case, so the story is requested once even if play_loop goes on being
        // called.
        animStat = ANIM_END;
      }
      break;
    default:
      break;
  }
}

// Answers the close button. Outside ANIM_BUTTON_TAIKI it returns at once, so a second call cannot
// restart the cut-in or cut the result's animation short.
void FacilityBuyEnshutsuPop::startCutIn() {
  if (animStat != ANIM_BUTTON_TAIKI) return;
  if (closeButton) closeButton->setVisible(false);
  animStat = ANIM_CUTIN;
  if (storyCutIn) {
    storyCutIn->setVisible(true);
    storyCutIn->gotoAndPlay(3);
  }
  // The result plays on from its "close" label while the cut-in runs, and ANIM_CUTIN watches only
  // the cut-in for its end.
  if (resultMC) resultMC->gotoAndPlay("close");
}

// The borrowed picture is detached first, then the clip references are dropped before the base
// disposes of the rest. play_loop and startCutIn check these pointers, so they skip clips that are
// gone.
void FacilityBuyEnshutsuPop::_delete() {
  detach(facilityBitmap);
  ensyutuMC.reset();
  resultMC.reset();
  storyCutIn.reset();
  closeButton.reset();
  BasePop::_delete();
}

}  // namespace game
