/*
 * Lets the base scroller move the container, then forces its y back between MIN_Y and MAX_Y after
 * each drag move and coasting frame, so it stops at the edge.
 */
#include "game/system/GroupMCScroll.h"

#include <algorithm>

#include "game/Main.h"
#include "game/lib/Pro.h"

namespace game {

GroupMCScroll::GroupMCScroll(const std::shared_ptr<rt::Sprite>& floor, MainScene* scene)
    : MyScroll(floor, Deferred{}), mainScene(scene) {
  checkMySize();
  MAX_Y = 0;
  MIN_Y = main && main->pro ? main->pro->areaScrollMinStdY() : 0;
}

void GroupMCScroll::checkMySize() {
  const double adjY = main ? main->adjY : 0;
  // An adjY of 80 gives the pair -120 and 910.
  measure(std::make_pair(-40 - adjY, 830 + adjY));
}

void GroupMCScroll::clamp() {
  if (TargetContainer)
    TargetContainer->setY(std::max(MIN_Y, std::min(TargetContainer->y(), MAX_Y)));
}

void GroupMCScroll::_move(rt::MouseEvent& e) {
  MyScroll::_move(e);
  clamp();
}

void GroupMCScroll::play_loop() {
  if (!startFlg || !TargetContainer) return;
  coast();
  clamp();
}

}  // namespace game
