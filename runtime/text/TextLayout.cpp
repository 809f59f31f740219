/*
 * Turns styled text into a Pango layout and answers questions of drawing, carets and hit testing
 * from it. setContent must come first: it builds the attributes, wraps, fits the colour glyphs and
 * measures. Pango is told nothing of alignment; lineOffset works out each line's shift, and the
 * drawing and geometry methods apply that same shift, so a caret or selection box matches the
 * drawn text when given the same alignWidth. Byte offsets in the layout equal those in the
 * content. A recoloured copy of the layout is kept for the last colour mapping and dropped when
 * the content changes.
 */
#include "runtime/text/TextLayout.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <algorithm>
#include <cmath>

#include "runtime/text/Fonts.h"

namespace rt::text {
namespace {

// Widens a channel from 0..255 to Pango's 0..65535: 257 is 65535 / 255, so 255 gives 65535 and 128
// gives 32896. The clamp is needed because a mapping's multipliers and offsets can leave the
// range.
std::uint16_t channel16(double v) {
  v = std::clamp(v, 0.0, 255.0);
  return std::uint16_t(std::lround(v * 257.0));
}

// Colour faces are the emoji's: bitmaps in colour, with a line box of their own.
bool colourFace(PangoFont* font) {
  // Only Fontconfig fonts have a pattern to ask, so the type is checked before the cast.
  if (!font || !PANGO_IS_FC_FONT(font)) return false;
  FcBool colour = FcFalse;
  FcPattern* pattern = pango_fc_font_get_pattern(PANGO_FC_FONT(font));
  return pattern && FcPatternGetBool(pattern, FC_COLOR, 0, &colour) == FcResultMatch && colour;
}

// Both are distances from the baseline, ascent counted upwards and descent downwards.
struct Extents {
  int ascent, descent;  // Pango units
};

Extents extentsOf(PangoFont* font) {
  PangoFontMetrics* m = pango_font_get_metrics(font, nullptr);
  const Extents e{pango_font_metrics_get_ascent(m), pango_font_metrics_get_descent(m)};
  pango_font_metrics_unref(m);
  return e;
}

// The face a run's own text is set in, at its size.
Extents extentsOf(const TextFormat& f) {
  PangoFontDescription* d = pango_font_description_new();
  pango_font_description_set_family(d, f.font.value_or(kDefaultFontFamily).c_str());
  // An absolute size is in device units rather than points, so 12 pixels become 12 * 1024 = 12288
  // whatever the resolution.
  pango_font_description_set_absolute_size(d, std::lround(f.size.value_or(12) * PANGO_SCALE));
  if (f.bold.value_or(false)) pango_font_description_set_weight(d, PANGO_WEIGHT_BOLD);
  if (f.italic.value_or(false)) pango_font_description_set_style(d, PANGO_STYLE_ITALIC);
  PangoFont* font = pango_context_load_font(pangoContext(), d);
  pango_font_description_free(d);
  // Zero extents tell fitColourRuns that there is no text box to fit to.
  if (!font) return {0, 0};
  const Extents e = extentsOf(font);
  g_object_unref(font);
  return e;
}

}  // namespace

TextLayout::TextLayout() = default;

TextLayout::~TextLayout() {
  if (layout_) g_object_unref(layout_);
  if (mapped_) g_object_unref(mapped_);
}

void TextLayout::setContent(const StyledText& text, double wrapWidth) {
  // built_ makes the first call go through even if its arguments equal the initial members;
  // otherwise layout_ could stay null.
  if (built_ && text == content_ && wrapWidth == wrapWidth_) return;
  content_ = text;
  wrapWidth_ = wrapWidth;
  built_ = true;
  // The recoloured copy holds the old text, and layoutFor would hand it out again for an unchanged
  // mapping.
  if (mapped_) {
    g_object_unref(mapped_);
    mapped_ = nullptr;
  }
  if (!layout_) layout_ = pango_layout_new(pangoContext());
  std::string t = content_.text();
  // One byte replaces one byte, so offsets into the layout remain offsets into content_.
  std::replace(t.begin(), t.end(), '\r', '\n');
  pango_layout_set_text(layout_, t.c_str(), int(t.size()));
  // These ranges belong to the former text and must go before buildAttributes, which applies
  // whatever is listed here.
  fitted_.clear();
  PangoAttrList* attrs = buildAttributes(ColorMapping{});
  pango_layout_set_attributes(layout_, attrs);
  pango_attr_list_unref(attrs);
  if (wrapWidth >= 0) {
    // PANGO_WRAP_WORD_CHAR breaks between words, and inside a word only where it does not fit on a
    // line by itself.
    pango_layout_set_width(layout_, int(std::floor(wrapWidth * PANGO_SCALE)));
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
  } else {
    // The layout is reused, so a width left from earlier wrapped content has to be cleared.
    pango_layout_set_width(layout_, -1);
  }
  // Has to precede the measuring, since it changes glyph sizes and with them the line breaks.
  fitColourRuns();
  width_ = height_ = 0;
  // Pango gives even an empty layout the height of a line; here empty text measures 0 × 0.
  if (content_.empty()) return;
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  do {
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    width_ = std::max(width_, double(logical.width) / PANGO_SCALE);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  PangoRectangle logical;
  pango_layout_get_extents(layout_, nullptr, &logical);
  height_ = double(logical.height) / PANGO_SCALE;
}

// An emoji comes from the colour face, whose box at the text's size is taller than the text's
// own and, beside Latin text, stands lower: left so, one emoji would push its line down and apart
// from the lines around it. Each run set in a colour face is made as small as makes its box the
// height of its text's, and a line its emoji still make deeper (or taller) than its text has them
// moved up (or down) by the difference: every line stands where it stands without them. Text
// with no emoji is laid out once, as before.
void TextLayout::fitColourRuns() {
  if (content_.empty()) return;
  // Setting new attributes makes Pango lay the lines out again, now with the sizes and rises in
  // fitted_.
  auto relayout = [this] {
    PangoAttrList* attrs = buildAttributes(ColorMapping{});
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);
  };
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  do {
    PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
    // A null run stands for the end of a line. In this do-while loop continue goes to the
    // condition, so the iterator still advances.
    if (!run || !colourFace(run->item->analysis.font)) continue;
    // The run's box as its line places it: a scaled bitmap face's metrics leave its scale out.
    PangoRectangle logical;
    pango_layout_iter_get_run_extents(it, nullptr, &logical);
    const std::size_t begin = std::size_t(run->item->offset);
    // formatAt returns by value; binding it to a const reference keeps the temporary alive for the
    // rest of this pass.
    const TextFormat& f = content_.formatAt(begin);
    const Extents text = extentsOf(f);
    // Guards the division below and skips text whose face could not be loaded.
    if (logical.height <= 0 || text.ascent + text.descent <= 0) continue;
    const double size = std::lround(f.size.value_or(12) * PANGO_SCALE);
    // With 12 pixel text (12288 units), a text box of 14336 and a colour box of 17920, the scale
    // is 0.8 and the size 9830 after rounding down. The size is kept at 1 or more.
    const double scale = double(text.ascent + text.descent) / logical.height;
    fitted_.push_back({begin, begin + std::size_t(run->item->length),
                       std::max(1, int(std::floor(size * scale))), 0});
  } while (pango_layout_iter_next_run(it));
  pango_layout_iter_free(it);
  if (fitted_.empty()) return;
  // Done only after the loop, since new attributes discard the lines the iterator was walking.
  relayout();
  // Where the smaller boxes stand within their lines is known only once they are laid out.
  bool moved = false;
  const int lines = pango_layout_get_line_count(layout_);
  for (int i = 0; i < lines; ++i) {
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, i);
    const std::size_t from = std::size_t(line->start_index);
    const std::size_t to = from + std::size_t(line->length);
    // Collects the greatest ascent and descent of the text faces on this line, the box it would
    // have without colour glyphs. Colour runs count too, by the face their format names.
    Extents want{0, 0};
    bool emoji = false;
    for (GSList* r = line->runs; r; r = r->next) {
      const auto* run = static_cast<const PangoLayoutRun*>(r->data);
      emoji = emoji || colourFace(run->item->analysis.font);
      const Extents text = extentsOf(content_.formatAt(std::size_t(run->item->offset)));
      want = {std::max(want.ascent, text.ascent), std::max(want.descent, text.descent)};
    }
    if (!emoji) continue;
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    // The rectangle is relative to the baseline with y pointing down: y = -11000 and height =
    // 15000 mean ascent 11000 and descent 4000.
    const int ascent = -logical.y, descent = logical.height + logical.y;
    // Excess depth is dealt with first: a descent of 4000 where 3000 is wanted gives a rise of
    // 1000. Excess height counts only if the depth fits, and gives a negative rise, which moves
    // the glyphs down.
    const int rise = descent > want.descent ? descent - want.descent
                     : ascent > want.ascent ? want.ascent - ascent
                                            : 0;
    if (rise == 0) continue;
    for (FittedRun& e : fitted_) {
      // A fitted run goes by the line its first byte lies in, as lines stand after the first
      // relayout.
      if (e.begin < from || e.begin >= to) continue;
      e.rise = rise;
      moved = true;
    }
  }
  if (moved) relayout();
}

