// Bounds, coordinate conversion, sizes and colour transforms.
#include <gtest/gtest.h>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

std::shared_ptr<rt::Sprite> box(double x, double y, double w, double h) {
  auto s = rt::make<rt::Sprite>();
  s->graphics().beginFill(0xFF0000);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

// A tolerance is needed because the cosine of 90 degrees does not come out as exactly 0 in
// floating point.
void expectRect(const rt::Rectangle& r, double x, double y, double w, double h) {
  EXPECT_NEAR(r.x, x, 1e-9);
  EXPECT_NEAR(r.y, y, 1e-9);
  EXPECT_NEAR(r.width, w, 1e-9);
  EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(Bounds, IncludeHiddenChildrenAndIgnoreMasks) {
  auto list = rt::make<rt::Sprite>();
  auto row1 = list->addChild(box(0, 0, 100, 50));
  auto row2 = list->addChild(box(0, 0, 100, 50));
  row2->setY(300);
  row2->setVisible(false);
  auto mask = box(0, 0, 100, 60);
  list->setMask(mask);
  // The hidden row counts: it spans 300 to 350, so the height is 350 and not 50. The mask would
  // cut it to 60 if it counted.
  expectRect(list->getBounds(list.get()), 0, 0, 100, 350);
  EXPECT_DOUBLE_EQ(list->height(), 350);
  list->setX(10);
  list->setY(20);
  auto parent = rt::make<rt::Sprite>();
  parent->addChild(list);
  expectRect(list->getBounds(parent.get()), 10, 20, 100, 350);
  (void)row1;
}

TEST(Bounds, EmptyGivesAZeroRectangleAtTheOrigin) {
  auto s = rt::make<rt::Sprite>();
  s->setX(50);
  s->addChild(rt::make<rt::Sprite>());
  expectRect(s->getBounds(nullptr), 0, 0, 0, 0);
  EXPECT_EQ(s->width(), 0);
  s->setWidth(100);  // nothing to scale
  EXPECT_EQ(s->scaleX(), 1);
}

TEST(Bounds, FollowScaleRotationAndMirroring) {
  auto parent = rt::make<rt::Sprite>();
  auto child = parent->addChild(box(0, 0, 20, 10));
  struct Case {
    double x, scaleX, scaleY, rotation;
    rt::Rectangle want;
  };
  // The child is 20 by 10. Mirrored at x 5 it covers 5 - 20 = -15 to 5. A turn of 90 sends (x, y)
  // to (-y, x), hence x from -10 to 0 and y from 0 to 20.
  const std::vector<Case> cases = {
      {5, 2, 3, 0, {5, 0, 40, 30}},
      {5, -1, 1, 0, {-15, 0, 20, 10}},
      {0, 1, 1, 90, {-10, 0, 10, 20}},
      {0, 1, 1, 180, {-20, -10, 20, 10}},
  };
  for (const auto& c : cases) {
    child->setX(c.x);
    child->setScaleX(c.scaleX);
    child->setScaleY(c.scaleY);
    child->setRotation(c.rotation);
    SCOPED_TRACE(c.rotation);
    expectRect(parent->getBounds(parent.get()), c.want.x, c.want.y, c.want.width, c.want.height);
  }
}

TEST(Bounds, SettingWidthAndHeightRescales) {
  auto s = box(0, 0, 50, 20);
  s->setWidth(100);
  s->setHeight(10);
  EXPECT_DOUBLE_EQ(s->scaleX(), 2);
  EXPECT_DOUBLE_EQ(s->scaleY(), 0.5);
  EXPECT_DOUBLE_EQ(s->width(), 100);
  s->setScaleX(-2);
  s->setWidth(50);
  EXPECT_DOUBLE_EQ(s->scaleX(), -1);  // a mirrored object stays mirrored
}

TEST(Bounds, ShapesCountLinesCurvesAndEllipses) {
  auto sh = rt::make<rt::Shape>();
  sh->graphics().lineStyle(4, 0);
  sh->graphics().moveTo(10, 10);
  sh->graphics().lineTo(30, 10);
  // Half the line width is added on each side, at the ends too: x runs from 10 - 2 = 8 to 30 + 2 =
  // 32.
  expectRect(sh->getBounds(sh.get()), 8, 8, 24, 4);
  sh->graphics().clear();
  sh->graphics().beginFill(0);
  sh->graphics().drawCircle(50, 50, 10);
  expectRect(sh->getBounds(sh.get()), 40, 40, 20, 20);
  EXPECT_TRUE(sh->hitTestContent(50, 59));
  // (41, 41) is inside the bounds but about 12.7 from the centre, outside the radius of 10.
  EXPECT_FALSE(sh->hitTestContent(41, 41));
}

TEST(Graphics, NonZeroFillRule) {
  rt::Graphics g;
  g.beginFill(0);
  g.drawRect(0, 0, 100, 100);
  g.drawRect(25, 25, 50, 50);  // same winding: the hole stays filled
  g.endFill();
  EXPECT_TRUE(g.hitTest(50, 50));
  g.clear();
  g.beginFill(0);
  g.moveTo(0, 0);
  g.lineTo(100, 0);
  g.lineTo(100, 100);
  g.lineTo(0, 100);
  g.moveTo(25, 25);  // opposite winding: a hole
  g.lineTo(25, 75);
  g.lineTo(75, 75);
  g.lineTo(75, 25);
  g.endFill();
  EXPECT_TRUE(g.hitTest(10, 10));
  EXPECT_FALSE(g.hitTest(50, 50));
  g.clear();
  g.lineStyle(2, 0);
  g.drawRect(0, 0, 10, 10);  // lines alone take no hits
  EXPECT_FALSE(g.hitTest(5, 5));
}

TEST(Coordinates, LocalToGlobalAndBackThroughNestedTransforms) {
  rt::HeadlessDriver d;
  auto a = d.stage().addChild(rt::make<rt::Sprite>());
  a->setX(100);
  a->setY(50);
  a->setScaleX(2);
  auto b = a->addChild(rt::make<rt::Sprite>());
  b->setRotation(90);
  b->setX(10);
  // Worked from the inside out: a turn of 90 makes (5, 0) into (0, 5), b's x gives (10, 5), then a
  // doubles x and adds (100, 50), giving (120, 55).
  const rt::Point g = b->localToGlobal({5, 0});
  EXPECT_NEAR(g.x, 120, 1e-9);
  EXPECT_NEAR(g.y, 55, 1e-9);
  const rt::Point back = b->globalToLocal(g);
  EXPECT_NEAR(back.x, 5, 1e-9);
  EXPECT_NEAR(back.y, 0, 1e-9);
  d.pointerMove(120, 55);
  EXPECT_NEAR(b->mouseX(), 5, 1e-9);
}

TEST(Coordinates, MatrixRoundTripsThroughTheTransformFields) {
  auto s = rt::make<rt::Sprite>();
  s->setX(3);
  s->setScaleX(-2);
  s->setScaleY(0.5);
  s->setRotation(30);
  const rt::Matrix m = s->matrix();
  auto t = rt::make<rt::Sprite>();
  t->setMatrix(m);
  const rt::Matrix m2 = t->matrix();
  // The matrices are compared and not the scale and rotation fields, since a mirrored X turned by
  // 30 has the same matrix as a mirrored Y turned by 210.
  for (auto [p, q] : {std::pair{m.a, m2.a}, {m.b, m2.b}, {m.c, m2.c}, {m.d, m2.d}, {m.tx, m2.tx}})
    EXPECT_NEAR(p, q, 1e-9);
  rt::Matrix inv = m;
  inv.invert();
  const rt::Point p = inv.transformPoint(m.transformPoint({7, -4}));
  EXPECT_NEAR(p.x, 7, 1e-9);
  EXPECT_NEAR(p.y, -4, 1e-9);
}

TEST(ColorTransform, ConcatAppliesTheInnerTransformFirst) {
  struct Case {
    const char* name;
    rt::ColorTransform outer, inner;
    std::uint32_t in, want;
  };
  // In a row of eight the four multipliers come first, then the four offsets. 0xFF at 0.25 is
  // 63.75 and is cut to 63, 0x3F; the tint takes 0x64 = 100 to 70 and the outer offset brings red
  // to 170, 0xAA; the clamped row reaches (0 + 200) * 2 = 400 and ends at 255.
  const std::vector<Case> cases = {
      {"identity", {}, {}, 0x80336699, 0x80336699},
      {"alpha multiplies", {1, 1, 1, 0.5}, {1, 1, 1, 0.5}, 0xFF000000, 0x3F000000},
      {"press tint inside a parent's offset",
       {1, 1, 1, 1, 100, 0, 0, 0},
       {0.7, 0.7, 0.7, 1},
       0xFF646464,
       0xFFAA4646},
      {"offset then multiplier",
       {0.5, 1, 1, 1},
       {1, 1, 1, 1, 100, 0, 0, 0},
       0xFF000000,
       0xFF320000},
      {"clamped", {2, 2, 2, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 200, 0, 0, 0}, 0xFF000000, 0xFFFF0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.outer.concatenated(c.inner).apply(c.in), c.want);
    // Two passes round and clamp in between, so this equality suits rows whose middle values stay
    // in range; a first pass beyond 255 could give another result.
    EXPECT_EQ(c.outer.concatenated(c.inner).apply(c.in), c.outer.apply(c.inner.apply(c.in)));
  }
}

TEST(ColorTransform, SetColorTintsSolidAndKeepsAlpha) {
  rt::ColorTransform ct;
  ct.alphaMultiplier = 0.5;
  ct.setColor(0x1C3C73);
  EXPECT_EQ(ct.color(), 0x1C3C73u);
  EXPECT_EQ(ct.redMultiplier, 0);
  EXPECT_EQ(ct.alphaMultiplier, 0.5);
  // The colour multipliers are 0, so even white comes out as the set colour; the mask leaves out
  // alpha, which is halved.
  EXPECT_EQ(ct.apply(0xFFFFFFFF) & 0xFFFFFF, 0x1C3C73u);
}

TEST(ColorTransform, ConcatenateDownTheTreeAndAlphaIsTheMultiplier) {
  auto a = rt::make<rt::Sprite>();
  auto b = a->addChild(rt::make<rt::Sprite>());
  a->setAlpha(0.5);
  rt::ColorTransform tint;
  tint.redMultiplier = 0.7;
  // The whole transform is replaced here, alpha multiplier included, so setAlpha has to come after
  // it. The tree then gives 0.5 * 0.5 = 0.25 while b's own value stays 0.5.
  b->setColorTransform(tint);
  b->setAlpha(0.5);
  const auto ct = b->concatenatedColorTransform();
  EXPECT_DOUBLE_EQ(ct.alphaMultiplier, 0.25);
  EXPECT_DOUBLE_EQ(ct.redMultiplier, 0.7);
  EXPECT_DOUBLE_EQ(b->colorTransform().alphaMultiplier, 0.5);
}

}  // namespace
