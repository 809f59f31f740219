// Damage rendering: every frame of scripted sequences drawn into a kept picture that redraws
// only what changed, compared pixel for pixel with a full redraw of the same frame. Each
// sequence runs at the stage's own size and at a window's smaller scale.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/render/BitmapData.h"
#include "runtime/sound/SoundLibrary.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/webview/StageWebView.h"
#include "tests/support/DamageCheck.h"

namespace {

using test_support::DamageCheck;

// The tests below repeat these numbers as plain literals, in surface sizes, pixel loops and tap
// positions, so a change here has to be carried through to them.
rt::HeadlessDriver::Options small() {
  rt::HeadlessDriver::Options o;
  o.stageWidth = 240;
  o.stageHeight = 180;
  return o;
}

// A leaf with a fill, a stroke and a curve, the kind whose still copy differs from a direct
// drawing in the last bit.
std::shared_ptr<rt::Shape> badge(std::uint32_t color, double r) {
  // Drawn around its own origin, so x and y place the centre and a rotation turns it on the spot.
  // The stroke is 2 wide and reaches one unit beyond r. Both fills are translucent, so whatever
  // lies beneath shows through and a wrong backdrop would be seen in the comparison.
  auto s = rt::make<rt::Shape>();
  auto& g = s->graphics();
  g.lineStyle(2, 0x202020);
  g.beginFill(color, 0.8);
  g.drawCircle(0, 0, r);
  g.endFill();
  g.beginFill(color ^ 0xFFFFFF, 0.6);
  g.moveTo(-r, r / 2);
  g.curveTo(0, -r, r, r / 2);
  g.endFill();
  return s;
}

// A square picture that fades from an opaque middle to clear edges, with red changing from column
// to column. For size 24 the alpha is 255 at (12,12), 127 at (6,12) and 0 at (0,12); the corners
// lie farther out than the radius, and the clamp keeps them at 0 instead of letting a negative
// value wrap.
std::shared_ptr<rt::BitmapData> picture(int size) {
  auto data = std::make_shared<rt::BitmapData>(size, size, true, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - size / 2.0, y - size / 2.0) / (size / 2.0);
      const auto a = std::uint32_t(std::clamp(1.0 - d, 0.0, 1.0) * 255);
      data->setPixel32(x, y, a << 24 | std::uint32_t(x * 7 % 256) << 16 | 0x4080);
    }
  return data;
}

// Holds a small stage and the checker that compares the kept picture with a full redraw, at the
// scale given by the test parameter. The order of the two members matters: check is built from the
// stage of d, so d has to be declared first.
struct Damage : ::testing::TestWithParam<double> {
  rt::HeadlessDriver d{small()};
  DamageCheck check{d.stage(), GetParam()};

