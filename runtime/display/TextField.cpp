/*
 * Keeps a styled text, its caret and its layout in step while code or a user edits it. Text is
 * UTF-8, and the caret and anchor are byte offsets into it, while public indices are converted to
 * and from UTF-16 units. An edit changes content_ first and then calls contentChanged, which marks
 * the layout stale and refits the box; only after that may line positions be read. Typed and
 * pasted text share one path, typeIn and then replaceSelection. Text being composed stays out of
 * content_ and is merged only into shown_.
 */
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "runtime/app/Clipboard.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/Utf.h"
#include "runtime/value/Language.h"
#include "runtime/value/Utf8.h"

namespace rt {
namespace {

// visibleHeight() in the header takes off both gutters as a literal 4, so the two must change
// together.
constexpr double kGutter = 2;

// Whether a restrict pattern lets a character through. Items are single characters or
// ranges "a-z"; '^' switches between including and excluding; '\' escapes the next
// character. A pattern that starts with '^' accepts everything it does not exclude.
bool restrictAllows(const std::string& pattern, std::uint32_t cp) {
  if (pattern.empty()) return false;
  std::vector<std::uint32_t> cps;
  std::vector<bool> escaped;
  for (std::size_t i = 0; i < pattern.size();) {
    std::uint32_t c = text::nextCodePoint(pattern, i);
    bool esc = false;
    if (c == '\\' && i < pattern.size()) {
      c = text::nextCodePoint(pattern, i);
      esc = true;
    }
    cps.push_back(c);
    escaped.push_back(esc);
  }
  bool include = true;
  // The last matching item decides. With "^0-9" the result starts true, '^' turns include off, and
  // '5' matches the range and becomes false. With "A-Z^Q", 'Q' is let in by the range, then shut
  // out by the single item.
  bool result = !escaped[0] && cps[0] == '^';
  for (std::size_t k = 0; k < cps.size(); ++k) {
    if (!escaped[k] && cps[k] == '^') {
      include = !include;
      continue;
    }
    std::uint32_t lo = cps[k], hi = cps[k];
    // A '-' makes a range only when a character follows it, so in "a-" both stand for themselves.
    if (k + 2 < cps.size() && !escaped[k + 1] && cps[k + 1] == '-') {
      hi = cps[k + 2];
      k += 2;
    }
    if (cp >= lo && cp <= hi) result = include;
  }
  return result;
}

// Steps back one whole code point by skipping UTF-8 continuation bytes (10xxxxxx): in "aé", three
// bytes long, 3 goes to 1 and then to 0.
std::size_t prevBoundary(const std::string& s, std::size_t byte) {
  if (byte == 0) return 0;
  --byte;
  while (byte > 0 && (static_cast<unsigned char>(s[byte]) & 0xC0) == 0x80) --byte;
  return byte;
}

std::size_t nextBoundary(const std::string& s, std::size_t byte) {
  if (byte >= s.size()) return s.size();
  ++byte;
  while (byte < s.size() && (static_cast<unsigned char>(s[byte]) & 0xC0) == 0x80) ++byte;
  return byte;
}

}  // namespace

TextField::TextField() : defaultFormat_(defaultFieldFormat()) {}

TextFormat TextField::completeDefault() const { return defaultFormat_.over(defaultFieldFormat()); }

// Must follow a change to the text, its formats, the box or the composition. Order matters: the
// caret is clamped before the composition is inserted at it, and shown_ is ready before
// applyAutoSize asks for a layout.
void TextField::contentChanged() {
  layoutDirty_ = true;
  caretByte_ = std::min(caretByte_, content_.text().size());
  anchorByte_ = std::min(anchorByte_, content_.text().size());
  if (!composition_.empty()) {
    TextFormat f = completeDefault();
    f.underline = true;
    shown_ = content_;
    shown_.replace(caretByte_, caretByte_, composition_, f);
  }
  applyAutoSize();
  markChanged();
}

void TextField::setText(const std::string& t) {
  content_ =
      text::StyledText::plain(text::normalizeBreaks(text::sanitizeUtf8(t)), completeDefault());
  caretByte_ = anchorByte_ = content_.text().size();
  contentChanged();
}

void TextField::appendText(const std::string& t) {
  // Read before the append, while the old end is still known; a caret elsewhere stays where it is.
  const bool caretAtEnd = caretByte_ == content_.text().size() && anchorByte_ == caretByte_;
  content_.append(text::normalizeBreaks(text::sanitizeUtf8(t)), completeDefault());
  if (caretAtEnd) caretByte_ = anchorByte_ = content_.text().size();
  contentChanged();
}

std::string TextField::htmlText() const { return text::writeHtml(content_, completeDefault()); }

void TextField::setHtmlText(const std::string& html) {
  // The style sheet is used here, while parsing, so one set later does not restyle this text.
  content_ = text::parseHtml(html, completeDefault(), styleSheet_.get());
  caretByte_ = anchorByte_ = content_.text().size();
  contentChanged();
}

int TextField::length() const { return int(u16len(content_.text())); }

void TextField::setDefaultTextFormat(const TextFormat& format) {
  defaultFormat_.mergeFrom(format);
  // The negated test also catches NaN, which size <= 0 would miss.
  if (defaultFormat_.size && !(*defaultFormat_.size > 0)) defaultFormat_.size = 12.0;
}

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
  const int len = length();
  if (beginIndex < 0 && endIndex < 0) {
    beginIndex = 0;
    endIndex = len;
  } else if (endIndex < 0) {
    // A lone begin index covers one UTF-16 unit: 3 becomes [3, 4). At the end of the text the
    // clamps leave an empty range and nothing happens.
    endIndex = beginIndex + 1;
  }
  beginIndex = std::clamp(beginIndex, 0, len);
  endIndex = std::clamp(endIndex, beginIndex, len);
  if (beginIndex == endIndex) return;
  TextFormat f = format;
  if (f.size && !(*f.size > 0)) f.size.reset();
  const std::string& t = content_.text();
  content_.setFormat(f, text::byteOffsetOfUtf16(t, std::size_t(beginIndex)),
                     text::byteOffsetOfUtf16(t, std::size_t(endIndex)));
  contentChanged();
}

