#include "runtime/display/Bitmap.h"

#if __has_include("runtime/render/BitmapData.h")
#include "runtime/render/BitmapData.h"
#define TOFFIL_HAVE_BITMAPDATA 1
#endif

namespace rt {

std::optional<Rectangle> Bitmap::contentBounds() const {
#ifdef TOFFIL_HAVE_BITMAPDATA
  if (!bitmapData_) return std::nullopt;
  const double w = bitmapData_->width(), h = bitmapData_->height();
  if (w <= 0 || h <= 0) return std::nullopt;
  return Rectangle{0, 0, w, h};
#else
  return std::nullopt;
#endif
}

bool Bitmap::hitTestContent(double lx, double ly) const {
  const auto b = contentBounds();
  return b && b->contains(lx, ly);
}

}  // namespace rt
