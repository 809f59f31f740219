#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "runtime/events/KeyboardEvent.h"
#include "runtime/text/HtmlText.h"
#include "runtime/text/Utf.h"

namespace rt {
namespace {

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
  bool result = !escaped[0] && cps[0] == '^';
  for (std::size_t k = 0; k < cps.size(); ++k) {
    if (!escaped[k] && cps[k] == '^') {
      include = !include;
      continue;
    }
    std::uint32_t lo = cps[k], hi = cps[k];
    if (k + 2 < cps.size() && !escaped[k + 1] && cps[k + 1] == '-') {
      hi = cps[k + 2];
      k += 2;
    }
    if (cp >= lo && cp <= hi) result = include;
  }
  return result;
}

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

void TextField::contentChanged() {
  layoutDirty_ = true;
  caretByte_ = std::min(caretByte_, content_.text().size());
  applyAutoSize();
  markChanged();
}

void TextField::setText(const std::string& t) {
  content_ =
      text::StyledText::plain(text::normalizeBreaks(text::sanitizeUtf8(t)), completeDefault());
  caretByte_ = content_.text().size();
  contentChanged();
}

void TextField::appendText(const std::string& t) {
  const bool caretAtEnd = caretByte_ == content_.text().size();
  content_.append(text::normalizeBreaks(text::sanitizeUtf8(t)), completeDefault());
  if (caretAtEnd) caretByte_ = content_.text().size();
  contentChanged();
}

std::string TextField::htmlText() const { return text::writeHtml(content_, completeDefault()); }

void TextField::setHtmlText(const std::string& html) {
  content_ = text::parseHtml(html, completeDefault(), styleSheet_.get());
  caretByte_ = content_.text().size();
  contentChanged();
}

int TextField::length() const { return int(text::utf16Length(content_.text())); }

void TextField::setDefaultTextFormat(const TextFormat& format) {
  defaultFormat_.mergeFrom(format);
  if (defaultFormat_.size && !(*defaultFormat_.size > 0)) defaultFormat_.size = 12.0;
}

void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
  const int len = length();
  if (beginIndex < 0 && endIndex < 0) {
    beginIndex = 0;
    endIndex = len;
  } else if (endIndex < 0) {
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
  const double s = std::fabs(scaleX());
  boxW_ = std::max(0.0, s > 0 ? w / s : w);
  contentChanged();
}

void TextField::setHeight(double h) {
  const double s = std::fabs(scaleY());
  boxH_ = std::max(0.0, s > 0 ? h / s : h);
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

text::TextLayout& TextField::layout() const {
  if (layoutDirty_) {
    layout_.setContent(content_, wordWrap_ ? boxW_ - 2 * kGutter : -1);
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
  if (content_.empty()) {
    // An empty field keeps the height of one line in its default format.
    text::TextLayout probe;
    probe.setContent(text::StyledText::plain(" ", completeDefault()), -1);
    h = probe.textHeight() + 2 * kGutter;
  } else {
    h = layout().textHeight() + 2 * kGutter;
  }
  boxH_ = h;
  if (!wordWrap_) {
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

bool TextField::allowed(std::uint32_t cp) const {
  return !restrict_ || restrictAllows(*restrict_, cp);
}

void TextField::sendChange() { dispatchEvent(std::make_shared<Event>(Event::CHANGE, true)); }

void TextField::insertAtCaret(const std::string& utf8) {
  content_.replace(caretByte_, caretByte_, utf8, completeDefault());
  caretByte_ += utf8.size();
  contentChanged();
  sendChange();
}

void TextField::textInput(const std::string& utf8) {
  if (type_ != TextFieldType::INPUT) return;
  const std::string in = text::normalizeBreaks(text::sanitizeUtf8(utf8));
  std::size_t room = maxChars_ > 0 ? std::size_t(std::max(0, maxChars_ - length())) : SIZE_MAX;
  std::string accepted;
  for (std::size_t i = 0; i < in.size();) {
    const std::size_t start = i;
    const std::uint32_t cp = text::nextCodePoint(in, i);
    if (cp == '\r' ? !multiline_ : !allowed(cp)) continue;
    const std::size_t units = cp >= 0x10000 ? 2 : 1;
    if (units > room) break;
    room -= units;
    accepted.append(in, start, i - start);
  }
  if (!accepted.empty()) insertAtCaret(accepted);
}

bool TextField::editKey(const KeyboardEvent& key) {
  if (type_ != TextFieldType::INPUT) return false;
  const std::string& t = content_.text();
  switch (key.keyCode) {
    case Keyboard::BACKSPACE: {
      if (caretByte_ == 0) return true;
      const std::size_t from = prevBoundary(t, caretByte_);
      content_.replace(from, caretByte_, "", completeDefault());
      caretByte_ = from;
      contentChanged();
      sendChange();
      return true;
    }
    case Keyboard::DELETE_KEY: {
      if (caretByte_ >= t.size()) return true;
      content_.replace(caretByte_, nextBoundary(t, caretByte_), "", completeDefault());
      contentChanged();
      sendChange();
      return true;
    }
    case Keyboard::LEFT:
      caretByte_ = prevBoundary(t, caretByte_);
      markChanged();
      return true;
    case Keyboard::RIGHT:
      caretByte_ = nextBoundary(t, caretByte_);
      markChanged();
      return true;
    case Keyboard::HOME:
      caretByte_ = 0;
      markChanged();
      return true;
    case Keyboard::END:
      caretByte_ = t.size();
      markChanged();
      return true;
    case Keyboard::ENTER:
      if (!multiline_) return false;
      if (maxChars_ > 0 && length() >= maxChars_) return true;
      insertAtCaret("\r");
      return true;
    default:
      return false;
  }
}

void TextField::focusChanged(bool focused) {
  focused_ = focused;
  markChanged();
}

}  // namespace rt
