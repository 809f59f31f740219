#pragma once
// A picture of the stage kept between frames and brought up to date by redrawing only what
// changed: the window's frame and the capture keep one each.
//
// Objects mark themselves changed (DisplayObject::markChanged); collectDamage() measures the
// marked subtrees in stage coordinates and logs where they stood before and stand now on the
// stage (Stage::damageSince). Each picture reads the log from where it last read, turns the
// areas into device rectangles (merged into a few, the whole picture when they cover most of
// it) and redraws those. A frame with no change draws nothing.
//
//   rt::RetainedFrame frame;
//   frame.setTarget(surface, base, 0xFFFFFF);
//   if (!frame.update(stage).empty()) present();
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Geom.h"
#include "runtime/render/Renderer.h"

namespace rt {

class DisplayObject;
class Stage;

// Measures what was marked changed on the stage since the last call and adds where it stood
// and stands to the stage's log (pixel data written in place and changed masks included).
void collectDamage(Stage& stage, Renderer& renderer);

class RetainedFrame {
 public:
  explicit RetainedFrame(Renderer& renderer = Renderer::shared());
  RetainedFrame(const RetainedFrame&) = delete;
  RetainedFrame& operator=(const RetainedFrame&) = delete;

  // The picture kept (not owned) and where the stage lies in it. A new target, matrix or
  // background is redrawn whole at the next update.
  void setTarget(cairo_surface_t* target, const Matrix& base, std::uint32_t background);
  // Redraws what changed since the last update and returns the device rectangles redrawn
  // (empty: the picture is as it was).
  const std::vector<PixelRect>& update(Stage& stage);
  // The next update redraws the whole picture.
  void redrawAll() { all_ = true; }

  // A debug aid: each update tints the rectangles it redrew, until they are redrawn again.
  void setTint(bool on) { tint_ = on; }
  bool tint() const { return tint_; }

  // Most rectangles an update draws (more are merged, the pairs that waste least first).
  // The tree is walked once for all of them, so each costs little beyond its pixels: enough
  // that a screen's scattered movers each keep a rectangle of their own.
  static constexpr std::size_t kMaxRects = 32;
  // Two rectangles become one when that redraws at most this many pixels more: about what
  // another rectangle costs in the walk and the clip.
  static constexpr long kMergeWaste = 1024;

 private:
  struct Panel {
    Rectangle viewPort;
    std::string shown;
    bool operator==(const Panel&) const = default;
  };
  std::vector<PixelRect> merged(std::vector<PixelRect> rects) const;

  Renderer& renderer_;
  cairo_surface_t* target_ = nullptr;
  int width_ = 0, height_ = 0;
  Matrix base_;
  std::uint32_t background_ = 0xFFFFFF;
  std::weak_ptr<DisplayObject> stage_;
  std::uint64_t serial_ = 0;
  bool all_ = true;
  bool tint_ = false;
  std::vector<PixelRect> tinted_;  // tinted by the last update that drew
  std::vector<PixelRect> redrawn_;
  std::vector<Panel> panels_;
};

}  // namespace rt
