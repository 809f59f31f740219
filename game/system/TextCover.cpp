#include "game/system/TextCover.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <variant>

#include "game/EffectComment.h"
#include "game/clips/AreaMC.h"
#include "game/clips/character/CharacterBase.h"
#include "game/clips/character/CharacterFukidashi.h"
#include "game/clips/character/Customer.h"
#include "game/clips/kitchen/Carry.h"
#include "game/stages/STAGE_BASE.h"
#include "game/system/TapReach.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

// What paints at least this opaque hides the ink beneath it.
constexpr double kOpaque = 0.9;
// What paints at least this opaque over a whole text dims it into the background: what is
// drawn above that belongs to a layer over it.
constexpr double kDimmer = 0.3;
// A cover or a cut up to this deep is the edge of the ink, not a part of the text.
constexpr double kSlack = 2;
// An edge beneath a text shows against it sooner than a cover: one more pixel and it cuts.
constexpr double kEdgeSlack = 1;
// A button keeps this much of its panel around it.
constexpr double kPanelRoom = 4;
// A button at least this large carries a caption; smaller ones are badges and marks.
constexpr double kButtonWidth = 60;
constexpr double kButtonHeight = 30;

// The vector drawing of a sprite or a shape.
const rt::Graphics* graphicsOf(const rt::DisplayObject& o) {
  if (const auto* s = dynamic_cast<const rt::Sprite*>(&o)) return &s->graphics();
  if (const auto* s = dynamic_cast<const rt::Shape*>(&o)) return &s->graphics();
  return nullptr;
}

// Something drawn: a drawing or a picture, in drawing order.
struct Paint {
  const rt::DisplayObject* owner;
  rt::Rectangle shown;  // its bounds as the masks let them through, in global coordinates
  rt::Matrix toLocal;   // from global coordinates to its own
  double alpha;         // its alpha with its ancestors'

  // Whether it paints the global point at least `opacity` opaque (with its lines alone).
  bool paints(double x, double y, double opacity, bool linesOnly = false) const {
    if (!shown.contains(x, y) || alpha < opacity) return false;
    const rt::Point p = toLocal.transformPoint({x, y});
    const double need = opacity / alpha;
    if (const rt::Graphics* g = graphicsOf(*owner))
      return linesOnly ? g->linePaints(p.x, p.y, need) : g->paints(p.x, p.y, need);
    if (linesOnly) return false;
    if (const auto* b = dynamic_cast<const rt::Bitmap*>(owner)) {
      const auto& data = b->bitmapData();
      if (!data) return false;
      const auto px =
          data->getPixel32(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
      return (px >> 24) >= need * 255;
    }
    return false;
  }
};

struct Words {
  std::string label;
  const rt::DisplayObject* owner;  // the text field, or the picture the caption is on
  rt::Rectangle ink;               // global
  rt::Rectangle visible;           // the part on the screen
  rt::Rectangle fixed;             // the part fixed edges let through: masks that do not
                                   // scroll, its picture's edges
  rt::Rectangle shown;             // the part every mask lets through, as the player sees it
  const rt::DisplayObject* cutBy;  // the nearest object whose mask or edge cuts it, if any
  std::size_t below;               // how many paints are drawn before it
};

rt::Rectangle globalRect(const rt::DisplayObject& o, const rt::Rectangle& local) {
  return o.concatenatedMatrix().transformRect(local);
}

// A talk bubble of a staff member or a customer.
bool isBubble(const rt::DisplayObject* o) {
  return dynamic_cast<const CharacterFukidashi*>(o) || dynamic_cast<const EffectComment*>(o);
}

const rt::DisplayObject* bubbleOf(const rt::DisplayObject* o) {
  for (; o; o = o->parent())
    if (isBubble(o)) return o;
  return nullptr;
}

// Staff, customers and the kitchen's runners stand, walk and float in front of the cafe and of
// each other, and their stand-in parts (a runner's dish too) carry labels the rig lays over
// one another: the depth of a scene, not a layout. Their talk bubbles are read as any text.
bool inFigure(const rt::DisplayObject* o) {
  for (; o; o = o->parent()) {
    if (isBubble(o)) return false;
    if (dynamic_cast<const CharacterBase*>(o) || dynamic_cast<const Customer*>(o) ||
        dynamic_cast<const Carry*>(o))
      return true;
  }
  return false;
}

// The scene with depth the object is part of, if any: the cafe floor, or the cooking stage's
// picture with its pile of finished dishes.
const rt::DisplayObject* inScene(const rt::DisplayObject* o) {
  for (; o; o = o->parent())
    if (dynamic_cast<const AreaMC*>(o) || dynamic_cast<const STAGE_BASE*>(o)) return o;
  return nullptr;
}

// Whether the masked object's content runs past its mask: a list or a view that scrolls,
// whose edge cuts what is scrolled half out of it.
bool scrolls(const rt::DisplayObject& masked) {
  const rt::Rectangle content = masked.getBounds(nullptr);
  const rt::Rectangle window = masked.mask()->getBounds(nullptr);
  return content.height > window.height + kSlack || content.width > window.width + kSlack;
}

struct Collector {
  rt::Rectangle screen;
  std::vector<Words> words;
  std::vector<Paint> paints;

