/*
 * Computes stage coordinates on each call, so later changes to the local position or the target
 * show; without a display object as target, the local value is returned.
 */
#include "runtime/events/MouseEvent.h"

#include "runtime/display/DisplayObject.h"

namespace rt {

double MouseEvent::stageX() const {
  if (auto* o = dynamic_cast<DisplayObject*>(target())) return o->localToGlobal({localX, localY}).x;
  return localX;
}

double MouseEvent::stageY() const {
  if (auto* o = dynamic_cast<DisplayObject*>(target())) return o->localToGlobal({localX, localY}).y;
  return localY;
}

}  // namespace rt
