/*
 * Draws small display trees and checks chosen pixels of the result against values worked out by
 * hand. Most trees are drawn by BitmapData::draw into a small white picture, while whole stages go
 * through the shared Renderer, into a captured picture, a PNG that is read back, or a cairo
 * surface. The tests at the end draw several frames of one stage with that same renderer. What it
 * keeps from one frame may serve the next, so the number and order of frames matter there.
 */
#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/webview/StageWebView.h"

namespace {

using rt::BitmapData;
using rt::ColorTransform;
using rt::Matrix;

// The fill is placed by x and y inside the shape's own graphics, so the shape itself stays at the
// origin and a test can still move it with setX.
std::shared_ptr<rt::Shape> rect(double x, double y, double w, double h, std::uint32_t color,
                                double alpha = 1) {
  auto s = rt::make<rt::Shape>();
  s->graphics().beginFill(color, alpha);
  s->graphics().drawRect(x, y, w, h);
  s->graphics().endFill();
  return s;
}

// Draws a tree into a fresh white opaque picture.
std::shared_ptr<BitmapData> drawn(const rt::DisplayObject& o, int w = 20, int h = 20,
                                  const Matrix& m = Matrix{}) {
  // With an opaque white ground every blended result is opaque too, so a translucent fill can be
  // predicted as a mix with 255.
  auto bmp = std::make_shared<BitmapData>(w, h, false, 0xFFFFFFFF);
  bmp->draw(o, m);
  return bmp;
}

// The shift binds tighter than the mask. For 0xFFBFBFBF, shift 16 gives 0xBF, which is 191, and
// shift 24 gives the alpha, 255.
int channel(std::uint32_t argb, int shift) { return int(argb >> shift & 0xFF); }

// The child's transform is applied first and the parent's to its result. In multiplyThenOffset
// white becomes (255, 0, 255) in the child, then the parent halves red to 0x80 and blue plus 100
// stops at 255. In parentOffsetsChildMultiplier the child gives 0 and the parent adds 50, which is
// 0x32; the other order would give black. For halfAlphaTwice, 0.5 * 0.5 leaves a quarter of black
// over white, 255 * 0.75, or about 0xBF.
TEST(Renderer, ColourTransformsAndAlphaMultiplyDownToEachLeaf) {
  struct Case {
    const char* name;
    ColorTransform parent, child;
    std::uint32_t fill;
    std::uint32_t expected;  // over white
  } cases[] = {
      {"identity", {}, {}, 0xFF0000, 0xFFFF0000},
      {"halfAlphaTwice", {1, 1, 1, 0.5}, {1, 1, 1, 0.5}, 0x000000, 0xFFBFBFBF},
      {"tint",
       {},
       [] {
         ColorTransform t;
         t.setColor(0x00FF00);
         return t;
       }(),
       0xFF0000,
       0xFF00FF00},
      {"multiplyThenOffset", {0.5, 1, 1, 1, 0, 0, 100, 0}, {1, 0, 1, 1}, 0xFFFFFF, 0xFF8000FF},
      {"parentOffsetsChildMultiplier",
       {1, 1, 1, 1, 50, 0, 0, 0},
       {0, 0, 0, 1},
       0xFFFFFF,
       0xFF320000},
  };
  for (const auto& c : cases) {
    auto root = rt::make<rt::Sprite>();
    auto parent = root->addChild(rt::make<rt::Sprite>());
    parent->setColorTransform(c.parent);
    auto leaf = parent->addChild(rect(0, 0, 10, 10, c.fill));
    leaf->setColorTransform(c.child);
    auto bmp = drawn(*root);
    // The point (5, 5) is the middle of the 10 by 10 fill, away from its edges, so no partly
    // covered pixel enters the comparison. One step of difference is allowed per channel for
    // rounding.
    const std::uint32_t got = bmp->getPixel32(5, 5);
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(channel(got, shift), channel(c.expected, shift), 1)
          << c.name << " got " << std::hex << got;
  }
}

// One Bitmap is drawn again and again while its data and transform change, so a tinted copy that
// outlived its source pixels would show up as a wrong colour.
TEST(Renderer, BitmapsUseATransformedCopyThatFollowsTheirPixels) {
  auto data = std::make_shared<BitmapData>(4, 4, true, 0xFFFF0000);
  auto root = rt::make<rt::Sprite>();
  auto bmp = root->addChild(rt::make<rt::Bitmap>(data));
  ColorTransform tint;
  tint.setColor(0x0000FF);
  bmp->setColorTransform(tint);
  EXPECT_EQ(drawn(*root)->getPixel32(1, 1), 0xFF0000FFu);
  // The copy is rebuilt after the pixels change; alpha-only transforms need no copy.
  data->fillRect(0, 0, 4, 4, 0x00000000);
  // The tint sets the colour but leaves alpha alone, so cleared pixels stay transparent and the
  // white ground shows. A stale copy would still give blue here.
  EXPECT_EQ(drawn(*root)->getPixel32(1, 1), 0xFFFFFFFFu);
  data->fillRect(0, 0, 4, 4, 0xFF000000);
  bmp->setColorTransform(ColorTransform(1, 1, 1, 0.5));
  // Half of opaque black over white is 127.5, hence 128 with a tolerance of one.
  EXPECT_NEAR(channel(drawn(*root)->getPixel32(1, 1), 16), 128, 1);
  // Disposed data draws nothing.
  data->dispose();
  EXPECT_EQ(drawn(*root)->getPixel32(1, 1), 0xFFFFFFFFu);
}

// The source is given a position, scale, alpha and visibility that would each spoil the picture if
// they were applied; x = 100 alone would push it off the 20 pixel width. The transforms of its
// children still count.
TEST(Renderer, DrawIgnoresTheSourcesOwnTransformButKeepsItsChildren) {
  auto source = rt::make<rt::Sprite>();
  source->setX(100);
  source->setScaleX(3);
  source->setAlpha(0.1);
  source->setVisible(false);
  auto child = source->addChild(rect(0, 0, 2, 2, 0x000000));
  child->setX(1);
  Matrix m;
  m.scale(2, 2);
  // The order matters: scaling and then moving maps x to 2x + 5, so the child's left edge 1 lands
  // on 7. Moving first would double the offset as well and give 12.
  m.translate(5, 5);
  auto bmp = drawn(*source, 20, 20, m);
  // The child covers local (1..3, 0..2), so (7..11, 5..9) in the picture.
  EXPECT_EQ(bmp->getPixel32(6, 8), 0xFFFFFFFFu);
  EXPECT_EQ(bmp->getPixel32(7, 5), 0xFF000000u);
  EXPECT_EQ(bmp->getPixel32(10, 8), 0xFF000000u);
  EXPECT_EQ(bmp->getPixel32(11, 8), 0xFFFFFFFFu);
  EXPECT_EQ(bmp->getPixel32(8, 9), 0xFFFFFFFFu);
  // The clip keeps the drawing inside its rectangle.
  auto clipped = std::make_shared<BitmapData>(20, 20, false, 0xFFFFFFFF);
  // The clip is given in the picture's coordinates, not the source's. It starts at x = 9, in the
  // middle of the child's 7..11, so column 8 stays white and column 9 is black.
  clipped->draw(*source, m, ColorTransform{}, rt::Rectangle(9, 0, 10, 20));
  EXPECT_EQ(clipped->getPixel32(8, 8), 0xFFFFFFFFu);
  EXPECT_EQ(clipped->getPixel32(9, 8), 0xFF000000u);
}

TEST(Renderer, InvisibleChildrenAndMasksAreNotDrawn) {
  auto root = rt::make<rt::Sprite>();
  auto hidden = root->addChild(rect(0, 0, 5, 5, 0xFF0000));
  hidden->setVisible(false);
  auto clear = root->addChild(rect(5, 0, 5, 5, 0xFF0000));
  clear->setAlpha(0);
  auto content = root->addChild(rect(0, 10, 20, 10, 0x0000FF));
  // The mask is added after the content and would cover it in green if it were drawn as an
  // ordinary child. It spans x 0..8, which puts the sample at 4 inside and the one at 12 outside.
  auto mask = root->addChild(rect(0, 10, 8, 10, 0x00FF00));
  content->setMask(mask);
  auto bmp = drawn(*root);
  EXPECT_EQ(bmp->getPixel32(2, 2), 0xFFFFFFFFu);
  EXPECT_EQ(bmp->getPixel32(7, 2), 0xFFFFFFFFu);
  EXPECT_EQ(bmp->getPixel32(4, 15), 0xFF0000FFu);   // inside the mask: content, not the mask
  EXPECT_EQ(bmp->getPixel32(12, 15), 0xFFFFFFFFu);  // outside the mask
}

// The mask's place comes from its own chain of parents and not from the object it masks. With the
// holder at x = 10 the two squares cover columns 10..14, in rows 0..4 and 10..14, so (12, 7) falls
// in the gap between them and (5, 2) to their left.
TEST(Renderer, ComplexMasksWorkThroughTheirAlphaWhereverTheyStand) {
  auto root = rt::make<rt::Sprite>();
  auto group = root->addChild(rt::make<rt::Sprite>());
  group->addChild(rect(0, 0, 20, 20, 0xFF0000));
  // The mask has two fills and lies in another branch with its own offset.
  auto holder = root->addChild(rt::make<rt::Sprite>());
  holder->setX(10);
  auto mask = holder->addChild(rt::make<rt::Shape>());
  mask->graphics().beginFill(0, 0.01);  // a mask's fill alpha does not matter
  mask->graphics().drawRect(0, 0, 4, 4);
  mask->graphics().beginFill(0, 1);
  mask->graphics().drawRect(0, 10, 4, 4);
  mask->graphics().endFill();
  group->setMask(mask);
  auto bmp = drawn(*root);
  EXPECT_EQ(bmp->getPixel32(12, 2), 0xFFFF0000u);
  EXPECT_EQ(bmp->getPixel32(12, 12), 0xFFFF0000u);
  EXPECT_EQ(bmp->getPixel32(12, 7), 0xFFFFFFFFu);
  EXPECT_EQ(bmp->getPixel32(5, 2), 0xFFFFFFFFu);
  // A bitmap mask masks by its pixels' alpha.
  auto pixels = std::make_shared<BitmapData>(20, 20, true, 0);
  pixels->fillRect(0, 0, 20, 10, 0x80000000);
  auto bitmapMask = root->addChild(rt::make<rt::Bitmap>(pixels));
  // Setting a new mask replaces the earlier one on the group. Both samples below are taken at x =
  // 3, clear of columns 10..14 where the earlier mask's shape stands.
  group->setMask(bitmapMask);
  auto half = drawn(*root);
  // Green is the channel to look at: red over white has 255 in red whatever the mask does, while
  // green falls from 255 to about 127 under an alpha of 0x80.
  EXPECT_NEAR(channel(half->getPixel32(3, 3), 8), 127, 2);
  EXPECT_EQ(half->getPixel32(3, 15), 0xFFFFFFFFu);
}

TEST(Renderer, FillsUseTheNonZeroRuleAndStrokesLieAbove) {
  auto s = rt::make<rt::Shape>();
  auto& g = s->graphics();
  // A pentagram drawn in one stroke: its centre is wound twice and stays filled.
  g.beginFill(0x000000);
  const double cx = 10, cy = 10, r = 9;
  // Each step turns 4π/5, or 144 degrees, so five steps make two full turns and k = 5 ends on the
  // starting point. An even-odd rule would leave the centre empty.
  for (int k = 0; k <= 5; ++k) {
    const double a = -M_PI / 2 + k * 4 * M_PI / 5;
    if (k == 0) {
      g.moveTo(cx + r * std::cos(a), cy + r * std::sin(a));
    } else {
      g.lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
    }
  }
  g.endFill();
  auto bmp = drawn(*s);
  EXPECT_EQ(bmp->getPixel32(10, 10), 0xFF000000u);

  auto lined = rt::make<rt::Shape>();
  // The line is centred on the outline, so a width of 2 on the edge at x = 4 covers columns 3 and
  // 4. The fill begins at column 4 as well, which is why that pixel tells which of the two lies on
  // top.
  lined->graphics().lineStyle(2, 0xFF0000);
  lined->graphics().beginFill(0x0000FF);
  lined->graphics().drawRect(4, 4, 10, 10);
  lined->graphics().endFill();
  auto l = drawn(*lined);
  EXPECT_EQ(l->getPixel32(9, 9), 0xFF0000FFu);
  EXPECT_EQ(l->getPixel32(4, 9), 0xFFFF0000u);
  // An unclosed fill is closed; round shapes fill their box.
  auto open = rt::make<rt::Shape>();
  // There is no endFill here, and the path stops at the third corner; the missing side is the
  // diagonal back to (0, 0). Points with y below x in value, such as (15, 5), are in the triangle.
  // The circle lies on the other side of the diagonal, so (5, 15) is green through the circle
  // alone, and (2, 10) is outside both.
  open->graphics().beginFill(0x00FF00);
  open->graphics().moveTo(0, 0);
  open->graphics().lineTo(20, 0);
  open->graphics().lineTo(20, 20);
  open->graphics().drawCircle(5, 15, 3);
  auto o = drawn(*open);
  EXPECT_EQ(o->getPixel32(15, 5), 0xFF00FF00u);
  EXPECT_EQ(o->getPixel32(5, 15), 0xFF00FF00u);
  EXPECT_EQ(o->getPixel32(2, 10), 0xFFFFFFFFu);
}

// A black and a white pixel are stretched to 8 columns each, so the border lies between columns 7
// and 8. Nearest sampling keeps column 7 pure black. Bilinear sampling reads it at 7.5 / 8 - 0.5 =
// 0.4375 of the way from black to white, about 112, well within the bounds.
TEST(Renderer, SmoothingPicksBilinearOrNearest) {
  auto data = std::make_shared<BitmapData>(2, 1, false, 0xFF000000);
  data->setPixel32(1, 0, 0xFFFFFFFF);
  for (bool smoothing : {false, true}) {
    auto root = rt::make<rt::Sprite>();
    auto b = root->addChild(rt::make<rt::Bitmap>(data, smoothing));
    b->setScaleX(8);
    b->setScaleY(8);
    auto out = drawn(*root, 16, 8);
    const int mid = channel(out->getPixel32(7, 4), 0);
    if (smoothing) {
      EXPECT_GT(mid, 20);
      EXPECT_LT(mid, 235);
    } else {
      EXPECT_EQ(mid, 0);
      EXPECT_EQ(channel(out->getPixel32(8, 4), 0), 255);
    }
  }
}

// The 2 by 2 source, doubled and moved by 3, covers 3..7 in both directions, with 7 itself left
// out.
TEST(Renderer, DrawingPixelDataWithAMatrixAndOntoItself) {
  auto src = std::make_shared<BitmapData>(2, 2, true, 0xFF00FF00);
  auto dest = std::make_shared<BitmapData>(10, 10, true, 0);
  Matrix m;
  m.scale(2, 2);
  m.translate(3, 3);
  dest->draw(*src, m);
  EXPECT_EQ(dest->getPixel32(2, 3), 0u);
  EXPECT_EQ(dest->getPixel32(3, 3), 0xFF00FF00u);
  EXPECT_EQ(dest->getPixel32(6, 6), 0xFF00FF00u);
  EXPECT_EQ(dest->getPixel32(7, 6), 0u);
  Matrix shift;
  shift.translate(4, 0);
  // The square moves from 3..7 to 7..11 and is cut at the picture's width of 10. The transparent
  // pixels that are drawn along with it change nothing beneath them, so the first square is still
  // there at (3, 4).
  dest->draw(*dest, shift);
  EXPECT_EQ(dest->getPixel32(10 - 1, 4), 0xFF00FF00u);
  EXPECT_EQ(dest->getPixel32(3, 4), 0xFF00FF00u);
}

// Counts the pixels that differ from the background at all, including the soft edges of glyphs.
// The right and bottom bounds are left out, so neighbouring areas can share a bound without
// counting a pixel twice.
int inkIn(const BitmapData& b, int x0, int y0, int x1, int y1, std::uint32_t background) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += b.getPixel32(x, y) != background;
  return n;
}

