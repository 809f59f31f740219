/*
 * Checks the pixel rules of BitmapData through its public calls: straight ARGB in and out,
 * clipping, copying, disposal, change counting, and PNG and JPEG coding. Most tests write a few
 * pixels, run one operation and read the result back with getPixel32, which yields zero outside
 * the picture or after disposal. The JPEG tests also look into the encoded bytes, using findMarker
 * to reach a segment, and share a generated picture whose gradients suit lossy coding.
 */
#include "runtime/render/BitmapData.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <fstream>

#include <cmath>
#include <filesystem>

#include "runtime/value/Errors.h"

namespace {

using rt::BitmapData;

TEST(BitmapData, StraightAlphaRoundTripsFollowThePremultiplicationRule) {
  // One row for each alpha and one column for each red value, so all 65,536 pairs are tried. Green
  // runs the other way and blue at half speed, so a mix-up of channels shows in the opaque row.
  BitmapData bmp(256, 256, true, 0);
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; ++c) {
      const std::uint32_t argb = std::uint32_t(a) << 24 | std::uint32_t(c) << 16 |
                                 std::uint32_t(255 - c) << 8 | std::uint32_t(c / 2);
      bmp.setPixel32(c, a, argb);
      const std::uint32_t read = bmp.getPixel32(c, a);
      if (a == 255) {
        ASSERT_EQ(read, argb);
      } else if (a == 0) {
        ASSERT_EQ(read, 0u);
      } else {
        ASSERT_EQ(read >> 24, std::uint32_t(a));
        const int red = int(read >> 16 & 0xFF);
        // At alpha a a premultiplied channel has only a + 1 levels, so rounding to the nearest one
        // costs up to 127.5 / a after scaling back. At alpha 100 that allows 2, at alpha 1 it
        // allows 128.
        ASSERT_LE(std::abs(red - c), int(std::ceil(127.5 / a))) << a << " " << c;
        // What was read survives another trip unchanged.
        bmp.setPixel32(c, a, read);
        // A colour that was read is already one of the storable levels. If this failed, repeated
        // reading and writing would make a picture drift.
        ASSERT_EQ(bmp.getPixel32(c, a), read) << a << " " << c;
      }
    }
  }
  // Green 0x80 at alpha 0x80 is stored as 64, and 64 * 255 / 128 = 127.5 has to round up to give
  // 0x80 again.
  bmp.setPixel32(0, 0, 0x80FF8000);
  EXPECT_EQ(bmp.getPixel32(0, 0), 0x80FF8000u);
}

TEST(BitmapData, OpaquePicturesIgnoreAlphaAndTheDefaultFillIsWhite) {
  BitmapData opaque(4, 4, false, 0);
  EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF000000u);
  // The alpha 0x12 is dropped and reads back as 0xFF; the colour bits are kept whole, not scaled
  // by it.
  opaque.setPixel32(1, 1, 0x12345678);
  EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF345678u);
  EXPECT_EQ(BitmapData(2, 2).getPixel32(0, 0), 0xFFFFFFFFu);
  // With alpha 0 no colour can be kept, so a clear white reads back as plain zero.
  EXPECT_EQ(BitmapData(2, 2, true, 0x00FFFFFF).getPixel32(0, 0), 0u);
}

TEST(BitmapData, OutsideReadsZeroAndIgnoresWritesAndFillsClip) {
  BitmapData bmp(4, 3, true, 0);
  bmp.setPixel32(-1, 0, 0xFFFFFFFF);
  bmp.setPixel32(4, 0, 0xFFFFFFFF);
  EXPECT_EQ(bmp.getPixel32(4, 0), 0u);
  EXPECT_EQ(bmp.getPixel32(0, -1), 0u);
  // The rectangle covers columns 2 to 11 and rows -5 to 1; what is left inside the 4 x 3 picture
  // is columns 2 and 3 of rows 0 and 1.
  bmp.fillRect(2, -5, 10, 7, 0xFF00FF00);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(bmp.getPixel32(x, y), (x >= 2 && y <= 1) ? 0xFF00FF00u : 0u) << x << "," << y;
}

