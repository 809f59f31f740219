// One busy 640 × 1120 frame drawn through the display tree, and the same picture drawn
// by plain Cairo and Pango calls, so the tree's cost reads as a ratio of the raw cost.
// The scene: 150 sprites with alpha, 40 vector shapes, 30 text fields, 20 rotated and
// scaled bitmaps and 10 masked groups, built from one description for both.
//
// The damage cases draw the same scene into a kept picture that redraws only what changed,
// each against a full redraw of the same frame: nothing moving, ten leaves moving, every
// leaf moving (BM_Damage_<case>_Kept over BM_Damage_<case>_Full is the ratio to read).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/RetainedFrame.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/text/Fonts.h"

namespace {

constexpr int kW = 640, kH = 1120;

// The alpha is the whole object's: buildTree sets it on the sprite, Raw::draw multiplies it into
// the fill's 0.9.
struct SpriteItem {
  double x, y, w, h, alpha;
  std::uint32_t color;
};
struct ShapeItem {
  double x, y, r;
  std::uint32_t fill, line;
};
struct TextItem {
  double x, y;
  std::string text;
  std::uint32_t color;
};
// x and y are where the picture's centre lands, not its corner; rotation is in degrees, and both
// painters convert it to radians.
struct BitmapItem {
  double x, y, rotation, scale, alpha;
};
struct MaskItem {
  double x, y;
};

// The one description both painters read, so a changed item reaches both pictures. A change to how
// an item is drawn has to be made in buildTree and in Raw::draw.
struct Scene {
  std::vector<SpriteItem> sprites;
  std::vector<ShapeItem> shapes;
  std::vector<TextItem> texts;
  std::vector<BitmapItem> bitmaps;
  std::vector<MaskItem> masks;
  std::shared_ptr<rt::BitmapData> picture;  // 64 × 64, soft-edged
};

Scene makeScene() {
  Scene s;
  // Ten columns and fifteen rows; the integer division gives the row before the conversion to
  // double. Item 23 is in column 3, row 2: x 194, y 154, alpha 0.35 + 0.04 * 8 = 0.67.
  for (int i = 0; i < 150; ++i) {
    s.sprites.push_back({double(i % 10) * 62 + 8, double(i / 10) * 72 + 10, 54, 60,
                         0.35 + 0.04 * (i % 15), 0x102030u * std::uint32_t(1 + i % 7)});
  }
  for (int i = 0; i < 40; ++i) {
    s.shapes.push_back({double(i % 8) * 78 + 40, double(i / 8) * 200 + 60, 22.0 + i % 5 * 4,
                        0x30A050u + std::uint32_t(i) * 0x050301u, 0x202020u});
  }
  const char* lines[] = {"本日のおすすめ 1,250 コイン", "Lv.12 カフェ・トッフィル",
                         "新しいメニューが3種類追加されました！", "スタッフ募集中", "120.50B /秒"};
  for (int i = 0; i < 30; ++i) {
    s.texts.push_back({double(i % 3) * 210 + 6, double(i / 3) * 110 + 30, lines[i % 5],
                       i % 2 ? 0x1C3C73u : 0xF74865u});
  }
  for (int i = 0; i < 20; ++i) {
    s.bitmaps.push_back({double(i % 5) * 128 + 64, double(i / 5) * 260 + 120, i * 17.0,
                         0.7 + 0.04 * i, i % 3 ? 1.0 : 0.7});
  }
  for (int i = 0; i < 10; ++i)
    s.masks.push_back({double(i % 5) * 128 + 64, double(i / 5) * 500 + 300});
  s.picture = std::make_shared<rt::BitmapData>(64, 64, true, 0);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      // Distance from the centre in units of 32 pixels. The alpha is 249 at the four middle
      // pixels, falls linearly and reaches 0 at 32 pixels. In the corners d is about 1.39, so the
      // clamp keeps a negative value from reaching the unsigned conversion.
      const double d = std::hypot(x - 31.5, y - 31.5) / 32;
      const auto a = std::uint32_t(std::clamp(1.0 - d, 0.0, 1.0) * 255);
      s.picture->setPixel32(
          x, y, a << 24 | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 4) << 8 | 0x80);
    }
  }
  return s;
}

// --- the display tree -----------------------------------------------------------------------

