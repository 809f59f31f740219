// Every state the gallery draws — each symbol at frame 1 and at its labels, and every state pass
// — checked as a player reads and taps it, through the gallery's own passes (nothing drawn):
// - text fits: no text runs past its field or the button it stands on, none is cut at the
//   top, and no two texts overlap;
// - taps reach: every control of the tap registry shown there takes a tap at the centre of
//   its visible part;
// - texts are seen whole: none is covered by what is drawn above it, cut by a mask or its
//   picture's edge, or set across the edge of what it stands on (game/system/TextCover.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/Main.h"
#include "game/system/MyClickManager.h"
#include "game/system/TapReach.h"
#include "game/system/TextCover.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/fs/File.h"
#include "runtime/render/BitmapData.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/text/Fonts.h"
#include "tools/gallery/Gallery.h"

namespace {

namespace fs = std::filesystem;

// Glyphs may stand this far past a box before a player sees them cut.
constexpr double kSlack = 1;
// A text keeps this much room from the sides of the button or panel it stands on ...
constexpr double kSideRoom = 6;
// ... and from its top and bottom.
constexpr double kEdgeRoom = 4;
// Drawings fainter than this are hit areas and shadows: nothing to read a text against.
constexpr double kDrawn = 0.3;
// Drawings at least this opaque hide what lies beneath them.
constexpr double kOpaque = 0.9;

rt::Rectangle globalRect(const rt::DisplayObject& o, const rt::Rectangle& local) {
  return o.concatenatedMatrix().transformRect(local);
}

// How opaque a box (rounded or not) or a picture of the object's own drawing is: its strongest
// fill times its alpha. Other drawings (lights, stars, bubbles) are not their bounds: 0.
double boxOpacity(const rt::DisplayObject& o, double alpha) {
  if (dynamic_cast<const rt::Bitmap*>(&o)) return alpha;
  const rt::Graphics* g = nullptr;
  if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&o)) g = &sprite->graphics();
  if (const auto* shape = dynamic_cast<const rt::Shape*>(&o)) g = &shape->graphics();
  if (!g) return 0;
  double fill = 0;
  bool box = false;
  for (const auto& c : g->commands()) {
    if (const auto* f = std::get_if<rt::GraphicsCommand::BeginFill>(&c))
      fill = std::max(fill, f->alpha);
    else if (std::holds_alternative<rt::GraphicsCommand::BeginBitmapFill>(c))
      fill = 1;
    else if (std::holds_alternative<rt::GraphicsCommand::Rect>(c) ||
             std::holds_alternative<rt::GraphicsCommand::RoundRect>(c))
      box = true;
    else if (!std::holds_alternative<rt::GraphicsCommand::EndFill>(c) &&
             !std::holds_alternative<rt::GraphicsCommand::LineStyle>(c))
      return 0;
  }
  return box ? fill * alpha : 0;
}

// A drawing (a look or a picture) texts are read against.
struct Look {
  const rt::DisplayObject* owner;
  rt::Rectangle whole;                 // in global coordinates
  rt::Rectangle shown;                 // what the masks and the screen let through of it
  double opacity;                      // of a box or a picture (0 for other drawings)
  std::optional<rt::Rectangle> hides;  // what it covers whole: an opaque box, or inside an
                                       // opaque ellipse
};

// The box inside a single opaque ellipse drawing (a stamp, a badge): what it surely covers.
std::optional<rt::Rectangle> insideEllipse(const rt::DisplayObject& o, double alpha) {
  const auto* sprite = dynamic_cast<const rt::Sprite*>(&o);
  const auto* shape = dynamic_cast<const rt::Shape*>(&o);
  const rt::Graphics* g = sprite ? &sprite->graphics() : shape ? &shape->graphics() : nullptr;
  if (!g) return std::nullopt;
  std::optional<rt::Rectangle> inside;
  double fill = 0;
  for (const auto& c : g->commands()) {
    if (const auto* f = std::get_if<rt::GraphicsCommand::BeginFill>(&c)) fill = f->alpha;
    if (const auto* e = std::get_if<rt::GraphicsCommand::Ellipse>(&c)) {
      if (inside) return std::nullopt;
      const double k = (1 - 1 / std::sqrt(2.0)) / 2;
      inside = rt::Rectangle(e->x + e->w * k, e->y + e->h * k, e->w / std::sqrt(2.0),
                             e->h / std::sqrt(2.0));
    }
  }
  if (!inside || fill * alpha < kOpaque) return std::nullopt;
  return globalRect(o, *inside);
}

