/*
 * Does the arithmetic of colour transforms: chaining two of them, reading or setting a solid tint,
 * and applying the result to a packed colour. Channels stay unclamped doubles while transforms are
 * chained and are cut to 0..255 only when packed into an integer.
 */
#include "runtime/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

void ColorTransform::concat(const ColorTransform& inner) {
  // this(inner(c)) = (c × im + io) × m + o = c × (im × m) + (io × m + o)
  redOffset += inner.redOffset * redMultiplier;
  greenOffset += inner.greenOffset * greenMultiplier;
  blueOffset += inner.blueOffset * blueMultiplier;
  alphaOffset += inner.alphaOffset * alphaMultiplier;
  // These come last because the offsets above need this transform's own multipliers. With an outer
  // ×0.5 +10 and an inner ×2 +20, the result is ×1 +20.
  redMultiplier *= inner.redMultiplier;
  greenMultiplier *= inner.greenMultiplier;
  blueMultiplier *= inner.blueMultiplier;
  alphaMultiplier *= inner.alphaMultiplier;
}

namespace {
std::uint32_t channelOf(double offset) {
  const double v = std::clamp(std::round(offset), 0.0, 255.0);
  return static_cast<std::uint32_t>(v);
}
std::uint32_t applyChannel(std::uint32_t c, double m, double o) {
  // Clamped before the cast, since converting a negative double to an unsigned integer is
  // undefined. Fractions are dropped: 255 × 0.5 gives 127, where channelOf() would round to 128.
  const double v = std::clamp(std::floor(static_cast<double>(c) * m + o), 0.0, 255.0);
  return static_cast<std::uint32_t>(v);
}
}  // namespace

std::uint32_t ColorTransform::color() const {
  return (channelOf(redOffset) << 16) | (channelOf(greenOffset) << 8) | channelOf(blueOffset);
}

void ColorTransform::setColor(std::uint32_t rgb) {
  redMultiplier = greenMultiplier = blueMultiplier = 0;
  redOffset = (rgb >> 16) & 0xFF;
  greenOffset = (rgb >> 8) & 0xFF;
  blueOffset = rgb & 0xFF;
}

bool ColorTransform::isIdentity() const { return *this == ColorTransform{}; }

std::uint32_t ColorTransform::apply(std::uint32_t argb) const {
  const std::uint32_t a = applyChannel(argb >> 24, alphaMultiplier, alphaOffset);
  const std::uint32_t r = applyChannel((argb >> 16) & 0xFF, redMultiplier, redOffset);
  const std::uint32_t g = applyChannel((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
  const std::uint32_t b = applyChannel(argb & 0xFF, blueMultiplier, blueOffset);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace rt
