#include "game/corvalt/utility/BitmapUtil.h"

namespace corvalt {
namespace {

struct Channels {
  double r, g, b;
};

Channels split(std::uint32_t rgb) {
  return {static_cast<double>((rgb >> 16) & 0xFF), static_cast<double>((rgb >> 8) & 0xFF),
          static_cast<double>(rgb & 0xFF)};
}

// Results are cut to whole numbers, as the filters' integer writes do.
std::uint32_t part(double v) { return static_cast<std::uint32_t>(v) & 0xFF; }

}  // namespace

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

std::shared_ptr<rt::BitmapData> BitmapUtil::multiply(const rt::BitmapData& src, std::uint32_t hex) {
  const Channels h = split(hex);
  return filter(src, [&](Channels c) {
    return Channels{c.r * (h.r / 255), c.g * (h.g / 255), c.b * (h.b / 255)};
  });
}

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

std::shared_ptr<rt::BitmapData> BitmapUtil::monochrome(const rt::BitmapData& src) {
  return filter(src, [](Channels c) {
    const double m = static_cast<std::uint32_t>((c.r + c.g + c.b) / 3);
    return Channels{m, m, m};
  });
}

}  // namespace corvalt
