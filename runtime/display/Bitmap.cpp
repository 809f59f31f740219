/*
 * Answers the content hooks from the pixel data's size alone, so to bounds and hit tests a bitmap
 * is a full rectangle, transparent pixels included.
 */
#include "runtime/display/Bitmap.h"

#include "runtime/render/BitmapData.h"

namespace rt {

std::optional<Rectangle> Bitmap::contentBounds() const {
  if (!bitmapData_) return std::nullopt;
  const double w = bitmapData_->width(), h = bitmapData_->height();
  if (w <= 0 || h <= 0) return std::nullopt;  // disposed data has no geometry
  return Rectangle{0, 0, w, h};
}

bool Bitmap::hitTestContent(double lx, double ly) const {
  const auto b = contentBounds();
  return b && b->contains(lx, ly);
}

}  // namespace rt
