/*
 * Links a sprite and its hit area both ways, clearing the back pointer on change and destruction.
 */
#include "runtime/display/Sprite.h"

namespace rt {

Sprite::~Sprite() {
  if (hitArea_) hitArea_->hitAreaOwner_ = nullptr;
}

void Sprite::setHitArea(std::shared_ptr<Sprite> s) {
  if (s.get() == this) return;
  if (hitArea_) hitArea_->hitAreaOwner_ = nullptr;
  hitArea_ = std::move(s);
  if (hitArea_) {
    // An area serves one sprite, so its former owner loses it.
    if (hitArea_->hitAreaOwner_ && hitArea_->hitAreaOwner_ != this)
      hitArea_->hitAreaOwner_->hitArea_.reset();
    hitArea_->hitAreaOwner_ = this;
  }
}

}  // namespace rt
