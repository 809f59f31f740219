#pragma once
// A dummy ad of a fixed size (the rectangle): a translucent black box with its title, its
// scaled size and its unit id. A tap on it ends there.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"

namespace game {

class MaxStubAdView : public rt::Sprite {
 public:
  // width and height in unscaled units (300 x 250 for the rectangle).
  MaxStubAdView(std::string title, std::int32_t width, std::int32_t height, double scale = 2);

  void setAdUnitId(const std::string& adUnitId);
  void dispose();

  double adScale() const { return adScale_; }
  std::int32_t adWidth() const { return adWidth_; }
  std::int32_t adHeight() const { return adHeight_; }
  std::string text() const;

 private:
  void redraw();

  std::string title_;
  std::string adUnitId_ = "null";
  double adScale_;
  std::int32_t adWidth_;
  std::int32_t adHeight_;
  std::shared_ptr<rt::TextField> label_;
};

}  // namespace game
