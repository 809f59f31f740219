/*
 * Pins the pixels that picture filters, cut-outs, resizing, library lookup, encoding, capture and
 * sector drawing produce. Small pictures and sprites with known colours go through a call and are
 * read back at chosen points, so a wrong scale, offset or alpha shows as a wrong colour. `scene`
 * serves the cut-out, encoding and capture tests, so changing its layout moves the points they
 * read. Sectors are judged by the curves they record and by hit tests.
 */
#include "game/corvalt/utility/BitmapUtil.h"

#include <gtest/gtest.h>

#include <variant>

#include "game/corvalt/utility/Capture.h"
#include "game/corvalt/utility/DrawUtil.h"
#include "runtime/app/Trace.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "runtime/value/Base64.h"
#include "runtime/value/Errors.h"

namespace {

using corvalt::BitmapUtil;
using corvalt::DrawUtil;

// A 3 x 1 transparent picture: opaque, half-transparent and fully transparent pixels.
std::shared_ptr<rt::BitmapData> sample() {
  auto b = std::make_shared<rt::BitmapData>(3, 1, true, 0);
  b->setPixel32(0, 0, 0xFF0A141F);  // (10, 20, 31)
  b->setPixel32(1, 0, 0x80FF8000);
  b->setPixel32(2, 0, 0x00000000);
  return b;
}

TEST(BitmapUtil, FiltersLeaveTheSourceAndKeepAlpha) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<rt::BitmapData>(const rt::BitmapData&)> fn;
    // Expected values for the opaque and half-transparent pixels; 0 in `p1` means its colour goes
    // unchecked and only its alpha is compared.
    std::uint32_t p0, p1;
  };
  const auto src = sample();
  // Read back from the picture, not repeated as a literal, so that the neutral filters are
  // compared with what the source holds.
  const std::uint32_t s1 = src->getPixel32(1, 0);
  // Monochrome turns (10, 20, 31) into their mean, 61 / 3 = 20.33, kept as 20 or 0x14 in each
  // channel. The silhouette colour's own alpha, 0xAA, is dropped: the result takes the source's,
  // 0xFF and 0x80.
  const Case cases[] = {
      {"multiply white", [](auto& s) { return BitmapUtil::multiply(s, 0xFFFFFF); }, 0xFF0A141F, s1},
      {"multiply black", [](auto& s) { return BitmapUtil::multiply(s, 0x000000); }, 0xFF000000,
       0x80000000},
      {"screen black", [](auto& s) { return BitmapUtil::screen(s, 0x000000); }, 0xFF0A141F, s1},
      {"screen white", [](auto& s) { return BitmapUtil::screen(s, 0xFFFFFF); }, 0xFFFFFFFF,
       0x80FFFFFF},
      {"monochrome", [](auto& s) { return BitmapUtil::monochrome(s); }, 0xFF141414, 0},
      {"silhouette", [](auto& s) { return BitmapUtil::silhouette(s, 0xAAFF0000); }, 0xFFFF0000,
       0x80FF0000},
  };
  for (const auto& k : cases) {
    const auto out = k.fn(*src);
    EXPECT_EQ(out->getPixel32(0, 0), k.p0) << k.name;
    if (k.p1 != 0) {
      EXPECT_EQ(out->getPixel32(1, 0), k.p1) << k.name;
    }
    EXPECT_EQ(out->getPixel32(1, 0) >> 24, 0x80u) << k.name;
    EXPECT_EQ(out->getPixel32(2, 0), 0u) << k.name;
    EXPECT_EQ(out->width(), 3);
    EXPECT_TRUE(out->transparent());
  }
  EXPECT_EQ(src->getPixel32(0, 0), 0xFF0A141Fu);
}

TEST(BitmapUtil, OpaquePicturesStayOpaque) {
  rt::BitmapData b(2, 2, false, 0x123456);
  const auto out = BitmapUtil::multiply(b, 0x808080);
  EXPECT_FALSE(out->transparent());
  EXPECT_EQ(out->getPixel32(1, 1), 0xFF091A2Bu);  // 0x12*128/255 = 9, 0x34 -> 26, 0x56 -> 43
}