TEST(Renderer, StageCaptureShowsJapaneseTextInsideItsField) {
  // Being declared before the stage, the loop is destroyed after it.
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  auto stage = rt::make<rt::Stage>();
  auto tf = stage->addChild(rt::make<rt::TextField>());
  tf->setDefaultTextFormat(rt::TextFormat("IPAGothic", 24, 0x1C3C73));
  tf->setX(100);
  tf->setY(200);
  tf->setWidth(200);
  tf->setHeight(40);
  tf->setText("日本語のテキスト");
  auto shot = rt::Renderer::shared().captureStage(*stage);
  ASSERT_EQ(shot->width(), 640);
  ASSERT_EQ(shot->height(), 1120);
  EXPECT_GT(inkIn(*shot, 100, 200, 300, 240, 0xFFFFFFFF), 200);
  EXPECT_EQ(inkIn(*shot, 0, 0, 640, 200, 0xFFFFFFFF), 0);
  EXPECT_EQ(inkIn(*shot, 300, 200, 640, 240, 0xFFFFFFFF), 0);  // cut at the box
  // Counting ink does not show its colour. At least one pixel has to be covered completely by a
  // glyph to carry the exact text colour, since soft edges are mixed with white.
  bool dark = false;
  for (int y = 200; y < 240; ++y)
    for (int x = 100; x < 300; ++x) dark |= shot->getPixel32(x, y) == 0xFF1C3C73;
  EXPECT_TRUE(dark);
  // Background and border.
  tf->setBackground(true);
  tf->setBackgroundColor(0xFFFF00);
  tf->setBorder(true);
  auto boxed = rt::Renderer::shared().captureStage(*stage);
  EXPECT_EQ(boxed->getPixel32(100, 220), 0xFF000000u);
  EXPECT_EQ(boxed->getPixel32(298, 238), 0xFFFFFF00u);

  const auto path = std::filesystem::temp_directory_path() / "toffil_renderer_test.png";
  ASSERT_TRUE(rt::Renderer::shared().capturePng(*stage, path.string()));
  auto back = BitmapData::loadPng(path.string());
  // The file is removed before the loaded picture is checked, so a failed load does not leave it
  // behind.
  std::filesystem::remove(path);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->width(), 640);
  EXPECT_EQ(back->getPixel32(298, 238), 0xFFFFFF00u);
}

