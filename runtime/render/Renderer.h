#pragma once
// Draws the display tree with Cairo.
//
// The walk is pre-order in child index order (the last child on top). Invisible objects
// and masks are skipped. Matrices and colour transforms multiply down to each leaf: a
// fill or text colour is transformed as it is drawn, a bitmap is drawn from a cached
// transformed copy (plain alpha needs no copy). A masked object is drawn through the
// alpha of its mask, drawn where the mask stands; a mask that is a single filled vector
// drawing becomes a clip path instead. A container's own vector drawing lies below its
// children.
//
// One renderer serves the drivers, captures and BitmapData::draw (Renderer::shared());
// it keeps compiled vector paths and transformed bitmaps between frames.
//
// Kept pictures (RetainedFrame) redraw only rectangles of device pixels: each is cleared and
// the tree drawn inside it, leaves that lie wholly outside skipped. Whatever was drawn where,
// every pixel comes out as a full redraw of the same frame would draw it. Cairo's rasteriser
// and pixman's resampling round differently depending on where a clip cuts a drawing, so no
// vector drawing, transformed picture or mask is drawn straight into the target under the
// clip: each is drawn whole into a surface of its own (cut only to the target) and copied at
// a whole-pixel offset, and that copy is kept while the leaf stands alike.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Geom.h"

namespace rt {

class BitmapData;
class Bitmap;
class DisplayObject;
class Graphics;
class RetainedFrame;
class Stage;
class TextField;

// A rectangle of whole device pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  long area() const { return empty() ? 0 : long(w) * long(h); }
  bool intersects(const PixelRect& o) const {
    return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
  }
  PixelRect united(const PixelRect& o) const;
  PixelRect clipped(int width, int height) const;
  bool operator==(const PixelRect&) const = default;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  static Renderer& shared();

  // Curves are flattened to within this many device pixels (Cairo's default is 0.1; a
  // quarter pixel looks the same and fills and strokes a good deal faster).
  static constexpr double kTolerance = 0.25;

  // Draws root and its subtree into cr. base maps root's coordinates to cr's device space;
  // root's own matrix, colour transform, visibility and mask are not applied (ct is used
  // for it instead), while everything inside keeps its own. smoothing forces bitmap
  // smoothing on (bitmaps otherwise follow their own setting).
  void drawTree(cairo_t* cr, const DisplayObject& root, const Matrix& base,
                const ColorTransform& ct = ColorTransform{}, bool smoothing = false);

  // Clears the target to the background colour and draws the stage under base, then the
  // placeholder panels of the attached web views above everything.
  void renderStage(const Stage& stage, cairo_surface_t* target, const Matrix& base,
                   std::uint32_t background = 0xFFFFFF);
  // The same inside rects only (one clip of them all). Counts one frame even when rects is
  // empty, so that a kept picture ages its caches as a full redraw does.
  // measured: collectDamage has just measured the tree, so whole subtrees can be skipped.
  void renderRegions(const Stage& stage, cairo_surface_t* target, const Matrix& base,
                     std::uint32_t background, const std::vector<PixelRect>& rects,
                     bool measured = false);
  // The local rectangle that a leaf's own pixels (children excluded) lie in, or none.
  std::optional<Rectangle> inkBounds(const DisplayObject& node);
  // The device pixels that a local rectangle covers under world, widened for antialiasing
  // and hairlines (everything, when it is not finite).
  static PixelRect pixelBounds(const Rectangle& local, const Matrix& world);
  // The visible display (Stage::displayRect: the stage and its margins), opaque: always the whole
  // picture, kept between captures and brought up to date by redrawing what changed.
  std::shared_ptr<BitmapData> captureStage(const Stage& stage, std::uint32_t background = 0xFFFFFF);
  // captureStage written as a PNG file; false when it cannot be written.
  bool capturePng(const Stage& stage, const std::string& path, std::uint32_t background = 0xFFFFFF);

  // Paints pixel data under a matrix and colour transform (BitmapData::draw of a bitmap).
  void paintBitmapData(cairo_t* cr, const BitmapData& data, const Matrix& matrix,
                       const ColorTransform& ct, bool smoothing);

  // Drops cache entries whose owners are gone or no longer on a stage (renderStage does it
  // every few seconds of frames). Entries of objects on a stage stay while they are not
  // drawn, since a kept picture does not draw what did not change.
  void trimCaches();