int TextLayout::numLines() const {
  // Empty text still counts as one line, where the caret stands.
  if (!layout_ || content_.empty()) return 1;
  return pango_layout_get_line_count(layout_);
}

// Returns a new list that the caller must unref. Setting it on a layout does not take over the
// caller's reference.
PangoAttrList* TextLayout::buildAttributes(const ColorMapping& m) const {
  PangoAttrList* list = pango_attr_list_new();
  auto over = [list](PangoAttribute* a, std::size_t begin, std::size_t end) {
    a->start_index = guint(begin);
    a->end_index = guint(end);
    // The list takes ownership of the attribute, so it is not freed here.
    pango_attr_list_insert(list, a);
  };
  auto add = [&over](PangoAttribute* a, const TextRun& r) { over(a, r.begin, r.end); };
  for (const TextRun& r : content_.runs()) {
    const TextFormat& f = r.format;
    add(pango_attr_family_new(f.font.value_or(kDefaultFontFamily).c_str()), r);
    add(pango_attr_size_new_absolute(int(std::lround(f.size.value_or(12) * PANGO_SCALE))), r);
    if (f.bold.value_or(false)) add(pango_attr_weight_new(PANGO_WEIGHT_BOLD), r);
    if (f.italic.value_or(false)) add(pango_attr_style_new(PANGO_STYLE_ITALIC), r);
    if (f.underline.value_or(false)) add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), r);
    const std::uint32_t c = f.color.value_or(0);
    // The mapping works on the 0..255 scale: red 255 with multiplier 0.5 and offset 10 gives
    // 137.5, which channel16 then widens.
    const double red = ((c >> 16) & 0xFF) * m.redMultiplier + m.redOffset;
    const double green = ((c >> 8) & 0xFF) * m.greenMultiplier + m.greenOffset;
    const double blue = (c & 0xFF) * m.blueMultiplier + m.blueOffset;
    add(pango_attr_foreground_new(channel16(red), channel16(green), channel16(blue)), r);
    const double alpha = 255 * m.alphaMultiplier + m.alphaOffset;
    // Opaque text needs no attribute. Pango reads an alpha of 0 as unset, hence the minimum of 1;
    // draw leaves out fully transparent text itself.
    if (alpha < 255)
      add(pango_attr_foreground_alpha_new(std::max<std::uint16_t>(1, channel16(alpha))), r);
  }
  // Inserted after the runs' own sizes, so they win where they apply.
  for (const FittedRun& e : fitted_) {
    over(pango_attr_size_new_absolute(e.size), e.begin, e.end);
    if (e.rise != 0) over(pango_attr_rise_new(e.rise), e.begin, e.end);
  }
  return list;
}