TEST(Renderer, AScrolledFieldShowsItsLaterLinesAndAFocusedSelectionIsShaded) {
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  auto field = [](const std::string& text) {
    auto tf = rt::make<rt::TextField>();
    tf->setDefaultTextFormat(rt::TextFormat("IPAGothic", 24, 0x1C3C73));
    tf->setMultiline(true);
    tf->setWidth(120);
    tf->setHeight(64);
    tf->setText(text);
    return tf;
  };
  auto scrolled = field("1\r2\r3\r4\r5");
  scrolled->setScrollV(3);
  // If the field limited the scroll to a smaller line, the comparison below would fail for a
  // reason that has nothing to do with drawing, so the test stops here in that case.
  ASSERT_EQ(scrolled->scrollV(), 3);
  auto later = field("3\r4\r5");
  const auto a = drawn(*scrolled, 120, 64), b = drawn(*later, 120, 64);
  int differ = 0, ink = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 120; ++x) {
      differ += a->getPixel32(x, y) != b->getPixel32(x, y);
      ink += a->getPixel32(x, y) != 0xFFFFFFFFu;
    }
  EXPECT_EQ(differ, 0);
  // Two empty pictures would also be equal, so some ink is required as well.
  EXPECT_GT(ink, 50);

  auto stage = rt::make<rt::Stage>();
  auto tf = stage->addChild(field("abcdef"));
  tf->setType(rt::TextFieldType::INPUT);
  tf->setSelection(1, 4);
  // Takes a new capture at each call, so it sees the focus as it is at that moment. It counts the
  // exact shade of the selection, which leaves out the pixels covered by glyphs.
  auto shaded = [&] {
    auto shot = rt::Renderer::shared().captureStage(*stage);
    int n = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 120; ++x) n += shot->getPixel32(x, y) == 0xFFB4D5FEu;
    return n;
  };
  EXPECT_EQ(shaded(), 0);  // only a field being edited shows its selection
  stage->setFocus(tf);
  EXPECT_GT(shaded(), 100);
}

}  // namespace

