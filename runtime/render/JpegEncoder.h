#pragma once
// Baseline JPEG (JFIF) encoding of straight 0xAARRGGBB pixels; alpha is dropped.
#include <cstdint>
#include <vector>

namespace rt {

// quality 1..100 (clamped), as the usual JPEG encoders scale their tables; empty when the
// size is out of JPEG's range.
std::vector<std::uint8_t> encodeJpeg(const std::uint32_t* pixels, int width, int height,
                                     int stridePixels, int quality);

}  // namespace rt