struct Tree {
  std::shared_ptr<rt::Stage> stage;
  std::shared_ptr<rt::Sprite> root;  // holds everything; moved to make every leaf move
};

// Items are added in the order in which Raw::draw paints them; later ones cover earlier ones, so
// the two orders must agree. DamageCase also relies on the sprites being the root's children 0 to
// 149.
Tree buildTree(const Scene& s) {
  auto realStage = rt::make<rt::Stage>(kW, kH);
  // Not the stage but the sprite returned as Tree::root; realStage is what the renderer is given.
  auto stage = realStage->addChild(rt::make<rt::Sprite>());
  for (const auto& it : s.sprites) {
    auto sp = stage->addChild(rt::make<rt::Sprite>());
    sp->setX(it.x);
    sp->setY(it.y);
    sp->setAlpha(it.alpha);
    sp->graphics().beginFill(it.color, 0.9);
    // 12 is the full width of the corner's ellipse, which matches the radius 6 that Raw::draw
    // gives roundRect.
    sp->graphics().drawRoundRect(0, 0, it.w, it.h, 12);
    sp->graphics().endFill();
  }
  for (const auto& it : s.shapes) {
    auto sh = stage->addChild(rt::make<rt::Shape>());
    sh->setX(it.x);
    sh->setY(it.y);
    auto& g = sh->graphics();
    // The line style stays in force for both figures below, which is why Raw::draw strokes the
    // circle and the curve alike.
    g.lineStyle(2, it.line);
    g.beginFill(it.fill, 0.8);
    g.drawCircle(0, 0, it.r);
    g.endFill();
    g.beginFill(it.fill ^ 0xFFFFFF, 0.6);
    g.moveTo(-it.r, it.r);
    g.curveTo(0, -2 * it.r, it.r, it.r);
    g.lineTo(-it.r, it.r);
    g.endFill();
  }
  for (const auto& it : s.texts) {
    auto tf = stage->addChild(rt::make<rt::TextField>());
    tf->setDefaultTextFormat(rt::TextFormat("IPAGothic", 20, it.color));
    tf->setX(it.x);
    tf->setY(it.y);
    tf->setWidth(200);
    tf->setHeight(56);
    tf->setWordWrap(true);
    tf->setText(it.text);
  }
  for (const auto& it : s.bitmaps) {
    auto b = stage->addChild(rt::make<rt::Bitmap>(s.picture, true));
    // Rotate and scale about the picture's centre.
    rt::Matrix m;
    // Each step applies after the ones before it. For item 0 (scale 0.7, no rotation, centre 64,
    // 120) the picture's corner goes from (-32, -32) to (-22.4, -22.4) and ends at (41.6, 97.6).
    m.translate(-32, -32);
    m.scale(it.scale, it.scale);
    m.rotate(it.rotation * M_PI / 180);
    m.translate(it.x, it.y);
    b->setMatrix(m);
    b->setAlpha(it.alpha);
  }
  for (const auto& it : s.masks) {
    auto group = stage->addChild(rt::make<rt::Sprite>());
    group->setX(it.x);
    group->setY(it.y);
    group->graphics().beginFill(0xE0C040);
    group->graphics().drawRect(-60, -60, 120, 120);
    group->graphics().endFill();
    auto inner = group->addChild(rt::make<rt::Shape>());
    inner->graphics().beginFill(0x4060E0, 0.7);
    inner->graphics().drawEllipse(-70, -20, 140, 40);
    inner->graphics().endFill();
    auto pic = group->addChild(rt::make<rt::Bitmap>(s.picture));
    pic->setX(-32);
    pic->setY(-32);
    // The mask is the group's sibling, not its child, so it needs the same position set on its
    // own; moving one without the other would shift the cut-out.
    auto mask = stage->addChild(rt::make<rt::Shape>());
    mask->setX(it.x);
    mask->setY(it.y);
    mask->graphics().beginFill(0);
    mask->graphics().drawCircle(0, 0, 50);
    mask->graphics().endFill();
    group->setMask(mask);
  }
  return {realStage, stage};
}

// --- the same picture by hand -----------------------------------------------------------------