namespace {

TEST(Renderer, AttachedWebViewsShowAPanelAboveTheWholeTree) {
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  auto stage = rt::make<rt::Stage>();
  stage->addChild(rect(0, 0, 640, 1120, 0x00FF00));
  auto view = std::make_shared<rt::StageWebView>();
  view->setViewPort(rt::Rectangle{100, 300, 400, 200});
  // The opposite of inkIn: this counts the pixels that equal the given colour, so a full area can
  // be checked by its size, here 400 * 200.
  auto countOf = [](const BitmapData& b, int x0, int y0, int x1, int y1, std::uint32_t argb) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += b.getPixel32(x, y) == argb;
    return n;
  };
  // Not attached: nothing is drawn over the tree.
  auto before = rt::Renderer::shared().captureStage(*stage);
  EXPECT_EQ(countOf(*before, 100, 300, 500, 500, 0xFF00FF00), 400 * 200);

  view->setStage(stage.get());
  auto shown = rt::Renderer::shared().captureStage(*stage);
  EXPECT_EQ(countOf(*shown, 100, 300, 500, 500, 0xFF00FF00), 0) << "the panel covers its viewport";
  // The area is 10 pixels inside the viewport on each side, 380 * 180 = 68400 pixels. More than
  // 40000 must have the panel's colour, which leaves room for the caption.
  EXPECT_GT(countOf(*shown, 110, 310, 490, 490, 0xFFF5F5F5), 400 * 200 / 2);
  EXPECT_GT(inkIn(*shown, 108, 308, 492, 340, 0xFFF5F5F5), 50) << "a caption names the page";
  // The rows end at 298, two short of the viewport's top at 300, so the count does not depend on
  // how the panel's edge is drawn.
  EXPECT_EQ(countOf(*shown, 0, 0, 640, 298, 0xFF00FF00), 640 * 298) << "the rest is the tree";