  void addWords(const rt::DisplayObject& o, std::string text, const rt::Rectangle& ink,
                const rt::Rectangle& clip, const rt::Rectangle& fixedClip,
                const rt::DisplayObject* cutBy) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    const rt::Rectangle visible = ink.intersection(screen);
    const rt::Rectangle fixed = visible.intersection(fixedClip);
    const rt::Rectangle shown = fixed.intersection(clip);
    if (shown.isEmpty()) return;
    words.push_back({displayPath(o) + " \"" + text + "\"", &o, ink, visible, fixed, shown, cutBy,
                     paints.size()});
  }

  // clip: what the masks let through, in global coordinates; cutBy: the nearest object whose
  // mask sets a fixed edge (a scrolling one cuts nothing that counts).
  void collect(const rt::DisplayObject& o, double alpha, rt::Rectangle clip,
               const rt::DisplayObject* cutBy, rt::Rectangle fixedClip) {
    if (!o.visible() || o.isMask()) return;
    alpha *= o.alpha();
    if (alpha <= 0.01) return;
    if (const auto& mask = o.mask()) {
      clip = clip.intersection(mask->getBounds(nullptr));
      if (!scrolls(o)) {
        fixedClip = fixedClip.intersection(mask->getBounds(nullptr));
        cutBy = &o;
      }
    }
    if (clip.intersection(screen).isEmpty()) return;
    const bool figure = inFigure(&o);
    if (const auto* tf = dynamic_cast<const rt::TextField*>(&o)) {
      const std::string text = tf->text();
      if (figure || text.find_first_not_of(" \r\n\t\u3000") == std::string::npos) return;
      const auto box = tf->layout().inkBox(tf->boxWidth() - 4);
      if (!box) return;
      const rt::Rectangle ink =
          globalRect(o, {2 + box->x, 2 - tf->scrollOffset() + box->y, box->width, box->height});
      // A field shows its text inside its box only (a text running past the box, or scrolled
      // in it, is the text-fit check's).
      addWords(o, text, ink,
               clip.intersection(globalRect(o, {0, 0, tf->boxWidth(), tf->boxHeight()})), fixedClip,
               cutBy);
      return;
    }
    if (const auto own = o.contentBounds(); own && !own->isEmpty() && !figure) {
      const rt::Rectangle shown = globalRect(o, *own).intersection(clip).intersection(screen);
      if (!shown.isEmpty()) paints.push_back({&o, shown, o.concatenatedMatrix().inverted(), alpha});
    }
    // A picture's captions lie on it, above it, and end at its edges.
    if (const auto* b = dynamic_cast<const rt::Bitmap*>(&o); b && !figure)
      if (const auto& data = b->bitmapData())
        for (const auto& caption : data->captions()) {
          const rt::Rectangle edges = globalRect(o, data->rect());
          addWords(o, caption.text, globalRect(o, caption.ink), clip.intersection(edges),
                   fixedClip.intersection(edges), &o);
        }
    if (const auto* c = o.asContainer())
      for (const auto& child : c->children()) collect(*child, alpha, clip, cutBy, fixedClip);
  }
};