// A 100 x 100 sprite: red left half, blue right half, green square at (10..60, 20..60).
std::shared_ptr<rt::Sprite> scene() {
  auto s = rt::make<rt::Sprite>();
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(0, 0, 50, 100);
  s->graphics().beginFill(0x0000FF);
  s->graphics().drawRect(50, 0, 50, 100);
  auto green = s->addChild(rt::make<rt::Sprite>());
  green->setName("green");
  green->graphics().beginFill(0x00FF00);
  green->graphics().drawRect(10, 20, 50, 40);
  return s;
}

TEST(BitmapUtil, CutOutsOfObjectsInTheirOwnCoordinates) {
  auto s = scene();
  s->setX(300);  // its own position is not applied
  s->setScaleX(3);
  // Fifty by forty units at scale 2 give 100 x 80 pixels. Pixel (98, 78) maps back to (10 + 49, 20
  // + 39) = (59, 59), just inside the green square.
  const auto cut = BitmapUtil::clipToBitmapData(*s, 10, 20, 50, 40, 2);
  EXPECT_EQ(cut->width(), 100);
  EXPECT_EQ(cut->height(), 80);
  EXPECT_FALSE(cut->transparent());
  EXPECT_EQ(cut->getPixel32(1, 1), 0xFF00FF00u);
  EXPECT_EQ(cut->getPixel32(98, 78), 0xFF00FF00u);

  const auto whole = BitmapUtil::clipToBitmapData(*s);  // the size in the parent: 300 x 100
  EXPECT_EQ(whole->width(), 300);
  EXPECT_EQ(whole->getPixel32(5, 5), 0xFFFF0000u);
  // The drawing itself keeps its unscaled width of 100, so blue still shows at 95 and nothing is
  // drawn from 100 on, though the picture is 300 wide.
  EXPECT_EQ(whole->getPixel32(95, 5), 0xFF0000FFu);
  EXPECT_EQ(whole->getPixel32(200, 5), 0xFF000000u);  // the black fill
  // A width of 0.5 holds no whole pixel and raises an error instead of giving an empty picture.
  EXPECT_THROW(BitmapUtil::clipToBitmapData(*s, 0, 0, 0.5, 10), rt::ArgumentError);
}

TEST(BitmapUtil, CutOutsAndResizesOfBitmaps) {
  rt::BitmapData src(4, 4, true, 0xFF112233);
  src.fillRect(2, 2, 2, 2, 0xFFAABBCC);
  const auto cut = BitmapUtil::clip(src, 2, 2, 2, 2, 1, true);
  EXPECT_EQ(cut->width(), 2);
  EXPECT_EQ(cut->getPixel32(0, 0), 0xFFAABBCCu);
  // 3 * 0.5 = 1.5 becomes 2, so a fraction of a pixel is not cut off.
  const auto half = BitmapUtil::resize(rt::BitmapData(3, 3, true, 0xFF000000), 0.5, 0.5);
  EXPECT_EQ(half->width(), 2);
  EXPECT_EQ(half->height(), 2);
  EXPECT_TRUE(half->transparent());
}

TEST(BitmapUtil, LibraryPicturesByName) {
  rt::setTraceToStdout(false);
  auto& lib = rt::Library::instance();
  // The pattern and range name meal001 to meal003, each 12 x 8. The library is one shared
  // instance, hence the clear() below, which keeps these names out of other tests.
  lib.loadSources(
      {{"t.json", R"({"pictures": {"meal{n:03}": {"range": [1, 3], "size": [12, 8]}}})"}});
  const auto a = BitmapUtil::getBitmapData("meal002");
  const auto b = BitmapUtil::getBitmapData("meal002");
  EXPECT_EQ(a->width(), 12);
  EXPECT_NE(a, b);                                    // a new copy each call
  EXPECT_TRUE(BitmapUtil::getBitmapData("nothing"));  // a placeholder, never a crash
  lib.clear();
  rt::setTraceToStdout(true);
}

