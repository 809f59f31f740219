#pragma once
// A container with its own vector drawing and an optional hit area.
#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
 public:
  Sprite() { graphics_.setOwner(this); }
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  // Another sprite whose geometry takes the pointer for this one. It works while invisible,
  // is never itself the target, and this sprite's children still compete for the pointer.
  const std::shared_ptr<Sprite>& hitArea() const { return hitArea_; }
  void setHitArea(std::shared_ptr<Sprite> s);
  // The sprite this one is the hit area of, or null.
  Sprite* hitAreaOwner() const { return hitAreaOwner_; }
  ~Sprite() override;
  // Stored for game code that sets it; there is no hand cursor.
  bool buttonMode = false;
  bool useHandCursor = true;

  std::optional<Rectangle> contentBounds() const override { return graphics_.bounds(); }
  bool hitTestContent(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }

 private:
  Graphics graphics_;
  std::shared_ptr<Sprite> hitArea_;
  Sprite* hitAreaOwner_ = nullptr;
};

}  // namespace rt