// The first paint from `from` on that paints all of the area (its middle and corners) at
// least `opacity` opaque.
std::optional<std::size_t> firstOver(const std::vector<Paint>& paints, std::size_t from,
                                     std::size_t to, const rt::Rectangle& area, double opacity) {
  const double l = area.x + 0.5, r = area.right() - 0.5, t = area.y + 0.5, b = area.bottom() - 0.5;
  const rt::Point probes[] = {area.center(), {l, t}, {r, t}, {l, b}, {r, b}};
  for (std::size_t k = from; k < to; ++k)
    if (std::all_of(std::begin(probes), std::end(probes),
                    [&](const rt::Point& p) { return paints[k].paints(p.x, p.y, opacity); }))
      return k;
  return std::nullopt;
}

// The pixels of an area, each counted when `hides` says so for it.
struct Tally {
  int total = 0, hidden = 0;
  std::map<std::size_t, int> by;                // paint index: pixels
  double l = 1e9, t = 1e9, r = -1e9, b = -1e9;  // of the hidden pixels

  template <class Hides>
  Tally(const rt::Rectangle& area, Hides hides) {
    const int x0 = static_cast<int>(std::floor(area.x)), y0 = static_cast<int>(std::floor(area.y));
    const int x1 = static_cast<int>(std::ceil(area.right()));
    const int y1 = static_cast<int>(std::ceil(area.bottom()));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        if (!area.contains(px, py)) continue;
        ++total;
        if (const auto k = hides(px, py)) {
          ++hidden;
          ++by[*k];
          l = std::min(l, double(x)), t = std::min(t, double(y));
          r = std::max(r, x + 1.0), b = std::max(b, y + 1.0);
        }
      }
  }
  // More than `depth` pixels hidden each way, and more than a strip a pixel or two wide left to
  // read.
  bool inPart(const rt::Rectangle& area, double depth = kSlack) const {
    return hidden > 0 && r - l > depth && b - t > depth &&
           total - hidden > kSlack * (area.width + area.height);
  }
  std::size_t most() const {
    return std::max_element(by.begin(), by.end(),
                            [](const auto& a, const auto& c) { return a.second < c.second; })
        ->first;
  }
  rt::Rectangle where() const { return {l, t, r - l, b - t}; }
};

std::vector<std::size_t> near(const std::vector<Paint>& paints, std::size_t from, std::size_t to,
                              const rt::Rectangle& area) {
  std::vector<std::size_t> out;
  for (std::size_t k = from; k < to; ++k)
    if (paints[k].shown.intersects(area)) out.push_back(k);
  return out;
}

// Whether the paint hides more than the text, as a dialog's panel or a screen laid over it
// does: it is larger than the text by the text's height on every side.
bool hidesAround(const Paint& p, const Words& w) {
  const double room = 2 * w.shown.height;
  return p.shown.width >= w.shown.width + room && p.shown.height >= w.shown.height + room;
}

// What the text stands on: the topmost drawing or picture beneath its middle that paints there
// opaque (its button's face, the card or the picture it is set on), if any.
std::optional<std::size_t> groundOf(const Words& w, const std::vector<Paint>& paints) {
  const rt::Point middle = w.shown.center();
  for (std::size_t k = w.below; k-- > 0;)
    if (paints[k].paints(middle.x, middle.y, kOpaque)) return k;
  return std::nullopt;
}

bool within(const rt::Rectangle& inner, const rt::Rectangle& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.right() <= outer.right() + kSlack && inner.bottom() <= outer.bottom() + kSlack;
}

