#include "runtime/render/Jpeg.h"

#include <turbojpeg.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>

namespace rt::jpeg {
namespace {

// The pixel formats below name the bytes of a 0xAARRGGBB word as a little-endian machine
// stores them.
static_assert(std::endian::native == std::endian::little);

struct HandleCloser {
  void operator()(void* h) const {
    if (h) tjDestroy(h);
  }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct BufferFree {
  void operator()(unsigned char* p) const { tjFree(p); }
};

}  // namespace

std::vector<std::uint8_t> encode(const std::uint32_t* pixels, int width, int height,
                                 int stridePixels, int quality) {
  if (!pixels || width < 1 || height < 1 || width > 65535 || height > 65535 ||
      stridePixels < width || stridePixels > INT_MAX / 4)
    return {};
  Handle h(tjInitCompress());
  if (!h) return {};
  unsigned char* out = nullptr;
  unsigned long size = 0;
  // Memory order of a 0xAARRGGBB word on a little-endian machine: B, G, R, A.
  const int rc = tjCompress2(h.get(), reinterpret_cast<const unsigned char*>(pixels), width,
                             stridePixels * 4, height, TJPF_BGRX, &out, &size, TJSAMP_444,
                             std::clamp(quality, 1, 100), TJFLAG_ACCURATEDCT);
  std::unique_ptr<unsigned char, BufferFree> owned(out);
  if (rc != 0 || !out) return {};
  return std::vector<std::uint8_t>(out, out + size);
}

bool looksLikeJpeg(const std::uint8_t* data, std::size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

std::optional<Decoded> decode(const std::uint8_t* data, std::size_t size, int maxSide,
                              long maxPixels, std::string* why) {
  auto fail = [why](const std::string& reason) -> std::optional<Decoded> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (!data || !looksLikeJpeg(data, size)) return fail("not a JPEG file");
  if (size > ULONG_MAX) return fail("too large");
  Handle h(tjInitDecompress());
  if (!h) return fail(tjGetErrorStr2(nullptr));
  int w = 0, ht = 0, subsamp = 0, colorspace = 0;
  if (tjDecompressHeader3(h.get(), data, static_cast<unsigned long>(size), &w, &ht, &subsamp,
                          &colorspace) != 0)
    return fail(tjGetErrorStr2(h.get()));
  // Checked before the pixels are allocated, so a small file cannot ask for a huge picture.
  if (w < 1 || ht < 1 || w > maxSide || ht > maxSide || long(w) * long(ht) > maxPixels)
    return fail("a picture of " + std::to_string(w) + " × " + std::to_string(ht) +
                " pixels is larger than allowed");
  Decoded d;
  d.width = w;
  d.height = ht;
  d.pixels.assign(std::size_t(w) * std::size_t(ht), 0);
  // A warning (a file cut short, say) would leave grey where data is missing: refuse instead.
  // Progressive files are limited in their scans, which could otherwise take unbounded time.
  if (tjDecompress2(h.get(), data, static_cast<unsigned long>(size),
                    reinterpret_cast<unsigned char*>(d.pixels.data()), w, w * 4, ht, TJPF_BGRA,
                    TJFLAG_ACCURATEDCT | TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0)
    return fail(tjGetErrorStr2(h.get()));
  for (auto& p : d.pixels) p |= 0xFF000000u;
  return d;
}

}  // namespace rt::jpeg