TEST(BitmapData, RejectsEmptyAndHugeSizes) {
  EXPECT_THROW(BitmapData(0, 5), rt::ArgumentError);
  EXPECT_THROW(BitmapData(5, -1), rt::ArgumentError);
  // This one is refused for its side, with only 8,193 pixels in all; the next has 67,108,864
  // pixels.
  EXPECT_THROW(BitmapData(8193, 1), rt::ArgumentError);
  EXPECT_THROW(BitmapData(8192, 8192), rt::ArgumentError);
}

// One row of the copy table: dest and src each flood a whole picture, and expected is the straight
// colour read where the copy landed. The name becomes part of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct CopyCase {
  const char* name;
  bool destTransparent;
  bool mergeAlpha;
  std::uint32_t dest, src, expected;
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const CopyCase& c, std::ostream* os) { *os << c.name; }

class CopyPixels : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyPixels, ReplacesOrCompositesByMergeAlpha) {
  const CopyCase& c = GetParam();
  BitmapData src(2, 2, true, c.src);
  BitmapData dest(3, 3, c.destTransparent, c.dest);
  // The 2 x 2 source lands on columns and rows 1 to 2 of the 3 x 3 picture. So (0,0) must still
  // show the fill, and (2,2) is the last pixel copied.
  dest.copyPixels(src, 0, 0, 2, 2, 1, 1, c.mergeAlpha);
  EXPECT_EQ(dest.getPixel32(0, 0), dest.transparent() ? c.dest : (c.dest | 0xFF000000u));
  EXPECT_EQ(dest.getPixel32(2, 2), c.expected) << std::hex << dest.getPixel32(2, 2);
}