struct Text {
  const rt::TextField* field;
  std::string text;
  std::string label;    // path and text, for the report
  rt::Rectangle ink;    // every drawn pixel of its text, in global coordinates
  rt::Rectangle shown;  // the part of the ink the masks and the screen let through
  std::size_t below;    // how many looks are drawn before it
  double scale;         // how much larger than declared it is drawn
};

// The visible texts and looks of the tree in drawing order, cut by the masks above them.
void collect(const rt::DisplayObject& o, double alpha, rt::Rectangle clip, std::vector<Text>& out,
             std::vector<Look>& looks) {
  if (!o.visible() || o.isMask()) return;
  alpha *= o.alpha();
  if (alpha <= 0.01) return;
  if (const auto& mask = o.mask()) clip = clip.intersection(mask->getBounds(nullptr));
  if (clip.isEmpty()) return;
  if (const auto* tf = dynamic_cast<const rt::TextField*>(&o)) {
    std::string text = tf->text();
    if (text.find_first_not_of(" \r\n\t\u3000") == std::string::npos) return;
    const auto box = tf->layout().inkBox(tf->boxWidth() - 4);
    if (!box) return;
    const rt::Rectangle ink =
        globalRect(*tf, {2 + box->x, 2 - tf->scrollOffset() + box->y, box->width, box->height});
    const rt::Rectangle shown = ink.intersection(clip);
    if (shown.isEmpty()) return;
    std::replace(text.begin(), text.end(), '\r', ' ');
    const rt::Matrix m = tf->concatenatedMatrix();
    out.push_back({tf, text, game::displayPath(*tf) + " \"" + text + "\"", ink, shown, looks.size(),
                   std::sqrt(std::abs(m.a * m.d - m.b * m.c))});
    return;
  }
  // Every drawing, seen or not: a text on a drawing of its own parent is that drawing's caption.
  if (const auto own = o.contentBounds(); own && !own->isEmpty())
    if (const auto whole = globalRect(o, *own); !whole.intersection(clip).isEmpty()) {
      const double op = boxOpacity(o, alpha);
      const auto shown = whole.intersection(clip);
      auto hides = op >= kOpaque ? std::optional(shown) : insideEllipse(o, alpha);
      if (hides) hides = hides->intersection(clip);
      looks.push_back({&o, whole, shown, op, hides});
    }
  if (const auto* c = o.asContainer())
    for (const auto& child : c->children()) collect(*child, alpha, clip, out, looks);
}

std::string px(double v) { return std::to_string(static_cast<int>(std::lround(v))); }
std::string rect(const rt::Rectangle& r) {
  return '(' + px(r.x) + ", " + px(r.y) + ", " + px(r.width) + " x " + px(r.height) + ")";
}

// Whether r lies inside the box, clear of its sides (the room drawn at the text's scale, and
// less in a small badge).
bool clearInside(const rt::Rectangle& r, const rt::Rectangle& box, double scale) {
  const double side = std::min(kSideRoom * scale, box.width * 0.08);
  const double edge = std::min(kEdgeRoom * scale, box.height * 0.08);
  return r.x >= box.x + side && r.right() <= box.right() - side && r.y >= box.y + edge &&
         r.bottom() <= box.bottom() - edge;
}

// Whether an opaque drawing among looks [from, to) hides all of the area.
bool hiddenBetween(const std::vector<Look>& looks, std::size_t from, std::size_t to,
                   const rt::Rectangle& area) {
  for (std::size_t k = from; k < to; ++k)
    if (looks[k].hides && looks[k].hides->intersection(area) == area) return true;
  return false;
}

