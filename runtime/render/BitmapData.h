#pragma once
// A rectangle of 32-bit pixels read and written as straight (non-premultiplied) ARGB.
//
// Underneath is a Cairo image surface in premultiplied ARGB32, so that drawing
// and compositing are Cairo's. Writing a straight colour premultiplies it and
// reading divides it back out, both rounded to nearest:
//   stored = round(c * a / 255),  read = round(stored * 255 / a)  (0 when a is 0).
// Consequences (tested):
//   - at alpha 255 every colour reads back exactly;
//   - at alpha 0 the pixel reads back as 0x00000000;
//   - otherwise a channel survives when read(stored(c)) == c; it always does once
//     it has been read: writing back what was read gives the same value again,
//     so read-modify-write loops (colour filters) are stable.
// An opaque bitmap (transparent == false) keeps alpha 255 everywhere: every write
// forces it, so the alpha of a fill colour is ignored.
//
// Users share a BitmapData through std::shared_ptr: a cached picture shown by many
// bitmaps stays alive while any of them holds it. dispose() frees the pixels for
// every holder at once; a bitmap showing disposed data draws nothing.
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Geom.h"

namespace rt {

class DisplayObject;

class BitmapData : public std::enable_shared_from_this<BitmapData> {
 public:
  // Throws rt::ArgumentError (2015) when a side is below 1 pixel or the picture is
  // larger than the runtime allows (8192 pixels a side, 2^24 pixels in all).
  BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
  ~BitmapData();
  BitmapData(const BitmapData&) = delete;
  BitmapData& operator=(const BitmapData&) = delete;

  static constexpr int kMaxSide = 8192;
  static constexpr long kMaxPixels = 1L << 24;

  // Decodes a PNG file or PNG bytes; null when they are unreadable.
  static std::shared_ptr<BitmapData> loadPng(const std::string& path);
  static std::shared_ptr<BitmapData> decodePng(const std::vector<std::uint8_t>& bytes);
  // Decodes JPEG bytes into an opaque picture; null when damaged, cut short or too large.
  static std::shared_ptr<BitmapData> decodeJpeg(const std::vector<std::uint8_t>& bytes);
  // A PNG or a JPEG, told apart by the bytes themselves, not the file name; null when neither
  // reads.
  static std::shared_ptr<BitmapData> decodeImage(const std::vector<std::uint8_t>& bytes);
  static std::shared_ptr<BitmapData> loadImage(const std::string& path);

  int width() const { return surface_ ? width_ : 0; }
  int height() const { return surface_ ? height_ : 0; }
  bool transparent() const { return transparent_; }
  bool disposed() const { return surface_ == nullptr; }
  Rectangle rect() const { return Rectangle(0, 0, width(), height()); }
  // A generated stand-in (a plain box with its caption written on it): the renderer keeps its
  // caption readable under a mirroring transform. Copies keep the mark.
  bool placeholder() const { return placeholder_; }
  void setPlaceholder(bool value) { placeholder_ = value; }
  // The captions written on the picture, each with its ink in the picture's pixels, so checks
  // can read them as texts the player reads: a stand-in's own, and those of pictures copied or
  // drawn onto it (their ink as it lands, even where it falls outside this picture). Copies
  // keep them.
  struct Caption {
    std::string text;
    Rectangle ink;
  };
  const std::vector<Caption>& captions() const { return captions_; }
  void addCaption(Caption c) { captions_.push_back(std::move(c)); }

  // Straight ARGB. Outside the picture (or after dispose) reads give 0 and writes do nothing.
  std::uint32_t getPixel32(int x, int y) const;
  void setPixel32(int x, int y, std::uint32_t argb);
  // Sets every pixel of the rectangle (clipped to the picture) to the colour, no blending.
  void fillRect(int x, int y, int w, int h, std::uint32_t argb);
  // Copies the source rectangle to (destX, destY). Without mergeAlpha the pixels are
  // replaced (colour and alpha); with it the source is composited over the destination.
  // Onto an opaque bitmap the result is opaque either way. src may be this bitmap.
  void copyPixels(const BitmapData& src, int srcX, int srcY, int w, int h, int destX, int destY,
                  bool mergeAlpha = false);
  // The same with rectangles and points, whose coordinates are rounded to whole pixels.
  void fillRect(const Rectangle& r, std::uint32_t argb);
  void copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                  bool mergeAlpha = false);
  std::shared_ptr<BitmapData> clone() const;

  // Draws a display object over the pixels, through matrix (its own position, scale,
  // rotation, colour transform and mask are not applied; those of everything inside
  // it are) and ct, within clip (in this picture's pixels) when given. smoothing
  // smooths every bitmap drawn; without it bitmaps follow their own setting.
  void draw(const DisplayObject& source, const Matrix& matrix = Matrix{},
            const ColorTransform& ct = ColorTransform{},
            const std::optional<Rectangle>& clip = std::nullopt, bool smoothing = false);
  // Draws pixel data (this picture itself too) the same way; smoothing picks bilinear
  // over nearest-pixel sampling.
  void draw(const BitmapData& source, const Matrix& matrix = Matrix{},
            const ColorTransform& ct = ColorTransform{},
            const std::optional<Rectangle>& clip = std::nullopt, bool smoothing = false);

  // Marks a batch of writes: holders that cache something derived from the pixels
  // (the renderer's colour-transformed copies) see the change once, at unlock.
  void lock();
  void unlock();
  // Changes each time the pixels change outside a lock (and once at unlock).
  std::uint64_t version() const { return version_; }

  void dispose();

  // Encodes the whole picture: RGBA for a transparent bitmap, RGB for an opaque one.
  // Empty when disposed.
  std::vector<std::uint8_t> encodePng() const;
  // Written through a temporary file and renamed; false when it cannot be written.
  bool writePng(const std::string& path) const;
  // Baseline JPEG (4:4:4) at quality 1..100 of the straight colours, through libjpeg-turbo
  // (alpha is dropped, so a transparent pixel shows its colour, black when fully clear).
  // Empty when disposed.
  std::vector<std::uint8_t> encodeJpeg(int quality = 80) const;

  // The premultiplied surface for drawing (null after dispose). Callers that write to
  // it call markDirty() afterwards.
  cairo_surface_t* surface() const { return surface_; }
  void markDirty();

  // Premultiplication rule used by the pixel accessors (exposed for tests and filters).
  static std::uint32_t premultiply(std::uint32_t argb);
  static std::uint32_t unpremultiply(std::uint32_t premultiplied);

 private:
  explicit BitmapData(cairo_surface_t* adopted, bool transparent);
  std::uint32_t* row(int y) const;
  void changed();

  cairo_surface_t* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool transparent_ = true;
  bool placeholder_ = false;
  std::vector<Caption> captions_;
  int lockDepth_ = 0;
  bool changedWhileLocked_ = false;
  std::uint64_t version_ = 1;
};

}  // namespace rt