// For mergeHalfOverHalf the alpha is 128 + 128 * 127 / 255, about 192 or 0xC0. The red below keeps
// 64 of its 128, and 64 * 255 / 192 = 85 or 0x55; the blue on top gives 128 * 255 / 192 = 170 or
// 0xAA.
INSTANTIATE_TEST_SUITE_P(
    Table, CopyPixels,
    ::testing::Values(
        CopyCase{"replace", true, false, 0xFFFF0000, 0x800000FF, 0x800000FF},
        CopyCase{"replaceWithClear", true, false, 0xFFFF0000, 0x00000000, 0x00000000},
        CopyCase{"merge", true, true, 0xFFFF0000, 0x800000FF, 0xFF7F0080},
        CopyCase{"mergeClearKeepsDest", true, true, 0xFFFF0000, 0x00000000, 0xFFFF0000},
        CopyCase{"mergeOverClear", true, true, 0x00000000, 0x800000FF, 0x800000FF},
        CopyCase{"mergeHalfOverHalf", true, true, 0x80FF0000, 0x800000FF, 0xC05500AA},
        CopyCase{"opaqueReplaceDropsAlpha", false, false, 0xFFFF0000, 0x800000FF, 0xFF0000FF},
        CopyCase{"opaqueReplaceClearIsBlack", false, false, 0xFFFF0000, 0x00000000, 0xFF000000},
        CopyCase{"opaqueMerge", false, true, 0xFFFF0000, 0x800000FF, 0xFF7F0080}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BitmapData, CopyPixelsClipsBothRectanglesAndHandlesOverlap) {
  BitmapData src(4, 1, true, 0);
  for (int x = 0; x < 4; ++x) src.setPixel32(x, 0, 0xFF000000u | std::uint32_t(x + 1));
  BitmapData dest(3, 1, true, 0);
  // Source starts left of the picture, destination right of it.
  dest.copyPixels(src, -1, 0, 10, 1, 1, 0);
  EXPECT_EQ(dest.getPixel32(0, 0), 0u);
  EXPECT_EQ(dest.getPixel32(1, 0), 0u);  // the column left of the source copies nothing
  // Cutting one column off the source's left moves the landing point by one as well: source column
  // 0 goes to 1 + 1 = 2, and column 1 would land at 3, outside.
  EXPECT_EQ(dest.getPixel32(2, 0), 0xFF000001u);
  dest.fillRect(0, 0, 3, 1, 0);
  dest.copyPixels(src, 1, 0, 3, 1, -1, 0);
  // Source columns 1 to 3 aim at -1 to 1, so column 1 falls off the left edge and the values 3 and
  // 4 arrive at 0 and 1.
  EXPECT_EQ(dest.getPixel32(0, 0), 0xFF000003u);
  EXPECT_EQ(dest.getPixel32(1, 0), 0xFF000004u);
  EXPECT_EQ(dest.getPixel32(2, 0), 0u);
  // Within one picture, shifted right by one.
  src.copyPixels(src, 0, 0, 3, 1, 1, 0);
  // Columns 0 to 2 are read while 1 to 3 are written. A plain left-to-right copy would overwrite
  // column 1 before reading it and spread the value 1 across the row.
  EXPECT_EQ(src.getPixel32(1, 0), 0xFF000001u);
  EXPECT_EQ(src.getPixel32(2, 0), 0xFF000002u);
  EXPECT_EQ(src.getPixel32(3, 0), 0xFF000003u);
}

TEST(BitmapData, CloneIsIndependentAndDisposeReachesEveryHolder) {
  auto bmp = std::make_shared<BitmapData>(2, 2, true, 0xFF112233);
  auto copy = bmp->clone();
  copy->setPixel32(0, 0, 0);
  EXPECT_EQ(bmp->getPixel32(0, 0), 0xFF112233u);

  // A second pointer to the same object, not a second picture. Disposal empties the picture
  // itself, so a holder that never called dispose sees it too.
  std::shared_ptr<BitmapData> otherHolder = bmp;
  const auto before = bmp->version();
  bmp->dispose();
  EXPECT_TRUE(otherHolder->disposed());
  // Disposal counts as a change, so whoever remembers a version can tell that the picture is no
  // longer what it was.
  EXPECT_NE(otherHolder->version(), before);
  EXPECT_EQ(otherHolder->width(), 0);
  EXPECT_EQ(otherHolder->getPixel32(0, 0), 0u);
  // After disposal writes do nothing, and the calls that give a result give null or empty ones.
  otherHolder->setPixel32(0, 0, 1);
  otherHolder->fillRect(0, 0, 2, 2, 1);
  EXPECT_EQ(otherHolder->clone(), nullptr);
  EXPECT_TRUE(otherHolder->encodePng().empty());
  bmp->dispose();  // twice is harmless
  EXPECT_EQ(copy->getPixel32(1, 1), 0xFF112233u);
}

TEST(BitmapData, LockedWritesShowAsOneChangeAtUnlock) {
  BitmapData bmp(2, 2, true, 0);
  const auto v0 = bmp.version();
  bmp.setPixel32(0, 0, 0xFFFFFFFF);
  const auto v1 = bmp.version();
  EXPECT_NE(v1, v0);
  bmp.lock();
  bmp.setPixel32(1, 0, 0xFFFFFFFF);
  bmp.fillRect(0, 1, 2, 1, 0xFF00FF00);
  EXPECT_EQ(bmp.version(), v1);
  EXPECT_EQ(bmp.getPixel32(1, 1), 0xFF00FF00u);  // reads see the new pixels at once
  bmp.unlock();
  // Two writes under the lock move the version by one step, not two.
  EXPECT_EQ(bmp.version(), v1 + 1);
  bmp.unlock();  // unbalanced unlock is ignored
  // A lock and unlock with no write between them is no change, so the version stays.
  bmp.lock();
  bmp.unlock();
  EXPECT_EQ(bmp.version(), v1 + 1);
}

TEST(BitmapData, PngKeepsStraightPixelsAndOpacity) {
  BitmapData bmp(3, 2, true, 0);
  bmp.setPixel32(0, 0, 0xFFFF0000);
  bmp.setPixel32(1, 0, 0x80FF8000);
  // The lowest alpha that still holds a colour: 255 is stored as 1 and comes back as 255.
  bmp.setPixel32(2, 1, 0x01FFFFFF);
  const auto png = bmp.encodePng();
  // The size is asserted first because the next lines index into the bytes.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  EXPECT_EQ(png[2], 'N');
  auto back = BitmapData::decodePng(png);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->transparent());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(back->getPixel32(x, y), bmp.getPixel32(x, y)) << x << y;

  BitmapData opaque(2, 2, false, 0xFF102030);
  const auto path = std::filesystem::temp_directory_path() / "toffil_bitmapdata_test.png";
  ASSERT_TRUE(opaque.writePng(path.string()));
  auto loaded = BitmapData::loadPng(path.string());
  std::filesystem::remove(path);
  ASSERT_NE(loaded, nullptr);
  // Opacity is kept by the file: a picture made without alpha does not come back as a transparent
  // one.
  EXPECT_FALSE(loaded->transparent());
  EXPECT_EQ(loaded->getPixel32(1, 1), 0xFF102030u);

  EXPECT_EQ(BitmapData::decodePng({1, 2, 3}), nullptr);
  EXPECT_EQ(BitmapData::loadPng("/nonexistent/x.png"), nullptr);
}

}  // namespace