TextFormat TextField::getTextFormat(int beginIndex, int endIndex) const {
  if (content_.empty()) return completeDefault();
  const int len = length();
  if (beginIndex < 0 && endIndex < 0) {
    beginIndex = 0;
    endIndex = len;
  } else if (endIndex < 0) {
    endIndex = beginIndex + 1;
  }
  beginIndex = std::clamp(beginIndex, 0, len);
  endIndex = std::clamp(endIndex, beginIndex, len);
  const std::string& t = content_.text();
  return content_.commonFormat(text::byteOffsetOfUtf16(t, std::size_t(beginIndex)),
                               text::byteOffsetOfUtf16(t, std::size_t(endIndex)));
}

std::uint32_t TextField::textColor() const {
  return content_.empty() ? completeDefault().color.value_or(0) : *content_.formatAt(0).color;
}

void TextField::setTextColor(std::uint32_t rgb) {
  rgb &= 0xFFFFFF;
  defaultFormat_.color = rgb;
  TextFormat f;
  f.color = rgb;
  content_.setFormat(f, 0, content_.text().size());
  contentChanged();
}

double TextField::width() const { return DisplayObject::width(); }
double TextField::height() const { return DisplayObject::height(); }

void TextField::setWidth(double w) {
  // boxW_ is unscaled: asking for 200 at scaleX 2 or -2 stores 100, and a scale of 0 takes the
  // value as given. Auto size without word wrap then replaces it with the text's width.
  const double s = std::fabs(scaleX());
  boxW_ = std::max(0.0, s > 0 ? w / s : w);
  contentChanged();
}

void TextField::setHeight(double h) {
  const double s = std::fabs(scaleY());
  boxH_ = std::max(0.0, s > 0 ? h / s : h);
  // Height does not affect line breaks, but auto size has to put the fitted height back.
  contentChanged();
}

