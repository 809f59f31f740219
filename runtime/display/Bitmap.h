#pragma once
// A leaf showing pixel data. Its geometry is the rectangle of its data (none while it has no
// data or the data were disposed).
#include <memory>

#include "runtime/display/DisplayObject.h"

namespace rt {

class BitmapData;

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false)
      : bitmapData_(std::move(data)), smoothing_(smoothing) {}

  const std::shared_ptr<BitmapData>& bitmapData() const { return bitmapData_; }
  void setBitmapData(std::shared_ptr<BitmapData> d) {
    bitmapData_ = std::move(d);
    invalidate();
  }
  bool smoothing() const { return smoothing_; }
  void setSmoothing(bool s) {
    smoothing_ = s;
    invalidate();
  }

  std::optional<Rectangle> contentBounds() const override;
  bool hitTestContent(double lx, double ly) const override;

 private:
  std::shared_ptr<BitmapData> bitmapData_;
  bool smoothing_;
};

}  // namespace rt