bool overlap(const rt::Rectangle& a, const rt::Rectangle& b) {
  const rt::Rectangle both = a.intersection(b);
  return both.width > kSlack && both.height > kSlack;
}

// What a player would see wrong in the texts of one state.
// Whether the field's wrapping left one character alone on a line of its own.
bool wrapsALoneCharacter(const rt::TextField& f, const std::string& text) {
  const auto& layout = f.layout();
  for (int line = 1; line < layout.numLines(); ++line) {
    const auto [from, to] = layout.lineBytes(line);
    if (layout.lineBytes(line - 1).second != from || to <= from || to > text.size()) continue;
    std::size_t points = 0;
    for (std::size_t i = from; i < to; ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++points;
    if (points == 1) return true;
  }
  return false;
}

std::vector<std::string> textProblems(const rt::DisplayObject& root, const rt::Rectangle& screen) {
  std::vector<Text> texts;
  std::vector<Look> looks;
  collect(root, 1, screen, texts, looks);
  std::vector<std::string> out;
  for (const auto& t : texts) {
    const rt::TextField& f = *t.field;
    const rt::Rectangle box = globalRect(f, {0, 0, f.boxWidth(), f.boxHeight()});
    // A field that scrolls shows its text a part at a time.
    const bool scrolls = f.wordWrap() && f.maxScrollV() > 1;
    if (f.wordWrap() && wrapsALoneCharacter(f, f.text()))
      out.push_back(t.label + " wraps one character onto a line of its own");
    if (t.ink.y < box.y - kSlack)
      out.push_back(t.label + " is cut at the top of its field " + rect(box));
    else if (t.ink.x < box.x - kSlack || t.ink.right() > box.right() + kSlack ||
             (!scrolls && t.ink.bottom() > box.bottom() + kSlack))
      out.push_back(t.label + " " + rect(t.ink) + " runs past its field " + rect(box));
    // A caption (a text on a drawing of its parent, a button or a badge) stands clear inside
    // its button when that is a box; a loose text stands clear inside every box beneath it
    // that it touches, never across an edge.
    const Look* button = nullptr;
    for (std::size_t k = 0; k < t.below; ++k)
      if (looks[k].owner == f.parent()) button = &looks[k];
    for (std::size_t k = 0; k < t.below; ++k) {
      const Look& l = looks[k];
      if ((button && &l != button) || l.opacity < kDrawn) continue;
      if (!overlap(t.shown, l.shown) ||
          hiddenBetween(looks, k + 1, t.below, t.shown.intersection(l.shown)))
        continue;
      if (!clearInside(t.ink, l.whole, t.scale))
        out.push_back(t.label + " " + rect(t.shown) +
                      (button ? " fills or leaves its button " : " crosses the edge of ") +
                      game::displayPath(*l.owner) + " " + rect(l.whole));
    }
  }
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j) {
      const Text& a = texts[i];
      const Text& b = texts[j];
      const rt::Rectangle both = a.shown.intersection(b.shown);
      if (!overlap(a.shown, b.shown)) continue;
      // The same words in the same place read as one.
      if (a.text == b.text && std::abs(a.ink.x - b.ink.x) <= kSlack &&
          std::abs(a.ink.y - b.ink.y) <= kSlack)
        continue;
      // A drawing between them hides the lower one there.
      if (!hiddenBetween(looks, a.below, b.below, both))
        out.push_back(a.label + " and " + b.label + " overlap at " + rect(both));
    }
  return out;
}

// A number and the label that says what it counts, on one state's screen.
struct Labelled {
  const char* state;   // the picture's file name
  const char* number;  // the number's field, by the last names of its path
  const char* label;   // its label, likewise
  const char* text;
};
// A label stands this close to its number (the gap between their boxes), else it reads as
// another thing's.
constexpr double kLabelGap = 12;

