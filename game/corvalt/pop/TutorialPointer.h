#pragma once
// Where a tutorial pointer stands so that it points at the control its text names. Taken from
// the control's visible face as laid out at the moment (hidden badges and marks left out), so a
// pointer follows the control wherever the layout or the screen fit puts it. Both answers are
// in the pointer's parent space.
#include "runtime/display/DisplayObject.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Geom.h"

namespace corvalt {

namespace pointer_detail {

// The union of what o draws while visible, through m (masks themselves draw nothing).
inline void face(const rt::DisplayObject& o, const rt::Matrix& m, rt::Rectangle& acc, bool& any) {
  if (!o.visible() || o.isMask()) return;
  if (auto c = o.contentBounds()) {
    const auto mine = m.transformRect(*c);
    acc = any ? acc.unionWith(mine) : mine;
    any = true;
  }
  if (auto* cont = o.asContainer())
    for (const auto& child : cont->children()) face(*child, child->matrix().then(m), acc, any);
}

// The control's visible face on the stage; its bounds when nothing of it shows.
inline rt::Rectangle stageFace(const rt::DisplayObject& control) {
  rt::Rectangle acc;
  bool any = false;
  face(control, control.concatenatedMatrix(), acc, any);
  return any ? acc : control.getBounds(nullptr);
}

}  // namespace pointer_detail

// The middle of the control's bottom edge: an upward pointer whose tip is its origin stands
// there, just under the control.
inline rt::Point pointerBelow(const rt::DisplayObject& control,
                              const rt::DisplayObjectContainer& pointerParent) {
  const auto f = pointer_detail::stageFace(control);
  return pointerParent.globalToLocal({f.x + f.width / 2, f.y + f.height});
}

// The middle of the control's top edge, for a downward pointer.
inline rt::Point pointerAbove(const rt::DisplayObject& control,
                              const rt::DisplayObjectContainer& pointerParent) {
  const auto f = pointer_detail::stageFace(control);
  return pointerParent.globalToLocal({f.x + f.width / 2, f.y});
}

}  // namespace corvalt
