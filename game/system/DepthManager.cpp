/*
 * Couples a handle on a track to a scroller in both directions. A pointer move on the track places
 * and clamps the handle, then sends the scroller a fraction through OrderDepth; the two buttons
 * send a fraction stepped from the scroller's current one, and synchroDepth turns a fraction back
 * into a handle position. The fraction is 1 at the top of the track and 0 at the bottom.
 */
#include "game/system/DepthManager.h"

#include <algorithm>

#include "game/Main.h"
#include "game/system/MyClickManager.h"
#include "game/system/MyScroll.h"

namespace game {

DepthManager::DepthManager(MyScroll* scroller, const std::shared_ptr<rt::Sprite>& handle,
                           const std::shared_ptr<rt::Sprite>& track)
    : main(Main::getInstance()), myBar(handle), depthEventArea(track), myMonitor(scroller) {
  // The range is for the handle's centre, in the coordinates of the track's parent. A track from y
  // 100 to 500 with a handle 40 high gives MIN_Y 120, MAX_Y 480 and DISTANCE 360.
  const rt::Rectangle r = track->getBounds(track->parent());
  bar_pos_hosei = handle->height() / 2;
  MIN_Y = r.y + bar_pos_hosei;
  MAX_Y = r.bottom() - bar_pos_hosei;
  DISTANCE = MAX_Y - MIN_Y;
  handle->setMouseEnabled(false);
  handle->setMouseChildren(false);
  if (main && main->myClickManager) {
    // The token expires in _remove or with this object, so a callback the registry still holds
    // does nothing instead of using a dead pointer.
    std::weak_ptr<int> token = alive_;
    main->myClickManager->addEventListenerMove(track, [this, token](rt::MouseEvent& e) {
      if (!token.expired()) _barMove(e);
    });
  }
}

void DepthManager::addUpDownBtn(const std::shared_ptr<rt::Sprite>& up,
                                const std::shared_ptr<rt::Sprite>& down) {
  myUEbtn = up;
  mySHITAbtn = down;
  if (!main || !main->myClickManager) return;
  MyClickManager& registry = *main->myClickManager;
  std::weak_ptr<int> token = alive_;
  registry.addEventListener(up, [this, token](rt::MouseEvent& e) {
    if (!token.expired()) _scrollUp(e);
  });
  registry.addEventListener(down, [this, token](rt::MouseEvent& e) {
    if (!token.expired()) _scrollDown(e);
  });
  registry.setDownMeido(up, 0);
  registry.setDownMeido(down, 0);
}

void DepthManager::checkLimit() {
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
  if (myBar) myBar->setY(std::clamp(myBar->y(), MIN_Y, std::max(MIN_Y, MAX_Y)));
}

void DepthManager::_barMove(rt::MouseEvent& e) {
  // A track no taller than the handle gives no range: the content is left where it stands.
  if (!myMonitor || !myBar || !depthEventArea || DISTANCE <= 0) return;
  rt::DisplayObject* parent = depthEventArea->parent();
  const rt::Point p = rt::Point(e.stageX(), e.stageY());
  myBar->setY(parent ? parent->globalToLocal(p).y : p.y);
  checkLimit();
  myMonitor->OrderDepth((MAX_Y - myBar->y()) / DISTANCE);
}

void DepthManager::synchroDepth(double percents) {
  if (percents == memento) return;
  memento = percents;
  if (!myBar || DISTANCE <= 0) return;
  // The inverse of the formula in _barMove: with MAX_Y 480 and DISTANCE 360, 0.25 gives y 390.
  myBar->setY(MAX_Y - DISTANCE * percents);
  checkLimit();
}

void DepthManager::scrollBy(double step) {
  // Content that cannot scroll is not moved by the buttons.
  if (!myMonitor || myMonitor->DISTANCE == 0) return;
  myMonitor->OrderDepth(std::clamp(myMonitor->getNowPercent() + step, 0.0, 1.0));
}

void DepthManager::_scrollUp(rt::MouseEvent&) { scrollBy(0.05); }
void DepthManager::_scrollDown(rt::MouseEvent&) { scrollBy(-0.05); }

void DepthManager::_remove() {
  if (main && main->myClickManager) {
    if (myUEbtn) main->myClickManager->removeEventListener(myUEbtn);
    if (mySHITAbtn) main->myClickManager->removeEventListener(mySHITAbtn);
    if (depthEventArea) main->myClickManager->removeEventListener(depthEventArea);
  }
  alive_.reset();
  myMonitor = nullptr;
  myBar.reset();
  myUEbtn.reset();
  mySHITAbtn.reset();
}

}  // namespace game