const Labelled kLabelled[] = {
    {"list-FacilitySelect_owned.png", "unLockedFrame.mealNumText", "unLockedFrame.mealNumLabel",
     "料理"},
    {"list-MealDetailPop_facility1.png", "base.numText", "base.numLabel", "在庫"},
    {"list-UniformSelect_offered.png", "unLockButton.uniformUnlockPriceText",
     "unLockButton.unlockUnitText", "ハッピーコイン"},
    {"list-UniformSelect_hidden.png", "dispCondition.unlockCostText",
     "dispCondition.unlockCostLabel", "ハッピーコイン"},
    {"minigame-MiniGameResultPop_bonus.png", "normalScore.scoreText", "normalScore.scoreUnit",
     "個"},
    {"minigame-MiniGameResultPop_bonus.png", "rainbowScore.pointText", "rainbowScore.pointUnit",
     "点"},
    {"MainScene@1.png", "coinDisp.moneyText", "coinDisp.label", "コイン"},
};

// The first visible object under o whose path ends with the dotted names.
std::shared_ptr<rt::DisplayObject> findByTail(const rt::DisplayObject& o, const std::string& tail,
                                              const rt::DisplayObject* root = nullptr) {
  if (!root) root = &o;
  const auto* c = o.asContainer();
  if (!c) return nullptr;
  for (int i = 0; i < c->numChildren(); ++i) {
    auto child = c->getChildAt(i);
    if (!child->visible()) continue;
    std::string path = child->name();
    for (const rt::DisplayObject* p = child->parent(); p && p != root; p = p->parent())
      path = p->name() + "." + path;
    if (path == tail || (path.size() > tail.size() &&
                         path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                         path[path.size() - tail.size() - 1] == '.'))
      return child;
    if (auto found = findByTail(*child, tail, root)) return found;
  }
  return nullptr;
}

// What is wrong with the label of a number on the state's screen, else empty.
std::string labelProblem(const rt::DisplayObject& o, const Labelled& l) {
  auto number = findByTail(o, l.number);
  if (!number) return std::string("no ") + l.number;
  auto label = std::dynamic_pointer_cast<rt::TextField>(findByTail(o, l.label));
  if (!label) return std::string(l.number) + " has no label " + l.label;
  if (label->text() != l.text) return std::string(l.label) + " reads " + label->text();
  const rt::Rectangle a = number->getBounds(nullptr);
  const rt::Rectangle b = label->getBounds(nullptr);
  const double gapX = std::max({0.0, b.x - (a.x + a.width), a.x - (b.x + b.width)});
  const double gapY = std::max({0.0, b.y - (a.y + a.height), a.y - (b.y + b.height)});
  if (gapX > kLabelGap || gapY > kLabelGap) return std::string(l.label) + " stands apart";
  return "";
}

// The screen a state is seen on, in global coordinates: its window, else all of it.
rt::Rectangle screenOf(const rt::DisplayObject& o, std::optional<gallery::Window> window) {
  if (!window) return {-1e6, -1e6, 2e6, 2e6};
  return globalRect(o, {window->x, window->y, window->width, window->height});
}

// Where two things of a state stand to each other, as the player should see them: `a` clear of
// `b` by `least` pixels, inside it with that much room on every side or at its left and right,
// or inside it and in its middle up and down (within `least`). Each is the object whose display
// path ends so ("holder.*": the first picture it holds); a text's place is its ink, a picture's
// that of the captions it writes on itself.
struct Clearance {
  enum Kind { kApart, kInside, kSides, kMiddle };
  const char* png;
  const char* a;
  const char* b;
  Kind kind;
  double least;
};