// A text under an opaque drawing or picture whole is not seen at all when a dialog or a screen
// is laid over it (what covers it hides more than the text, or a dimmer lies over it), nor
// when what covers it covers what it stands on too (a button's other face, a dummy under the
// button that takes its place). But a text under a band that hides it and only a part of what
// it stands on (a card's number under a strip laid across the cards) is one the player loses;
// so is a scene's text under one of the screen's own fixtures (a floor's label under a price
// pill), wherever the scene comes to rest. A scene's own parts stand in front of one another:
// they lose none of its texts.
// `area` is the part of the text that is covered whole: all of it, or all but a strip at an
// edge too thin to read.
std::optional<HiddenText> lost(const Words& w, const std::vector<Paint>& paints,
                               const rt::Rectangle& area) {
  const rt::DisplayObject* scene = inScene(w.owner);
  std::optional<std::size_t> on;
  for (std::size_t k = w.below; k < paints.size(); ++k) {
    if (!firstOver(paints, k, k + 1, area, kDimmer)) continue;
    if (!firstOver(paints, k, k + 1, area, kOpaque) || hidesAround(paints[k], w))
      return std::nullopt;
    if (!on && (!scene || inScene(paints[k].owner) != scene)) on = k;
  }
  if (!on) return std::nullopt;
  if (!scene) {
    // A stand-in picture's caption under the pictures laid over it is the depth of the art (a
    // dress-up's body over its model, a dish over its frame), not a layout.
    if (!dynamic_cast<const rt::TextField*>(w.owner)) return std::nullopt;
    const auto ground = groundOf(w, paints);
    if (!ground || within(paints[*ground].shown, paints[*on].shown)) return std::nullopt;
  }
  return HiddenText{w.label, w.ink, "covered by", displayPath(*paints[*on].owner), area};
}

// Whether the paint is a screen laid over the screen: as wide as what the player sees and over
// half as tall. It is meant to hide what lies beneath it whole.
bool isScreen(const Paint& p, const rt::Rectangle& screen) {
  return p.shown.width >= screen.width - kSlack && p.shown.height >= screen.height / 2;
}

// The part of the text that paints drawn above it cover, and what covers most of it.
std::optional<HiddenText> covered(const Words& w, const std::vector<Paint>& paints,
                                  const rt::Rectangle& screen) {
  // Under a dimmer, what lies above the dimmer is a layer of its own, a dialog whose panel may
  // lie across the texts beneath; but a screen laid over it leaves none of them to be seen.
  std::size_t end = paints.size();
  if (const auto dim = firstOver(paints, w.below, end, w.shown, kDimmer)) end = *dim;
  auto above = near(paints, w.below, end, w.shown);
  for (const std::size_t k : near(paints, end, paints.size(), w.shown))
    if (isScreen(paints[k], screen)) above.push_back(k);
  std::erase_if(above, [&](std::size_t k) {
    // A scene has depth: the floor's tables, actors, bubbles and clouds, the stage's dishes
    // stand in front of one another. A frame's lines count as any paint: laid around a text
    // they hide none of it, laid across it they do.
    return inScene(w.owner) && inScene(paints[k].owner) == inScene(w.owner);
  });
  if (above.empty()) return std::nullopt;
  const Tally tally(w.shown, [&](double x, double y) -> std::optional<std::size_t> {
    for (const std::size_t k : above)
      if (paints[k].paints(x, y, kOpaque)) return k;
    return std::nullopt;
  });
  // All but a strip too thin to read covered: the text is covered whole, as far as the player
  // reads it; by one thing, as a dialog or a band covers it, or by several side by side.
  if (tally.hidden > 0 &&
      tally.total - tally.hidden <= kSlack * (w.shown.width + w.shown.height)) {
    if (firstOver(paints, w.below, paints.size(), tally.where(), kDimmer))
      return lost(w, paints, tally.where());
  } else if (!tally.inPart(w.shown)) {
    return std::nullopt;
  }
  return HiddenText{w.label, w.ink, "covered by", displayPath(*paints[tally.most()].owner),
                    tally.where()};
}

// Whether the object's drawing is boxes alone (rectangles, rounded or not).
bool isBox(const rt::DisplayObject& o) {
  const rt::Graphics* g = graphicsOf(o);
  if (!g) return false;
  bool box = false;
  for (const auto& c : g->commands()) {
    if (std::holds_alternative<rt::GraphicsCommand::Rect>(c) ||
        std::holds_alternative<rt::GraphicsCommand::RoundRect>(c))
      box = true;
    else if (std::holds_alternative<rt::GraphicsCommand::Ellipse>(c) ||
             std::holds_alternative<rt::GraphicsCommand::MoveTo>(c) ||
             std::holds_alternative<rt::GraphicsCommand::LineTo>(c) ||
             std::holds_alternative<rt::GraphicsCommand::CurveTo>(c))
      return false;
  }
  return box;
}