double TextLayout::lineOffset(PangoLayoutLine* line, double lineWidth, double alignWidth) const {
  if (content_.empty()) return 0;
  // After a final break the last line starts at the text's size, where there is no character; it
  // then goes by the last character, the break.
  const std::size_t at =
      std::min<std::size_t>(std::size_t(line->start_index), content_.text().size() - 1);
  switch (content_.formatAt(at).align.value_or(TextFormatAlign::LEFT)) {
    case TextFormatAlign::CENTER:
      // Negative when the line is wider than alignWidth: a 120 pixel line in 100 starts at -10 and
      // sticks out equally on both sides.
      return (alignWidth - lineWidth) / 2;
    case TextFormatAlign::RIGHT:
      return alignWidth - lineWidth;
    // Justified lines are placed at the left edge, like LEFT.
    default:
      return 0;
  }
}

TextLayout::Caret TextLayout::caretAt(std::size_t byte, double alignWidth) const {
  if (!layout_) return {0, 0, 0};
  byte = std::min(byte, content_.text().size());
  PangoRectangle strong;
  // Pango's position leaves the alignment out, so the line's own shift is worked out below and
  // added.
  pango_layout_get_cursor_pos(layout_, int(byte), &strong, nullptr);
  int lineNo = 0, xPos = 0;
  pango_layout_index_to_line_x(layout_, int(byte), FALSE, &lineNo, &xPos);
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, lineNo);
  double dx = 0;
  if (line) {
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    dx = lineOffset(line, double(logical.width) / PANGO_SCALE, alignWidth);
  }
  return {dx + double(strong.x) / PANGO_SCALE, double(strong.y) / PANGO_SCALE,
          double(strong.height) / PANGO_SCALE};
}

