/*
 * Builds new pictures out of bitmaps and display objects and leaves the sources unchanged.
 * Cut-outs first allocate a canvas of the scaled size and then draw the source through a matrix
 * that moves the clip corner to pixel (0, 0). The colour filters share one pixel loop, which hands
 * the colour parts of a pixel to a small function and puts the old alpha back on its result.
 * Base64 text of a display object goes through an opaque cut-out first.
 */
#include "game/corvalt/utility/BitmapUtil.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "runtime/assets/Library.h"
#include "runtime/value/Base64.h"
#include "runtime/value/Errors.h"
#include "runtime/value/Language.h"

namespace corvalt {
namespace {

// Colour parts in 0..255, kept as doubles so that fractions last until part() cuts them.
struct Channels {
  double r, g, b;
};

// Drops the top byte, so alpha must be carried separately: 0x80FF8000 gives 255, 128, 0.
Channels split(std::uint32_t rgb) {
  return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
          static_cast<double>(rgb & 0xFF)};
}

// Results are cut to whole numbers, as the filters' integer writes do.
std::uint32_t part(double v) { return static_cast<std::uint32_t>(v) & 0xFF; }

}  // namespace

namespace {

// The new picture of a cut-out and the matrix that puts (clipX, clipY) of the source on its
// pixel (0, 0) at the scale.
std::shared_ptr<rt::BitmapData> canvas(double width, double height, double scale, bool transparent,
                                       std::uint32_t fillColor) {
  return std::make_shared<rt::BitmapData>(rt::toInt32(width * scale), rt::toInt32(height * scale),
                                          transparent, fillColor);
}

// The offset is scaled too, because it applies after the scaling: with clipX 10 and scale 2,
// source x 15 lands on 15 * 2 - 20 = 10.
rt::Matrix cutMatrix(double clipX, double clipY, double scale) {
  return rt::Matrix(scale, 0, 0, scale, -clipX * scale, -clipY * scale);
}

}  // namespace

std::shared_ptr<rt::BitmapData> BitmapUtil::getBitmapData(const std::string& linkage) {
  return rt::Library::instance().bitmap(linkage);
}

std::shared_ptr<rt::BitmapData> BitmapUtil::clip(const rt::BitmapData& src, double clipX,
                                                 double clipY, double width, double height,
                                                 double scale, bool transparent,
                                                 std::uint32_t fillColor) {
  auto out = canvas(width, height, scale, transparent, fillColor);
  out->draw(src, cutMatrix(clipX, clipY, scale));
  return out;
}

std::shared_ptr<rt::BitmapData> BitmapUtil::clipToBitmapData(const rt::DisplayObject& object,
                                                             double clipX, double clipY,
                                                             double width, double height,
                                                             double scale, bool transparent,
                                                             std::uint32_t fillColor) {
  // Only exactly -1 is replaced, and the object's full size is taken without subtracting clipX or
  // clipY.
  if (width == -1) width = object.width();
  if (height == -1) height = object.height();
  auto out = canvas(width, height, scale, transparent, fillColor);
  out->draw(object, cutMatrix(clipX, clipY, scale));
  return out;
}

std::shared_ptr<rt::BitmapData> BitmapUtil::resize(const rt::BitmapData& src, double scaleW,
                                                   double scaleH) {
  // Rounding up keeps a partly covered last column or row: 15 pixels at 0.5 give 7.5, so 8.
  auto out = std::make_shared<rt::BitmapData>(rt::toInt32(std::ceil(src.width() * scaleW)),
                                              rt::toInt32(std::ceil(src.height() * scaleH)), true,
                                              0x00FFFFFF);
  out->draw(src, rt::Matrix(scaleW, 0, 0, scaleH, 0, 0), rt::ColorTransform{}, std::nullopt, true);
  return out;
}

std::string BitmapUtil::makeBase64(const rt::BitmapData& src, const std::string& encode) {
  // Only the copy is lowered, so the error text shows the name as it was passed.
  std::string format = encode;
  std::transform(format.begin(), format.end(), format.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (format == "png") return rt::base64Encode(src.encodePng());
  if (format == "jpg" || format == "jpeg") return rt::base64Encode(src.encodeJpeg(80));
  throw rt::ArgumentError("makeBase64() @ unknown picture format: " + encode);
}

std::string BitmapUtil::makeBase64FromObject(const rt::DisplayObject& src,
                                             const std::string& encode) {
  return makeBase64(*clipToBitmapData(src), encode);
}

// fn must return parts in 0..255, since part() keeps only the low eight bits and 256 would come
// out as 0.
template <class Fn>
std::shared_ptr<rt::BitmapData> BitmapUtil::filter(const rt::BitmapData& src, Fn fn) {
  auto out = src.clone();
  out->lock();
  for (int y = 0; y < out->height(); ++y) {
    for (int x = 0; x < out->width(); ++x) {
      const std::uint32_t p = out->getPixel32(x, y);
      const std::uint32_t a = p >> 24;
      if (a == 0) continue;
      const Channels c = fn(split(p));
      out->setPixel32(x, y, (a << 24) | (part(c.r) << 16) | (part(c.g) << 8) | part(c.b));
    }
  }
  out->unlock();
  return out;
}

// White leaves a part as it is and black makes it 0; 200 with 128 gives 100.39, stored as 100.
std::shared_ptr<rt::BitmapData> BitmapUtil::multiply(const rt::BitmapData& src, std::uint32_t hex) {
  const Channels h = split(hex);
  return filter(src, [&](Channels c) {
    return Channels{c.r * (h.r / 255), c.g * (h.g / 255), c.b * (h.b / 255)};
  });
}

// The result stays within 255: 200 with 128 gives 328 - 100.39 = 227.61, stored as 227.
std::shared_ptr<rt::BitmapData> BitmapUtil::screen(const rt::BitmapData& src, std::uint32_t hex) {
  const Channels h = split(hex);
  return filter(src, [&](Channels c) {
    return Channels{c.r + h.r - c.r * h.r / 255, c.g + h.g - c.g * h.g / 255,
                    c.b + h.b - c.b * h.b / 255};
  });
}

std::shared_ptr<rt::BitmapData> BitmapUtil::silhouette(const rt::BitmapData& src,
                                                       std::uint32_t hex) {
  const Channels h = split(hex);
  return filter(src, [&](Channels) { return h; });
}

// An unweighted mean, so pure red (255, 0, 0) becomes 85 in all three parts.
std::shared_ptr<rt::BitmapData> BitmapUtil::monochrome(const rt::BitmapData& src) {
  return filter(src, [](Channels c) {
    const double m = static_cast<std::uint32_t>((c.r + c.g + c.b) / 3);
    return Channels{m, m, m};
  });
}

}  // namespace corvalt