// A text stands on one thing: the topmost drawing or picture beneath each pixel of its ink is
// the same one, but for a pixel or two. A text across the edge of a frame, a panel, a row or
// a bar beneath it reads as cut by that edge.
std::optional<HiddenText> straddles(const Words& w, const std::vector<Paint>& paints) {
  // A badge sits on the edge of what it marks by design.
  for (std::size_t k = 0; k < w.below; ++k)
    if (paints[k].owner == w.owner->parent() &&
        (paints[k].shown.width < kButtonWidth || paints[k].shown.height < kButtonHeight))
      return std::nullopt;
  auto beneath = near(paints, 0, w.below, w.shown);
  // A scene's actors pass beneath its labels as they walk and float: the depth of the scene.
  if (inScene(w.owner))
    std::erase_if(beneath, [&](std::size_t k) { return inFigure(paints[k].owner); });
  if (beneath.empty()) return std::nullopt;
  constexpr std::size_t kNothing = static_cast<std::size_t>(-1);
  // Boxes count where they paint at all (their lines, their fills, a translucent bar), other
  // drawings and pictures only where they are opaque: a star or a figure under a number lets
  // the ink box's corners show what lies under it.
  auto topmost = [&](double x, double y) {
    for (auto k = beneath.rbegin(); k != beneath.rend(); ++k)
      if (paints[*k].paints(x, y, isBox(*paints[*k].owner) ? kDimmer : kOpaque)) return *k;
    return kNothing;
  };
  std::map<std::size_t, int> on;
  const Tally all(w.shown, [&](double x, double y) -> std::optional<std::size_t> {
    ++on[topmost(x, y)];
    return std::nullopt;
  });
  if (on.size() < 2) return std::nullopt;
  const std::size_t main = std::max_element(on.begin(), on.end(), [](const auto& a, const auto& b) {
                             return a.second < b.second;
                           })->first;
  const Tally off(w.shown, [&](double x, double y) -> std::optional<std::size_t> {
    const std::size_t k = topmost(x, y);
    if (k == main) return std::nullopt;
    return k;
  });
  if (!off.inPart(w.shown, kEdgeSlack)) return std::nullopt;
  const std::size_t edge = off.most() == kNothing ? main : off.most();
  if (edge == kNothing) return std::nullopt;
  return HiddenText{w.label, w.ink, "across the edge of", displayPath(*paints[edge].owner),
                    off.where()};
}

// Whether the object's drawing has a border: a panel, where a plain fill is a backdrop or a
// mask's shape.
bool outlined(const rt::DisplayObject& o) {
  const rt::Graphics* g = graphicsOf(o);
  if (!g) return false;
  for (const auto& c : g->commands())
    if (const auto* l = std::get_if<rt::GraphicsCommand::LineStyle>(&c); l && l->thickness > 0)
      return true;
  return false;
}

