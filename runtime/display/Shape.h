#pragma once
// A leaf with a vector drawing; never a pointer target itself (its geometry counts for the
// nearest enabled ancestor).
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
 public:
  Shape() { graphics_.setOwner(this); }
  Shape(const Shape&) = delete;
  Shape& operator=(const Shape&) = delete;
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  std::optional<Rectangle> contentBounds() const override { return graphics_.bounds(); }
  bool hitTestContent(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }

 private:
  Graphics graphics_;
};

}  // namespace rt
