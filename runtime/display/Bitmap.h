#pragma once
// A leaf showing pixel data. Its geometry is the rectangle of its data (none while it has no
// data or the data were disposed).
#include <memory>

#include "runtime/display/DisplayObject.h"

namespace rt {

class BitmapData;

class Bitmap : public DisplayObject {
 public:
  // Writes to the pixel data show without a word to the bitmap: the renderer checks them.
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false)
      : bitmapData_(std::move(data)), smoothing_(smoothing) {
    notePixelUser();
  }

  const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
  void setBitmapData(std::shared_ptr<BitmapData> d) {
    if (bitmapData_ == d) return;
    bitmapData_ = std::move(d);
    markChanged();
  }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s) {
    if (smoothing_ == s) return;
    smoothing_ = s;
    markChanged();
  }

  std::optional<Rectangle> contentBounds() const override;
  bool hitTestContent(double lx, double ly) const override;

 private:
  std::shared_ptr<BitmapData> bitmapData_;
  bool smoothing_;
};

}  // namespace rt
