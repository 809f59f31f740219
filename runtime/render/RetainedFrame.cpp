#include "runtime/render/RetainedFrame.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapData.h"
#include "runtime/webview/StageWebView.h"

namespace rt {
namespace {

// Marks an object changed without asking the run loop for another frame (the frame that
// collects is the one being drawn).
void flag(DisplayObject& o) {
  o.damageState().self = true;
  for (DisplayObject* p = o.parent(); p && !p->damageState().below; p = p->parent())
    p->damageState().below = true;
}

bool flagged(const DisplayObject& o) { return o.damageState().self || o.damageState().below; }

// Clears the marks of a tree that is not on the stage (a mask standing outside it): they
// were read, and the tree is measured afresh when it joins the stage.
void clearMarks(DisplayObject& o) {
  auto& d = o.damageState();
  if (!d.self && !d.below) return;
  d.self = d.below = false;
  if (auto* c = o.asContainer())
    for (const auto& child : c->children()) clearMarks(*child);
}

std::uint64_t signature(const BitmapData* data) {
  if (!data) return 1;
  const auto p = reinterpret_cast<std::uintptr_t>(data);
  return (std::uint64_t(p) * 0x9E3779B97F4A7C15ull) ^ (data->version() << 1) ^
         (data->disposed() ? 1 : 0);
}

// What the pixel data an object shows look like now (changes when any of them is written).
std::uint64_t pixelSignature(const DisplayObject& o) {
  if (auto* b = dynamic_cast<const Bitmap*>(&o)) return signature(b->bitmapData().get());
  const Graphics* g = nullptr;
  if (auto* s = dynamic_cast<const Sprite*>(&o)) {
    g = &s->graphics();
  } else if (auto* sh = dynamic_cast<const Shape*>(&o)) {
    g = &sh->graphics();
  }
  std::uint64_t sig = 7;
  if (!g) return sig;
  for (const auto& c : g->commands()) {
    if (auto* f = std::get_if<GraphicsCommand::BeginBitmapFill>(&c))
      sig = sig * 31 + signature(f->bitmap.get());
  }
  return sig;
}

// Whether a mask may draw differently: it or something inside it changed, or it moved with
// an ancestor.
bool maskChanged(const DisplayObject& mask) {
  if (flagged(mask)) return true;
  for (const DisplayObject* p = mask.parent(); p; p = p->parent())
    if (p->damageState().self) return true;
  return false;
}

// Grows r to cover add, zero-sized rectangles included (they still mark where a leaf is);
// anything not finite covers everything.
void cover(Rectangle& r, bool& has, const Rectangle& add) {
  constexpr double kAll = 1e9;
  Rectangle a = add;
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(a.width) ||
      !std::isfinite(a.height)) {
    a = Rectangle(-kAll, -kAll, 2 * kAll, 2 * kAll);
  }
  if (!has) {
    r = a;
    has = true;
    return;
  }
  const double x0 = std::min(r.x, a.x), y0 = std::min(r.y, a.y);
  const double x1 = std::max(r.right(), a.right()), y1 = std::max(r.bottom(), a.bottom());
  r = Rectangle(x0, y0, x1 - x0, y1 - y0);
}

bool shows(const ColorTransform& ct) { return !(ct.alphaMultiplier == 0 && ct.alphaOffset <= 0); }

bool drawable(const Matrix& m) {
  const double det = m.determinant();
  return det != 0 && std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Walks the marked parts of the tree, measuring where each subtree draws as the renderer draws
// it (visible, not a mask, not fully transparent, cut to its mask's box), and records the old
// and new areas of everything that changed itself.
struct Collector {
  Stage& stage;
  Renderer& renderer;
  std::vector<Rectangle> areas;

  void measure(DisplayObject& n, const Matrix& world, const ColorTransform& ct, bool live,
               bool force) {
    auto& d = n.damageState();
    const bool redo = force || d.self;
    if (!redo && !d.below) return;
    const bool hadOld = d.shown;
    const Rectangle old = d.rect;
    d.self = d.below = false;

    Rectangle acc, reach;
    bool any = false, reaches = false;
    if (live) {
      if (auto ink = renderer.inkBounds(n)) {
        acc = world.transformRect(*ink);
        any = true;
        cover(reach, reaches, acc);
      }
    }
    if (auto* c = n.asContainer()) {
      for (const auto& child : c->children()) {
        const Matrix cw = child->matrix().then(world);
        const ColorTransform cct = ct.concatenated(child->colorTransform());
        const bool childLive =
            live && child->visible() && !child->isMask() && shows(cct) && drawable(cw);
        measure(*child, cw, cct, childLive, redo);
        const auto& cd = child->damageState();
        if (cd.shown) {
          acc = any ? acc.unionWith(cd.rect) : cd.rect;
          any = true;
        }
        if (cd.reaches) cover(reach, reaches, cd.reach);
      }
    }
    d.reaches = live && reaches;
    d.reach = d.reaches ? reach : Rectangle{};
    if (any && live && n.mask()) {
      const DisplayObject& mask = *n.mask();
      Rectangle box = mask.transformTo(&stage).transformRect(mask.getBounds(&mask));
      box = Rectangle(box.x - 2, box.y - 2, box.width + 4, box.height + 4);
      acc = acc.intersects(box) ? acc.intersection(box) : Rectangle{};
    }
    d.shown = live && any && !acc.isEmpty();
    d.rect = d.shown ? acc : Rectangle{};
    if (redo) {
      if (hadOld) areas.push_back(old);
      if (d.shown) areas.push_back(d.rect);
    }
  }
};

}  // namespace

void collectDamage(Stage& stage, Renderer& renderer) {
  // Pixel data written in place: no setter tells the objects showing it.
  for (DisplayObject* o : DisplayObject::pixelUsers()) {
    if (o->stage() != &stage) continue;
    const std::uint64_t sig = pixelSignature(*o);
    if (sig != o->damageState().pixels) {
      o->damageState().pixels = sig;
      flag(*o);
    }
  }
  // Masks draw nothing themselves; what they cut changes with them.
  for (DisplayObject* o : DisplayObject::maskedObjects()) {
    const auto& mask = o->mask();
    if (!mask || o->stage() != &stage || !maskChanged(*mask)) continue;
    flag(*o);
    DisplayObject* top = mask->root();
    if (top != &stage && !dynamic_cast<Stage*>(top)) clearMarks(*top);
  }
  Collector c{stage, renderer, {}};
  c.measure(stage, Matrix{}, ColorTransform{}, true, false);
  for (const Rectangle& r : c.areas) stage.addDamage(r);
}

RetainedFrame::RetainedFrame(Renderer& renderer) : renderer_(renderer) {}

void RetainedFrame::setTarget(cairo_surface_t* target, const Matrix& base,
                              std::uint32_t background) {
  const int w = target ? cairo_image_surface_get_width(target) : 0;
  const int h = target ? cairo_image_surface_get_height(target) : 0;
  if (target == target_ && w == width_ && h == height_ && base == base_ &&
      background == background_) {
    return;
  }
  target_ = target;
  width_ = w;
  height_ = h;
  base_ = base;
  background_ = background;
  all_ = true;
}

const std::vector<PixelRect>& RetainedFrame::update(Stage& stage) {
  redrawn_.clear();
  if (!target_) return redrawn_;
  const auto self = stage.weak_from_this();
  if (self.owner_before(stage_) || stage_.owner_before(self) || stage_.expired()) {
    stage_ = self;
    all_ = true;
  }
  collectDamage(stage, renderer_);
  std::vector<Rectangle> areas;
  if (!stage.damageSince(serial_, areas)) all_ = true;
  serial_ = stage.damageSerial();

  // Web-view panels stand above the tree and are no display objects: compare them whole.
  std::vector<Panel> panels;
  for (const auto& p : StageWebView::panels()) {
    const std::string& shown = p.title.empty() ? p.location : p.title;
    panels.push_back({p.viewPort, p.loading ? "\x01" : shown});
  }
  if (panels != panels_) {
    for (const auto* list : {&panels_, &panels})
      for (const auto& p : *list) {
        const Rectangle& r = p.viewPort;
        areas.push_back(Rectangle(r.x - 2, r.y - 2, r.width + 4, r.height + 4));
      }
    panels_ = std::move(panels);
  }

  std::vector<PixelRect> rects;
  if (all_) {
    rects.push_back({0, 0, width_, height_});
  } else {
    for (const Rectangle& a : areas) {
      const PixelRect r = Renderer::pixelBounds(a, base_).clipped(width_, height_);
      if (!r.empty()) rects.push_back(r);
    }
  }
  all_ = false;
  if (rects.empty()) {
    renderer_.renderRegions(stage, target_, base_, background_, {});
    return redrawn_;
  }
  rects = merged(std::move(rects));
  // The last tint goes with the next redraw, so an idle picture keeps showing it.
  std::vector<PixelRect> drawn = rects;
  if (!tinted_.empty()) {
    drawn.insert(drawn.end(), tinted_.begin(), tinted_.end());
    drawn = merged(std::move(drawn));
    tinted_.clear();
  }
  renderer_.renderRegions(stage, target_, base_, background_, drawn, true);
  if (tint_) {
    cairo_t* cr = cairo_create(target_);
    cairo_set_source_rgba(cr, 1, 0, 0.6, 0.25);
    for (const PixelRect& r : rects) cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target_);
    tinted_ = rects;
  }
  redrawn_ = std::move(drawn);
  return redrawn_;
}

