/*
 * Puts a hidden rectangle into a sprite as its hit area; removal detaches and clears it, and
 * resets the hit area only if it is still this one.
 */
#include "game/system/DummySprite.h"

#include <algorithm>

#include "runtime/display/MovieClip.h"

namespace game {

void DummySprite::_start(rt::Sprite& user, double x, double y, double width, double height,
                         int layer) {
  auto self = std::static_pointer_cast<DummySprite>(shared_from_this());
  // A layer beyond the children goes on top: 5 with two children becomes 2.
  user.addChildAt(self, std::clamp(layer, 0, user.numChildren()));
  graphics().clear();
  graphics().beginFill(0xFFFFFF);
  graphics().drawRect(x, y, width, height);
  graphics().endFill();
  setVisible(false);
  user.setHitArea(self);
}

void DummySprite::_remove() {
  auto* parent = this->parent();
  if (!parent || !parent->asMovieClip()) return;
  auto* owner = static_cast<rt::Sprite*>(parent->asMovieClip());
  // The parent may hold the last reference, and this object is still used after removeChild.
  auto keep = shared_from_this();
  parent->removeChild(this);
  graphics().clear();
  if (owner->hitArea().get() == this) owner->setHitArea(nullptr);
}

}  // namespace game