  // Disposing is enough to take the panel away; the view object itself is still alive at the next
  // capture.
  view->dispose();
  auto gone = rt::Renderer::shared().captureStage(*stage);
  EXPECT_EQ(countOf(*gone, 100, 300, 500, 500, 0xFF00FF00), 400 * 200);
}

// Takes the driver's own path from a stage, through one advanced frame, to a PNG. The sample at
// (15, 5) lies outside the box and shows that the ground of such a capture is white.
TEST(Renderer, HeadlessCapturesGoThroughTheRenderer) {
  rt::HeadlessDriver driver;
  auto box = driver.stage().addChild(rt::make<rt::Shape>());
  box->graphics().beginFill(0xFF0000);
  box->graphics().drawRect(0, 0, 10, 10);
  driver.advanceFrames(1);
  const auto path = std::filesystem::temp_directory_path() / "toffil_headless_capture.png";
  ASSERT_TRUE(driver.capturePng(path.string()));
  auto shot = BitmapData::loadPng(path.string());
  std::filesystem::remove(path);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 640);
  EXPECT_EQ(shot->height(), 1120);
  EXPECT_EQ(shot->getPixel32(5, 5), 0xFFFF0000u);
  EXPECT_EQ(shot->getPixel32(15, 5), 0xFFFFFFFFu);
}

}  // namespace