TEST(BitmapUtil, Base64OfPng) {
  rt::BitmapData src(2, 2, false, 0xFF336699);
  const std::string png = BitmapUtil::makeBase64(src);
  EXPECT_EQ(BitmapUtil::makeBase64(src, "PNG"), png);
  const auto back = rt::BitmapData::decodePng(rt::base64Decode(png));
  ASSERT_TRUE(back);
  // PNG is lossless, so the pixel must come back exactly; JPEG is lossy, so below only its markers
  // are checked.
  EXPECT_EQ(back->getPixel32(1, 1), 0xFF336699u);
  for (const char* jpeg : {"jpg", "JPEG"}) {
    const auto bytes = rt::base64Decode(BitmapUtil::makeBase64(src, jpeg));
    // Stops the test before `bytes.size() - 2` can wrap round on an empty or tiny result.
    ASSERT_GT(bytes.size(), 4u) << jpeg;
    EXPECT_EQ(bytes[0], 0xFF);  // JPEG start-of-image marker, then end-of-image at the close
    EXPECT_EQ(bytes[1], 0xD8);
    EXPECT_EQ(bytes[bytes.size() - 2], 0xFF);
    EXPECT_EQ(bytes[bytes.size() - 1], 0xD9);
  }
  EXPECT_THROW(BitmapUtil::makeBase64(src, "gif"), rt::ArgumentError);
  EXPECT_FALSE(BitmapUtil::makeBase64FromObject(*scene()).empty());
}

TEST(Capture, HidesChosenObjectsOnlyForTheCapture) {
  auto s = scene();
  auto green = s->getChildByName("green");
  // Hidden before the capture, so it shows that an object gets back its earlier visibility rather
  // than simply being shown.
  auto hiddenAlready = s->addChild(rt::make<rt::Sprite>());
  hiddenAlready->setVisible(false);
  const auto pic = corvalt::Capture::create(*s, {green, hiddenAlready});
  EXPECT_EQ(pic->getPixel32(20, 30), 0xFFFF0000u);  // the red under the green square
  EXPECT_TRUE(green->visible());
  EXPECT_FALSE(hiddenAlready->visible());
  EXPECT_EQ(corvalt::Capture::create(*s)->getPixel32(20, 30), 0xFF00FF00u);
  // The cut starts at x = 50, where the blue half begins, so its first pixel is blue.
  auto sprite = corvalt::Capture::createSprite(*s, {}, 50, 0, 10, 10);
  ASSERT_EQ(sprite->numChildren(), 1);
  auto bmp = std::dynamic_pointer_cast<rt::Bitmap>(sprite->getChildAt(0));
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->bitmapData()->getPixel32(0, 0), 0xFF0000FFu);
}

int curves(const rt::Graphics& g) {
  int n = 0;
  for (const auto& c : g.commands()) n += std::holds_alternative<rt::GraphicsCommand::CurveTo>(c);
  return n;
}

TEST(DrawUtil, SectorsAreBuiltFromPiecesOfAtMostTwoDegrees) {
  rt::Graphics g;
  g.drawRect(0, 0, 1, 1);
  DrawUtil::drawCircularSector(g, 50, 50, 40, 0, 360, 0xFF0000);
  EXPECT_EQ(curves(g), 180);
  // A full disc: inside hits all round, outside does not.
  EXPECT_TRUE(g.hitTest(50, 50));
  EXPECT_TRUE(g.hitTest(50 - 39, 50));
  EXPECT_TRUE(g.hitTest(50, 50 + 39));
  EXPECT_FALSE(g.hitTest(50 + 41, 50));
  EXPECT_FALSE(g.hitTest(5, 5));  // the earlier drawing was cleared

  DrawUtil::drawCircularSector(g, 0, 0, 10, 0, 5, 0xFF0000);
  // 5 / 2 = 2.5 is rounded up to 3 pieces, and the 180 curves of the disc are gone because the
  // call starts the graphics afresh.
  EXPECT_EQ(curves(g), 3);
  DrawUtil::drawCircularSector(g, 0, 0, 10, 0, 1, 0xFF0000);
  EXPECT_EQ(curves(g), 1);

  // A quarter from 0 to 90 degrees lies below and to the right of the centre (y grows down).
  DrawUtil::drawCircularSector(g, 0, 0, 10, 0, 90, 0xFF0000, 1, 2, 0x0000FF);
  EXPECT_EQ(curves(g), 45);
  EXPECT_TRUE(g.hitTest(4, 4));
  EXPECT_FALSE(g.hitTest(4, -4));
  EXPECT_FALSE(g.hitTest(-4, 4));
}

}  // namespace
