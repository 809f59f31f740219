/*
 * Turns declarations into display objects, timelines and bitmaps. A timeline's callbacks receive
 * the clip they act on, so one timeline can serve many clips. A look is drawn into a Graphics, and
 * its caption goes into a text field found by name, which must already be a child of the owner
 * when the look is applied. Captions of looks and of placeholder pictures pass through the same
 * fitting step, which shrinks the text first and breaks it second.
 */
#include "runtime/assets/SymbolBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/render/BitmapData.h"
#include "runtime/text/StyledText.h"
#include "runtime/text/TextFormat.h"
#include "runtime/text/TextLayout.h"

namespace rt::assets {
namespace {

// The room a caption keeps from each side of its box.
constexpr double kCaptionSideRoom = 6;

// Properties that were not declared are left as they are on the object, not reset to defaults.
void applyProps(DisplayObject& o, const Props& p) {
  if (p.x) o.setX(*p.x);
  if (p.y) o.setY(*p.y);
  if (p.scaleX) o.setScaleX(*p.scaleX);
  if (p.scaleY) o.setScaleY(*p.scaleY);
  if (p.rotation) o.setRotation(*p.rotation);
  if (p.alpha) o.setAlpha(*p.alpha);
  if (p.visible) o.setVisible(*p.visible);
}

// Runs one op on the object it applies to (the clip itself, or a child reached by path).
void runOp(const OpDef& op, DisplayObject& o) {
  // Null for anything that is not a movie clip; the playback ops below then do nothing, while
  // show, hide, set and removal work on any display object.
  MovieClip* clip = o.asMovieClip();
  switch (op.type) {
    case OpDef::Type::Stop:
      if (clip) clip->stop();
      break;
    case OpDef::Type::Play:
      if (clip) clip->play();
      break;
    case OpDef::Type::Show:
      o.setVisible(true);
      break;
    case OpDef::Type::Hide:
      o.setVisible(false);
      break;
    case OpDef::Type::RemoveSelf:
      if (auto* parent = o.parent()) parent->removeChild(&o);
      break;
    case OpDef::Type::GotoAndStop:
      if (!clip) break;
      // A label takes precedence; the frame number counts only when the label is empty.
      if (op.label.empty())
        clip->gotoAndStop(op.frame);
      else
        clip->gotoAndStop(op.label);
      break;
    case OpDef::Type::GotoAndPlay:
      if (!clip) break;
      if (op.label.empty())
        clip->gotoAndPlay(op.frame);
      else
        clip->gotoAndPlay(op.label);
      break;
    case OpDef::Type::Set:
      applyProps(o, op.props);
      break;
    case OpDef::Type::Child: {
      auto* container = o.asContainer();
      if (!container) break;
      for (const auto& path : op.paths) {
        // Code may have taken a child away; the op then has nothing to act on.
        auto child = container->findPath(path);
        if (!child) continue;
        // The nested ops run in order on one child before the next path is looked up, so a path is
        // resolved against whatever the earlier ops left in place.
        for (const auto& sub : op.ops) runOp(sub, *child);
      }
      break;
    }
  }
}

// Drops the top byte, so 0xFF336699 becomes 0x336699; opacity is passed to Graphics separately.
std::uint32_t rgbOf(std::uint32_t c) { return c & 0xFFFFFF; }

}  // namespace

// The last match wins, so def.looks must be in ascending frame order: with looks at 1, 10 and 20,
// frame 15 shows the one from 10. The result points into def and is valid only while def.looks is
// unchanged; it is null when there are no looks.
const LookSpec* lookForFrame(const SymbolDef& def, int frame) {
  if (def.looks.empty()) return nullptr;
  const LookSpec* pick = &def.looks.front().second;
  for (const auto& [f, look] : def.looks)
    if (f <= frame) pick = &look;
  return pick;
}

std::shared_ptr<const Timeline> buildTimeline(const SymbolDef& def) {
  auto t = std::make_shared<Timeline>();
  t->totalFrames = def.frames;
  t->labels = def.labels;
  for (const auto& c : def.children) {
    // First frame 1 with last frame 0 counts as no span. A child with neither a span nor keys
    // needs no track, and one without a name could not be referred to by a track.
    const bool spanned = c.spanFirst > 1 || c.spanLast > 0;
    if (c.name.empty() || (!spanned && c.keys.empty())) continue;
    ChildTrack track;
    track.child = c.name;
    track.firstFrame = c.spanFirst;
    track.lastFrame = c.spanLast;
    track.keys = c.keys;
    t->tracks.push_back(std::move(track));
  }
  if (!def.scripts.empty()) {
    // Sized by the last script entry, which must therefore have the highest frame. Frames count
    // from 1 and slots from 0, so ops of frame 5 go into slot 4.
    t->ops.resize(static_cast<std::size_t>(def.scripts.rbegin()->first));
    for (const auto& [frame, ops] : def.scripts)
      for (const auto& op : ops)
        t->ops[static_cast<std::size_t>(frame - 1)].push_back(
            [op](MovieClip& clip) { runOp(op, clip); });
  }
  // A clip whose look changes over its frames redraws it as each frame is shown.
  const bool perFrame = def.looks.size() > 1 || (def.looks.size() == 1 && def.looks[0].first != 1);
  if (perFrame) {
    // The callback owns its own copy of the looks, because the timeline may outlive def. The pick
    // follows the same rule as lookForFrame, and front() is valid since perFrame implies at least
    // one look.
    auto looks = std::make_shared<std::vector<std::pair<int, LookSpec>>>(def.looks);
    t->onFrameShown = [looks](MovieClip& clip, int frame) {
      const LookSpec* pick = &looks->front().second;
      for (const auto& [f, look] : *looks)
        if (f <= frame) pick = &look;
      applyLook(&clip, clip.graphics(), *pick);
    };
  }
  return t;
}

namespace {

struct Measured {
  double width, height;
};

Measured measure(const std::string& text, const TextFormat& f) {
  text::TextLayout layout;
  layout.setContent(text::StyledText::plain(text, f), -1);
  return {layout.textWidth(), layout.textHeight()};
}

// Splits a line after its spaces (ASCII or ideographic), keeping each space with the word
// before it: the places where a caption may break.
std::vector<std::string> wordsOf(const std::string& line) {
  // Joining the words gives the line back unchanged: "a b" becomes "a " and "b". The ideographic
  // space takes three bytes in UTF-8, so it is compared and stepped over as a unit while other
  // text goes byte by byte.
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const bool ideographicSpace = line.compare(i, 3, "\u3000") == 0;
    word += ideographicSpace ? line.substr(i, 3) : line.substr(i, 1);
    if (ideographicSpace) i += 2;
    if (ideographicSpace || line[i] == ' ') {
      words.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string trimEnd(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (s.size() >= 3 && s.compare(s.size() - 3, 3, "\u3000") == 0) s.resize(s.size() - 3);
  return s;
}

}  // namespace

FittedCaption fitCaption(const std::string& text, const TextFormat& f, double room) {
  std::string lines = text;
  // Line breaks are unified to '\r', the one character the breaking loop below searches for.
  for (auto& ch : lines)
    if (ch == '\n') ch = '\r';
  TextFormat at = f;
  Measured m = measure(lines, at);
  // Without positive room there is nothing to fit to, and the text keeps its size and its own
  // lines.
  if (m.width > room && room > 0) {
    const double wanted = f.size.value_or(12);
    // Scales the size by the overflow, rounded down, but not below the floor. At size 20 in a room
    // of 100, a width of 150 gives 13; a width of 250 would give 8, so the floor of 12 holds and
    // the text may need breaking.
    const double smallest = std::max(9.0, std::floor(wanted * 0.6));
    at.size = std::max(smallest, std::floor(wanted * room / m.width));
    m = measure(lines, at);
    if (m.width > room) {
      // Still too wide: break each line between its words, as many on a line as fit.
      std::string broken;
      std::size_t start = 0;
      // The bound is inclusive so that a text ending in '\r' still gets its last, empty line; the
      // break below ends the loop at the end of the text.
      while (start <= lines.size()) {
        const std::size_t end = std::min(lines.find('\r', start), lines.size());
        std::string current;
        for (const auto& word : wordsOf(lines.substr(start, end - start))) {
          // The width is tested without trailing spaces, since those are dropped at a break. An
          // empty current line accepts any word, so an overlong word gets its own line and the
          // loop moves on.
          if (!current.empty() && measure(trimEnd(current + word), at).width > room) {
            broken += trimEnd(current) + "\r";
            current.clear();
          }
          current += word;
        }
        broken += trimEnd(current);
        if (end >= lines.size()) break;
        broken += "\r";
        start = end + 1;
      }
      lines = broken;
      m = measure(lines, at);
    }
  }
  return {lines, at.size.value_or(12), m.width, m.height};
}

void applyLook(DisplayObjectContainer* owner, Graphics& g, const LookSpec& look) {
  g.clear();
  for (const auto& s : look.shapes) {
    // The style is set for every shape, including shapes without an outline, because otherwise
    // they would inherit the line of the shape before.
    if (s.outline && s.outlineWidth > 0)
      g.lineStyle(s.outlineWidth, rgbOf(*s.outline), s.alpha);
    else
      g.lineStyle();
    // The two opacities multiply: a fill alpha of 0.5 in a shape of alpha 0.5 is drawn at 0.25.
    if (s.fill) g.beginFill(rgbOf(*s.fill), s.fillAlpha * s.alpha);
    const Rectangle& b = s.box;
    switch (s.kind) {
      case ShapeSpec::Kind::Rect:
        g.drawRect(b.x, b.y, b.width, b.height);
        break;
      case ShapeSpec::Kind::RoundRect:
        g.drawRoundRect(b.x, b.y, b.width, b.height, s.radius * 2, s.radius * 2);
        break;
      case ShapeSpec::Kind::Ellipse:
        g.drawEllipse(b.x, b.y, b.width, b.height);
        break;
      case ShapeSpec::Kind::Polygon:
        // A polygon must have at least one point. The closing line back to the first point makes
        // the outline complete.
        g.moveTo(s.points.front().x, s.points.front().y);
        for (std::size_t i = 1; i < s.points.size(); ++i) g.lineTo(s.points[i].x, s.points[i].y);
        g.lineTo(s.points.front().x, s.points.front().y);
        break;
    }
    if (s.fill) g.endFill();
  }
  g.lineStyle();
  if (!owner) return;
  auto field = owner->getChildByName(kCaptionName);
  if (!field) return;
  auto* tf = dynamic_cast<TextField*>(field.get());
  if (!tf) return;
  // The field is shared by all the looks of a clip, so a look without a caption has to hide what
  // an earlier one showed.
  if (!look.caption) {
    tf->setVisible(false);
    return;
  }
  const CaptionSpec& c = *look.caption;
  TextFormat f = defaultFieldFormat();
  f.size = c.size;
  f.color = c.color;
  f.bold = c.bold;
  f.align = TextFormatAlign::CENTER;
  // The field wraps at its width − 4; the caption comes already broken where it may break,
  // fitted to keep clear of the box's sides (its outline) rather than fill it edge to edge.
  const double boxWidth = std::max(4.0, c.box.width);
  // The side room is given up in narrow boxes. A box 100 wide leaves 88, of which the text may use
  // 84; a box 20 wide keeps all 20 and the text gets 16.
  const double room = boxWidth > 4 * kCaptionSideRoom ? boxWidth - 2 * kCaptionSideRoom : boxWidth;
  const FittedCaption fitted = fitCaption(c.text, f, room - 4);
  f.size = fitted.size;
  tf->setDefaultTextFormat(f);
  tf->setText(fitted.text);
  tf->setTextFormat(f);
  // A word wider than the box stands out of it on both sides.
  const double width = std::max(boxWidth, std::ceil(fitted.width) + 5);
  tf->setX(c.box.x + (boxWidth - width) / 2);
  tf->setWidth(width);
  // Read after the text, format and width are set, because wrapping decides the height. The field
  // is then centred vertically on the box, and may stand out above and below it.
  const double h = tf->textHeight() + 4;
  tf->setHeight(h);
  tf->setY(c.box.y + (c.box.height - h) / 2);
  tf->setVisible(true);
}

// The field is created empty and without a box; applyLook finds it by this name and sets its text,
// format and position. It takes no mouse input, so it does not get in the way of the clip's own.
std::shared_ptr<DisplayObject> makeCaptionField() {
  auto tf = makeUnstarted<TextField>();
  tf->setName(kCaptionName);
  tf->setMouseEnabled(false);
  tf->setSelectable(false);
  tf->setMultiline(true);
  tf->setWordWrap(true);
  return tf;
}

std::shared_ptr<DisplayObject> makeTextField(const TextSpec& t) {
  auto tf = makeUnstarted<TextField>();
  TextFormat f = defaultFieldFormat();
  if (t.font) f.font = *t.font;
  f.size = t.size;
  f.color = t.color;
  f.bold = t.bold;
  f.italic = t.italic;
  // Any other alignment text falls back to left.
  f.align = t.align == "center"    ? TextFormatAlign::CENTER
            : t.align == "right"   ? TextFormatAlign::RIGHT
            : t.align == "justify" ? TextFormatAlign::JUSTIFY
                                   : TextFormatAlign::LEFT;
  tf->setWidth(t.box.width);
  tf->setHeight(t.box.height);
  tf->setMultiline(t.multiline);
  tf->setWordWrap(t.wordWrap);
  // An input field is selectable even when the declaration does not say so.
  tf->setSelectable(t.selectable || t.type == "input");
  tf->setType(t.type);
  if (t.restrict) tf->setRestrict(*t.restrict);
  tf->setMaxChars(t.maxChars);
  if (t.border) {
    tf->setBorder(true);
    tf->setBorderColor(*t.border);
  }
  if (t.background) {
    tf->setBackground(true);
    tf->setBackgroundColor(*t.background);
  }
  // The default format is set before the text so that the text is laid out with it.
  tf->setDefaultTextFormat(f);
  if (t.html)
    tf->setHtmlText(t.text);
  else
    tf->setText(t.text);
  return tf;
}

std::shared_ptr<BitmapData> drawPlaceholder(const PictureDef& def) {
  auto bd = std::make_shared<BitmapData>(def.width, def.height, def.transparent, def.fill);
  bd->setPlaceholder(true);
  const std::uint32_t outline = def.outline ? (0xFF000000u | *def.outline) : 0xFF888888u;
  const int w = def.width, h = def.height;
  // A wholly clear picture (a hit area's) stays invisible: no outline unless one is asked for.
  const bool clear = def.transparent && (def.fill >> 24) == 0 && !def.outline;
  // The edge is 2 pixels, or less in a picture that is thinner than that: one 1 pixel high gets an
  // edge of 1.
  const int t = clear ? 0 : std::min({2, w, h});
  if (t > 0) {
    bd->fillRect(0, 0, w, t, outline);
    bd->fillRect(0, h - t, w, t, outline);
    bd->fillRect(0, 0, t, h, outline);
    bd->fillRect(w - t, 0, t, h, outline);
  }
  // Below 8 pixels either way the caption is left out, and the picture has just its fill and edge.
  if (def.caption.empty() || w < 8 || h < 8) return bd;
  TextFormat f = defaultFieldFormat();
  // Without a declared size, a fifth of the shorter side kept between 9 and 24: 100 by 50 gives
  // 10, 200 by 200 gives 24.
  f.size = def.captionSize ? *def.captionSize : std::clamp(std::min(w, h) / 5.0, 9.0, 24.0);
  f.color = def.captionColor;
  f.bold = true;
  f.align = TextFormatAlign::CENTER;
  const FittedCaption fitted = fitCaption(def.caption, f, w - 4.0);
  f.size = fitted.size;
  text::TextLayout layout;
  layout.setContent(text::StyledText::plain(fitted.text, f), -1);
  // Text wider than the picture gets a layout area of its own width, centred. With w = 60 and a
  // fitted width of 80, left is -10; a caption that fits gets 56 and starts at 2.
  const double across = std::max(w - 4.0, fitted.width);
  cairo_t* cr = cairo_create(bd->surface());
  const double left = (w - across) / 2, top = std::max(0.0, (h - layout.textHeight()) / 2);
  layout.draw(cr, left, top, across, text::ColorMapping{});
  cairo_destroy(cr);
  // The ink box is relative to the layout, so the drawing offset is added to place it in the
  // picture. The caption is recorded as declared, without the breaks that fitting added.
  if (const auto ink = layout.inkBox(across))
    bd->addCaption({def.caption, {left + ink->x, top + ink->y, ink->width, ink->height}});
  // The caption was painted straight onto the cairo surface, so the bitmap is marked as changed
  // once drawing is finished.
  bd->markDirty();
  return bd;
}

}  // namespace rt::assets