const Clearance kClearances[] = {
    {"cooking-CookingScene_combo.png", "headerMC.comboText", "headerMC.normalStockText",
     Clearance::kApart, 16},
    {"bonus-RewardPop_jewel-ticket.png", "adSkipButton.okText", "mc_dialog.adSkipButton",
     Clearance::kMiddle, 4},
    {"bonus-RewardPop_jewel-ticket.png", "mc_dialog.closeButton", "mc_dialog.haikei",
     Clearance::kInside, 16},
    {"shell-TitleScene_version.png", "privacyPolicyButton.$caption", "privacyPolicyButton",
     Clearance::kSides, 16},
    {"JewelUseKakuninPop@1.png", "legalButton.$caption", "mc_dialog.legalButton", Clearance::kSides,
     16},
    {"JewelUseKakuninPop@1.png", "mc_dialog.legalButton", "mc_dialog.base", Clearance::kInside, 16},
    {"bonus-ChallengePop_daily.png", "mc.prizeNumText", "mc.receiveButton", Clearance::kApart, 8},
    {"list-SendenAreaExpandKakuninPop_after.png", "photoMC.areaIcon.*", "photoMC.customer1",
     Clearance::kApart, 8},
    {"list-SendenAreaExpandKakuninPop_after.png", "photoMC.areaIcon.*", "photoMC.customer2",
     Clearance::kApart, 8},
    {"bonus-ChallengePop_daily.png", "mc.prizeNumText", "mc.disp.descriptionText",
     Clearance::kApart, 8},
    {"bonus-ChallengePop_daily.png", "mc.receiveButton.$caption", "mc.receiveButton",
     Clearance::kSides, 16},
};

// The object of the tree whose display path ends with `tail`.
const rt::DisplayObject* byPath(const rt::DisplayObject& o, const std::string& tail) {
  if (tail.size() > 2 && tail.compare(tail.size() - 2, 2, ".*") == 0) {
    const auto* holder = byPath(o, tail.substr(0, tail.size() - 2));
    if (const auto* c = holder ? holder->asContainer() : nullptr)
      for (const auto& child : c->children())
        if (dynamic_cast<const rt::Bitmap*>(child.get())) return child.get();
    return nullptr;
  }
  const std::string path = game::displayPath(o);
  if (path.size() >= tail.size() &&
      path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
      (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '.'))
    return &o;
  if (const auto* c = o.asContainer())
    for (const auto& child : c->children())
      if (const auto* found = byPath(*child, tail)) return found;
  return nullptr;
}

// Its place on the screen: a text's ink, a picture's captions, else its bounds.
rt::Rectangle placeOf(const rt::DisplayObject& o) {
  if (const auto* tf = dynamic_cast<const rt::TextField*>(&o))
    if (const auto box = tf->layout().inkBox(tf->boxWidth() - 4))
      return globalRect(o, {2 + box->x, 2 - tf->scrollOffset() + box->y, box->width, box->height});
  if (const auto* b = dynamic_cast<const rt::Bitmap*>(&o); b && b->bitmapData())
    if (const auto& captions = b->bitmapData()->captions(); !captions.empty()) {
      rt::Rectangle ink = globalRect(o, captions.front().ink);
      for (const auto& c : captions) ink = ink.unionWith(globalRect(o, c.ink));
      return ink;
    }
  return o.getBounds(nullptr);
}

// How far the case holds: the gap, the least room, or the room's difference up and down
// (negated, so that more is better throughout).
double measure(const Clearance& c, const rt::Rectangle& a, const rt::Rectangle& b) {
  switch (c.kind) {
    case Clearance::kApart:
      return std::max({b.x - a.right(), a.x - b.right(), b.y - a.bottom(), a.y - b.bottom()});
    case Clearance::kInside:
      return std::min({a.x - b.x, b.right() - a.right(), a.y - b.y, b.bottom() - a.bottom()});
    case Clearance::kSides:
      return std::min(a.x - b.x, b.right() - a.right());
    case Clearance::kMiddle:
      return std::min({a.x - b.x, b.right() - a.right(), a.y - b.y, b.bottom() - a.bottom()}) < 0
                 ? -1e9
                 : -std::abs((a.y - b.y) - (b.bottom() - a.bottom()));
  }
  return 0;
}

