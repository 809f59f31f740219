#pragma once
// A colour transform: each channel becomes channel × multiplier + offset, clamped to 0..255.
// Offsets are in 0..255 units; the alpha multiplier is a display object's alpha.
#include <cstdint>

namespace rt {

struct ColorTransform {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

  ColorTransform() = default;
  ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0,
                 double bo = 0, double ao = 0)
      : redMultiplier(rm),
        greenMultiplier(gm),
        blueMultiplier(bm),
        alphaMultiplier(am),
        redOffset(ro),
        greenOffset(go),
        blueOffset(bo),
        alphaOffset(ao) {}

  // Makes this the transform that applies `inner` first and then this one: a parent's
  // transform concatenated with its child's gives what the child is drawn with.
  void concat(const ColorTransform& inner);
  ColorTransform concatenated(const ColorTransform& inner) const {
    ColorTransform r = *this;
    r.concat(inner);
    return r;
  }
  // The RGB offsets as 0xRRGGBB; setting it zeroes the RGB multipliers (a solid tint), alpha kept.
  std::uint32_t color() const;
  void setColor(std::uint32_t rgb);
  bool isIdentity() const;
  // Applies the transform to a straight (non-premultiplied) 0xAARRGGBB colour.
  std::uint32_t apply(std::uint32_t argb) const;
  bool operator==(const ColorTransform&) const = default;
};

}  // namespace rt