  // Runs n frames, comparing each; then or is called before each frame with its index.
  template <class F>
  ::testing::AssertionResult frames(int n, const std::string& what, F then) {
    // The change is made before the frame advances, so it belongs to the frame compared right
    // after it. The loop ends at the first difference, and the message carries the index of the
    // step that caused it.
    for (int i = 0; i < n; ++i) {
      then(i);
      d.advanceFrames(1);
      auto r = check.frame(what + " " + std::to_string(i));
      if (!r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult frames(int n, const std::string& what) {
    return frames(n, what, [](int) {});
  }
  // Frames until nothing changes any more; fails when something keeps being redrawn.
  ::testing::AssertionResult settles(const std::string& what) {
    // The frame after the last change may still redraw something, so an empty list is awaited for
    // up to four frames and not demanded at once. Each of these frames is also compared, which
    // catches a picture that goes wrong only once things come to rest.
    for (int i = 0; i < 4; ++i) {
      d.advanceFrames(1);
      auto r = check.frame(what + " settling");
      if (!r) return r;
      if (check.redrawn().empty()) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << what << ": still redrawing after 4 still frames";
  }
};

TEST_P(Damage, TweensNestedMovesAndStillSpells) {
  auto group = d.stage().addChild(rt::make<rt::Sprite>());
  group->graphics().beginFill(0xF0E0C0);
  group->graphics().drawRoundRect(0, 0, 120, 90, 16);
  auto a = group->addChild(badge(0x3366CC, 14));
  // The fractions put the edges between pixels, where a copy placed at a rounded position would
  // differ from a true drawing.
  a->setX(30.25);
  a->setY(40.5);
  auto b = d.stage().addChild(badge(0xCC3322, 10));
  b->setX(150);
  b->setY(120);
  auto pic = d.stage().addChild(rt::make<rt::Bitmap>(picture(24), true));
  pic->setX(180.5);
  pic->setY(20);
  pic->setRotation(20);
  ASSERT_TRUE(frames(2, "first"));
  ASSERT_TRUE(settles("still"));

  // Moves and turns together: x goes from 30.25 to 35.15 and the rotation from 0 to 63 degrees.
  ASSERT_TRUE(frames(8, "fractional tween", [&](int i) {
    a->setX(30.25 + i * 0.7);
    a->setRotation(i * 9.0);
  }));
  ASSERT_TRUE(settles("tween ends"));
  // Steps of 3 are whole pixels only at scale 1; at the window's scale each is about 1.6 pixels,
  // so the same lines also try a fractional move.
  ASSERT_TRUE(frames(6, "whole-pixel steps", [&](int i) { b->setX(150 + i * 3); }));
  // Only the group's own properties change, yet the badge inside it moves as well. Its old and new
  // places have to be redrawn although nothing was set on it.
  ASSERT_TRUE(frames(6, "the group moves and scales", [&](int i) {
    group->setY(10 + i * 2.5);
    group->setScaleX(1 + i * 0.05);
  }));
  ASSERT_TRUE(frames(4, "the picture turns", [&](int i) { pic->setRotation(20 + i * 15); }));
  ASSERT_TRUE(settles("all still"));
  // Redrawing everything each time would pass every comparison above. This makes sure that partial
  // redraws really took place.
  EXPECT_GT(check.partialFrames(), 10);
}

TEST_P(Damage, MasksMovingChangingAndChanged) {
  auto content = d.stage().addChild(rt::make<rt::Sprite>());
  content->graphics().beginFill(0xE0C040);
  content->graphics().drawRect(0, 0, 140, 100);
  auto inner = content->addChild(badge(0x4060E0, 30));
  inner->setX(70);
  inner->setY(50);
  // A single filled drawing clips; a sprite with children masks through its alpha.
  auto round = d.stage().addChild(rt::make<rt::Shape>());
  round->graphics().beginFill(0);
  round->graphics().drawCircle(0, 0, 40);
  round->setX(60);
  round->setY(50);
  content->setMask(round);
  auto holder = d.stage().addChild(rt::make<rt::Sprite>());
  auto other = d.stage().addChild(badge(0x30A050, 40));
  other->setX(180);
  other->setY(120);
  // Drawn in the coordinates of its parent, which stands at the origin: the square spans 150 to
  // 190 by 90 to 130 and lies over the badge centred at (180,120). Being nested in holder, it can
  // be moved without being touched itself.
  auto complex = holder->addChild(rt::make<rt::Sprite>());
  complex->graphics().beginFill(0);
  complex->graphics().drawRect(150, 90, 40, 40);
  auto part = complex->addChild(rt::make<rt::Shape>());
  // Half opaque, so the masked badge has areas of partial strength and not just a hard outline.
  part->graphics().beginFill(0, 0.5);
  part->graphics().drawCircle(200, 130, 20);
  other->setMask(complex);
  ASSERT_TRUE(frames(2, "first"));
  ASSERT_TRUE(settles("still"));

  ASSERT_TRUE(frames(5, "the clip mask moves", [&](int i) { round->setX(60 + i * 4.5); }));
  ASSERT_TRUE(frames(5, "the content moves under it", [&](int i) { inner->setY(50 + i * 3); }));
  // Neither the mask nor the masked badge is set here, only a child of the mask, yet the badge's
  // visible part changes.
  ASSERT_TRUE(frames(4, "the alpha mask's part moves", [&](int i) { part->setX(i * -5.0); }));
  // One level farther away: the parent of the mask moves, and the mask's place on the stage with
  // it.
  ASSERT_TRUE(frames(3, "its holder moves", [&](int i) { holder->setY(i * 4.0); }));
  // The circle of radius 40 becomes a 60 x 40 rectangle, so content that was visible outside the
  // new outline has to disappear.
  ASSERT_TRUE(frames(1, "the mask is redrawn", [&](int) {
    round->graphics().clear();
    round->graphics().beginFill(0);
    round->graphics().drawRect(-30, -20, 60, 40);
  }));
  // Without the mask the whole content appears, far beyond the circle's old area, and putting it
  // back must clear that again.
  ASSERT_TRUE(frames(1, "mask taken off", [&](int) { content->setMask(nullptr); }));
  ASSERT_TRUE(frames(1, "and put back", [&](int) { content->setMask(round); }));
  // The mask is taken out of the display list while content still refers to it, and it is then
  // moved in that state.
  ASSERT_TRUE(frames(1, "the mask leaves the stage", [&](int) { d.stage().removeChild(round); }));
  ASSERT_TRUE(frames(3, "and moves off it", [&](int i) { round->setY(50 + i * 10); }));
  // Until now round was set on content. Giving it to another object can change the look of both,
  // so both areas are at stake in this one frame.
  ASSERT_TRUE(frames(1, "the mask changes hands", [&](int) { other->setMask(round); }));
  ASSERT_TRUE(settles("masks still"));
}

TEST_P(Damage, ColourTransformsAlphaAndVisibility) {
  auto group = d.stage().addChild(rt::make<rt::Sprite>());
  auto a = group->addChild(badge(0x3366CC, 20));
  a->setX(40);
  a->setY(40);
  auto pic = group->addChild(rt::make<rt::Bitmap>(picture(32)));
  pic->setX(90);
  pic->setY(20);
  auto text = group->addChild(rt::make<rt::TextField>());
  text->setX(20);
  text->setY(100);
  text->setWidth(180);
  text->setText("色の変換 Colour");
  ASSERT_TRUE(frames(2, "first"));

  // The transform is set on the group, while the pixels that change belong to three different
  // kinds of leaf: a drawing, a bitmap and text.
  rt::ColorTransform tint;
  tint.setColor(0xFF8800);
  ASSERT_TRUE(frames(1, "the group is tinted", [&](int) { group->setColorTransform(tint); }));
  ASSERT_TRUE(frames(1, "untinted", [&](int) { group->setColorTransform({}); }));
  // The alpha goes 1, 0.75, 0.5, 0.25, 0, so the next step sets a value the picture already has.
  ASSERT_TRUE(frames(5, "the picture fades", [&](int i) { pic->setAlpha(1 - i * 0.25); }));
  ASSERT_TRUE(frames(1, "to nothing", [&](int) { pic->setAlpha(0); }));
  // The picture travels from 90 to 104 while it cannot be seen. When its alpha returns it must
  // show at 104, with nothing at the place where it faded out.
  ASSERT_TRUE(frames(3, "moving unseen", [&](int i) { pic->setX(90 + i * 7); }));
  ASSERT_TRUE(frames(1, "seen again", [&](int) { pic->setAlpha(1); }));
  rt::ColorTransform half;
  half.redMultiplier = 0.5;
  half.blueOffset = 60;
  ASSERT_TRUE(frames(1, "a leaf's own colours", [&](int) { a->setColorTransform(half); }));
  // Hiding the group has to clear the areas of all its leaves. The badge then moves to y = 50
  // unseen and must appear there, not at 40, when the group shows again.
  ASSERT_TRUE(frames(1, "the group hides", [&](int) { group->setVisible(false); }));
  ASSERT_TRUE(frames(3, "its leaves move hidden", [&](int i) { a->setY(40 + i * 5); }));
  ASSERT_TRUE(frames(1, "and it shows", [&](int) { group->setVisible(true); }));
  // Hidden in the first of the two frames and shown in the second.
  ASSERT_TRUE(frames(2, "a leaf hides and shows", [&](int i) { text->setVisible(i == 1); }));
  ASSERT_TRUE(settles("colours still"));
}

TEST_P(Damage, TextEditsCaretsAndSizes) {
  auto field = d.stage().addChild(rt::make<rt::TextField>());
  field->setType(rt::TextFieldType::INPUT);
  field->setX(10);
  field->setY(10);
  field->setWidth(150);
  field->setHeight(30);
  field->setBorder(true);
  auto grow = d.stage().addChild(rt::make<rt::TextField>());
  grow->setAutoSize(rt::TextFieldAutoSize::CENTER);
  grow->setX(120);
  grow->setY(100);
  grow->setText("中");
  ASSERT_TRUE(frames(2, "first"));
  // The point lies inside the field, which spans 10 to 160 by 10 to 40. From here on each input is
  // compared straight after its call and not through frames(), so every keystroke gets its own
  // comparison.
  d.tap(20, 20);  // the field takes the focus: a caret shows
  ASSERT_TRUE(check.frame("focused"));
  for (const char* typed : {"あ", "いう", "abc"}) {
    d.typeText(typed);
    ASSERT_TRUE(check.frame(std::string("typed ") + typed));
  }
  // Only the caret moves and the text stays, so the old caret has to be wiped from between letters
  // that did not change.
  d.pressKey(rt::Keyboard::LEFT);
  ASSERT_TRUE(check.frame("caret left"));
  d.pressKey(rt::Keyboard::BACKSPACE);
  ASSERT_TRUE(check.frame("backspace"));
  // Adds 3, 6 and then 9 letters. The field is centred, so its left edge can move as well as its
  // right one, and the redrawn area has to follow both.
  ASSERT_TRUE(frames(3, "the centred field grows", [&](int i) {
    grow->setText(std::string("中央") + std::string(std::size_t(i + 1) * 3, 'W'));
  }));
  // The new text is far narrower than the old, so the area to redraw is that of the text that went
  // away.
  ASSERT_TRUE(frames(1, "and shrinks", [&](int) { grow->setText("x"); }));
  ASSERT_TRUE(frames(1, "html", [&](int) {
    field->setHtmlText("<FONT COLOR=\"#FF0000\" SIZE=\"20\">赤</FONT>い");
  }));
  rt::TextFormat blue;
  blue.color = 0x0000FF;
  // Recolours one character without changing the length of the text: a change of format alone has
  // to cause a redraw.
  ASSERT_TRUE(frames(1, "a run recoloured", [&](int) { field->setTextFormat(blue, 0, 1); }));
  ASSERT_TRUE(frames(1, "a background", [&](int) {
    field->setBackground(true);
    field->setBackgroundColor(0xFFEECC);
  }));
  ASSERT_TRUE(frames(1, "text longer than the box",
                     [&](int) { field->setText("とても長い文章が箱からはみ出して切れる"); }));
  // Outside the field's box, so the tap takes the focus away from it.
  d.tap(200, 170);  // the focus goes: the caret with it
  ASSERT_TRUE(check.frame("unfocused"));
  ASSERT_TRUE(settles("text still"));
}

TEST_P(Damage, ChildrenReorderedRemovedAndAddedBack) {
  auto a = d.stage().addChild(badge(0xCC0000, 30));
  auto b = d.stage().addChild(badge(0x00AA00, 30));
  auto c = d.stage().addChild(badge(0x0000CC, 30));
  // The centres are between 25 and 32 apart and the radius is 30, so each badge overlaps both
  // others and every change of order shows in the pixels.
  a->setX(60), a->setY(60), b->setX(85), b->setY(70), c->setX(70), c->setY(90);
  auto box = d.stage().addChild(rt::make<rt::Sprite>());
  box->setX(150);
  ASSERT_TRUE(frames(2, "first"));
  // From here to the next lines nothing moves; the stacking order alone decides what must be
  // redrawn.
  ASSERT_TRUE(frames(1, "to the bottom", [&](int) { d.stage().setChildIndex(c, 0); }));
  ASSERT_TRUE(frames(1, "swapped", [&](int) { d.stage().swapChildren(a.get(), b.get()); }));
  ASSERT_TRUE(frames(1, "re-added on top", [&](int) { d.stage().addChild(a); }));
  ASSERT_TRUE(frames(1, "added below all", [&](int) { d.stage().addChildAt(b, 0); }));
  // Its own x stays 70, but the box stands at 150, so the badge jumps to 220 on the stage and is
  // cut by the right edge at 240.
  ASSERT_TRUE(frames(1, "taken into a box", [&](int) { box->addChild(c); }));
  ASSERT_TRUE(frames(1, "removed", [&](int) { d.stage().removeChild(a); }));
  // Moved while it has no parent, so no pixel changes; the new x of 61 must count when it is added
  // to the box, where it shows at 211.
  ASSERT_TRUE(frames(2, "moved while away", [&](int i) { a->setX(60 + i); }));
  ASSERT_TRUE(frames(1, "back", [&](int) { box->addChildAt(a, 0); }));
  ASSERT_TRUE(frames(1, "all removed", [&](int) { box->removeChildren(); }));
  ASSERT_TRUE(settles("reordered still"));
}

TEST_P(Damage, ObjectsMovedOffTheStageAndBack) {
  auto a = d.stage().addChild(badge(0x3366CC, 16));
  a->setX(50.5);
  a->setY(60.25);
  auto group = d.stage().addChild(rt::make<rt::Sprite>());
  auto b = group->addChild(badge(0xAA8800, 12));
  b->setX(120);
  b->setY(100);
  ASSERT_TRUE(frames(3, "first"));
  // Whole-pixel moves keep the fraction, so the still copy comes back with the leaf.
  ASSERT_TRUE(frames(1, "off", [&](int) { a->setX(a->x() + 1000); }));
  ASSERT_TRUE(frames(3, "away", [&](int i) { a->setY(60.25 + i); }));
  ASSERT_TRUE(frames(1, "back", [&](int) { a->setX(50.5), a->setY(60.25); }));
  // The badge keeps its own x of 120 and lands at -380 on the stage because its parent moved.
  ASSERT_TRUE(frames(1, "the group goes off", [&](int) { group->setX(-500); }));
  ASSERT_TRUE(frames(1, "and comes back", [&](int) { group->setX(0); }));
  // At x = -8 the circle spans -24 to 8, so the damage has to be clipped at the stage's left edge.
  ASSERT_TRUE(frames(1, "half off", [&](int) { a->setX(-8); }));
  ASSERT_TRUE(frames(1, "taken off the stage", [&](int) { d.stage().removeChild(group); }));
  // Long enough for the renderer's caches to drop what is no longer on the stage.
  ASSERT_TRUE(frames(130, "gone a while"));
  ASSERT_TRUE(frames(1, "added back", [&](int) { d.stage().addChild(group); }));
  ASSERT_TRUE(settles("back still"));
}

TEST_P(Damage, BitmapsEditedInPlace) {
  // One picture with three users: a plain bitmap, a scaled and rotated one, and a repeated fill.
  // Each write below has to reach all three places, although no display object is touched.
  auto data = picture(40);
  auto one = d.stage().addChild(rt::make<rt::Bitmap>(data));
  one->setX(10);
  one->setY(10);
  auto two = d.stage().addChild(rt::make<rt::Bitmap>(data, true));
  two->setX(120.5);
  two->setY(30);
  two->setScaleX(1.5);
  two->setRotation(10);
  auto filled = d.stage().addChild(rt::make<rt::Sprite>());
  filled->graphics().beginBitmapFill(data);
  filled->graphics().drawRect(20, 100, 120, 60);
  ASSERT_TRUE(frames(2, "first"));
  ASSERT_TRUE(settles("still"));
  ASSERT_TRUE(frames(5, "pixels set", [&](int i) { data->setPixel32(20 + i, 20, 0xFF00FF00); }));
  ASSERT_TRUE(
      frames(1, "a rectangle filled", [&](int) { data->fillRect(0, 0, 10, 40, 0x800000FF); }));
  // Forty single writes along a diagonal, released as one change at unlock. The redraw has to
  // cover them all, not just the last.
  ASSERT_TRUE(frames(1, "a batch under a lock", [&](int) {
    data->lock();
    for (int x = 0; x < 40; ++x) data->setPixel32(x, 39 - x, 0xFFFF0000);
    data->unlock();
  }));
  auto other = picture(16);
  // Blends a 16 x 16 picture into the middle of the shared one, at 12 to 27 both ways, so its
  // clear edges leave the old pixels in view.
  ASSERT_TRUE(
      frames(1, "copied into", [&](int) { data->copyPixels(*other, 0, 0, 16, 16, 12, 12, true); }));
  // The new picture is 16 wide where the old one was 40, so the margin left over has to be
  // cleared.
  ASSERT_TRUE(frames(1, "data swapped", [&](int) { one->setBitmapData(other); }));
  ASSERT_TRUE(frames(1, "smoothing", [&](int) { two->setSmoothing(false); }));
  // The rotated bitmap and the fill still refer to this data, while the first bitmap shows the
  // other picture by now. What the two drew must vanish without either being changed.
  ASSERT_TRUE(frames(1, "disposed", [&](int) { data->dispose(); }));
  ASSERT_TRUE(settles("bitmaps still"));
}

TEST_P(Damage, WebViewPanelsComeChangeAndGo) {
  // Radius 60 around (120,90) puts the badge beneath every panel position used below.
  auto back = d.stage().addChild(badge(0x3366CC, 60));
  back->setX(120);
  back->setY(90);
  auto view = std::make_shared<rt::StageWebView>();
  ASSERT_TRUE(frames(2, "first"));
  ASSERT_TRUE(frames(1, "attached", [&](int) {
    // The view is never added as a child. It joins through setStage, so its damage does not come
    // from a change in the display list.
    view->setViewPort(rt::Rectangle(20, 20, 120, 80));
    view->setStage(&d.stage());
  }));
  ASSERT_TRUE(frames(1, "moved", [&](int) { view->setViewPort(rt::Rectangle(60, 40, 150, 90)); }));
  // Only the badge moves, while the panel that partly covers it stays in place above it.
  ASSERT_TRUE(frames(2, "the tree moves beneath", [&](int i) { back->setX(120 - i * 5); }));
  ASSERT_TRUE(frames(1, "detached", [&](int) { view->setStage(nullptr); }));
  view->dispose();
  ASSERT_TRUE(settles("panels gone"));
}

TEST_P(Damage, AStillStageDrawsNothing) {
  auto a = d.stage().addChild(badge(0x3366CC, 20));
  a->setX(40);
  a->setY(40);
  ASSERT_TRUE(frames(1, "first"));
  ASSERT_TRUE(settles("still"));
  for (int i = 0; i < 10; ++i) {
    d.advanceFrames(1);
    ASSERT_TRUE(check.frame("idle"));
    // The comparison alone would also pass if the whole stage were redrawn each time. An empty
    // list is what proves that the idle frame cost no drawing.
    EXPECT_TRUE(check.redrawn().empty()) << "frame " << check.frames();
  }
  // Setting what is already set changes nothing either.
  a->setX(40);
  a->setAlpha(1);
  a->setVisible(true);
  d.advanceFrames(1);
  ASSERT_TRUE(check.frame("same values"));
  EXPECT_TRUE(check.redrawn().empty());
  // A small change redraws a small part.
  a->setY(41);
  d.advanceFrames(1);
  ASSERT_TRUE(check.frame("a small move"));
  EXPECT_GT(check.redrawnShare(), 0);
  // The badge with its stroke is about 42 units wide, and the move adds one to its height: roughly
  // 42 x 43 of 240 x 180, or 4 percent.
  EXPECT_LT(check.redrawnShare(), 0.2);
}

TEST_P(Damage, SmallMoversSpreadApartRedrawARectangleEachNotTheirBoundingBox) {
  // Ten badges over the whole stage and a still backdrop under them.
  auto back = d.stage().addChild(rt::make<rt::Sprite>());
  back->graphics().beginFill(0xE8E0D0);
  back->graphics().drawRect(0, 0, 240, 180);
  std::vector<std::shared_ptr<rt::Shape>> movers;
  for (int i = 0; i < 10; ++i) {
    // Adding the same amount to each channel gives ten different colours; even the last, 0xB0D0F0,
    // does not carry from one channel into the next.
    auto m = d.stage().addChild(badge(0x204060 + 0x101010 * std::uint32_t(i), 5));
    // Two rows of five, with every odd badge 30 lower. The x positions run from 12 to 220, and the
    // eight steps add 11 in all, so the last badge stays on the stage.
    m->setX(12 + (i % 5) * 52);
    m->setY(14 + (i / 5) * 120 + (i % 2) * 30);
    movers.push_back(m);
  }
  ASSERT_TRUE(frames(2, "first"));
  ASSERT_TRUE(settles("still"));
  ASSERT_TRUE(frames(8, "all ten move", [&](int i) {
    for (const auto& m : movers) m->setX(m->x() + 0.5 + i % 3);
  }));
  // Their bounding box is nearly the whole stage; at the window's smaller scale neighbours
  // lie close enough that a few rectangles cost less than ten.
  EXPECT_GE(check.redrawn().size(), GetParam() == 1.0 ? 10u : 4u);
  // Ten areas of about 14 x 12 units are some 4 percent of the stage, so one rectangle around them
  // all would go far past either limit.
  EXPECT_LT(check.redrawnShare(), GetParam() == 1.0 ? 0.2 : 0.5);
  // Two of them meet: their rectangles become one where that is cheaper.
  ASSERT_TRUE(frames(4, "two meet", [&](int i) {
    // Puts the second badge 4 units beside the first. With a radius of 5 they overlap, and the
    // second also leaves its old place on the first step.
    movers[1]->setX(movers[0]->x() + 4);
    movers[1]->setY(movers[0]->y() + i);
    movers[0]->setY(movers[0]->y() + 1);
  }));
  ASSERT_TRUE(frames(4, "more moving together", [&](int i) {
    // In each frame five badges go down by one and the other five rest, then they change roles, so
    // a neighbour that moved last time is still now.
    for (std::size_t k = 0; k < movers.size(); ++k) movers[k]->setY(movers[k]->y() + (i + k) % 2);
  }));
  ASSERT_TRUE(settles("all still again"));
}

TEST_P(Damage, EveryLibrarySymbolPlayedThroughItsFrames) {
  // A driver with the default options stands in for the small one of the fixture, with a checker
  // of its own at the same scale.
  rt::HeadlessDriver big;
  DamageCheck full(big.stage(), GetParam());
  // Declared before the library, which is handed a pointer to it, and so destroyed after it.
  rt::SoundLibrary sounds;
  rt::Library lib;
  lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  lib.setSoundLibrary(&sounds);
  lib.load();
  int symbols = 0;
  for (const auto& name : lib.symbolNames()) {
    auto o = big.stage().addChild(lib.create(name));
    ++symbols;
    // Symbols that are no movie clip count as one frame and still go round the loop twice, once
    // when they appear and once at rest.
    const int total = o->asMovieClip() ? o->asMovieClip()->totalFrames() : 1;
    // A clip that stops on its own is sent through every frame.
    for (int f = 1; f <= total + 1; ++f) {
      // A playing clip is left to advance by itself. A stopped one is sent to frame f, and in the
      // extra round back to frame 1, so the jump from the last frame to the first is compared too.
      if (auto* mc = o->asMovieClip(); mc && !mc->isPlaying()) mc->gotoAndStop(f > total ? 1 : f);
      big.advanceFrames(1);
      ASSERT_TRUE(full.frame(name + " frame " + std::to_string(f)));
    }
    // Each symbol starts on an empty stage, and the clearing of the previous one falls into its
    // first comparison.
    big.stage().removeChild(o);
  }
  // With no symbols loaded the loop would pass without comparing anything.
  EXPECT_GT(symbols, 10);
  EXPECT_GT(full.partialFrames(), 0);
}

TEST(DamageCapture, CapturesKeptBetweenCallsMatchAFullRedrawAtEachCall) {
  rt::HeadlessDriver d{small()};
  auto a = d.stage().addChild(badge(0x3366CC, 20));
  a->setX(40.5);
  a->setY(50);
  auto b = d.stage().addChild(rt::make<rt::Bitmap>(picture(30), true));
  b->setX(150);
  b->setY(60);
  b->setRotation(15);
  // Both renderers live through the whole test, but only kept is asked for captures; full draws
  // the entire stage for each comparison.
  rt::Renderer kept, full;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 180);
  auto same = [&](const std::string& what) {
    const auto shot = kept.captureStage(d.stage());
    full.renderStage(d.stage(), s, rt::Matrix{}, 0xFFFFFF);
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 240; ++x) {
        // Cairo's pixels are premultiplied and getPixel32 gives straight ones, so the expected
        // value is converted first. Rows are found by the surface's stride, which need not be the
        // width times four.
        const auto want = rt::BitmapData::unpremultiply(reinterpret_cast<const std::uint32_t*>(
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x]);
        if (shot->getPixel32(x, y) != want)
          return ::testing::AssertionFailure() << what << ": differs at " << x << "," << y;
      }
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(same("first"));
  // No change since the last capture, so this one can come from what was kept and must still be
  // complete.
  ASSERT_TRUE(same("again"));
  d.advanceFrames(5);
  a->setX(60.5);
  ASSERT_TRUE(same("moved"));
  b->bitmapData()->fillRect(0, 0, 10, 10, 0xFF00FF00);
  ASSERT_TRUE(same("pixels written"));
  ASSERT_TRUE(same("still"));
  // Each capture is a picture of its own.
  const auto one = kept.captureStage(d.stage());
  // Paints the returned picture black. If the renderer had handed out the picture it keeps, the
  // next capture would start from black.
  one->fillRect(0, 0, 240, 180, 0xFF000000);
  ASSERT_TRUE(same("after a caller painted over its copy"));
  cairo_surface_destroy(s);
}

TEST(DamageTint, TintsWhatEachRedrawDrewUntilTheNextRedraw) {
  rt::HeadlessDriver d{small()};
  auto a = d.stage().addChild(rt::make<rt::Shape>());
  // White shapes on a white background: the drawing itself leaves every pixel white, so any other
  // value can only be the tint.
  a->graphics().beginFill(0xFFFFFF);
  a->graphics().drawRect(0, 0, 20, 20);
  auto b = d.stage().addChild(rt::make<rt::Shape>());
  b->graphics().beginFill(0xFFFFFF);
  b->graphics().drawRect(0, 0, 20, 20);
  b->setX(200);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 180);
  rt::Renderer renderer;
  // Built on the renderer, so it is declared after it and destroyed before it.
  rt::RetainedFrame frame(renderer);
  frame.setTarget(s, rt::Matrix{}, 0xFFFFFF);
  frame.setTint(true);
  auto pixel = [&](int x, int y) {
    // Reads the raw word from the target, where opaque white is 0xFFFFFFFF.
    return reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                  y * cairo_image_surface_get_stride(s))[x];
  };
  frame.update(d.stage());
  EXPECT_NE(pixel(100, 100), 0xFFFFFFFFu) << "the first, whole redraw is tinted";
  // Nothing changes: nothing is drawn, and that tint stays.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame.update(d.stage()).empty());
  EXPECT_NE(pixel(100, 100), 0xFFFFFFFFu);
  EXPECT_NE(pixel(205, 5), 0xFFFFFFFFu);
  // The square goes from rows 0 to 20 down to rows 100 to 120, still within columns 0 to 20. The
  // point (10,110) is inside its new place; the other points tested lie clear of both.
  a->setY(100);
  frame.update(d.stage());
  EXPECT_NE(pixel(10, 110), 0xFFFFFFFFu) << "where a moved is tinted";
  EXPECT_EQ(pixel(100, 100), 0xFFFFFFFFu) << "the old tint is gone";
  // This point lies on the second shape, which did not change. Its tint came from the first redraw
  // and has to go although nothing there is damaged.
  EXPECT_EQ(pixel(205, 5), 0xFFFFFFFFu);
  EXPECT_EQ(pixel(100, 60), 0xFFFFFFFFu);
  cairo_surface_destroy(s);
}

// The second scale is about 0.536, which makes the stage some 128.6 x 96.4 pixels, so edges at
// whole stage units mostly fall between pixels. Comparing with 1.0 exactly works because the
// parameter is that very literal.
INSTANTIATE_TEST_SUITE_P(Scales, Damage, ::testing::Values(1.0, 600.0 / 1120),
                         [](const auto& info) { return info.param == 1.0 ? "Stage" : "Window"; });

}  // namespace