  // A vector drawing replayed into Cairo paths (internal; public for the compiler).
  struct CompiledGraphics;

 private:
  struct Ctx;
  struct GraphicsEntry;
  struct BitmapEntry;
  struct RasterCopy;
  struct RasterEntry;

  // Copies of leaves: at most this many pixels each (larger ones are drawn through a surface
  // that is not kept) and in all (the least recently used go first).
  static constexpr std::size_t kMaxRasterPixels = 1024 * 1024;
  static constexpr std::size_t kRasterBudget = 24 * 1024 * 1024;
  // A leaf of at most this many pixels keeps a copy of each of its last few poses (a looping
  // animation's), while they are shown within a few seconds of frames.
  static constexpr std::size_t kMaxPosePixels = 256 * 256;
  static constexpr std::size_t kMaxPoses = 16;
  static constexpr std::uint64_t kPoseAgeFrames = 300;
  // A leaf's surface on a target that is not an image is cut to this many pixels a side.
  static constexpr int kMaxRasterSide = 4096;

  void drawNode(cairo_t* cr, const DisplayObject& node, const Matrix& world,
                const ColorTransform& ct, Ctx& ctx, bool ignoreMask);
  void drawContent(cairo_t* cr, const DisplayObject& node, const Matrix& world,
                   const ColorTransform& ct, Ctx& ctx);
  void drawChildren(cairo_t* cr, const DisplayObject& node, const Matrix& world,
                    const ColorTransform& ct, Ctx& ctx);
  void drawMasked(cairo_t* cr, const DisplayObject& node, const Matrix& world,
                  const ColorTransform& ct, Ctx& ctx);
  void drawGraphics(cairo_t* cr, const DisplayObject& owner, const Graphics& g, const Matrix& world,
                    const ColorTransform& ct, Ctx& ctx);
  void drawBitmap(cairo_t* cr, const Bitmap& bitmap, const Matrix& world, const ColorTransform& ct,
                  Ctx& ctx);
  void drawText(cairo_t* cr, const TextField& field, const Matrix& world, const ColorTransform& ct);
  // The placeholder panels of the attached web views (StageWebView::panels()).
  void drawWebViewPanels(cairo_t* cr, const Matrix& base);
  void paintItems(cairo_t* cr, const CompiledGraphics& cg, const Matrix& world,
                  const ColorTransform& ct, Ctx& ctx);
  // Draws a leaf through its copy (made anew when the leaf changed; a fresh surface not kept
  // when keep is false or it is too large); false when it cannot be placed and must be
  // drawn directly.
  bool drawCached(cairo_t* cr, const DisplayObject& owner, const void* source,
                  std::uint64_t version, const Rectangle& local, const Matrix& world,
                  const ColorTransform& ct, bool smooth,
                  const std::function<void(cairo_t*, const Matrix&)>& paint, bool keep = true);
  // The device size that leaves' surfaces are cut to.
  void setTarget(cairo_surface_t* target);
  void dropRaster(RasterCopy& c);
  // Frees the least recently used copies down to half the budget.
  void evictRasters();
  const CompiledGraphics& compiled(const DisplayObject& owner, const Graphics& g);
  // The surface to draw a bitmap from under a colour transform, and the alpha still to apply.
  cairo_surface_t* transformedSurface(const BitmapData& data, const ColorTransform& ct,
                                      double& alphaOut);

  std::unordered_map<const void*, std::unique_ptr<GraphicsEntry>> graphics_;
  std::list<BitmapEntry> bitmaps_;  // most recently used first
  std::unordered_map<const DisplayObject*, std::unique_ptr<RasterEntry>> raster_;
  std::size_t rasterPixels_ = 0;
  std::uint64_t frame_ = 0;
  // One caption per web-view panel shown, with the text it was last given.
  std::vector<std::pair<std::shared_ptr<TextField>, std::string>> panelCaptions_;
  cairo_t* scratch_ = nullptr;  // builds paths in identity space
  cairo_surface_t* scratchSurface_ = nullptr;
  int targetW_ = kMaxRasterSide, targetH_ = kMaxRasterSide;
  // The capture's kept picture.
  std::unique_ptr<RetainedFrame> capture_;
  std::shared_ptr<BitmapData> captured_;
};

}  // namespace rt