struct Raw {
  // Held by reference, so the scene must outlive this object. layouts[i] belongs to s.texts[i], so
  // the texts must keep their number and order after construction.
  const Scene& s;
  std::vector<PangoLayout*> layouts;

  // The layouts are made once, before the timed loop, so draw does not pay for building them on
  // each frame.
  explicit Raw(const Scene& scene) : s(scene) {
    PangoFontDescription* fd = pango_font_description_from_string("IPAGothic");
    pango_font_description_set_absolute_size(fd, 20 * PANGO_SCALE);
    for (const auto& it : s.texts) {
      PangoLayout* l = pango_layout_new(rt::text::pangoContext());
      pango_layout_set_font_description(l, fd);
      pango_layout_set_text(l, it.text.c_str(), -1);
      // The text field's width of 200 less 2 on either side; draw shifts the text by the same 2.
      pango_layout_set_width(l, 196 * PANGO_SCALE);
      pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
      layouts.push_back(l);
    }
    pango_font_description_free(fd);
  }
  ~Raw() {
    for (auto* l : layouts) g_object_unref(l);
  }

  static void rgba(cairo_t* cr, std::uint32_t c, double a) {
    cairo_set_source_rgba(cr, (c >> 16 & 0xFF) / 255.0, (c >> 8 & 0xFF) / 255.0, (c & 0xFF) / 255.0,
                          a);
  }
  // Only the corners are drawn explicitly: cairo_arc joins the current point to its start with a
  // straight line, which makes three sides, and closing the path adds the fourth. The new sub-path
  // keeps the first arc from being joined to a leftover point.
  static void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
  }

  // dx: the whole picture's offset, as the tree's root moves.
  void draw(cairo_surface_t* target, double dx = 0) {
    cairo_t* cr = cairo_create(target);
    // The same tolerance as the tree's renderer, so both split curves equally finely and the times
    // stay comparable.
    cairo_set_tolerance(cr, rt::Renderer::kTolerance);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_matrix_t base;
    cairo_matrix_init_translate(&base, dx, 0);
    for (const auto& it : s.sprites) {
      // Setting the matrix afresh drops the previous item's translation; without it the offsets
      // would add up.
      cairo_set_matrix(cr, &base);
      cairo_translate(cr, it.x, it.y);
      rgba(cr, it.color, 0.9 * it.alpha);
      roundRect(cr, 0, 0, it.w, it.h, 6);
      cairo_fill(cr);
    }
    for (const auto& it : s.shapes) {
      cairo_set_matrix(cr, &base);
      cairo_translate(cr, it.x, it.y);
      cairo_arc(cr, 0, 0, it.r, 0, 2 * M_PI);
      rgba(cr, it.fill, 0.8);
      // The fill keeps the path so that the stroke can use it and lie on top; the stroke then
      // clears it for the next figure.
      cairo_fill_preserve(cr);
      rgba(cr, it.line, 1);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
      cairo_move_to(cr, -it.r, it.r);
      // The cubic form of the tree's quadratic curve: each control point lies two thirds of the
      // way from an end to the quadratic one at (0, -2r). For r = 30 the ends are (-30, 30) and
      // (30, 30), the control point is (0, -60), and the cubic ones are (-10, -30) and (10, -30).
      cairo_curve_to(cr, -it.r / 3, -it.r, it.r / 3, -it.r, it.r, it.r);
      cairo_line_to(cr, -it.r, it.r);
      rgba(cr, it.fill ^ 0xFFFFFF, 0.6);
      cairo_fill_preserve(cr);
      rgba(cr, it.line, 1);
      cairo_stroke(cr);
    }
    for (std::size_t i = 0; i < s.texts.size(); ++i) {
      cairo_set_matrix(cr, &base);
      cairo_translate(cr, s.texts[i].x + 2, s.texts[i].y + 2);
      rgba(cr, s.texts[i].color, 1);
      pango_cairo_show_layout(cr, layouts[i]);
    }
    for (const auto& it : s.bitmaps) {
      cairo_set_matrix(cr, &base);
      // Cairo applies the latest transformation to the coordinates first, so these calls stand in
      // the reverse order of the matrix steps in buildTree.
      cairo_translate(cr, it.x, it.y);
      cairo_rotate(cr, it.rotation * M_PI / 180);
      cairo_scale(cr, it.scale, it.scale);
      cairo_translate(cr, -32, -32);
      cairo_set_source_surface(cr, s.picture->surface(), 0, 0);
      // The filter belongs to the pattern that cairo_set_source_surface has just made, so it must
      // be set after each such call.
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
      cairo_paint_with_alpha(cr, it.alpha);
    }
    for (const auto& it : s.masks) {
      // A clip can only shrink, so the restore at the loop's end has to lift it. Otherwise the
      // next circle, 128 pixels away with radius 50, would leave an empty clip and nothing more
      // would show.
      cairo_save(cr);
      cairo_set_matrix(cr, &base);
      cairo_translate(cr, it.x, it.y);
      cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
      cairo_clip(cr);
      rgba(cr, 0xE0C040, 1);
      cairo_rectangle(cr, -60, -60, 120, 120);
      cairo_fill(cr);
      // The inner pair undoes only the scaling. The path is not part of the saved state, so the
      // ellipse with half-axes 70 and 20 survives, while the picture after it is placed unscaled.
      cairo_save(cr);
      cairo_scale(cr, 70, 20);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      rgba(cr, 0x4060E0, 0.7);
      cairo_fill(cr);
      cairo_set_source_surface(cr, s.picture->surface(), -32, -32);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(target);
  }
};

