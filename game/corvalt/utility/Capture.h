#pragma once
// A picture of a display object with chosen objects hidden for the moment of the capture.
#include <memory>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/BitmapData.h"

namespace corvalt {

class Capture {
 public:
  static constexpr const char* VERSION = "0.1.0";
  using Objects = std::vector<std::shared_ptr<rt::DisplayObject>>;

  // BitmapUtil::clipToBitmapData of the target (scale 1, opaque, black). Objects of hideObjects
  // that are visible are hidden for the capture and shown again after it.
  static std::shared_ptr<rt::BitmapData> create(const rt::DisplayObject& target,
                                                const Objects& hideObjects = {}, double clipX = 0,
                                                double clipY = 0, double width = -1,
                                                double height = -1);
  static std::shared_ptr<rt::Bitmap> createBitmap(const rt::DisplayObject& target,
                                                  const Objects& hideObjects = {}, double clipX = 0,
                                                  double clipY = 0, double width = -1,
                                                  double height = -1);
  static std::shared_ptr<rt::Sprite> createSprite(const rt::DisplayObject& target,
                                                  const Objects& hideObjects = {}, double clipX = 0,
                                                  double clipY = 0, double width = -1,
                                                  double height = -1);
};

}  // namespace corvalt
