#pragma once
// A text field: plain or HTML text in a box with a 2 px gutter on each side, laid out
// with Pango in the project's Gothic font (sizes in pixels).
//
// - `text` keeps line breaks as '\r' ("\r\n", "\n" and "\r" each become one); `length`
//   and every index are UTF-16 code units, as the game counts them.
// - `htmlText` in reads our HTML subset (runtime/text/HtmlText.h); out it is always the
//   canonical form, one P per paragraph and one FONT per run, so game code can split it
//   and rewrite SIZE="n". A style sheet's styles apply when htmlText is set.
// - Line breaks in the text are kept whether or not the field is multiline; multiline
//   decides whether Enter types a break into an input field.
// - `textWidth`/`textHeight` measure the laid-out text without the gutters; with word
//   wrap, lines wrap at width − 4.
// - An input field takes the keyboard focus on press, takes typed text through
//   `restrict` and `maxChars` at the caret (in place of a selection), and sends CHANGE
//   after each edit. What the input method is still composing shows underlined at the
//   caret and is not part of `text` until it is committed. The pointer places the caret
//   and selects by dragging or with Shift; the arrows, Home and End move the caret (with
//   Shift: select; with Control: Home and End go to the ends of the text); Control with A,
//   C, X and V selects all, copies, cuts and pastes through the system clipboard.
// - A text taller than its box scrolls by lines (`scrollV`, from 1): the caret is kept in
//   view as it moves, and the wheel scrolls any field with more lines than it shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "runtime/display/InteractiveObject.h"
#include "runtime/text/StyleSheet.h"
#include "runtime/text/StyledText.h"
#include "runtime/text/TextFormat.h"
#include "runtime/text/TextLayout.h"

namespace rt {

struct TextFieldType {
  static constexpr const char* DYNAMIC = "dynamic";
  static constexpr const char* INPUT = "input";
};

struct TextFieldAutoSize {
  static constexpr const char* NONE = "none";
  static constexpr const char* LEFT = "left";
  static constexpr const char* CENTER = "center";
  static constexpr const char* RIGHT = "right";
};

class TextField : public InteractiveObject {
 public:
  TextField();

  // --- content ---
  std::string text() const { return content_.text(); }
  void setText(const std::string& text);
  void appendText(const std::string& text);
  std::string htmlText() const;
  void setHtmlText(const std::string& html);
  int length() const;

  // --- formats ---
  // Set fields of the format replace the current default's.
  TextFormat defaultTextFormat() const { return defaultFormat_; }
  void setDefaultTextFormat(const TextFormat& format);
  // Both -1: the whole text; only endIndex -1: the one character at beginIndex.
  // Indices are clamped to the text.
  void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);
  // The fields shared by the range (the default format for an empty text).
  TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;
  std::uint32_t textColor() const;
  // Colours every character and the default format.
  void setTextColor(std::uint32_t rgb);
  const std::shared_ptr<StyleSheet>& styleSheet() const { return styleSheet_; }
  void setStyleSheet(std::shared_ptr<StyleSheet> sheet) { styleSheet_ = std::move(sheet); }

  // --- box ---
  // The box in the parent's units (scale applied); setting sizes the box itself.
  double width() const;
  double height() const;
  void setWidth(double w);
  void setHeight(double h);
  // The unscaled box.
  double boxWidth() const { return boxW_; }
  double boxHeight() const { return boxH_; }

