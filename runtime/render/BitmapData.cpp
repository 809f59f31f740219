/*
 * Wraps a Cairo image surface whose pixels are reached in two ways: directly through row(), and
 * through Cairo contexts. Direct access needs cairo_surface_flush first, and writes to a live
 * picture end in changed(), which tells Cairo and moves version_ on, or notes the change while a
 * lock is held. PNG input passes through fromDecoded and JPEG input is copied in row by row; both
 * give null for bytes that do not decode, while the constructor throws on a bad size. After
 * dispose surface_ is null, which the drawing, pixel and encoding methods test before touching
 * pixels.
 */
#include "runtime/render/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "runtime/fs/AtomicFile.h"
#include "runtime/render/Jpeg.h"
#include "runtime/render/Renderer.h"
#include "runtime/value/Errors.h"

namespace rt {
namespace {

// Adding 127 before the truncating division rounds to nearest: 128 * 128 = 16384 gives 16511 / 255
// = 64 (64.25 exactly). As 255 is odd, exact halves do not arise.
inline std::uint32_t div255(std::uint32_t v) {
  // Rounded v / 255 for v in [0, 255 * 255].
  return (v + 127) / 255;
}

// closure is the output vector; Cairo hands over the file in successive pieces, so each one is
// appended.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

struct ReadCursor {
  const std::vector<std::uint8_t>* bytes;
  std::size_t pos = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* c = static_cast<ReadCursor*>(closure);
  // Cairo expects the full length or an error, so a file cut short fails here and ends as an error
  // surface, which fromDecoded turns into null.
  if (c->pos + length > c->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, c->bytes->data() + c->pos, length);
  c->pos += length;
  return CAIRO_STATUS_SUCCESS;
}

// Turns whatever format a PNG decoded to into a premultiplied ARGB32 surface.
std::shared_ptr<BitmapData> fromDecoded(cairo_surface_t* s,
                                        std::shared_ptr<BitmapData> (*make)(cairo_surface_t*,
                                                                            bool)) {
  // This function owns s, and each path out destroys it. Cairo reports a failed load through a
  // surface in an error state, not a null pointer. The caller supplies make because the adopting
  // constructor is private and reachable only from within the class.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  const int w = cairo_image_surface_get_width(s);
  const int h = cairo_image_surface_get_height(s);
  if (w < 1 || h < 1 || w > BitmapData::kMaxSide || h > BitmapData::kMaxSide ||
      long(w) * h > BitmapData::kMaxPixels) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  // Colour-only content, such as a PNG without alpha, makes an opaque picture.
  const bool transparent = cairo_surface_get_content(s) != CAIRO_CONTENT_COLOR;
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(argb);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // Opaque black backing: an opaque picture painted over it has alpha 255 everywhere. For a
  // transparent one the SOURCE paint below replaces the backing, alpha included.
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_paint(cr);
  cairo_set_operator(cr, transparent ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  cairo_surface_flush(argb);
  return make(argb, transparent);
}

}  // namespace

// Scales each colour channel by alpha: 0x80FF0000 has a = 128, red becomes div255(255 * 128) =
// 128, and the result is 0x80800000. Full transparency drops the colour altogether.
std::uint32_t BitmapData::premultiply(std::uint32_t argb) {
  const std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  const std::uint32_t r = div255(((argb >> 16) & 0xFF) * a);
  const std::uint32_t g = div255(((argb >> 8) & 0xFF) * a);
  const std::uint32_t b = div255((argb & 0xFF) * a);
  return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t BitmapData::unpremultiply(std::uint32_t p) {
  const std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  // Half of a is added for rounding. Small alphas lose detail: at a = 2 a channel of 100 is stored
  // as 1 and reads back as (255 + 1) / 2 = 128. The cap matters when a channel exceeds its alpha,
  // where the quotient would spill into the neighbouring channel.
  auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
  // 4096 x 4096 is exactly kMaxPixels and passes; 8192 x 8192 meets the side limit but fails on
  // the total.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      long(width) * height > kMaxPixels) {
    throw ArgumentError(
        "Invalid BitmapData size " + std::to_string(width) + " x " + std::to_string(height), 2015);
  }
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    // The destructor does not run for a constructor that throws, so the error surface is released
    // here.
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    throw std::runtime_error("Cannot allocate a BitmapData surface");
  }
  // A new image surface starts cleared: only a fill that shows needs a pass over the pixels
  // (pictures composed from others start transparent, and a page of icons makes many).
  if (premultiply(transparent ? fillColor : fillColor | 0xFF000000u) != 0)
    fillRect(0, 0, width, height, fillColor);
  // fillRect may have moved the version on through changed(); a new picture starts at 1 either
  // way.
  version_ = 1;
}

// Takes over the caller's reference, which the destructor or dispose releases. Nothing is checked
// here, so the surface has to be a valid ARGB32 image already.
BitmapData::BitmapData(cairo_surface_t* adopted, bool transparent)
    : surface_(adopted),
      width_(cairo_image_surface_get_width(adopted)),
      height_(cairo_image_surface_get_height(adopted)),
      transparent_(transparent) {}

BitmapData::~BitmapData() {
  if (surface_) cairo_surface_destroy(surface_);
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::string& path) {
  return fromDecoded(
      cairo_image_surface_create_from_png(path.c_str()),
      [](cairo_surface_t* s, bool t) { return std::shared_ptr<BitmapData>(new BitmapData(s, t)); });
}

std::shared_ptr<BitmapData> BitmapData::decodePng(const std::vector<std::uint8_t>& bytes) {
  // The cursor can live on the stack because Cairo finishes reading the stream before it returns.
  ReadCursor cursor{&bytes};
  return fromDecoded(
      cairo_image_surface_create_from_png_stream(readBytes, &cursor),
      [](cairo_surface_t* s, bool t) { return std::shared_ptr<BitmapData>(new BitmapData(s, t)); });
}

std::shared_ptr<BitmapData> BitmapData::decodeJpeg(const std::vector<std::uint8_t>& bytes) {
  auto decoded = jpeg::decode(bytes.data(), bytes.size(), kMaxSide, kMaxPixels);
  if (!decoded) return nullptr;
  // decode was given the same limits, so its result fits the constructor's size check.
  auto bd = std::make_shared<BitmapData>(decoded->width, decoded->height, false, 0xFF000000u);
  cairo_surface_flush(bd->surface_);
  // Opaque pixels are their own premultiplied form.
  for (int y = 0; y < decoded->height; ++y)
    std::memcpy(bd->row(y), decoded->pixels.data() + std::size_t(y) * decoded->width,
                std::size_t(decoded->width) * 4);
  bd->changed();
  bd->version_ = 1;
  return bd;
}

std::shared_ptr<BitmapData> BitmapData::decodeImage(const std::vector<std::uint8_t>& bytes) {
  // Whatever does not open like a JPEG goes to the PNG reader, which gives null for foreign bytes.
  if (jpeg::looksLikeJpeg(bytes.data(), bytes.size())) return decodeJpeg(bytes);
  return decodePng(bytes);
}

std::shared_ptr<BitmapData> BitmapData::loadImage(const std::string& path) {
  try {
    return decodeImage(fs::readFileBytes(path));
  } catch (const Error&) {
    return nullptr;
  }
}

// The stride is in bytes, so it is applied before the cast to 32-bit words. Callers make sure that
// the surface exists and that y lies within it.
std::uint32_t* BitmapData::row(int y) const {
  unsigned char* data = cairo_image_surface_get_data(surface_);
  return reinterpret_cast<std::uint32_t*>(data + std::size_t(y) *
                                                     cairo_image_surface_get_stride(surface_));
}

// Needs a live surface. Under a lock the version stands still and the flag remembers that the last
// unlock has to move it.
void BitmapData::changed() {
  cairo_surface_mark_dirty(surface_);
  if (lockDepth_ > 0) {
    changedWhileLocked_ = true;
  } else {
    ++version_;
  }
}

void BitmapData::markDirty() {
  if (surface_) changed();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  cairo_surface_flush(surface_);
  return unpremultiply(row(y)[x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (!transparent_) argb |= 0xFF000000u;
  cairo_surface_flush(surface_);
  row(y)[x] = premultiply(argb);
  // A loop over many pixels moves the version once per write unless lock() surrounds it.
  changed();
}

// Negative sizes count as 0 and the span is cut to the picture: x = -5, w = 10 fills columns 0 to
// 4. An empty result returns before changed(), so the version stays as it was.
void BitmapData::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
  if (!surface_) return;
  const int x0 = std::max(0, x), y0 = std::max(0, y);
  const int x1 = std::min(width_, x + std::max(0, w)), y1 = std::min(height_, y + std::max(0, h));
  if (x0 >= x1 || y0 >= y1) return;
  if (!transparent_) argb |= 0xFF000000u;
  const std::uint32_t p = premultiply(argb);
  cairo_surface_flush(surface_);
  unsigned char* data = cairo_image_surface_get_data(surface_);
  const std::size_t stride = std::size_t(cairo_image_surface_get_stride(surface_));
  for (int yy = y0; yy < y1; ++yy) {
    auto* r = reinterpret_cast<std::uint32_t*>(data + std::size_t(yy) * stride);
    std::fill(r + x0, r + x1, p);
  }
  changed();
}

void BitmapData::copyPixels(const BitmapData& src, int srcX, int srcY, int w, int h, int destX,
                            int destY, bool mergeAlpha) {
  if (!surface_ || !src.surface_) return;
  // The captions of the part copied land with it, whole.
  const Rectangle from = Rectangle(srcX, srcY, w, h).intersection(src.rect());
  if (!mergeAlpha)
    std::erase_if(captions_, [&](const Caption& c) {
      // A caption goes only when its ink lies wholly inside the overwritten rectangle; one that is
      // partly covered stays.
      return Rectangle(destX, destY, w, h).intersection(c.ink) == c.ink;
    });
  for (const auto& c : src.captions_)
    if (c.ink.intersects(from))
      captions_.push_back(
          {c.text, {c.ink.x + destX - srcX, c.ink.y + destY - srcY, c.ink.width, c.ink.height}});
  // Clip the source rectangle to the source, then the destination to this picture.
  if (srcX < 0) {
    // The destination moves along with the source edge: srcX = -3, destX = 10, w = 20 becomes srcX
    // = 0, destX = 13, w = 17.
    destX -= srcX;
    w += srcX;
    srcX = 0;
  }
  if (srcY < 0) {
    destY -= srcY;
    h += srcY;
    srcY = 0;
  }
  w = std::min(w, src.width_ - srcX);
  h = std::min(h, src.height_ - srcY);
  // Comes after the source clip, which may have shifted destX. Here the cut goes the other way:
  // destX = -4 skips the first 4 source columns and narrows w by 4.
  if (destX < 0) {
    srcX -= destX;
    w += destX;
    destX = 0;
  }
  if (destY < 0) {
    srcY -= destY;
    h += destY;
    destY = 0;
  }
  w = std::min(w, width_ - destX);
  h = std::min(h, height_ - destY);
  if (w <= 0 || h <= 0) return;

  cairo_surface_flush(src.surface_);
  cairo_surface_flush(surface_);
  // A plain copy onto an opaque picture stays out of this path, because SOURCE would bring the
  // source's alpha along.
  if (&src != this && (mergeAlpha || transparent_)) {
    // Both are premultiplied ARGB: "over" and a plain copy are the compositor's own fast paths
    // (whole pictures are composed this way, tile by tile, so the per-pixel loop would cost).
    cairo_t* cr = cairo_create(surface_);
    cairo_set_operator(cr, mergeAlpha ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
    // The offset puts source pixel (srcX, srcY) at (destX, destY).
    cairo_set_source_surface(cr, src.surface_, destX - srcX, destY - srcY);
    cairo_rectangle(cr, destX, destY, w, h);
    cairo_fill(cr);
    cairo_destroy(cr);
    changed();
    return;
  }
  // Dropping the alpha onto an opaque picture, or a copy within one picture (which the
  // compositor cannot read and write at once): through a scratch copy, pixel by pixel.
  std::vector<std::uint32_t> scratch(std::size_t(w) * h);
  for (int yy = 0; yy < h; ++yy) {
    const std::uint32_t* s = src.row(srcY + yy) + srcX;
    std::copy(s, s + w, scratch.begin() + std::ptrdiff_t(yy) * w);
  }
  // Writing starts once the scratch copy is complete, so overlapping rectangles cannot read pixels
  // already replaced.
  for (int yy = 0; yy < h; ++yy) {
    std::uint32_t* d = row(destY + yy) + destX;
    const std::uint32_t* s = scratch.data() + std::ptrdiff_t(yy) * w;
    for (int xx = 0; xx < w; ++xx) {
      const std::uint32_t sp = s[xx];
      std::uint32_t out;
      if (!mergeAlpha) {
        // Onto an opaque picture the straight colour is kept and the alpha dropped.
        out = transparent_ ? sp : (unpremultiply(sp) | 0xFF000000u);
      } else {
        // Premultiplied "over": d = s + d * (1 - sa).
        const std::uint32_t ia = 255 - (sp >> 24);
        // Reached just when a picture is merged onto itself, as other merges returned above.
        // Half-transparent red 0x80800000 over opaque blue 0xFF0000FF: ia = 127, alpha 128 + 127 =
        // 255, red 128, blue 127, giving 0xFF80007F.
        const std::uint32_t dp = d[xx];
        auto ch = [&](int shift) {
          return std::min<std::uint32_t>(
              255, ((sp >> shift) & 0xFF) + div255(((dp >> shift) & 0xFF) * ia));
        };
        // An opaque destination stays opaque: sa + 255 * (1 - sa) is 255.
        out = (ch(24) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
      }
      d[xx] = out;
    }
  }
  changed();
}

// Position and size are rounded separately, halves away from zero: x = 10.4 with width 5.4 fills 5
// columns from 10, although the exact right edge is 15.8.
void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
  fillRect(int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)),
           int(std::lround(r.height)), argb);
}

void BitmapData::copyPixels(const BitmapData& src, const Rectangle& r, const Point& dest,
                            bool mergeAlpha) {
  copyPixels(src, int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)),
             int(std::lround(r.height)), int(std::lround(dest.x)), int(std::lround(dest.y)),
             mergeAlpha);
}

