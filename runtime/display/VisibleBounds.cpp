/*
 * Finds the stage rectangle an object visibly covers by walking down its subtree, joining the
 * boxes of shown content and clipping by masks.
 */
#include "runtime/display/VisibleBounds.h"

#include "runtime/display/DisplayObjectContainer.h"

namespace rt {
namespace {

// Adds the visible parts of o's subtree (m: o's coordinates to the stage's) to acc.
void addVisibleBounds(const DisplayObject& o, const Matrix& m, Rectangle& acc, bool& any) {
  if (!o.visible() || o.isMask()) return;
  Rectangle mine;
  bool mineAny = false;
  if (auto c = o.contentBounds()) {
    mine = m.transformRect(*c);
    mineAny = true;
  }
  if (auto* cont = o.asContainer()) {
    for (const auto& child : cont->children())
      addVisibleBounds(*child, child->matrix().then(m), mine, mineAny);
  }
  if (!mineAny) return;
  // Clipping comes after the children are joined in, so the mask trims the whole subtree.
  if (const auto& mask = o.mask()) mine = mine.intersection(mask->getBounds(nullptr));
  acc = any ? acc.unionWith(mine) : mine;
  any = true;
}

}  // namespace

std::optional<Rectangle> visibleBounds(const DisplayObject& o) {
  // The walk below only goes downwards, so hidden ancestors have to be ruled out here.
  for (const DisplayObject* p = &o; p; p = p->parent())
    if (!p->visible()) return std::nullopt;
  Rectangle acc;
  bool any = false;
  addVisibleBounds(o, o.concatenatedMatrix(), acc, any);
  // A mask can leave an empty rectangle although content was found, so any alone is not enough.
  if (!any || acc.isEmpty()) return std::nullopt;
  return acc;
}

std::optional<Point> visibleCentre(const DisplayObject& o) {
  const auto b = visibleBounds(o);
  if (!b) return std::nullopt;
  return b->center();
}

}  // namespace rt
