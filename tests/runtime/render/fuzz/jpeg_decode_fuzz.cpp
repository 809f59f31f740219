// JPEG bytes from anywhere (a save folder, a library picture): any input either decodes to a
// picture within the runtime's size limits or is refused, and a picture that decodes encodes
// back to a JPEG that decodes to the same size.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "runtime/render/BitmapData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const auto picture = rt::BitmapData::decodeJpeg(bytes);
  if (!picture) return 0;
  const int w = picture->width(), h = picture->height();
  if (w < 1 || h < 1 || w > rt::BitmapData::kMaxSide || h > rt::BitmapData::kMaxSide ||
      long(w) * h > rt::BitmapData::kMaxPixels || picture->transparent())
    std::abort();
  if ((picture->getPixel32(0, 0) >> 24) != 0xFF) std::abort();  // JPEG pictures are opaque
  if (long(w) * h <= 256 * 256) {
    const auto again = rt::BitmapData::decodeJpeg(picture->encodeJpeg(80));
    if (!again || again->width() != w || again->height() != h) std::abort();
  }
  return 0;
}
