#pragma once
// Renders a stage each frame both ways, a kept picture that redraws only what changed and a
// full redraw by a renderer of its own, and compares the two pixel for pixel.
//
//   rt::HeadlessDriver d;
//   DamageCheck check(d.stage());
//   d.advanceFrames(1);
//   EXPECT_TRUE(check.frame());  // fails naming the frame and where the pictures differ
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/RetainedFrame.h"

namespace test_support {

class DamageCheck {
 public:
  // scale: device pixels per stage unit (a window smaller than the stage is below 1).
  explicit DamageCheck(rt::Stage& stage, double scale = 1);
  ~DamageCheck();
  DamageCheck(const DamageCheck&) = delete;
  DamageCheck& operator=(const DamageCheck&) = delete;

  // Draws the current picture both ways and compares them; what names the step in a failure.
  ::testing::AssertionResult frame(const std::string& what = "");
  // The rectangles the kept picture redrew at the last frame.
  const std::vector<rt::PixelRect>& redrawn() const { return redrawn_; }
  // The share of the picture's pixels that the last frame redrew.
  double redrawnShare() const;
  int frames() const { return frames_; }
  // Frames that redrew something but not the whole picture.
  int partialFrames() const { return partial_; }

 private:
  rt::Stage& stage_;
  rt::Renderer keptRenderer_, fullRenderer_;
  rt::RetainedFrame kept_{keptRenderer_};
  int width_, height_;
  rt::Matrix base_;
  cairo_surface_t* keptSurface_;
  cairo_surface_t* fullSurface_;
  std::vector<rt::PixelRect> redrawn_;
  int frames_ = 0;
  int partial_ = 0;
};

}  // namespace test_support
