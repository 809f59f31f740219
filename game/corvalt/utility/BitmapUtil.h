#pragma once
// Per-pixel colour filters (and, with the renderer, cut-outs, scaled copies and encodings) of
// bitmaps.
#include <cstdint>
#include <memory>

#include "runtime/render/BitmapData.h"

namespace corvalt {

class BitmapUtil {
 public:
  static constexpr const char* VERSION = "1.1.0";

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