namespace {

// Frames of a stage drawn one after another, as the window driver draws them.
struct Frames {
  // Members are destroyed in reverse order after the destructor's body, so the surface goes first,
  // then the stage, and the loop last.
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  std::shared_ptr<rt::Stage> stage = rt::make<rt::Stage>(64, 64);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
  ~Frames() { cairo_surface_destroy(target); }
  // Each call draws a complete frame before it reads, so two calls in a row also test the frame
  // that follows an unchanged one. Cairo stores colours multiplied by alpha, which makes no
  // difference here because the ground is opaque.
  std::uint32_t pixel(int x, int y) {
    rt::Renderer::shared().renderStage(*stage, target, Matrix{}, 0xFFFFFF);
    // The stride counts bytes, so it is added to the byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(target) + y * cairo_image_surface_get_stride(target));
    return row[x];
  }
  // Copies the rows without any padding the stride may hold, so pixel (x, y) is at y * 64 + x in
  // the result.
  std::vector<std::uint32_t> frame() {
    rt::Renderer::shared().renderStage(*stage, target, Matrix{}, 0xFFFFFF);
    const auto* d = cairo_image_surface_get_data(target);
    std::vector<std::uint32_t> out;
    for (int y = 0; y < 64; ++y) {
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(d + y * cairo_image_surface_get_stride(target));
      out.insert(out.end(), row, row + 64);
    }
    return out;
  }
};

// Gives the largest difference found in any single channel, alpha included. The length is taken
// from a, so b must be at least as long; two results of frame() both hold 64 * 64 values.
int maxDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    for (int shift : {24, 16, 8, 0})
      worst = std::max(worst, std::abs(channel(a[i], shift) - channel(b[i], shift)));
  return worst;
}

