#include "game/corvalt/utility/BitmapUtil.h"

#include <gtest/gtest.h>

#include <variant>

#include "game/corvalt/utility/DrawUtil.h"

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
    std::uint32_t p0, p1;
  };
  const auto src = sample();
  const std::uint32_t s1 = src->getPixel32(1, 0);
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
