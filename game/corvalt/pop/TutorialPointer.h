#pragma once
// Where a tutorial pointer stands so that it points at the control its text names. Taken from
// the control's face as laid out at the moment, so a pointer follows the control wherever the
// layout or the screen fit puts it. Both answers are in the pointer's parent space.
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Geom.h"

namespace corvalt {

// The middle of the control's bottom edge: an upward pointer whose tip is its origin stands
// there, just under the control.
inline rt::Point pointerBelow(const rt::DisplayObject& control,
                              const rt::DisplayObjectContainer& pointerParent) {
  const auto b = control.getBounds(&pointerParent);
  return {b.x + b.width / 2, b.y + b.height};
}

// The middle of the control's top edge, for a downward pointer.
inline rt::Point pointerAbove(const rt::DisplayObject& control,
                              const rt::DisplayObjectContainer& pointerParent) {
  const auto b = control.getBounds(&pointerParent);
  return {b.x + b.width / 2, b.y};
}

}  // namespace corvalt