// The member order matters: buildTree reads the scene, so the scene comes first, and the run loop
// is made before the tree and destroyed after it.
struct Fixture {
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  Scene scene = makeScene();
  Tree tree = buildTree(scene);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  ~Fixture() { cairo_surface_destroy(target); }
};

// Built on the first call and then shared by the still, moving and damage cases, so a case that
// moves the tree has to put it back.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// A still screen: every leaf stands where it stood last frame (most of a game screen).
void BM_StillFrame_Tree(benchmark::State& state) {
  Fixture& f = fixture();
  f.tree.root->setX(0);
  for (auto _ : state) {
    rt::Renderer::shared().renderStage(*f.tree.stage, f.target, rt::Matrix{}, 0xFFFFFF);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(f.target));
  }
}
BENCHMARK(BM_StillFrame_Tree)->Unit(benchmark::kMillisecond);

void BM_StillFrame_Raw(benchmark::State& state) {
  Fixture& f = fixture();
  Raw raw(f.scene);
  for (auto _ : state) {
    raw.draw(f.target);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(f.target));
  }
}
BENCHMARK(BM_StillFrame_Raw)->Unit(benchmark::kMillisecond);

// Everything moves by a fraction of a pixel each frame, so nothing can be reused.
double phase(std::uint64_t i) { return double(i % 10) * 0.1 + 0.05; }

// The offsets run 0.05, 0.15 up to 0.95 and then repeat, so the root never stands on a whole pixel
// and no two successive frames match.
void BM_MovingFrame_Tree(benchmark::State& state) {
  Fixture& f = fixture();
  std::uint64_t i = 0;
  for (auto _ : state) {
    f.tree.root->setX(phase(i++));
    rt::Renderer::shared().renderStage(*f.tree.stage, f.target, rt::Matrix{}, 0xFFFFFF);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(f.target));
  }
  f.tree.root->setX(0);
}
BENCHMARK(BM_MovingFrame_Tree)->Unit(benchmark::kMillisecond);

void BM_MovingFrame_Raw(benchmark::State& state) {
  Fixture& f = fixture();
  Raw raw(f.scene);
  std::uint64_t i = 0;
  for (auto _ : state) {
    // The same offsets in the same order as the root gets in BM_MovingFrame_Tree.
    raw.draw(f.target, phase(i++));
    benchmark::DoNotOptimize(cairo_image_surface_get_data(f.target));
  }
}
BENCHMARK(BM_MovingFrame_Raw)->Unit(benchmark::kMillisecond);

// --- damage: a kept picture against a full redraw of the same frame --------------------------