  bool multiline() const { return multiline_; }
  void setMultiline(bool v) { multiline_ = v; }
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  const std::string& autoSize() const { return autoSize_; }
  // One of TextFieldAutoSize; anything else counts as NONE.
  void setAutoSize(const std::string& mode);
  bool border() const { return border_; }
  void setBorder(bool v);
  std::uint32_t borderColor() const { return borderColor_; }
  void setBorderColor(std::uint32_t rgb);
  bool background() const { return background_; }
  void setBackground(bool v);
  std::uint32_t backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(std::uint32_t rgb);
  bool selectable() const { return selectable_; }
  void setSelectable(bool v) { selectable_ = v; }
  const std::string& type() const { return type_; }
  void setType(const std::string& type);
  // Characters that may be typed: "A-Za-z0-9", "^0-9" (all but), "\\-" (an escaped
  // character); none means any, an empty text means none.
  const std::optional<std::string>& restrict() const { return restrict_; }
  void setRestrict(std::optional<std::string> chars) { restrict_ = std::move(chars); }
  // The most UTF-16 units typing may bring the text to; 0 means no limit.
  int maxChars() const { return maxChars_; }
  void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }

  // Settings game code copies between fields; the layout does not depend on them.
  bool embedFonts = false;
  std::string antiAliasType = "normal";
  std::string gridFitType = "pixel";
  double sharpness = 0;
  double thickness = 0;
  bool condenseWhite = false;

  // --- measurement ---
  double textWidth() const;
  double textHeight() const;
  int numLines() const;

  // --- input ---
  // Caret position in UTF-16 units (typing goes there; it starts at the end of the text).
  int caretIndex() const;
  // The selection in UTF-16 units, begin <= end (both the caret when nothing is selected).
  int selectionBeginIndex() const;
  int selectionEndIndex() const;
  // Selects from begin (the anchor) to end (the caret), clamped to the text.
  void setSelection(int beginIndex, int endIndex);
  std::string selectedText() const;
  // What the input method is composing at the caret (empty when it is not composing).
  const std::string& compositionText() const { return composition_; }

  // --- scrolling, in lines from 1 ---
  // The first line shown.
  int scrollV() const;
  void setScrollV(int line);
  // The highest scrollV: the one that shows the last line at the bottom.
  int maxScrollV() const;
  // The last line wholly shown.
  int bottomScrollV() const;

  // --- for the renderer ---
  // The up-to-date layout of the shown text (the text with the composition at the caret).
  text::TextLayout& layout() const;
  const text::StyledText& content() const { return content_; }
  const text::StyledText& shownContent() const { return composition_.empty() ? content_ : shown_; }
  // Byte offset of the caret in the shown text.
  std::size_t caretByte() const { return caretByte_ + compositionCursor_; }
  // The selected bytes [first, second) of the shown text.
  std::pair<std::size_t, std::size_t> selectionBytes() const;
  // How far the text is moved up by scrolling, in pixels.
  double scrollOffset() const;
  bool hasFocus() const { return focused_; }

  std::optional<Rectangle> contentBounds() const override;
  bool hitTestContent(double lx, double ly) const override;

  bool acceptsTextFocus() const override { return type_ == TextFieldType::INPUT; }
  void textInput(const std::string& utf8) override;
  void textEditing(const std::string& utf8, int cursor) override;
  void textPointer(double lx, double ly, bool press, bool shift) override;
  bool wheelLines(int lines) override;
  bool editKey(const KeyboardEvent& key) override;
  void focusChanged(bool focused) override;

 private:
  TextFormat completeDefault() const;
  void contentChanged();
  void applyAutoSize();
  bool allowed(std::uint32_t cp) const;
  // Typed or pasted text as restrict, maxChars and multiline let it in, in place of the
  // selection.
  void typeIn(const std::string& utf8);
  void replaceSelection(const std::string& utf8);
  bool deleteSelection();
  void moveCaret(std::size_t byte, bool extend);
  bool editShortcut(std::uint32_t keyCode);
  bool moveKey(std::uint32_t keyCode, bool shift, bool ctrl);
  // Scrolls as little as shows the caret's line whole.
  void revealCaret();
  double visibleHeight() const { return boxH_ - 4; }
  void sendChange();

  text::StyledText content_;
  TextFormat defaultFormat_;
  std::shared_ptr<StyleSheet> styleSheet_;
  double boxW_ = 100, boxH_ = 100;
  bool multiline_ = false;
  bool wordWrap_ = false;
  std::string autoSize_ = TextFieldAutoSize::NONE;
  bool border_ = false;
  std::uint32_t borderColor_ = 0x000000;
  bool background_ = false;
  std::uint32_t backgroundColor_ = 0xFFFFFF;
  bool selectable_ = true;
  std::string type_ = TextFieldType::DYNAMIC;
  std::optional<std::string> restrict_;
  int maxChars_ = 0;
  std::size_t caretByte_ = 0;
  std::size_t anchorByte_ = 0;  // the selection's other end
  std::string composition_;
  std::size_t compositionCursor_ = 0;  // bytes into the composition
  text::StyledText shown_;             // the text with the composition, while there is one
  int scrollV_ = 1;
  bool focused_ = false;

  mutable text::TextLayout layout_;
  mutable bool layoutDirty_ = true;
};

}  // namespace rt