void TextField::setWordWrap(bool v) {
  wordWrap_ = v;
  contentChanged();
}

void TextField::setAutoSize(const std::string& mode) {
  if (mode == TextFieldAutoSize::LEFT || mode == TextFieldAutoSize::CENTER ||
      mode == TextFieldAutoSize::RIGHT) {
    autoSize_ = mode;
  } else {
    autoSize_ = TextFieldAutoSize::NONE;
  }
  contentChanged();
}

void TextField::setBorder(bool v) {
  border_ = v;
  markChanged();
}
void TextField::setBorderColor(std::uint32_t rgb) {
  borderColor_ = rgb & 0xFFFFFF;
  markChanged();
}
void TextField::setBackground(bool v) {
  background_ = v;
  markChanged();
}
void TextField::setBackgroundColor(std::uint32_t rgb) {
  backgroundColor_ = rgb & 0xFFFFFF;
  markChanged();
}

void TextField::setType(const std::string& type) {
  type_ = type == TextFieldType::INPUT ? TextFieldType::INPUT : TextFieldType::DYNAMIC;
  // A focused field shows its caret only while it takes input.
  if (focused_) markChanged();
}

// Rebuilds only when stale; a wrap width of -1 means no wrapping. The reference is to the one
// cached layout, so positions taken from it before an edit are out of date.
text::TextLayout& TextField::layout() const {
  if (layoutDirty_) {
    layout_.setContent(shownContent(), wordWrap_ ? boxW_ - 2 * kGutter : -1);
    layoutDirty_ = false;
  }
  return layout_;
}

double TextField::textWidth() const { return layout().textWidth(); }
double TextField::textHeight() const { return layout().textHeight(); }
int TextField::numLines() const { return layout().numLines(); }

void TextField::applyAutoSize() {
  if (autoSize_ == TextFieldAutoSize::NONE) return;
  double h;
  double w = layout().textWidth() + 2 * kGutter;
  if (shownContent().empty()) {
    // An empty field keeps the height of one line in its default format.
    text::TextLayout probe;
    probe.setContent(text::StyledText::plain(" ", completeDefault()), -1);
    h = probe.textHeight() + 2 * kGutter;
  } else {
    h = layout().textHeight() + 2 * kGutter;
  }
  boxH_ = h;
  if (!wordWrap_) {
    // Growth is in the parent's units, as x is. If a box of 100 needs only 60 at scale 1, grow is
    // -40: x moves right by 20 when centred or 40 when right-aligned, keeping the middle or right
    // edge still.
    const double grow = (w - boxW_) * scaleX();
    if (autoSize_ == TextFieldAutoSize::CENTER) {
      setX(x() - grow / 2);
    } else if (autoSize_ == TextFieldAutoSize::RIGHT) {
      setX(x() - grow);
    }
    boxW_ = w;
    layoutDirty_ = true;
  }
}

std::optional<Rectangle> TextField::contentBounds() const { return Rectangle(0, 0, boxW_, boxH_); }

bool TextField::hitTestContent(double lx, double ly) const {
  return lx >= 0 && ly >= 0 && lx < boxW_ && ly < boxH_;
}

int TextField::caretIndex() const {
  return int(text::utf16OffsetOfByte(content_.text(), caretByte_));
}

int TextField::selectionBeginIndex() const {
  return int(text::utf16OffsetOfByte(content_.text(), std::min(caretByte_, anchorByte_)));
}

int TextField::selectionEndIndex() const {
  return int(text::utf16OffsetOfByte(content_.text(), std::max(caretByte_, anchorByte_)));
}

void TextField::setSelection(int beginIndex, int endIndex) {
  const int len = length();
  const std::string& t = content_.text();
  anchorByte_ = text::byteOffsetOfUtf16(t, std::size_t(std::clamp(beginIndex, 0, len)));
  caretByte_ = text::byteOffsetOfUtf16(t, std::size_t(std::clamp(endIndex, 0, len)));
  markChanged();
  revealCaret();
}