namespace {
// The clip is in surface pixels, since no transform is set yet. A negative size becomes 0, an
// empty clip that lets nothing through. The caller destroys the context.
cairo_t* drawingContext(cairo_surface_t* s, const std::optional<Rectangle>& clip) {
  cairo_t* cr = cairo_create(s);
  if (clip) {
    cairo_rectangle(cr, clip->x, clip->y, std::max(0.0, clip->width), std::max(0.0, clip->height));
    cairo_clip(cr);
  }
  return cr;
}
}  // namespace

void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform& ct,
                      const std::optional<Rectangle>& clip, bool smoothing) {
  if (!surface_) return;
  cairo_surface_flush(surface_);
  cairo_t* cr = drawingContext(surface_, clip);
  Renderer::shared().drawTree(cr, source, matrix, ct, smoothing);
  cairo_destroy(cr);
  changed();
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const ColorTransform& ct,
                      const std::optional<Rectangle>& clip, bool smoothing) {
  if (!surface_ || !source.surface_) return;
  // Cairo cannot read and write one surface at once: draw from a copy.
  const std::shared_ptr<BitmapData> copy = &source == this ? clone() : nullptr;
  cairo_surface_flush(surface_);
  cairo_t* cr = drawingContext(surface_, clip);
  Renderer::shared().paintBitmapData(cr, copy ? *copy : source, matrix, ct, smoothing);
  cairo_destroy(cr);
  // For a picture drawn onto itself this walks the clone's list, because appending to captions_
  // while iterating over it would invalidate the loop.
  for (const auto& c : (copy ? *copy : source).captions_) {
    const Rectangle ink = matrix.transformRect(c.ink);
    // With a clip, a caption that misses it is left out; one that touches it is kept with its full
    // ink, not cut to the clip.
    if (!clip || ink.intersects(*clip)) captions_.push_back({c.text, ink});
  }
  changed();
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
  if (!surface_) return nullptr;
  cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  cairo_surface_flush(surface_);
  cairo_surface_flush(copy);
  // Both surfaces have the same format and width, hence the same stride, so one block copy covers
  // all rows.
  const int stride = cairo_image_surface_get_stride(surface_);
  std::memcpy(cairo_image_surface_get_data(copy), cairo_image_surface_get_data(surface_),
              std::size_t(stride) * height_);
  cairo_surface_mark_dirty(copy);
  // The clone starts unlocked at version 1; neither the lock depth nor the version is carried
  // over.
  std::shared_ptr<BitmapData> made(new BitmapData(copy, transparent_));
  made->placeholder_ = placeholder_;
  made->captions_ = captions_;
  return made;
}

