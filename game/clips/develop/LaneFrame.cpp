/*
 * Builds a lane cell from two sprite sets and two bitmaps, then switches which of them is visible.
 * changeFrame stores the content in dispId, picks the pictures and ends with updateNewMark and
 * updateFrameColor, which both read dispId and can also be called alone when an unlock or the
 * order changes. The sprite sets are fetched once for a single stage, so a cell can only picture
 * meals of that stage. Bitmaps come from the shared BitmapDataMaster and are only borrowed.
 */
#include "game/clips/develop/LaneFrame.h"

#include "game/Main.h"
#include "game/Tables.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/MySprite.h"
#include "game/lib/Pro.h"
#include "game/manager/StatusManager.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"

namespace game {

namespace {
// The picture slot (1..6) of a meal within its stage's six.
std::int32_t pictureOf(std::int32_t meal) {
  // Meals run in blocks of six per stage, counted from 1, so a remainder of 0 means the last slot:
  // meal 7 gives 1, meal 12 gives 6.
  const auto p = meal % 6;
  return p == 0 ? 6 : p;
}
}  // namespace

LaneFrame::LaneFrame() : main(Main::getInstance()) {
  element = find<rt::MovieClip>("element");
  newMark = getChildByName("newMark");
  mealLabel = find<rt::TextField>("mealLabel");
  // Stage 1 stands in when the status manager is not available.
  std::int32_t stage = 1;
  BitmapDataMaster::FrameSet meals, shadows;
  if (main && main->pro && main->pro->statusManager)
    stage = main->pro->statusManager->lastStageNo();
  if (main && main->bitmapDataMaster) {
    meals = main->bitmapDataMaster->getLaneElementAll(stage);
    shadows = main->bitmapDataMaster->getLaneElementShadowAll(stage);
  }
  if (element) {
    // Whatever the layout placed in element is dropped, so that only the two sprites show there.
    element->removeChildren();
    mealSprite = element->addChild(rt::make<MySprite>(main, meals));
    shadowSprite = element->addChild(rt::make<MySprite>(main, shadows));
  }
  // Backmost the frame, then the coin, then the editor's children.
  coinBmp = addChildAt(rt::make<rt::Bitmap>(), 0);
  frameBmp = addChildAt(rt::make<rt::Bitmap>(), 0);
  if (main && main->bitmapDataMaster) {
    coinBmp->setBitmapData(main->bitmapDataMaster->getGameBmp(
        ConstantTag::BMP_ITEM + std::to_string(ConstantTag::ITEM_COIN_NO)));
    // Centres the coin on the cell's origin; a picture 80 wide gets x -40.
    if (auto d = coinBmp->bitmapData()) {
      coinBmp->setX(-d->width() / 2.0);
      coinBmp->setY(-d->height() / 2.0);
    }
  }
  frameBmp->setX(-64);
  frameBmp->setY(-90);
  frameBmp->setVisible(false);
  coinBmp->setVisible(false);
  setMouseEnabled(false);
  setMouseChildren(false);
}

void LaneFrame::changeFrame(std::int32_t dispIdTemp, std::int32_t targetMealId) {
  dispId = dispIdTemp;
  if (dispId == 0) {
    if (element) element->setVisible(false);
    coinBmp->setVisible(true);
  } else {
    if (element) element->setVisible(true);
    coinBmp->setVisible(false);
    // Both sprites get the picture whatever the lock state, so a later unlock only needs
    // updateNewMark to swap their visibility.
    const auto p = pictureOf(dispId);
    if (mealSprite) mealSprite->displayCenter(p);
    if (shadowSprite) shadowSprite->displayCenter(p);
  }
  // A silhouette does not tell one meal from another, so the cell names the meal it holds.
  if (mealLabel) {
    mealLabel->setText(dispId != 0 && main && main->dataTables
                           ? main->dataTables->getMealName(dispId)
                           : std::string());
    mealLabel->setVisible(dispId != 0);
  }
  updateNewMark();
  updateFrameColor(targetMealId);
}

void LaneFrame::updateNewMark() {
  if (dispId == 0) {
    // On a coin the sprites keep their old visibility, since changeFrame has hidden their parent
    // element.
    if (newMark) newMark->setVisible(false);
    return;
  }
  // Without a status manager the meal counts as locked and shows its silhouette.
  const bool unlocked = main && main->pro && main->pro->statusManager &&
                        main->pro->statusManager->isUnlockedMeal(dispId);
  if (mealSprite) mealSprite->setVisible(unlocked);
  if (shadowSprite) shadowSprite->setVisible(!unlocked);
  if (newMark) newMark->setVisible(!unlocked);
}

void LaneFrame::updateFrameColor(std::int32_t targetMealId) {
  // Coins are handled first, so a target of 0 can never match one; with that target each meal gets
  // the plain frame.
  if (dispId == 0) {
    showFrame(0);
    return;
  }
  showFrame(dispId == targetMealId ? 2 : 1);
}

void LaneFrame::resetFrameColor() {
  // A coin has frame 0 and must stay without one.
  if (frameColor != 0) showFrame(1);
}

void LaneFrame::showFrame(std::int32_t color) {
  // Recorded before the bitmap check, so resetFrameColor sees the state even when nothing can be
  // drawn.
  frameColor = color;
  if (!frameBmp) return;
  if (color == 0) {
    frameBmp->setVisible(false);
    return;
  }
  if (main && main->bitmapDataMaster)
    frameBmp->setBitmapData(
        main->bitmapDataMaster->getGameBmp("laneFrame" + std::to_string(color)));
  frameBmp->setVisible(true);
}

// changeFrame uses coinBmp unchecked, so it must not be called once this has run.
void LaneFrame::_delete() {
  if (mealSprite) mealSprite->_delete();
  if (shadowSprite) shadowSprite->_delete();
  // The pictures are the cache's: detach them, never dispose them.
  if (coinBmp) coinBmp->setBitmapData(nullptr);
  if (frameBmp) frameBmp->setBitmapData(nullptr);
  mealSprite.reset();
  shadowSprite.reset();
  coinBmp.reset();
  frameBmp.reset();
  element.reset();
  newMark.reset();
  mealLabel.reset();
  removeChildren();
  main = nullptr;
}

}  // namespace game