namespace {

// Returns the index of the 0xFF byte of the first pair 0xFF, m at or after from, or npos when
// there is none. The bound i + 1 keeps the second byte inside the data and also covers an empty
// vector.
std::size_t findMarker(const std::vector<std::uint8_t>& j, std::uint8_t m, std::size_t from = 0) {
  for (std::size_t i = from; i + 1 < j.size(); ++i)
    if (j[i] == 0xFF && j[i + 1] == m) return i;
  return std::string::npos;
}

TEST(BitmapData, JpegIsABaselineJfifFileOfThePicture) {
  // Neither 37 nor 21 is a multiple of 8, so the right and bottom blocks are only partly filled by
  // the picture. The multiplication wraps at 32 bits and the shift leaves 24, which gives noisy
  // colours under a full alpha.
  BitmapData bmp(37, 21, true, 0);
  for (int y = 0; y < 21; ++y)
    for (int x = 0; x < 37; ++x)
      bmp.setPixel32(x, y, 0xFF000000u | std::uint32_t((x * 97 + y * 31) * 2654435761u >> 8));
  const auto j = bmp.encodeJpeg(50);
  ASSERT_GT(j.size(), 200u);
  EXPECT_EQ(j[0], 0xFF);
  EXPECT_EQ(j[1], 0xD8);
  // The start marker, the segment's marker and its length take two bytes each, so the identifier
  // begins at 6.
  EXPECT_EQ(std::string(j.begin() + 6, j.begin() + 10), "JFIF");
  EXPECT_EQ(j[j.size() - 2], 0xFF);
  EXPECT_EQ(j.back(), 0xD9);
  // The frame header carries the size; at quality 50 the tables are the standard's own.
  const std::size_t sof = findMarker(j, 0xC0);
  ASSERT_NE(sof, std::string::npos);
  // Marker, length and one precision byte come first; then height before width, high byte first.
  EXPECT_EQ(j[sof + 5] << 8 | j[sof + 6], 21);
  EXPECT_EQ(j[sof + 7] << 8 | j[sof + 8], 37);
  const std::size_t dqt = findMarker(j, 0xDB);
  ASSERT_NE(dqt, std::string::npos);
  // Five bytes in, after marker, length and the table's own id byte, the entries begin.
  const std::vector<int> firstLuma(j.begin() + long(dqt) + 5, j.begin() + long(dqt) + 11);
  EXPECT_EQ(firstLuma, (std::vector<int>{16, 11, 12, 14, 12, 10}));  // zig-zag order
  // In the scan every 0xFF byte is stuffed.
  const std::size_t sos = findMarker(j, 0xDA);
  ASSERT_NE(sos, std::string::npos);
  // With three components the scan header is 14 bytes long, marker included. The loop stops short
  // of the closing marker, the one 0xFF here that is not followed by zero.
  for (std::size_t i = sos + 14; i + 2 < j.size(); ++i) {
    if (j[i] == 0xFF) {
      ASSERT_EQ(j[i + 1], 0x00) << i;
    }
  }
  // Quality buys bytes; disposed pictures give nothing.
  EXPECT_GT(bmp.encodeJpeg(95).size(), bmp.encodeJpeg(20).size());
  bmp.dispose();
  EXPECT_TRUE(bmp.encodeJpeg().empty());
}

// A photo-like picture: smooth gradients with a little texture, where JPEG does its best work.
std::unique_ptr<BitmapData> photo(int w, int h) {
  auto bmp = std::make_unique<BitmapData>(w, h, false, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Red runs from 0 at the left edge to 255 at the right, green likewise downwards. Both w and
      // h must be at least 2, or the division is by zero.
      const auto r = std::uint32_t(255 * x / (w - 1));
      const auto g = std::uint32_t(255 * y / (h - 1));
      // Stays between 68 and 188, so the value never leaves its byte.
      const auto b = std::uint32_t(128 + 60 * std::sin(x * 0.3) * std::cos(y * 0.2));
      bmp->setPixel32(x, y, 0xFF000000u | r << 16 | g << 8 | b);
    }
  return bmp;
}

// Encoded at the default quality and read back, every channel of every pixel stays within 16
// of the original, and the mean error within 1.5: the picture survives, not its exact bytes.
TEST(BitmapData, JpegRoundTripStaysWithinItsError) {
  const auto holder = photo(64, 48);
  const BitmapData& bmp = *holder;
  const auto back = BitmapData::decodeJpeg(bmp.encodeJpeg());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->width(), 64);
  ASSERT_EQ(back->height(), 48);
  EXPECT_FALSE(back->transparent());
  int worst = 0;
  double sum = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const std::uint32_t a = bmp.getPixel32(x, y), b = back->getPixel32(x, y);
      ASSERT_EQ(b >> 24, 0xFFu);
      for (int shift : {0, 8, 16}) {
        const int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        worst = std::max(worst, d);
        sum += d;
      }
    }
  EXPECT_LE(worst, 16);
  // The sum runs over 64 * 48 * 3 = 9,216 channel values, so it may reach 13,824.
  EXPECT_LE(sum / (64 * 48 * 3), 1.5);
  // The same through the file readers, which tell the format by its bytes.
  EXPECT_TRUE(BitmapData::decodeImage(bmp.encodeJpeg()));
  EXPECT_TRUE(BitmapData::decodeImage(bmp.encodePng()));
  // The process id keeps test processes running side by side from sharing the file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("toffil_jpeg_" + std::to_string(::getpid()) + ".png"))
                               .string();
  {
    const auto bytes = bmp.encodeJpeg(90);
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before loadImage reads them.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  const auto loaded = BitmapData::loadImage(path);  // a JPEG in spite of its name
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width(), 64);
}