class GalleryStates : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string appDir = rt::File::applicationDirectory().nativePath();
    rt::text::initFonts(appDir);
    driver_ = new rt::HeadlessDriver(gallery::driverOptions());
    auto& lib = rt::Library::instance();
    gallery::registerGameClips(lib);
    lib.load();
    gallery::Gallery g{*driver_, fs::path(), {}, {}, 0, {}, false};
    g.inspect = [](rt::DisplayObject& o, const gallery::Shot& shot,
                   std::optional<gallery::Window> window) {
      ++states_;
      for (const auto& l : kLabelled)
        if (shot.png == l.state) {
          ++labelsSeen_;
          if (auto problem = labelProblem(o, l); !problem.empty())
            labels_.push_back(shot.png + ": " + problem);
        }
      const rt::Rectangle screen = screenOf(o, window);
      for (const auto& p : textProblems(o, screen)) texts_.push_back(shot.png + ": " + p);
      for (const auto& h : game::hiddenTexts(o, screen))
        hidden_.push_back(shot.png + ": " + game::describe(h));
      for (std::size_t i = 0; i < std::size(kClearances); ++i) {
        const Clearance& c = kClearances[i];
        if (shot.png != c.png) continue;
        const auto* a = byPath(o, c.a);
        const auto* b = byPath(o, c.b);
        if (a && b) clearances_[i] = measure(c, placeOf(*a), placeOf(*b));
      }
      const game::Main* main = game::Main::getInstance();
      if (!main || !main->myClickManager) return;
      const auto* tree = o.asContainer();
      for (const auto& click : main->myClickManager->myClickArr)
        if (click->obj && tree && tree->contains(click->obj.get())) {
          ++tapStates_;
          break;
        }
      for (const auto& m : game::unreachableTaps(o, *main->myClickManager, screen))
        taps_.push_back(shot.png + ": " + game::describe(m));
    };
    gallery::renderStates(g);
    failed_ = g.failed;
  }
  static void TearDownTestSuite() {
    delete driver_;
    driver_ = nullptr;
  }
  static std::string list(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
  }

  static rt::HeadlessDriver* driver_;
  static int states_, tapStates_, failed_, labelsSeen_;
  static std::vector<std::string> texts_, taps_, hidden_, labels_;
  static std::map<std::size_t, double> clearances_;
};

rt::HeadlessDriver* GalleryStates::driver_ = nullptr;
int GalleryStates::states_ = 0;
int GalleryStates::tapStates_ = 0;
int GalleryStates::failed_ = 0;
int GalleryStates::labelsSeen_ = 0;
std::vector<std::string> GalleryStates::labels_;
std::vector<std::string> GalleryStates::texts_;
std::vector<std::string> GalleryStates::taps_;
std::vector<std::string> GalleryStates::hidden_;
std::map<std::size_t, double> GalleryStates::clearances_;

TEST_F(GalleryStates, EveryStateIsDrawn) {
  EXPECT_EQ(failed_, 0);
  EXPECT_GT(states_, 600);
  EXPECT_GT(tapStates_, 80);
}

TEST_F(GalleryStates, TextFitsItsFieldAndButtonAndOverlapsNoOtherText) {
  EXPECT_TRUE(texts_.empty()) << texts_.size() << " problems:\n" << list(texts_);
}

TEST_F(GalleryStates, NoTextIsCoveredByWhatIsDrawnAboveItOrCutByItsMask) {
  EXPECT_TRUE(hidden_.empty()) << hidden_.size() << " texts seen in part:\n" << list(hidden_);
}

TEST_F(GalleryStates, TextsAndControlsStandClearWhereTheyWereSeenCrowded) {
  for (std::size_t i = 0; i < std::size(kClearances); ++i) {
    const Clearance& c = kClearances[i];
    const auto it = clearances_.find(i);
    ASSERT_NE(it, clearances_.end()) << c.png << ": " << c.a << " or " << c.b << " not found";
    const double need = c.kind == Clearance::kMiddle ? -c.least : c.least;
    EXPECT_GE(it->second, need) << c.png << ": " << c.a << " against " << c.b;
  }
}

TEST_F(GalleryStates, NumbersStandBesideTheLabelsThatSayWhatTheyCount) {
  EXPECT_EQ(labelsSeen_, int(std::size(kLabelled))) << "a state of the table was not drawn";
  EXPECT_TRUE(labels_.empty()) << labels_.size() << " numbers without a label:\n" << list(labels_);
}

TEST_F(GalleryStates, EveryControlShownTakesATapAtItsCentre) {
  EXPECT_TRUE(taps_.empty()) << taps_.size() << " misses:\n" << list(taps_);
}

}  // namespace