std::optional<TextLayout::Box> TextLayout::inkBox(double alignWidth) const {
  if (!layout_ || content_.empty()) return std::nullopt;
  bool any = false;
  double l = 0, t = 0, r = 0, b = 0;
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    PangoRectangle ink, logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    pango_layout_line_get_extents(line, &ink, nullptr);
    // Lines without ink, such as those of spaces, must not stretch the box.
    if (ink.width <= 0 || ink.height <= 0) continue;
    const double dx = lineOffset(line, double(logical.width) / PANGO_SCALE, alignWidth);
    const double baseline = double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
    // Line extents are relative to the line's origin on its baseline.
    const double x0 = dx + double(ink.x) / PANGO_SCALE;
    // With the baseline at 12 and ink from 8 above it, the top is 12 - 8 = 4.
    const double y0 = baseline + double(ink.y) / PANGO_SCALE;
    const double x1 = x0 + double(ink.width) / PANGO_SCALE;
    const double y1 = y0 + double(ink.height) / PANGO_SCALE;
    if (!any) {
      l = x0, t = y0, r = x1, b = y1;
      any = true;
    } else {
      l = std::min(l, x0), t = std::min(t, y0), r = std::max(r, x1), b = std::max(b, y1);
    }
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
  if (!any) return std::nullopt;
  return Box{l, t, r - l, b - t};
}

std::size_t TextLayout::indexAt(double x, double y, double alignWidth) const {
  if (!layout_ || content_.empty()) return 0;
  const int n = pango_layout_get_line_count(layout_);
  int lineNo = n - 1;
  for (int i = 0; i < n; ++i) {
    const LineSpan s = lineSpan(i);
    if (y < s.top + s.height) {
      lineNo = i;
      break;
    }
  }
  PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, lineNo);
  PangoRectangle logical;
  pango_layout_line_get_extents(line, nullptr, &logical);
  const double dx = lineOffset(line, double(logical.width) / PANGO_SCALE, alignWidth);
  int index = 0, trailing = 0;
  // The shift is taken off first, because Pango counts x from the line's own start.
  pango_layout_line_x_to_index(line, int(std::lround((x - dx) * PANGO_SCALE)), &index, &trailing);
  const std::string& t = content_.text();
  std::size_t at = std::min<std::size_t>(std::size_t(index), t.size());
  // Past a character's middle the caret goes after it (trailing counts characters).
  for (; trailing > 0 && at < t.size(); --trailing) {
    // Steps over one whole UTF-8 character: bytes of the form 10xxxxxx continue it, so from a
    // three-byte character at 4 the caret moves to 7.
    ++at;
    while (at < t.size() && (static_cast<unsigned char>(t[at]) & 0xC0) == 0x80) ++at;
  }
  // Keeps the caret on the line that was hit, before its break.
  const auto [begin, end] = lineBytes(lineNo);
  return std::clamp(at, begin, end);
}

int TextLayout::lineOfByte(std::size_t byte) const {
  if (!layout_ || content_.empty()) return 0;
  // The text's size itself is allowed: it is the caret position after the last character.
  byte = std::min(byte, content_.text().size());
  int lineNo = 0, xPos = 0;
  pango_layout_index_to_line_x(layout_, int(byte), FALSE, &lineNo, &xPos);
  return lineNo;
}

TextLayout::LineSpan TextLayout::lineSpan(int line) const {
  if (!layout_) return {0, 0};
  const int n = pango_layout_get_line_count(layout_);
  line = std::clamp(line, 0, std::max(0, n - 1));
  PangoLayoutIter* it = pango_layout_get_iter(layout_);
  // The loop has no body; its condition moves the iterator on to the wanted line.
  for (int i = 0; i < line && pango_layout_iter_next_line(it); ++i) {
  }
  int y0 = 0, y1 = 0;
  // Pango shares the layout's whole height out among the lines, so one line's range ends where the
  // next begins.
  pango_layout_iter_get_line_yrange(it, &y0, &y1);
  pango_layout_iter_free(it);
  return {double(y0) / PANGO_SCALE, double(y1 - y0) / PANGO_SCALE};
}

