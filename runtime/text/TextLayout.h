#pragma once
// Lays out styled text with Pango (attributes built from the runs, never markup) and
// draws it with Cairo. Sizes are pixels; lines wrap at a given width or not at all.
#include <cairo.h>
#include <pango/pango.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "runtime/text/StyledText.h"

namespace rt::text {

// A colour transform as text needs it: channel' = channel * multiplier + offset.
struct ColorMapping {
  double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
  double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;
  bool identity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
           alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
           alphaOffset == 0;
  }
  bool operator==(const ColorMapping&) const = default;
};

class TextLayout {
 public:
  TextLayout();
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // wrapWidth < 0: no wrapping. Lines are rebuilt only when something changed.
  void setContent(const StyledText& text, double wrapWidth);

  // The laid-out text's size in pixels (0 × 0 for no text).
  double textWidth() const { return width_; }
  double textHeight() const { return height_; }
  int numLines() const;

  // Draws the lines with their top-left at (x, y); each paragraph's alignment places
  // its lines within alignWidth.
  void draw(cairo_t* cr, double x, double y, double alignWidth, const ColorMapping& colors);

  // Where a caret before the character at byte stands, relative to the text's top-left,
  // with lines placed as draw() places them. Empty text: the start of the first line.
  struct Caret {
    double x, y, height;
  };
  Caret caretAt(std::size_t byte, double alignWidth) const;

  // The box every drawn pixel of the lines lies in (ink, with lines placed as draw() places
  // them), relative to the text's top-left; none for no text.
  struct Box {
    double x, y, width, height;
  };
  std::optional<Box> inkBox(double alignWidth) const;

  // --- editing geometry (lines placed as draw() places them) ---
  // The byte of the caret position nearest to a point relative to the text's top-left:
  // above the first line counts as the first line, below the last as the last, and left or
  // right of a line as its start or end.
  std::size_t indexAt(double x, double y, double alignWidth) const;
  // The line (from 0) holding the caret position before byte.
  int lineOfByte(std::size_t byte) const;
  // The top and height of a line (from 0, clamped to the lines there are).
  struct LineSpan {
    double top, height;
  };
  LineSpan lineSpan(int line) const;
  // Byte offsets where a line starts and where its text ends (before any break).
  std::pair<std::size_t, std::size_t> lineBytes(int line) const;
  // The boxes covering bytes [from, to), one per line the range touches; a range that runs
  // over a line's break takes a little room past the line's end to show it.
  std::vector<Box> rangeBoxes(std::size_t from, std::size_t to, double alignWidth) const;

 private:
  PangoAttrList* buildAttributes(const ColorMapping& colors) const;
  double lineOffset(PangoLayoutLine* line, double lineWidth, double alignWidth) const;
  PangoLayout* layoutFor(const ColorMapping& colors);
  void fitColourRuns();

  // A run of emoji set smaller and moved up (size and rise in Pango units).
  struct FittedRun {
    std::size_t begin, end;
    int size, rise;
  };

  StyledText content_;
  double wrapWidth_ = -2;
  bool built_ = false;
  PangoLayout* layout_ = nullptr;
  PangoLayout* mapped_ = nullptr;  // a copy with transformed colours, for the last mapping used
  ColorMapping mappedFor_;
  std::vector<FittedRun> fitted_;
  double width_ = 0;
  double height_ = 0;
};

}  // namespace rt::text