std::string TextField::selectedText() const {
  const auto [from, to] = std::minmax(caretByte_, anchorByte_);
  return content_.text().substr(from, to - from);
}

std::pair<std::size_t, std::size_t> TextField::selectionBytes() const {
  // caretByte_ and anchorByte_ count bytes of content_, not of the shown text, so while composing
  // the range is empty, at the caret inside the composition.
  if (!composition_.empty()) return {caretByte(), caretByte()};
  return std::minmax(caretByte_, anchorByte_);
}

int TextField::maxScrollV() const {
  const text::TextLayout& l = layout();
  const int n = l.numLines();
  const auto last = l.lineSpan(n - 1);
  const double bottom = last.top + last.height;
  int s = n;
  while (s > 1 && bottom - l.lineSpan(s - 2).top <= visibleHeight() + 0.01) --s;
  return s;
}

// Clamped when read, because scrollV_ can be left too high when the text shrinks or the box grows.
int TextField::scrollV() const { return std::clamp(scrollV_, 1, maxScrollV()); }

void TextField::setScrollV(int line) {
  const int before = scrollV();
  scrollV_ = std::clamp(line, 1, maxScrollV());
  if (scrollV_ != before) markChanged();
}

int TextField::bottomScrollV() const {
  const text::TextLayout& l = layout();
  const int n = l.numLines();
  const int first = scrollV();
  const double top = l.lineSpan(first - 1).top;
  // The first line counts even when it is too tall to fit. As last is 1-based, lineSpan(last) is
  // already the line after it.
  int last = first;
  while (last < n) {
    const auto next = l.lineSpan(last);
    if (next.top + next.height - top > visibleHeight() + 0.01) break;
    ++last;
  }
  return last;
}

double TextField::scrollOffset() const {
  const int first = scrollV();
  return first <= 1 ? 0 : layout().lineSpan(first - 1).top;
}

// Scrolling up puts the caret's line at the top; scrolling down steps back from it while the lines
// still fit, which puts it at the bottom. The caret used includes the offset inside the
// composition.
void TextField::revealCaret() {
  const text::TextLayout& l = layout();
  const int line = l.lineOfByte(caretByte()) + 1;
  if (line < scrollV()) {
    setScrollV(line);
  } else if (line > bottomScrollV()) {
    const auto span = l.lineSpan(line - 1);
    int first = line;
    while (first > 1 &&
           span.top + span.height - l.lineSpan(first - 2).top <= visibleHeight() + 0.01)
      --first;
    setScrollV(first);
  }
}

bool TextField::allowed(std::uint32_t cp) const {
  return !restrict_ || restrictAllows(*restrict_, cp);
}

void TextField::sendChange() { dispatchEvent(std::make_shared<Event>(Event::CHANGE, true)); }

void TextField::moveCaret(std::size_t byte, bool extend) {
  caretByte_ = std::min(byte, content_.text().size());
  if (!extend) anchorByte_ = caretByte_;
  markChanged();
  revealCaret();
}

// Edits content_ without calling contentChanged, so a caller that gets true must do that before
// the layout is read.
bool TextField::deleteSelection() {
  if (caretByte_ == anchorByte_) return false;
  // std::minmax returns references here, so from is another name for the caret or the anchor, and
  // the cut must come before either is assigned.
  const auto [from, to] = std::minmax(caretByte_, anchorByte_);
  content_.replace(from, to, "", completeDefault());
  caretByte_ = anchorByte_ = from;
  return true;
}

void TextField::replaceSelection(const std::string& utf8) {
  deleteSelection();
  content_.replace(caretByte_, caretByte_, utf8, completeDefault());
  caretByte_ += utf8.size();
  anchorByte_ = caretByte_;
  // The layout must be stale before revealCaret asks for it, and CHANGE goes last so that
  // listeners see the finished text and caret.
  contentChanged();
  revealCaret();
  sendChange();
}