void BitmapData::lock() { ++lockDepth_; }

void BitmapData::unlock() {
  // Locks nest, and an unlock without a lock is ignored. Two locks, three pixel writes and two
  // unlocks move the version once, at the outer unlock.
  if (lockDepth_ == 0) return;
  if (--lockDepth_ == 0 && changedWhileLocked_) {
    changedWhileLocked_ = false;
    ++version_;
  }
}

void BitmapData::dispose() {
  if (!surface_) return;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  // Moves on even under a lock, so holders comparing versions notice that the pixels are gone.
  ++version_;
}

std::vector<std::uint8_t> BitmapData::encodePng() const {
  std::vector<std::uint8_t> out;
  if (!surface_) return out;
  cairo_surface_flush(surface_);
  cairo_surface_t* view = surface_;
  if (!transparent_) {
    // The same pixels seen as RGB24, so the file carries no alpha channel.
    view = cairo_image_surface_create_for_data(cairo_image_surface_get_data(surface_),
                                               CAIRO_FORMAT_RGB24, width_, height_,
                                               cairo_image_surface_get_stride(surface_));
  }
  if (cairo_surface_write_to_png_stream(view, appendBytes, &out) != CAIRO_STATUS_SUCCESS)
    out.clear();
  // The RGB24 view borrows the pixels of surface_, so destroying it frees just the view; surface_
  // itself must survive.
  if (view != surface_) cairo_surface_destroy(view);
  return out;
}

std::vector<std::uint8_t> BitmapData::encodeJpeg(int quality) const {
  if (!surface_) return {};
  cairo_surface_flush(surface_);
  // The encoder drops alpha without dividing it out, so premultiplied input would come out too
  // dark: stored 0x80800000 has red 128 where the straight colour has 255. Rows are packed without
  // padding, hence width_ as the stride.
  std::vector<std::uint32_t> straight(std::size_t(width_) * std::size_t(height_));
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* r = row(y);
    for (int x = 0; x < width_; ++x) straight[std::size_t(y) * width_ + x] = unpremultiply(r[x]);
  }
  return jpeg::encode(straight.data(), width_, height_, width_, quality);
}

bool BitmapData::writePng(const std::string& path) const {
  const std::vector<std::uint8_t> bytes = encodePng();
  // Empty stands for a disposed picture as well as a failed encoding; either way no file is
  // written.
  if (bytes.empty()) return false;
  try {
    fs::writeFileAtomic(path, bytes);
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace rt