// The position has fractions and the shapes are rotated, so their edges are soft and a copy put
// down with a small offset would differ visibly. The first copied frame may differ by 2 from the
// direct one, but later copied frames must be identical.
TEST(Renderer, StillLeavesReusedFromTheirCopyLookTheSameAndFollowChanges) {
  Frames f;
  auto shape = f.stage->addChild(rt::make<rt::Shape>());
  shape->graphics().lineStyle(3, 0x000000);
  shape->graphics().beginFill(0x3366CC, 0.7);
  shape->graphics().drawCircle(0, 0, 20);
  shape->setX(30.25);
  shape->setY(31.5);
  shape->setRotation(20);
  auto data = std::make_shared<BitmapData>(8, 8, true, 0xFFFF0000);
  auto pic = f.stage->addChild(rt::make<rt::Bitmap>(data, true));
  pic->setX(40.5);
  pic->setY(40);
  pic->setScaleX(1.5);
  pic->setRotation(30);

  const auto direct = f.frame();  // first sight: drawn directly
  const auto copied = f.frame();  // alike again: drawn into the copy and copied
  const auto again = f.frame();
  EXPECT_LE(maxDifference(direct, copied), 2);
  EXPECT_EQ(copied, again);

  // A whole-pixel move reuses the copy and the picture moves with it.
  shape->setX(33.25);
  f.frame();
  const auto moved = f.frame();
  EXPECT_EQ(moved[31 * 64 + 33], copied[31 * 64 + 30]);

  // Changes to the drawing, the colours or the pixels show at once.
  shape->graphics().clear();
  shape->graphics().beginFill(0x00FF00);
  shape->graphics().drawRect(-5, -5, 10, 10);
  EXPECT_EQ(f.pixel(33, 31), 0xFF00FF00u);
  rt::ColorTransform blue;
  blue.setColor(0x0000FF);
  shape->setColorTransform(blue);
  EXPECT_EQ(f.pixel(33, 31), 0xFF0000FFu);
  // The second call repeats the check with nothing changed, so the colour has to hold in a reused
  // picture too.
  EXPECT_EQ(f.pixel(33, 31), 0xFF0000FFu);
  // The point (44, 45) is well inside the rotated bitmap, roughly at its own pixel (4, 1), so
  // smoothing at the edges does not touch the colour.
  const std::uint32_t redPic = f.pixel(44, 45);
  EXPECT_EQ(redPic, 0xFFFF0000u);
  data->fillRect(0, 0, 8, 8, 0xFF00FF00);
  EXPECT_EQ(f.pixel(44, 45), 0xFF00FF00u);
  // Gone objects leave nothing behind in the picture.
  f.stage->removeChild(pic);
  EXPECT_EQ(f.pixel(44, 45), 0xFFFFFFFFu);
  rt::Renderer::shared().trimCaches();
}

TEST(Renderer, ALoopingLeafComesBackToEachPoseAsItWasFirstDrawnAndFollowsChanges) {
  Frames f;
  auto arm = f.stage->addChild(rt::make<rt::Shape>());
  arm->graphics().lineStyle(2, 0x000000);
  arm->graphics().beginFill(0xCC3366);
  arm->graphics().drawRect(0, -4, 24, 8);
  arm->setX(20.5);
  arm->setY(30.25);
  // The angle 12 occurs twice, on the way out and on the way back, so a pose already returns
  // within the first round.
  const double swing[] = {0, 12, 25, 12};
  std::vector<std::vector<std::uint32_t>> first;
  for (double r : swing) {
    arm->setRotation(r);
    first.push_back(f.frame());
  }
  // Two more rounds of the loop: each pose as it was drawn the first time.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < std::size(swing); ++i) {
      arm->setRotation(swing[i]);
      // No tolerance is given here, unlike in the test above: a pose that comes back must match
      // its first frame bit for bit.
      EXPECT_EQ(f.frame(), first[i]) << "round " << round << ", pose " << i;
    }
  }
  // A pose seen before shows the drawing and colours as they are now.
  arm->setRotation(25);
  arm->graphics().clear();
  arm->graphics().beginFill(0x00FF00);
  arm->graphics().drawRect(0, -4, 24, 8);
  // The drawing was changed at 25 degrees without a frame in between, and 0 degrees was last drawn
  // with the old fill. A copy found by its pose alone would show 0xCC3366 instead of green.
  arm->setRotation(0);
  EXPECT_EQ(f.pixel(32, 30), 0xFF00FF00u);
  rt::ColorTransform blue;
  blue.setColor(0x0000FF);
  arm->setColorTransform(blue);
  EXPECT_EQ(f.pixel(32, 30), 0xFF0000FFu);
  // Empty braces give the identity transform. The pose and drawing are now those of two frames
  // ago, and the blue picture from the last frame must not be used for them.
  arm->setColorTransform({});
  EXPECT_EQ(f.pixel(32, 30), 0xFF00FF00u);
  rt::Renderer::shared().trimCaches();
}

}  // namespace