std::pair<std::size_t, std::size_t> TextLayout::lineBytes(int line) const {
  if (!layout_ || content_.empty()) return {0, 0};
  const int n = pango_layout_get_line_count(layout_);
  PangoLayoutLine* l = pango_layout_get_line_readonly(layout_, std::clamp(line, 0, n - 1));
  const std::size_t size = content_.text().size();
  const std::size_t begin = std::min<std::size_t>(std::size_t(l->start_index), size);
  // Pango's line length leaves out the paragraph break, so end stands before it.
  return {begin, std::min<std::size_t>(begin + std::size_t(l->length), size)};
}

std::vector<TextLayout::Box> TextLayout::rangeBoxes(std::size_t from, std::size_t to,
                                                    double alignWidth) const {
  std::vector<Box> out;
  if (!layout_ || content_.empty() || from >= to) return out;
  const int n = pango_layout_get_line_count(layout_);
  for (int i = 0; i < n; ++i) {
    const auto [begin, end] = lineBytes(i);
    const std::size_t next = i + 1 < n ? lineBytes(i + 1).first : content_.text().size();
    if (to <= begin || from >= std::max(end, next)) continue;
    PangoLayoutLine* line = pango_layout_get_line_readonly(layout_, i);
    PangoRectangle logical;
    pango_layout_line_get_extents(line, nullptr, &logical);
    const double dx = lineOffset(line, double(logical.width) / PANGO_SCALE, alignWidth);
    const LineSpan span = lineSpan(i);
    const int s = int(std::max(from, begin)), e = int(std::min(to, end));
    double left = 0, right = 0;
    bool any = false;
    if (s < e) {
      int* ranges = nullptr;
      int count = 0;
      // Text of mixed direction can give several ranges for one stretch of bytes; they are merged
      // into a single box from the leftmost to the rightmost edge.
      pango_layout_line_get_x_ranges(line, s, e, &ranges, &count);
      for (int k = 0; k < count; ++k) {
        const double a = dx + double(ranges[2 * k]) / PANGO_SCALE;
        const double b = dx + double(ranges[2 * k + 1]) / PANGO_SCALE;
        left = any ? std::min(left, a) : a;
        right = any ? std::max(right, b) : b;
        any = true;
      }
      // Pango allocates the array and leaves freeing it to the caller.
      g_free(ranges);
    }
    if (to > end && next > end) {
      // The range takes the line's break: show a sliver past its end.
      const double endX = dx + double(logical.width) / PANGO_SCALE;
      if (!any) left = endX;
      right = std::max(right, endX) + span.height / 4;
      any = true;
    }
    if (any) out.push_back({left, span.top, right - left, span.height});
  }
  return out;
}

PangoLayout* TextLayout::layoutFor(const ColorMapping& colors) {
  // The plain layout already has the unmapped colours. Either pointer returned stays owned by this
  // object, so callers must not unref it.
  if (colors.identity()) return layout_;
  if (mapped_ && mappedFor_ == colors) return mapped_;
  if (mapped_) g_object_unref(mapped_);
  mapped_ = pango_layout_copy(layout_);
  // The fitted sizes and rises go into this list as well, so the copy's lines match those of
  // layout_ and only colours differ.
  PangoAttrList* attrs = buildAttributes(colors);
  pango_layout_set_attributes(mapped_, attrs);
  pango_attr_list_unref(attrs);
  mappedFor_ = colors;
  return mapped_;
}

void TextLayout::draw(cairo_t* cr, double x, double y, double alignWidth,
                      const ColorMapping& colors) {
  if (!layout_ || content_.empty()) return;
  const double alpha = 255 * colors.alphaMultiplier + colors.alphaOffset;
  // Needed because buildAttributes never goes below an alpha of 1, which would leave a faint
  // trace.
  if (alpha <= 0) return;
  PangoLayout* layout = layoutFor(colors);
  PangoLayoutIter* it = pango_layout_get_iter(layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(it);
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(it, nullptr, &logical);
    const double dx = lineOffset(line, double(logical.width) / PANGO_SCALE, alignWidth);
    const double baseline = double(pango_layout_iter_get_baseline(it)) / PANGO_SCALE;
    // Pango draws a line from the left end of its baseline, not from its top, so the baseline is
    // added to y.
    cairo_move_to(cr, x + dx, y + baseline);
    pango_cairo_show_layout_line(cr, line);
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
}

}  // namespace rt::text