// Drops rectangles that another covers, merges pairs whose union redraws few more pixels than
// the two (overlapping ones stay apart otherwise, so that a crowd of movers does not chain
// into one box), then the pairs that waste least until at most kMaxRects remain; the whole
// picture when they cover most of it.
std::vector<PixelRect> RetainedFrame::merged(std::vector<PixelRect> rects) const {
  const PixelRect whole{0, 0, width_, height_};
  const long wholeArea = whole.area();
  // A changed object logs where it stood and stands, and the objects around and inside it that
  // changed with it log much the same places: a busy frame has hundreds, most inside others.
  std::sort(rects.begin(), rects.end(),
            [](const PixelRect& a, const PixelRect& b) { return a.area() > b.area(); });
  std::vector<PixelRect> distinct;
  for (const auto& r : rects) {
    const auto covers = [&](const PixelRect& o) {
      return o.x <= r.x && o.y <= r.y && o.x + o.w >= r.x + r.w && o.y + o.h >= r.y + r.h;
    };
    if (!r.empty() && std::none_of(distinct.begin(), distinct.end(), covers)) distinct.push_back(r);
  }
  rects = std::move(distinct);
  long total = 0;
  for (const auto& r : rects) total += r.area();
  if (total * 10 >= wholeArea * 6) return {whole};
  // Very many apart: first fold them into bands across the picture.
  if (rects.size() > 256) {
    constexpr int kBand = 128;
    std::vector<PixelRect> bands((height_ + kBand - 1) / kBand + 1);
    for (const auto& r : rects) {
      auto& b = bands[std::size_t(std::clamp((r.y + r.h / 2) / kBand, 0, int(bands.size()) - 1))];
      b = b.united(r);
    }
    rects.clear();
    for (const auto& b : bands)
      if (!b.empty()) rects.push_back(b);
  }
  auto waste = [](const PixelRect& a, const PixelRect& b) {
    return a.united(b).area() - a.area() - b.area();
  };
  for (bool again = true; again;) {
    again = false;
    for (std::size_t i = 0; i < rects.size() && !again; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const PixelRect& a = rects[i];
        const PixelRect& b = rects[j];
        if (waste(a, b) <= kMergeWaste) {
          rects[i] = a.united(b);
          rects.erase(rects.begin() + long(j));
          again = true;
          break;
        }
      }
    }
  }
  while (rects.size() > kMaxRects) {
    std::size_t bi = 0, bj = 1;
    long best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        const long w = waste(rects[i], rects[j]);
        if (best < 0 || w < best) best = w, bi = i, bj = j;
      }
    rects[bi] = rects[bi].united(rects[bj]);
    rects.erase(rects.begin() + long(bj));
  }
  total = 0;
  for (const auto& r : rects) total += r.area();
  if (total * 10 >= wholeArea * 6) return {whole};
  return rects;
}

}  // namespace rt
