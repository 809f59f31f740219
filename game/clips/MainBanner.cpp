/*
 * Input and motion meet in play_loop: the mouse handlers only store a flag and a point, and the
 * next step turns them into a tap bit or a slide. The constructor builds the id list, the three
 * slots and the dots, then setSeriesIndex puts the current banner in slot 1 with its neighbours on
 * either side. startSlide sets just the direction and speeds; play_loop moves the slots, and on
 * the last frame setSeriesIndex returns them to their home places. While isPageChange is not 0, no
 * other slide or tap can start.
 */
#include "game/clips/MainBanner.h"

#include <string>

#include "game/Main.h"
#include "game/corvalt/utility/McUtil.h"
#include "game/lib/BitmapDataMaster.h"
#include "game/lib/ConstantTag.h"
#include "game/lib/Pro.h"
#include "game/lib/Utility.h"
#include "game/manager/StatusManager.h"
#include "game/system/MyClickManager.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"

namespace game {

MainBanner::MainBanner() : main(Main::getInstance()) {
  dummy = find<rt::DisplayObjectContainer>("dummy");
  if (dummy && main && main->myClickManager) {
    auto& clicks = *main->myClickManager;
    clicks.addEventListenerDownUp(
        dummy, [this](rt::MouseEvent& e) { onDown(e); }, [this](rt::MouseEvent& e) { onUp(e); });
    clicks.addEventListenerOut(dummy, [this](rt::MouseEvent& e) { onOut(e); });
    clicks.setDownMeido(dummy, 0);
  }

  // A position in this list is the series index used for pictures, dots and taps. The two fixed
  // entries keep it from being empty.
  bannerDispIds = {BANNER_TYPE_JISHA, BANNER_TYPE_X};
  if (main && main->pro && main->pro->statusManager) {
    const auto& sm = *main->pro->statusManager;
    if (sm.isFinishedFirstGachaTutorial)
      for (const auto& info : sm.gachaList)
        if (info.priority == 2) bannerDispIds.push_back(info.id);
  }
  bannerNumMax = static_cast<std::int32_t>(bannerDispIds.size());
  bannerIndexMax = bannerNumMax - 1;

  for (std::int32_t i = 0; i < 3; ++i) {
    auto slot = find<rt::DisplayObjectContainer>("banner" + std::to_string(i));
    if (!slot) {
      slot = rt::make<rt::Sprite>();
      slot->setName("banner" + std::to_string(i));
      addChildAt(slot, 0);
    }
    // Anything the symbol placed in the slot goes, leaving the bitmap as its only child.
    slot->removeChildren();
    corvalt::McUtil::disableTap(slot);
    bannerVec[i] = slot;
    bannerBmps[i] = slot->addChild(rt::make<rt::Bitmap>());
  }

  // One dot per banner, spread evenly over 120 px with equal gaps at both ends.
  const double gap = 120.0 / (bannerNumMax + 1);
  for (std::int32_t i = 0; i < bannerNumMax; ++i) {
    auto dot = Dot::create();
    // With two banners the gap is 40, which puts the dots at -20 and 20.
    dot->setX(-60 + gap * (i + 1));
    dot->setY(50);
    addChild(dot);
    dots.push_back(dot);
  }

  setSeriesIndex(0);
  keikaFrameMax = 10 * (main ? main->fps : 20);
}

std::shared_ptr<MainBanner> MainBanner::create() {
  return rt::Library::instance().create<MainBanner>("MainBanner");
}

// The remainder keeps the sign of a negative index, so the count is added before a second one:
// with 3 banners, -1 gives 2 and 3 gives 0.
std::int32_t MainBanner::wrap(std::int32_t index) const {
  if (bannerNumMax <= 0) return 0;
  return ((index % bannerNumMax) + bannerNumMax) % bannerNumMax;
}

// The slot is emptied first, so an index out of range or a picture that is not found leaves it
// blank instead of showing the old banner.
void MainBanner::changeBannerBmp(std::int32_t slot, std::int32_t index) {
  if (slot < 0 || slot > 2 || !bannerBmps[slot]) return;
  auto& bmp = *bannerBmps[slot];
  bmp.setBitmapData(nullptr);
  bmp.setX(0);
  bmp.setY(0);
  if (index < 0 || index >= bannerNumMax || !main || !main->bitmapDataMaster) return;
  const std::int32_t id = bannerDispIds[index];
  const auto name =
      (id >= BANNER_TYPE_GACHA_MIN ? ConstantTag::BMP_GACHA_BANNER : ConstantTag::BMP_MAIN_BANNER) +
      std::to_string(id);
  auto picture = main->bitmapDataMaster->getGameBmp(name, 1);
  if (!picture) return;
  bmp.setBitmapData(picture);
  bmp.setX(-bmp.width() / 2);
  bmp.setY(-bmp.height() / 2);
}

// With two banners both neighbours are the same one: index 0 has 1 on either side. The slots go to
// -172, 0 and 172, which also drops any rounding left by steps of 172 / 6.
void MainBanner::setSeriesIndex(std::int32_t index) {
  if (index < 0 || index > bannerIndexMax) return;
  currentSeriesIndex = index;
  nextSeriesIndex = index + 1 > bannerIndexMax ? 0 : index + 1;
  prevSeriesIndex = index - 1 < 0 ? bannerIndexMax : index - 1;
  changeBannerBmp(0, prevSeriesIndex);
  changeBannerBmp(1, currentSeriesIndex);
  changeBannerBmp(2, nextSeriesIndex);
  for (std::int32_t i = 0; i < 3; ++i) bannerVec[i]->setX((i - 1) * SLOT_STEP);
  for (std::size_t i = 0; i < dots.size(); ++i)
    dots[i]->setLit(static_cast<std::int32_t>(i) == currentSeriesIndex);
}

void MainBanner::nextPage() { startSlide(MOVE_RIGHT); }
void MainBanner::prevPage() { startSlide(MOVE_LEFT); }

void MainBanner::startSlide(std::int32_t direction) {
  if (isPageChange != 0) return;
  keikaFrame = 0;
  moveCurrentFrame = 0;
  isPageChange = direction;
  bannerMoveSpeed = SLOT_STEP / MOVE_TOTAL_FRAME;
  bannerLeadSpeed = bannerMoveSpeed * 2;
  if (direction == MOVE_RIGHT) {
    bannerMoveSpeed = -bannerMoveSpeed;
    bannerLeadSpeed = -bannerLeadSpeed;
    // The previous banner leads out to the right end while the others move one step.
    slotSpeed = {bannerLeadSpeed, bannerMoveSpeed, bannerMoveSpeed};
  } else {
    slotSpeed = {bannerMoveSpeed, bannerMoveSpeed, bannerLeadSpeed};
  }
}

void MainBanner::onDown(rt::MouseEvent& e) {
  screenTouchEventFlg = 1;
  touchDownPoint = {e.stageX(), e.stageY()};
}

void MainBanner::onUp(rt::MouseEvent& e) {
  screenTouchEventFlg = 2;
  touchUpPoint = {e.stageX(), e.stageY()};
}

void MainBanner::onOut(rt::MouseEvent& e) {
  screenTouchEventFlg = 3;
  touchUpPoint = {e.stageX(), e.stageY()};
}

// Leaving the area counts as a swipe at any length, while a release closer than SWIPE_MIN is a
// tap. Only x picks the direction: a drag from 100 to 60 brings the next banner, and equal x
// values do nothing.
void MainBanner::swipe(bool anyDistance) {
  if (!anyDistance && Utility::_absXY(touchDownPoint, touchUpPoint) < SWIPE_MIN) {
    checkTapAction();
    return;
  }
  if (touchDownPoint.x > touchUpPoint.x)
    nextPage();
  else if (touchDownPoint.x < touchUpPoint.x)
    prevPage();
}

void MainBanner::play_loop() {
  // Taken and cleared at once, so a touch acts on one step at most; of several events between two
  // steps only the last is seen.
  const std::int32_t touch = screenTouchEventFlg;
  screenTouchEventFlg = 0;

  // The timer runs before the touch, so when both fall on one step the automatic slide wins.
  if (++keikaFrame >= keikaFrameMax) {
    keikaFrame = 0;
    if (isPageChange == 0) nextPage();
  }

  // A touch during a slide is dropped.
  if (isPageChange == 0) {
    if (touch == 2)
      swipe(false);
    else if (touch == 3)
      swipe(true);
  }

  if (isPageChange == 0) return;
  ++moveCurrentFrame;
  for (std::int32_t i = 0; i < 3; ++i) bannerVec[i]->setX(bannerVec[i]->x() + slotSpeed[i]);
  // Sliding right, the slots now stand at -344, -86 and 86. Slot 0 jumps to 258, behind slot 2,
  // takes the banner after the next and goes on at normal speed to end at 172.
  if (moveCurrentFrame == MOVE_HALF_FRAME) {
    if (isPageChange == MOVE_RIGHT) {
      bannerVec[0]->setX(bannerVec[2]->x() + SLOT_STEP);
      slotSpeed[0] = bannerMoveSpeed;
      changeBannerBmp(0, wrap(nextSeriesIndex + 1));
    } else {
      bannerVec[2]->setX(bannerVec[0]->x() - SLOT_STEP);
      slotSpeed[2] = bannerMoveSpeed;
      changeBannerBmp(2, wrap(prevSeriesIndex - 1));
    }
  } else if (moveCurrentFrame >= MOVE_TOTAL_FRAME) {
    // After a slide to the right, slot 2 has arrived at 0 with the next banner. setSeriesIndex
    // gives slot 1 that same banner at 0, so the change of slots does not show.
    const std::int32_t to = isPageChange == MOVE_RIGHT ? nextSeriesIndex : prevSeriesIndex;
    moveCurrentFrame = 0;
    isPageChange = 0;
    setSeriesIndex(to);
  }
}

void MainBanner::checkTapAction() {
  if (isPageChange != 0) return;
  if (currentSeriesIndex < 0 || currentSeriesIndex > bannerIndexMax) return;
  const std::int32_t id = bannerDispIds[currentSeriesIndex];
  if (id >= BANNER_TYPE_GACHA_MIN)
    buttonFlg |= 4;
  else if (id == BANNER_TYPE_JISHA)
    buttonFlg |= 1;
  else if (id == BANNER_TYPE_X)
    buttonFlg |= 2;
}

// The listeners hold this object, so they go first, while main and dummy are still set. Afterwards
// the slots are null and play_loop must not run again.
void MainBanner::_delete() {
  if (main && main->myClickManager && dummy) main->myClickManager->removeEventListenerAll(dummy);
  for (auto& bmp : bannerBmps) {
    if (!bmp) continue;
    bmp->setBitmapData(nullptr);
    if (bmp->parent()) bmp->parent()->removeChild(bmp.get());
    bmp.reset();
  }
  for (auto& slot : bannerVec) slot.reset();
  for (auto& dot : dots)
    if (dot->parent() == this) removeChild(dot.get());
  dots.clear();
  bannerDispIds.clear();
  bannerNumMax = 0;
  bannerIndexMax = -1;
  main = nullptr;
}

}  // namespace game
