#pragma once
// JPEG through libjpeg-turbo (its TurboJPEG interface, which reports errors as return codes
// instead of jumping out of the decoder). Pixels are 0xAARRGGBB words in memory order, as the
// bitmaps hold them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt::jpeg {

// Baseline JFIF, 8 bits, 4:4:4, quality 1..100 (clamped) scaling the standard's tables as
// libjpeg does; straight colours, alpha dropped. Empty when the size is out of JPEG's range.
std::vector<std::uint8_t> encode(const std::uint32_t* pixels, int width, int height,
                                 int stridePixels, int quality);

struct Decoded {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // opaque 0xFFRRGGBB, row by row
};

// Whether the bytes open as a JPEG file does (SOI and the next marker's 0xFF).
bool looksLikeJpeg(const std::uint8_t* data, std::size_t size);

// Decodes a whole file. Nothing, with the reason in why, when the data is damaged or cut
// short (a warning counts as damage), or larger than maxSide a side or maxPixels in all.
std::optional<Decoded> decode(const std::uint8_t* data, std::size_t size, int maxSide,
                              long maxPixels, std::string* why = nullptr);

}  // namespace rt::jpeg