void TextField::typeIn(const std::string& utf8) {
  const std::string in = text::normalizeBreaks(text::sanitizeUtf8(utf8));
  // The selection makes room: it goes when the typed text arrives.
  const int selected = selectionEndIndex() - selectionBeginIndex();
  // At 10 of 10 units with 3 selected there is room for 3. A text already over its limit gets 0,
  // as a negative number would turn into a huge size_t.
  std::size_t room =
      maxChars_ > 0 ? std::size_t(std::max(0, maxChars_ - length() + selected)) : SIZE_MAX;
  std::string accepted;
  for (std::size_t i = 0; i < in.size();) {
    const std::size_t start = i;
    const std::uint32_t cp = text::nextCodePoint(in, i);
    // A refused character is skipped and the rest goes on; a break depends on multiline alone, not
    // on restrict.
    if (cp == '\r' ? !multiline_ : !allowed(cp)) continue;
    const std::size_t units = utf8::utf16Units(cp);
    // Stops at the first character that does not fit; one outside the BMP needs 2 units and is not
    // split.
    if (units > room) break;
    room -= units;
    accepted.append(in, start, i - start);
  }
  if (!accepted.empty()) replaceSelection(accepted);
}

void TextField::textInput(const std::string& utf8) {
  if (type_ != TextFieldType::INPUT) return;
  // A commit ends the composition: the committed text takes its place.
  if (!composition_.empty()) {
    composition_.clear();
    compositionCursor_ = 0;
    // Done before typing, as typeIn may refuse the whole text and the composed characters would
    // then stay in the layout.
    contentChanged();
  }
  typeIn(utf8);
}

void TextField::textEditing(const std::string& utf8, int cursor) {
  if (type_ != TextFieldType::INPUT) return;
  std::string in = text::normalizeBreaks(text::sanitizeUtf8(utf8));
  std::erase(in, '\r');
  if (in.empty() && composition_.empty()) return;
  // Composing over a selection replaces it, as typing would.
  const bool removed = !in.empty() && deleteSelection();
  composition_ = std::move(in);
  // cursor counts code points and becomes bytes: 1 in "éa" gives 2. A negative or too large one
  // means the end.
  std::size_t at = 0;
  for (int k = 0; at < composition_.size() && (cursor < 0 || k < cursor); ++k)
    at = nextBoundary(composition_, at);
  compositionCursor_ = composition_.empty() ? 0 : at;
  contentChanged();
  revealCaret();
  // Composed characters are not in content_, so only a removed selection counts as a change.
  if (removed) sendChange();
}

void TextField::textPointer(double lx, double ly, bool press, bool shift) {
  if (type_ != TextFieldType::INPUT || !composition_.empty()) return;
  // Takes off the gutter and adds the height scrolled away: with 20 px scrolled off, a press at y
  // 5 is looked up at 23.
  const std::size_t at =
      layout().indexAt(lx - kGutter, ly - kGutter + scrollOffset(), boxW_ - 2 * kGutter);
  moveCaret(at, !press || shift);
}

bool TextField::wheelLines(int lines) {
  if (maxScrollV() <= 1) return false;
  setScrollV(scrollV() + lines);
  return true;
}

bool TextField::editShortcut(std::uint32_t keyCode) {
  Clipboard& clipboard = Clipboard::generalClipboard();
  // The desktop's clipboard keeps line feeds; the field keeps carriage returns.
  auto copySelection = [&] {
    std::string t = selectedText();
    std::replace(t.begin(), t.end(), '\r', '\n');
    if (!t.empty()) clipboard.setData(ClipboardFormats::TEXT_FORMAT, t);
  };
  switch (keyCode) {
    case 'A':
      anchorByte_ = 0;
      moveCaret(content_.text().size(), true);
      return true;
    case 'C':
      copySelection();
      return true;
    case 'X':
      if (caretByte_ == anchorByte_) return true;
      copySelection();
      deleteSelection();
      contentChanged();
      revealCaret();
      sendChange();
      return true;
    case 'V':
      // Pasting obeys the same limits as typing, and typeIn turns line feeds back into carriage
      // returns.
      if (auto t = clipboard.getData(ClipboardFormats::TEXT_FORMAT)) typeIn(*t);
      return true;
    default:
      return false;
  }
}

