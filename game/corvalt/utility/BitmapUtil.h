#pragma once
// Cut-outs and scaled copies of bitmaps and display objects, per-pixel colour filters and
// Base64 encodings.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/display/DisplayObject.h"
#include "runtime/render/BitmapData.h"

namespace corvalt {

class BitmapUtil {
 public:
  static constexpr const char* VERSION = "1.1.0";

  // A new copy of the library picture of that name (a placeholder, with a debug line, when the
  // library has none).
  static std::shared_ptr<rt::BitmapData> getBitmapData(const std::string& linkage);
  // A new picture of width x height times scale pixels (fractions dropped) showing the source
  // from (clipX, clipY) on, in the source's units, drawn without smoothing. A size below one
  // pixel throws rt::ArgumentError.
  static std::shared_ptr<rt::BitmapData> clip(const rt::BitmapData& src, double clipX, double clipY,
                                              double width, double height, double scale = 1,
                                              bool transparent = false,
                                              std::uint32_t fillColor = 0);
  // The same of a display object drawn in its own coordinates; a width or height of -1 stands
  // for the object's size in its parent.
  static std::shared_ptr<rt::BitmapData> clipToBitmapData(
      const rt::DisplayObject& object, double clipX = 0, double clipY = 0, double width = -1,
      double height = -1, double scale = 1, bool transparent = false, std::uint32_t fillColor = 0);
  // A transparent copy scaled by the factors (sizes rounded up), drawn with smoothing.
  static std::shared_ptr<rt::BitmapData> resize(const rt::BitmapData& src, double scaleW,
                                                double scaleH);
  // The whole picture as Base64 text of a PNG ("png", any case) or a JPEG at quality 80
  // ("jpg", "jpeg"). Other names throw rt::ArgumentError.
  static std::string makeBase64(const rt::BitmapData& src, const std::string& encode = "png");
  static std::string makeBase64FromObject(const rt::DisplayObject& src,
                                          const std::string& encode = "png");

  // Each returns a filtered copy (same size and transparency) and leaves the source alone;
  // fully transparent pixels are left untouched, alpha is kept. hex is 0xRRGGBB.
  static std::shared_ptr<rt::BitmapData> multiply(const rt::BitmapData& src, std::uint32_t hex);
  static std::shared_ptr<rt::BitmapData> screen(const rt::BitmapData& src, std::uint32_t hex);
  // The picture's shape, soft edges included, in one flat colour.
  static std::shared_ptr<rt::BitmapData> silhouette(const rt::BitmapData& src, std::uint32_t hex);
  static std::shared_ptr<rt::BitmapData> monochrome(const rt::BitmapData& src);

 private:
  template <class Fn>
  static std::shared_ptr<rt::BitmapData> filter(const rt::BitmapData& src, Fn fn);
};

}  // namespace corvalt
