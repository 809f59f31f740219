/*
 * Keeps two surfaces of equal size, one updated by the retained frame and one redrawn in full, and
 * compares them after each stage step. frame() does all the work and leaves the redrawn rectangles
 * and counters for the accessors. Both drawings must use the same matrix and background, or every
 * frame would differ.
 */
#include "tests/support/DamageCheck.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace test_support {

DamageCheck::DamageCheck(rt::Stage& stage, double scale)
    : stage_(stage),
      width_(std::max(1, int(std::lround(stage.stageWidth() * scale)))),
      height_(std::max(1, int(std::lround(stage.stageHeight() * scale)))),
      keptSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      fullSurface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)) {
  // Taken from the rounded size rather than from scale, so the stage fills the surface exactly.
  base_.scale(width_ / stage.stageWidth(), height_ / stage.stageHeight());
  kept_.setTarget(keptSurface_, base_, 0xFFFFFF);
}

DamageCheck::~DamageCheck() {
  cairo_surface_destroy(keptSurface_);
  cairo_surface_destroy(fullSurface_);
}

double DamageCheck::redrawnShare() const {
  long area = 0;
  // Areas are simply added, so overlapping rectangles would count twice.
  for (const auto& r : redrawn_) area += r.area();
  return double(area) / (double(width_) * height_);
}

::testing::AssertionResult DamageCheck::frame(const std::string& what) {
  ++frames_;
  redrawn_ = kept_.update(stage_);
  const double share = redrawnShare();
  if (!redrawn_.empty() && share < 0.999) ++partial_;
  fullRenderer_.renderStage(stage_, fullSurface_, base_, 0xFFFFFF);

  const auto* a = cairo_image_surface_get_data(keptSurface_);
  const auto* b = cairo_image_surface_get_data(fullSurface_);
  const int stride = cairo_image_surface_get_stride(keptSurface_);
  // The box starts inside out (minimum at the size, maximum at -1), so the first differing pixel
  // sets all four sides.
  int x0 = width_, y0 = height_, x1 = -1, y1 = -1, firstX = -1, firstY = -1;
  std::uint32_t firstKept = 0, firstFull = 0;
  for (int y = 0; y < height_; ++y) {
    const auto* ra = reinterpret_cast<const std::uint32_t*>(a + std::size_t(y) * stride);
    const auto* rb = reinterpret_cast<const std::uint32_t*>(b + std::size_t(y) * stride);
    // Equal rows, the usual case, are passed over with one compare; only a differing row is
    // searched by pixel.
    if (std::memcmp(ra, rb, std::size_t(width_) * 4) == 0) continue;
    for (int x = 0; x < width_; ++x) {
      if (ra[x] == rb[x]) continue;
      if (firstX < 0) firstX = x, firstY = y, firstKept = ra[x], firstFull = rb[x];
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  }
  if (firstX < 0) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "frame " << frames_ << (what.empty() ? "" : " (" + what + ")")
      << ": the kept picture differs from a full redraw in the rectangle x " << x0 << " y " << y0
      << " w " << x1 - x0 + 1 << " h " << y1 - y0 + 1 << "; first at " << firstX << "," << firstY
      << std::hex << " kept 0x" << firstKept << " full 0x" << firstFull << std::dec
      << "; redrawn this frame:";
  for (const auto& r : redrawn_)
    out << " [" << r.x << "," << r.y << " " << r.w << "x" << r.h << "]";
  return ::testing::AssertionFailure() << out.str();
}

}  // namespace test_support