// A button half off the panel it is placed on: the panel is the drawing of the nearest of the
// button's containers that paints beneath the button's middle; every point of the button's
// edge must lie on it.
std::optional<HiddenText> offPanel(const Words& w, const std::vector<Paint>& paints) {
  const rt::DisplayObject* parent = w.owner->parent();
  // A one-character caption (×, ▶) is a mark on a corner or an arrow at a side.
  if (const auto* tf = dynamic_cast<const rt::TextField*>(w.owner); !tf || tf->length() < 2)
    return std::nullopt;
  std::optional<std::size_t> button;
  for (std::size_t k = 0; k < w.below; ++k)
    if (paints[k].owner == parent) button = k;
  if (!button || !dynamic_cast<const rt::TextField*>(w.owner)) return std::nullopt;
  const rt::Rectangle face = paints[*button].shown;
  // Badges and marks sit on the edge of what they mark by design.
  if (face.width < kButtonWidth || face.height < kButtonHeight || !isBox(*paints[*button].owner))
    return std::nullopt;
  const rt::Point middle = face.center();
  // The panel: the topmost opaque drawing beneath the button's middle that belongs to one of
  // the button's containers (its own drawing, or one drawn in it before the button), and is
  // at least twice the button's size (a button laid on another is not on a panel).
  auto container = [&](const rt::DisplayObject* o) {
    for (const rt::DisplayObject* a = parent->parent(); a; a = a->parent())
      if (o == a || o->parent() == a) return true;
    return false;
  };
  std::optional<std::size_t> panel;
  for (std::size_t k = *button; k-- > 0;)
    if (paints[k].paints(middle.x, middle.y, kOpaque)) {
      const rt::Rectangle& p = paints[k].shown;
      if (container(paints[k].owner) && outlined(*paints[k].owner) &&
          p.width * p.height >= 2 * face.width * face.height)
        panel = k;
      break;
    }
  if (!panel) return std::nullopt;
  // The button's edge and a little room around it, as the existing checks keep texts off the
  // edges of their buttons.
  const rt::Rectangle inner{face.x - kPanelRoom, face.y - kPanelRoom, face.width + 2 * kPanelRoom,
                            face.height + 2 * kPanelRoom};
  std::vector<rt::Point> edge;
  for (double x = inner.x; x <= inner.right(); x += 2) {
    edge.push_back({x, inner.y});
    edge.push_back({x, inner.bottom()});
  }
  for (double y = inner.y; y <= inner.bottom(); y += 2) {
    edge.push_back({inner.x, y});
    edge.push_back({inner.right(), y});
  }
  double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
  for (const auto& p : edge)
    if (!paints[*panel].paints(p.x, p.y, kDimmer)) {
      l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
  if (r < l || r - l <= kSlack || b - t <= kSlack) return std::nullopt;
  return HiddenText{w.label,
                    w.ink,
                    "on a button leaving",
                    displayPath(*paints[*panel].owner),
                    {l, t, r - l, b - t}};
}

}  // namespace

std::vector<HiddenText> hiddenTexts(const rt::DisplayObject& root, const rt::Rectangle& screen) {
  Collector c{screen, {}, {}};
  const rt::Rectangle all{-1e6, -1e6, 2e6, 2e6};
  c.collect(root, 1, all, nullptr, all);
  std::vector<HiddenText> out;
  for (const auto& w : c.words) {
    if (firstOver(c.paints, w.below, c.paints.size(), w.shown, kOpaque)) {
      if (auto h = lost(w, c.paints, w.shown)) out.push_back(std::move(*h));
      continue;
    }
    if (w.cutBy &&
        (w.visible.width - w.fixed.width > kSlack || w.visible.height - w.fixed.height > kSlack)) {
      out.push_back({w.label, w.ink, "cut by",
                     dynamic_cast<const rt::Bitmap*>(w.cutBy)
                         ? "the edge of its picture"
                         : "the mask of " + displayPath(*w.cutBy),
                     w.fixed});
      continue;
    }
    // A talk bubble opens where the player reads all of it, whatever scrolls beneath it: the
    // whole bubble on the screen.
    if (const auto* bubble = bubbleOf(w.owner)) {
      const rt::Rectangle all = bubble->getBounds(nullptr);
      const rt::Rectangle on = all.intersection(screen);
      if (all.width - on.width > kSlack || all.height - on.height > kSlack) {
        out.push_back({w.label, all, "across the edge of", "the display", on});
        continue;
      }
    }
    if (auto h = covered(w, c.paints, screen)) {
      out.push_back(std::move(*h));
      continue;
    }
    if (auto h = straddles(w, c.paints)) {
      out.push_back(std::move(*h));
      continue;
    }
    if (auto h = offPanel(w, c.paints)) out.push_back(std::move(*h));
  }
  return out;
}

std::string describe(const HiddenText& h) {
  // Appended piece by piece: GCC 12 takes a chain of + on short literals for an overlapping copy.
  std::string out = h.text;
  auto rect = [&out](const rt::Rectangle& r) {
    const double parts[] = {r.x, r.y, r.width, r.height};
    const char* between[] = {"(", ", ", ", ", " x "};
    for (int i = 0; i < 4; ++i) {
      out += between[i];
      out += rt::numberToString(std::round(parts[i]));
    }
    out += ")";
  };
  out += " ";
  rect(h.ink);
  out += " is ";
  out += h.how;
  out += " ";
  out += h.by;
  out += " at ";
  rect(h.where);
  return out;
}

}  // namespace game