// Damaged JPEG files are refused with a null picture, never a crash or a grey guess.
TEST(BitmapData, DamagedJpegIsRefused) {
  const auto good = photo(32, 32)->encodeJpeg(80);
  // Shows that the undamaged bytes decode, so each refusal below is due to the damage.
  ASSERT_TRUE(BitmapData::decodeJpeg(good));
  std::vector<std::vector<std::uint8_t>> bad;
  bad.push_back({});
  bad.push_back({0xFF, 0xD8, 0xFF});
  bad.push_back(std::vector<std::uint8_t>(good.begin(), good.begin() + long(good.size() / 2)));
  bad.push_back(std::vector<std::uint8_t>(good.begin(), good.end() - 2));  // no end marker
  auto scrambled = good;
  const std::size_t sos = findMarker(scrambled, 0xDA);
  ASSERT_NE(sos, std::string::npos);
  // Starts behind the 14-byte scan header and spares the end marker. A 0xFF not followed by zero
  // breaks the stuffing rule inside the scan.
  for (std::size_t i = sos + 20; i < scrambled.size() - 2; i += 7) scrambled[i] = 0xFF;
  bad.push_back(scrambled);
  auto huge = good;  // a header asking for 60000 x 60000 pixels
  const std::size_t sof = findMarker(huge, 0xC0);
  ASSERT_NE(sof, std::string::npos);
  // 0xEA60 is 60,000; the high bytes of height and width are set here, the low bytes on the next
  // line.
  huge[sof + 5] = huge[sof + 7] = 0xEA;
  huge[sof + 6] = huge[sof + 8] = 0x60;
  bad.push_back(huge);
  auto png = photo(4, 4)->encodePng();
  // A sound PNG is refused too: decodeJpeg takes one format, while decodeImage picks by content.
  bad.push_back(png);
  for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(BitmapData::decodeJpeg(bad[i])) << i;
  EXPECT_FALSE(BitmapData::decodeImage({0xFF, 0xD8, 0xFF, 0xE0}));
  EXPECT_FALSE(BitmapData::loadImage("/nonexistent/picture.jpg"));
}

}  // namespace
