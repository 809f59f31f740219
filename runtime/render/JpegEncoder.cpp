// A baseline JPEG encoder (JFIF, 8-bit, 4:4:4, the example Huffman tables of the JPEG
// standard, quantisation tables scaled by quality the usual way), so that pictures can
// be written as JPEG without another library.
#include "runtime/render/JpegEncoder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace rt {
namespace {

// Turns a place in the zigzag scan into a natural-order index, row * 8 + column: place 2 gives 8,
// the first coefficient of the second row. The quantisation tables are written through it and the
// coefficients read through it, so both reach the decoder in the same order.
constexpr std::array<int, 64> kZigzag = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The standard's example tables (luminance, chrominance), in natural order.
constexpr std::array<int, 64> kLumaQ = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr std::array<int, 64> kChromaQ = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// HuffTable steps through values by the counts in bits, so the counts must add up to
// values.size(): kDcLuma has 1 + 5 + 6 = 12 codes for its 12 values.
struct HuffSpec {
  std::array<std::uint8_t, 16> bits;  // codes of each length 1..16
  std::vector<std::uint8_t> values;
};

const HuffSpec kDcLuma{{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const HuffSpec kDcChroma{{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
                         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
// An AC symbol holds the run of zeros before a coefficient in its high four bits and the
// coefficient's bit count in its low four. 0x00 ends a block and 0xF0 stands for sixteen zeros.
const HuffSpec kAcLuma{
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d},
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
     0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52,
     0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25,
     0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45,
     0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63, 0x64,
     0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
     0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
     0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6,
     0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3,
     0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8,
     0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};
const HuffSpec kAcChroma{
    {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
    {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
     0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33,
     0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1, 0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18,
     0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3a, 0x43, 0x44,
     0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5a, 0x63,
     0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
     0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
     0x98, 0x99, 0x9a, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4,
     0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca,
     0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7,
     0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa}};

// Canonical codes from the bit counts: code[value], length[value].
struct HuffTable {
  // Indexed by symbol. A symbol the spec lacks keeps length 0, for which put writes nothing.
  std::array<std::uint16_t, 256> code{};
  std::array<std::uint8_t, 256> length{};
  explicit HuffTable(const HuffSpec& s) {
    std::uint16_t c = 0;
    std::size_t k = 0;
    for (int len = 1; len <= 16; ++len) {
      for (int i = 0; i < s.bits[len - 1]; ++i, ++k) {
        code[s.values[k]] = c++;
        length[s.values[k]] = std::uint8_t(len);
      }
      // The shift also happens after lengths without codes, or later codes would come out too
      // small. In kDcLuma value 0 gets 00, values 1 to 5 get 010 to 110, and value 6 gets 1110.
      c <<= 1;
    }
  }
};

class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  // Writes the low count bits, highest first; a count of 0 writes nothing. Bits gather in acc_
  // until there are eight, so a code may straddle two bytes.
  void put(std::uint32_t bits, int count) {
    for (int i = count - 1; i >= 0; --i) {
      acc_ = std::uint8_t(acc_ << 1 | ((bits >> i) & 1));
      if (++n_ == 8) emit();
    }
  }
  // Pads the last byte with 1 bits, as the standard asks.
  void flush() {
    while (n_ != 0) put(1, 1);
  }

 private:
  void emit() {
    out_.push_back(acc_);
    // The headers bypass this class and go straight into the vector, because there 0xFF does begin
    // a marker.
    if (acc_ == 0xFF) out_.push_back(0);  // byte stuffing
    acc_ = 0;
    n_ = 0;
  }
  std::vector<std::uint8_t>& out_;
  std::uint8_t acc_ = 0;
  int n_ = 0;
};

// Big-endian, as JPEG stores its numbers. 65535 is the largest value that fits, hence the size
// limit in encodeJpeg.
void put16(std::vector<std::uint8_t>& o, int v) {
  o.push_back(std::uint8_t(v >> 8));
  o.push_back(std::uint8_t(v & 0xFF));
}

void writeHuffman(std::vector<std::uint8_t>& o, int tableClassId, const HuffSpec& s) {
  o.push_back(std::uint8_t(tableClassId));
  o.insert(o.end(), s.bits.begin(), s.bits.end());
  o.insert(o.end(), s.values.begin(), s.values.end());
}

// quality must not be 0; encodeJpeg clamps it first. 50 leaves the base table as it is, 90 gives
// scale 20 and turns 16 into (320 + 50) / 100 = 3. At 100 the scale is 0 and the clamp lifts the
// entries to 1, so encodeBlock does not divide by zero.
std::array<int, 64> scaledTable(const std::array<int, 64>& base, int quality) {
  const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  std::array<int, 64> t{};
  for (int i = 0; i < 64; ++i)
    t[std::size_t(i)] = std::clamp((base[std::size_t(i)] * scale + 50) / 100, 1, 255);
  return t;
}

// Forward DCT of one block (level-shifted samples), in natural order.
void fdct(const float in[64], float out[64]) {
  static float cosTable[8][8];
  static bool ready = false;
  if (!ready) {
    for (int u = 0; u < 8; ++u)
      for (int x = 0; x < 8; ++x) cosTable[u][x] = float(std::cos((2 * x + 1) * u * M_PI / 16));
    ready = true;
  }
  // Rows are transformed into tmp first, then the columns of tmp, which takes far fewer products
  // than one sum over 64 samples per coefficient. A flat block of value v ends as the single
  // coefficient 8 * v: 127 gives 1016.
  float tmp[64];
  for (int y = 0; y < 8; ++y) {
    for (int u = 0; u < 8; ++u) {
      float s = 0;
      for (int x = 0; x < 8; ++x) s += in[y * 8 + x] * cosTable[u][x];
      tmp[y * 8 + u] = s * (u == 0 ? float(M_SQRT1_2) : 1.0f) / 2;
    }
  }
  for (int u = 0; u < 8; ++u) {
    for (int v = 0; v < 8; ++v) {
      float s = 0;
      for (int y = 0; y < 8; ++y) s += tmp[y * 8 + u] * cosTable[v][y];
      out[v * 8 + u] = s * (v == 0 ? float(M_SQRT1_2) : 1.0f) / 2;
    }
  }
}

// The bits needed for the absolute value: 0 gives 0, and both 5 and -5 give 3.
int magnitudeBits(int v) {
  v = std::abs(v);
  int n = 0;
  while (v) {
    ++n;
    v >>= 1;
  }
  return n;
}

void encodeBlock(BitWriter& bw, const float block[64], const std::array<int, 64>& q, int& prevDc,
                 const HuffTable& dc, const HuffTable& ac) {
  float coef[64];
  fdct(block, coef);
  int zz[64];
  for (int i = 0; i < 64; ++i) {
    const int n = kZigzag[std::size_t(i)];
    zz[i] = int(std::lround(coef[n] / float(q[std::size_t(n)])));
  }
  // The first coefficient is sent as the change since the last block of the same component. Each
  // component therefore needs a prevDc of its own, starting at 0 as the decoder's does.
  const int diff = zz[0] - prevDc;
  prevDc = zz[0];
  const int dcBits = magnitudeBits(diff);
  bw.put(dc.code[std::size_t(dcBits)], dc.length[std::size_t(dcBits)]);
  // A negative value goes out as value - 1 cut to its bit count: 3 is sent as 11 and -3 as 00, so
  // the leading bit tells the sign.
  if (dcBits) bw.put(std::uint32_t(diff < 0 ? diff - 1 : diff) & ((1u << dcBits) - 1), dcBits);
  int run = 0;
  for (int i = 1; i < 64; ++i) {
    if (zz[i] == 0) {
      ++run;
      continue;
    }
    // A run has to fit four bits: 20 zeros become one 0xF0 symbol and a run of 4. This waits for a
    // nonzero coefficient, so zeros at the end of the block cost no such symbols.
    while (run > 15) {
      bw.put(ac.code[0xF0], ac.length[0xF0]);
      run -= 16;
    }
    const int bits = magnitudeBits(zz[i]);
    const std::size_t symbol = std::size_t(run << 4 | bits);
    bw.put(ac.code[symbol], ac.length[symbol]);
    bw.put(std::uint32_t(zz[i] < 0 ? zz[i] - 1 : zz[i]) & ((1u << bits) - 1), bits);
    run = 0;
  }
  // When the last coefficient is nonzero the decoder has already counted 64, and an end-of-block
  // symbol would be read as part of the next block.
  if (run > 0) bw.put(ac.code[0x00], ac.length[0x00]);
}

}  // namespace

// Writes the tables before the scan that refers to them, then codes the blocks row by row, Y, Cb
// and Cr in turn for each 8x8 square.
std::vector<std::uint8_t> encodeJpeg(const std::uint32_t* pixels, int width, int height,
                                     int stridePixels, int quality) {
  std::vector<std::uint8_t> o;
  if (!pixels || width < 1 || height < 1 || width > 65535 || height > 65535) return o;
  quality = std::clamp(quality, 1, 100);
  const auto qy = scaledTable(kLumaQ, quality);
  const auto qc = scaledTable(kChromaQ, quality);

  o.insert(o.end(), {0xFF, 0xD8});
  // JFIF header: version 1.1, no units, 1:1 pixels, no thumbnail.
  o.insert(o.end(), {0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01, 0x01, 0x00, 0x00, 0x01,
                     0x00, 0x01, 0x00, 0x00});
  o.insert(o.end(), {0xFF, 0xDB});
  // A segment's length counts its own two bytes but not the marker: two tables of an id byte and
  // 64 entries give 132.
  put16(o, 2 + 2 * 65);
  o.push_back(0x00);
  for (int i = 0; i < 64; ++i) o.push_back(std::uint8_t(qy[std::size_t(kZigzag[std::size_t(i)])]));
  o.push_back(0x01);
  for (int i = 0; i < 64; ++i) o.push_back(std::uint8_t(qc[std::size_t(kZigzag[std::size_t(i)])]));
  o.insert(o.end(), {0xFF, 0xC0});
  put16(o, 17);
  o.push_back(8);
  put16(o, height);
  put16(o, width);
  // Each component is an id, its sampling factors and its quantisation table; Cb and Cr share
  // table 1.
  o.insert(o.end(), {3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1});
  o.insert(o.end(), {0xFF, 0xC4});
  put16(o, int(2 + 4 * 17 + kDcLuma.values.size() + kAcLuma.values.size() +
               kDcChroma.values.size() + kAcChroma.values.size()));
  writeHuffman(o, 0x00, kDcLuma);
  writeHuffman(o, 0x10, kAcLuma);
  writeHuffman(o, 0x01, kDcChroma);
  writeHuffman(o, 0x11, kAcChroma);
  o.insert(o.end(), {0xFF, 0xDA});
  put16(o, 12);
  o.insert(o.end(), {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0});

  static const HuffTable dcY(kDcLuma), acY(kAcLuma), dcC(kDcChroma), acC(kAcChroma);
  BitWriter bw(o);
  int prevY = 0, prevCb = 0, prevCr = 0;
  float by[64], bcb[64], bcr[64];
  for (int my = 0; my < height; my += 8) {
    for (int mx = 0; mx < width; mx += 8) {
      for (int y = 0; y < 8; ++y) {
        const int sy = std::min(my + y, height - 1);  // edges repeat the last row and column
        for (int x = 0; x < 8; ++x) {
          const int sx = std::min(mx + x, width - 1);
          const std::uint32_t p =
              pixels[std::size_t(sy) * std::size_t(stridePixels) + std::size_t(sx)];
          const float r = float(p >> 16 & 0xFF), g = float(p >> 8 & 0xFF), b = float(p & 0xFF);
          by[y * 8 + x] = 0.299f * r + 0.587f * g + 0.114f * b - 128;
          // Colour differences are centred on 0 already, so no 128 is taken off as it is for
          // brightness.
          bcb[y * 8 + x] = -0.168736f * r - 0.331264f * g + 0.5f * b;
          bcr[y * 8 + x] = 0.5f * r - 0.418688f * g - 0.081312f * b;
        }
      }
      encodeBlock(bw, by, qy, prevY, dcY, acY);
      encodeBlock(bw, bcb, qc, prevCb, dcC, acC);
      encodeBlock(bw, bcr, qc, prevCr, dcC, acC);
    }
  }
  // The last partial byte has to be out before the end marker is pushed into the same vector.
  bw.flush();
  o.insert(o.end(), {0xFF, 0xD9});
  return o;
}

}  // namespace rt