// editKey calls this only when nothing is being composed, so caretByte_ is also a valid offset
// into the shown text that the layout describes.
bool TextField::moveKey(std::uint32_t keyCode, bool shift, bool ctrl) {
  const std::string& t = content_.text();
  const bool selection = caretByte_ != anchorByte_;
  const text::TextLayout& l = layout();
  const double alignWidth = boxW_ - 2 * kGutter;
  switch (keyCode) {
    case Keyboard::LEFT:
      // Without Shift a selection collapses to its start.
      moveCaret(
          selection && !shift ? std::min(caretByte_, anchorByte_) : prevBoundary(t, caretByte_),
          shift);
      return true;
    case Keyboard::RIGHT:
      moveCaret(
          selection && !shift ? std::max(caretByte_, anchorByte_) : nextBoundary(t, caretByte_),
          shift);
      return true;
    case Keyboard::UP:
    case Keyboard::DOWN: {
      if (!multiline_) return false;
      const int line = l.lineOfByte(caretByte_) + (keyCode == Keyboard::UP ? -1 : 1);
      if (line < 0) {
        moveCaret(0, shift);
      } else if (line >= l.numLines()) {
        moveCaret(t.size(), shift);
      } else {
        // Keeps the column by x, not by character count, and aims at the middle of the target line
        // whatever its height.
        const auto caret = l.caretAt(caretByte_, alignWidth);
        const auto span = l.lineSpan(line);
        moveCaret(l.indexAt(caret.x, span.top + span.height / 2, alignWidth), shift);
      }
      return true;
    }
    case Keyboard::HOME:
      moveCaret(ctrl ? 0 : l.lineBytes(l.lineOfByte(caretByte_)).first, shift);
      return true;
    case Keyboard::END:
      moveCaret(ctrl ? t.size() : l.lineBytes(l.lineOfByte(caretByte_)).second, shift);
      return true;
    default:
      return false;
  }
}

bool TextField::editKey(const KeyboardEvent& key) {
  if (type_ != TextFieldType::INPUT) return false;
  // While the input method composes, the keys are its own.
  if (!composition_.empty()) return true;
  // Control keys that are no shortcut fall through, which is how Control with Home or End reaches
  // moveKey.
  if (key.ctrlKey && editShortcut(key.keyCode)) return true;
  if (moveKey(key.keyCode, key.shiftKey, key.ctrlKey)) return true;
  const std::string& t = content_.text();
  switch (key.keyCode) {
    case Keyboard::BACKSPACE:
    case Keyboard::DELETE_KEY: {
      if (!deleteSelection()) {
        const bool back = key.keyCode == Keyboard::BACKSPACE;
        if (back ? caretByte_ == 0 : caretByte_ >= t.size()) return true;
        // Both ends are worked out before the cut, because t refers to the live text.
        const std::size_t from = back ? prevBoundary(t, caretByte_) : caretByte_;
        const std::size_t to = back ? caretByte_ : nextBoundary(t, caretByte_);
        content_.replace(from, to, "", completeDefault());
        caretByte_ = anchorByte_ = from;
      }
      contentChanged();
      revealCaret();
      sendChange();
      return true;
    }
    case Keyboard::ENTER:
      if (!multiline_) return false;
      typeIn("\r");
      return true;
    default:
      return false;
  }
}

void TextField::focusChanged(bool focused) {
  focused_ = focused;
  // A composition left behind is dropped: the input method composes for the new focus.
  if (!focused && !composition_.empty()) {
    // content_ is untouched, so no CHANGE is sent.
    composition_.clear();
    compositionCursor_ = 0;
    contentChanged();
  }
  markChanged();
}

}  // namespace rt