// One tree drawn either way, by a renderer of its own.
struct DamageCase {
  // A tree of its own, so leaves moved here do not disturb the fixture's. The constructor's call
  // to fixture() also makes sure that the run loop exists before this tree is built.
  Tree tree;
  std::vector<std::pair<std::shared_ptr<rt::DisplayObject>, rt::Point>> all;  // with their places
  // Indices into all: 1, 14, 37, 40, 63, 76, 99, 102, 125 and 138. They are below 150, so each is
  // a sprite; a change to the sprite count or the child order would break that.
  std::vector<std::size_t> ten;  // ten small leaves spread over the screen
  rt::Renderer renderer;
  // Must stay declared after renderer, because members are initialised in this order.
  rt::RetainedFrame kept{renderer};
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  std::uint64_t frame = 0;

  DamageCase() : tree(buildTree(fixture().scene)) {
    for (const auto& c : tree.root->children()) all.push_back({c, {c->x(), c->y()}});
    // Sprites spread over the screen: every column once, rows from top to bottom.
    for (std::size_t i = 0; i < 10; ++i) ten.push_back(i * 3 / 2 * 10 + (i * 3 + 1) % 10);
    // The same target, matrix and background that redraw passes, so both ways aim at the same
    // frame.
    kept.setTarget(target, rt::Matrix{}, 0xFFFFFF);
  }
  ~DamageCase() { cairo_surface_destroy(target); }
  // Counts from the stored place, not the current one, so the leaves never drift. In frame 3 a
  // leaf stands 0.35 to the right of its place and 0.175 below it.
  void move(std::size_t i) {
    const double p = phase(frame);
    all[i].first->setX(all[i].second.x + p);
    all[i].first->setY(all[i].second.y + p / 2);
  }
  void moveTen() {
    ++frame;
    for (std::size_t i : ten) move(i);
  }
  // Moves the root's direct children, where each masked group and its mask are separate entries;
  // both get the same offset, so the cut-out stays in line.
  void moveAll() {
    ++frame;
    for (std::size_t i = 0; i < all.size(); ++i) move(i);
  }
  void keep() {
    kept.update(*tree.stage);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
  }
  void redraw() {
    renderer.renderStage(*tree.stage, target, rt::Matrix{}, 0xFFFFFF);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
  }
};

void BM_Damage_Still_Kept(benchmark::State& state) {
  DamageCase c;
  for (int i = 0; i < 3; ++i) c.keep();  // settled: copies made, nothing left to redraw
  for (auto _ : state) c.keep();
}
BENCHMARK(BM_Damage_Still_Kept)->Unit(benchmark::kMillisecond);

void BM_Damage_Still_Full(benchmark::State& state) {
  DamageCase c;
  // As many untimed frames as in the kept case, so both start equally warmed up.
  for (int i = 0; i < 3; ++i) c.redraw();
  for (auto _ : state) c.redraw();
}
BENCHMARK(BM_Damage_Still_Full)->Unit(benchmark::kMillisecond);

void BM_Damage_TenMoving_Kept(benchmark::State& state) {
  DamageCase c;
  for (int i = 0; i < 3; ++i) c.keep();
  // The moving is timed too, here and in the matching full case, so it adds the same work to both
  // sides of the ratio.
  for (auto _ : state) {
    c.moveTen();
    c.keep();
  }
}
BENCHMARK(BM_Damage_TenMoving_Kept)->Unit(benchmark::kMillisecond);

void BM_Damage_TenMoving_Full(benchmark::State& state) {
  DamageCase c;
  for (int i = 0; i < 3; ++i) c.redraw();
  for (auto _ : state) {
    c.moveTen();
    c.redraw();
  }
}
BENCHMARK(BM_Damage_TenMoving_Full)->Unit(benchmark::kMillisecond);

void BM_Damage_AllMoving_Kept(benchmark::State& state) {
  DamageCase c;
  for (int i = 0; i < 3; ++i) c.keep();
  for (auto _ : state) {
    c.moveAll();
    c.keep();
  }
}
BENCHMARK(BM_Damage_AllMoving_Kept)->Unit(benchmark::kMillisecond);

void BM_Damage_AllMoving_Full(benchmark::State& state) {
  DamageCase c;
  for (int i = 0; i < 3; ++i) c.redraw();
  for (auto _ : state) {
    c.moveAll();
    c.redraw();
  }
}
BENCHMARK(BM_Damage_AllMoving_Full)->Unit(benchmark::kMillisecond);

}  // namespace

// Expands to main(), so a program can hold it only once. The BENCHMARK lines have registered their
// cases before it starts.
BENCHMARK_MAIN();
