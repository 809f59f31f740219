/*
 * Types queued text into a text field one character at a time, with waits, coloured words and
 * scrolling lines. addText queues the characters and settles their colours, so setColor has to
 * come before it; writeStart arms the typing and each writeLoop call is one step. A second, hidden
 * field measures whether a line still fits. retArray, colorMojiArray and sizeMojiArray are
 * parallel and must stay equal in length, because charHtml reads all three at one index.
 */
#include "game/common/TextWrite.h"

#include <cmath>
#include <regex>

#include "game/Main.h"
#include "game/corvalt/utility/Str.h"
#include "runtime/value/Language.h"

namespace game {
namespace {

const std::regex& sizePattern() {
  static const std::regex r("SIZE=\"(\\d+)\"");
  return r;
}

bool isHexColour(const std::string& c) {
  static const std::regex r("#[0-9A-Fa-f]{6}");
  return std::regex_match(c, r);
}

// Typed characters are put into HTML, so an unescaped "<" would be read as the start of a tag.
std::string escape(char16_t c) {
  switch (c) {
    case u'&':
      return "&amp;";
    case u'<':
      return "&lt;";
    case u'>':
      return "&gt;";
    case u'"':
      return "&quot;";
    default:
      return rt::fromUtf16(std::u16string(1, c));
  }
}

std::int32_t fpsOf(const Main* main) { return main ? main->fps : 20; }

// The characters of a text, with each line break as the marker.
std::u16string queued(const std::string& text) {
  const std::u16string in = rt::toUtf16(text);
  std::u16string out;
  for (std::size_t i = 0; i < in.size(); ++i) {
    // A CR and LF pair is taken as one break; the extra step skips the LF.
    if (in[i] == u'\r' && i + 1 < in.size() && in[i + 1] == u'\n') {
      out += TextWrite::LINE_BREAK;
      ++i;
    } else if (in[i] == u'\r' || in[i] == u'\n') {
      out += TextWrite::LINE_BREAK;
    } else {
      out += in[i];
    }
  }
  return out;
}

}  // namespace

TextWrite::TextWrite(std::shared_ptr<rt::TextField> target)
    : targetTextField(std::move(target)), main(Main::getInstance()) {
  // The default wait after the last character is 0.2 seconds in steps: 4 at 20 fps.
  delayMax = static_cast<std::int32_t>(std::floor(fpsOf(main) * 0.2 + 0.5));
  rt::TextField& t = *targetTextField;
  // The field's own tags around one character.
  const std::string saved = t.htmlText();
  // Writes one known character and reads the HTML back: what stands before it becomes tagStart and
  // what follows becomes tagEnd. The field's own content is restored below.
  t.setHtmlText("あ");
  const std::string html = t.htmlText();
  const std::string probe = corvalt::Str::trim(t.text());
  const auto at = probe.empty() ? std::string::npos : html.find(probe);
  if (at != std::string::npos) {
    tagStart = html.substr(0, at);
    tagEnd = html.substr(at + probe.size());
  }
  std::smatch m;
  if (std::regex_search(tagStart, m, sizePattern())) defFontSize = std::stoi(m[1].str());
  // Line breaking is done by writeLoop, so the field must not wrap by itself. The measuring field
  // copies this setting and so reports the width of an unwrapped line.
  t.setWordWrap(false);
  t.setHtmlText(saved);

  auto& d = *(duumyTextField = rt::make<rt::TextField>());
  d.setWidth(t.boxWidth());
  d.setHeight(t.boxHeight());
  d.setDefaultTextFormat(t.getTextFormat());
  d.setStyleSheet(t.styleSheet());
  d.setMultiline(t.multiline());
  d.setWordWrap(t.wordWrap());
  d.setBorder(t.border());
  d.setType(t.type());
  d.thickness = t.thickness;
  d.setAutoSize(t.autoSize());
  d.antiAliasType = t.antiAliasType;
  d.gridFitType = t.gridFitType;
  d.sharpness = t.sharpness;
  d.embedFonts = t.embedFonts;
  // Lines of "あ" in the field's own format that fit its height (at least 1).
  std::string lines = "あ";
  d.setText(lines);
  lineMax = 1;
  // The guard ends the count where the text never outgrows the box.
  for (int guard = 0; guard < 1000; ++guard) {
    lines += "\rあ";
    d.setText(lines);
    if (d.textHeight() > d.boxHeight()) break;
    ++lineMax;
  }
  d.setText("");
}

// Empties the text and the typing state but keeps the settings: coloured words, wait tables, speed
// and font size carry over to the next text.
void TextWrite::clearText() {
  if (targetTextField) {
    targetTextField->setHtmlText("");
    targetTextField->setText("");
  }
  if (duumyTextField) duumyTextField->setText("");
  mojiCnt = kaiCnt = lineNum = startFlg = delayFlg = delayCnt = 0;
  retArray.clear();
  lineArray.clear();
  colorMojiArray.clear();
  sizeMojiArray.clear();
}

void TextWrite::setFontSize(std::int32_t size) {
  if (size == now_size) return;
  now_size = size;
  // tagStart wraps all lines together, so the new size applies to the whole visible text at the
  // next redraw, not just to later characters.
  tagStart = std::regex_replace(tagStart, sizePattern(), "SIZE=\"" + std::to_string(size) + "\"");
}

void TextWrite::clearColor() { words.clear(); }

void TextWrite::setColor(const std::string& word, const std::string& color, std::int32_t size) {
  // An empty word must not get in, because addText reads its first letter unchecked.
  if (word.empty() || !isHexColour(color)) return;
  const std::u16string letters = rt::toUtf16(word);
  // The first entry for a word wins; clearColor is needed before giving it another colour.
  for (const auto& w : words)
    if (w.letters == letters) return;
  words.push_back({letters, color, size});
}

void TextWrite::addText(const std::string& text, bool lineBreak) {
  if (lineBreak && !retArray.empty()) {
    retArray += LINE_BREAK;
    // The break takes an empty colour and size 0 to keep the three arrays aligned.
    colorMojiArray.emplace_back();
    sizeMojiArray.push_back(0);
  }
  const std::u16string chunk = queued(text);
  std::vector<std::string> colours(chunk.size());
  std::vector<std::int32_t> sizes(chunk.size(), 0);
  // Later words overwrite earlier ones where they overlap: with "AB" and then "B" registered, the
  // B of "AB" takes the second colour. Only this chunk is searched, so a word split over two
  // addText calls stays plain.
  for (const auto& w : words) {
    const std::size_t len = w.letters.size();
    for (std::size_t pos = 0; pos < chunk.size(); ++pos) {
      if (chunk[pos] != w.letters[0] || pos + len > chunk.size()) continue;
      // The further letters follow, hidden wait markers stepped over.
      std::size_t j = pos + 1;
      std::size_t k = 1;
      bool match = true;
      while (k < len) {
        if (j >= chunk.size()) {
          match = false;
          break;
        }
        if (hiddenMarker(chunk[j])) {
          ++j;
          continue;
        }
        if (chunk[j] != w.letters[k]) {
          match = false;
          break;
        }
        ++j;
        ++k;
      }
      if (!match) continue;
      for (std::size_t i = pos; i < j; ++i) {
        if (hiddenMarker(chunk[i])) continue;
        colours[i] = w.color;
        sizes[i] = w.size;
      }
    }
  }
  retArray += chunk;
  colorMojiArray.insert(colorMojiArray.end(), colours.begin(), colours.end());
  sizeMojiArray.insert(sizeMojiArray.end(), sizes.begin(), sizes.end());
}

void TextWrite::writeStart() {
  if (startFlg == 1) return;
  machiMax = defMachi;
  // Starting with the count already full lets the first writeLoop call type at once instead of
  // waiting.
  machiCnt = defMachi;
  startFlg = 1;
}

void TextWrite::setWriteSpeed(std::int32_t steps) { defMachi = steps < 1 ? 1 : steps; }

void TextWrite::setMachiKai(std::int32_t steps) {
  // Zero or less means the normal typing speed after a break; a positive value replaces that speed
  // for one wait rather than adding to it.
  kaiNoWait = steps <= 0;
  kaiMachiCnt = steps <= 0 ? 0 : steps;
}

// Sets an extra wait after a character that is drawn: at speed 2, an entry of 10 delays the next
// character by 12 steps. Only the first UTF-16 unit of the string is used.
void TextWrite::setMachi(const std::string& character, std::int32_t steps) {
  const std::u16string c = rt::toUtf16(character);
  if (!c.empty()) machiArray[c[0]] = steps <= 0 ? 0 : steps;
}

// Makes the character a pure wait marker: writeLoop consumes it without drawing it.
void TextWrite::setMachiNoDisp(const std::string& character, std::int32_t steps) {
  const std::u16string c = rt::toUtf16(character);
  if (!c.empty()) machiDummyArray[c[0]] = steps <= 0 ? 0 : steps;
}

void TextWrite::setOwariMachi(double seconds) {
  delayMax = static_cast<std::int32_t>(std::floor(fpsOf(Main::getInstance()) * seconds + 0.5));
}

std::string TextWrite::charHtml(std::size_t index) const {
  const std::string text = escape(retArray[index]);
  const std::string& colour = colorMojiArray[index];
  if (colour.empty()) return text;
  std::string open = "<FONT COLOR=\"" + colour + "\"";
  if (sizeMojiArray[index] > 0) open += " SIZE=\"" + std::to_string(sizeMojiArray[index]) + "\"";
  return open + ">" + text + "</FONT>";
}

void TextWrite::openLine() {
  ++lineNum;
  if (lineNum > lineMax) {
    lineNum = lineMax;
    // Scrolls by dropping the oldest line. With lineMax 3, a fourth line leaves two old ones, and
    // the resize adds the empty third.
    if (!lineArray.empty()) lineArray.erase(lineArray.begin());
  }
  lineArray.resize(static_cast<std::size_t>(lineNum));
  lineArray.back().clear();
}

void TextWrite::redraw() {
  displayStr.clear();
  for (std::size_t i = 0; i < lineArray.size(); ++i) {
    if (i > 0) displayStr += "<br>";
    displayStr += lineArray[i];
  }
  const std::string html = tagStart + displayStr + tagEnd;
  // While textAllWrite runs, the HTML is only kept, so the field is set once at the end and not
  // per character.
  if (allWriteFlg == 1) {
    allWriteStr = html;
  } else if (targetTextField) {
    targetTextField->setHtmlText(html);
  }
}

// Performs one step and returns its state. The end of the queue is tested before the wait count,
// so a wait left over from the last character is dropped and the closing delay begins directly.
std::int32_t TextWrite::writeLoop() {
  if (pauseFlg == 1 || startFlg == 0) return PROCESS_NOT_STARTED;
  if (delayFlg == 1) {
    ++delayCnt;
    if (delayCnt >= delayMax) {
      startFlg = 0;
      delayFlg = 0;
      return PROCESS_OUTPUT_END;
    }
    return PROCESS_WAIT_AFTER_OUTPUT;
  }
  if (mojiCnt >= static_cast<std::int32_t>(retArray.size())) {
    delayFlg = 1;
    return PROCESS_WAIT_AFTER_OUTPUT;
  }
  ++machiCnt;
  if (machiCnt < machiMax) return PROCESS_OUTPUTTING;
  machiCnt = 0;
  const auto index = static_cast<std::size_t>(mojiCnt);
  const char16_t c = retArray[index];
  if (c == LINE_BREAK) {
    machiMax = kaiNoWait ? defMachi : kaiMachiCnt;
    // A second break in a row opens an empty line.
    if (index + 1 < retArray.size() && retArray[index + 1] == LINE_BREAK) openLine();
    redraw();
    ++mojiCnt;
    // A zero count makes the next character open its line. In "A", break, break, "B", the first
    // break opens the empty second line, the second opens none, and B opens the third.
    kaiCnt = 0;
    return PROCESS_OUTPUTTING;
  }
  if (const auto it = machiDummyArray.find(c); it != machiDummyArray.end()) {
    machiMax = defMachi + it->second;
    ++mojiCnt;
    // The nested call counts as the first step of the marker's wait, so the marker itself costs no
    // extra step.
    return writeLoop();
  }
  if (kaiCnt == 0) openLine();
  std::string& line = lineArray.back();
  const std::string piece = charHtml(index);
  // A character that no longer fits starts the next line; on an empty line it is placed as it
  // is, however wide, so typing always goes on.
  if (kaiCnt > 0 && duumyTextField) {
    duumyTextField->setHtmlText(tagStart + line + piece + tagEnd);
    if (duumyTextField->textWidth() > duumyTextField->boxWidth() - 3) {
      // mojiCnt is not advanced, so the same character is tried again. The zero count makes it
      // open a new line and skip the width test, which ends the recursion. When machiMax is above
      // 1, the wait runs once more first.
      kaiCnt = 0;
      return writeLoop();
    }
  }
  line += piece;
  redraw();
  const auto extra = machiArray.find(c);
  machiMax = defMachi + (extra == machiArray.end() ? 0 : extra->second);
  ++mojiCnt;
  ++kaiCnt;
  return PROCESS_OUTPUTTING;
}

void TextWrite::textAllWrite() {
  // Once the closing delay has begun the text is complete, so there is nothing left to finish.
  if (startFlg == 0 || delayFlg == 1) return;
  // A pause does not hold the completion: the text is finished either way, and the pause is
  // kept for what follows.
  const std::int32_t paused = pauseFlg;
  pauseFlg = 0;
  allWriteFlg = 1;
  allWriteStr.clear();
  for (;;) {
    // Runs the ordinary steps, waits included, so lines break and scroll just as in slow typing.
    // It stops as the closing delay begins, which later writeLoop calls still count down.
    const std::int32_t r = writeLoop();
    if (r == PROCESS_WAIT_AFTER_OUTPUT || r == PROCESS_OUTPUT_END || r == PROCESS_NOT_STARTED)
      break;
  }
  allWriteFlg = 0;
  pauseFlg = paused;
  if (!allWriteStr.empty() && targetTextField) targetTextField->setHtmlText(allWriteStr);
}

// Stops typing or the closing delay at once but keeps the queue and position, so writeStart goes
// on from the same character.
void TextWrite::mati_kesi() {
  startFlg = 0;
  delayFlg = 0;
}

void TextWrite::_remove() {
  retArray.clear();
  lineArray.clear();
  colorMojiArray.clear();
  sizeMojiArray.clear();
  machiArray.clear();
  machiDummyArray.clear();
  words.clear();
  if (targetTextField) {
    targetTextField->setHtmlText("");
    targetTextField->setText("");
    targetTextField.reset();
  }
  if (duumyTextField) {
    duumyTextField->setText("");
    duumyTextField.reset();
  }
  main = nullptr;
}

std::string TextWrite::getLastChar() const {
  if (startFlg == 0 || delayFlg == 1) return "";
  // Gives a character only when the next unpaused writeLoop call would take it. At speed 3 the
  // count must have reached 2; an equal count occurs right after writeStart.
  if (machiCnt != machiMax && machiCnt != machiMax - 1) return "";
  if (mojiCnt >= static_cast<std::int32_t>(retArray.size())) return "";
  const char16_t c = retArray[static_cast<std::size_t>(mojiCnt)];
  if (c == LINE_BREAK) return "";
  return rt::fromUtf16(std::u16string(1, c));
}

}  // namespace game
