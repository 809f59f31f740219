/*
 * Converts between HTML text and StyledText, in both directions. Reading cuts the cleaned source
 * into tags and stretches of text; a stack of formats gives each stretch the format of the
 * innermost open tag, and '\r' marks the end of a paragraph. Writing goes paragraph by paragraph
 * and clips the runs to each one. The two directions are tied together: the format that reading
 * puts on a paragraph break is what writing uses for an empty paragraph, so a change to one needs
 * a look at the other.
 */
#include "runtime/text/HtmlText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "runtime/text/Utf.h"
#include "runtime/value/Utf8.h"

namespace rt::text {
namespace {

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// Takes '#' or "0x" and one to six hex digits, read as a plain number: "#FF" gives 0x0000FF. A
// sign, a trailing character or a seventh digit gives nullopt, and the caller then keeps the
// colour it had.
std::optional<std::uint32_t> parseColor(std::string_view v) {
  while (!v.empty() && isSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && isSpace(v.back())) v.remove_suffix(1);
  if (!v.empty() && v[0] == '#') {
    v.remove_prefix(1);
  } else if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
    v.remove_prefix(2);
  } else {
    return std::nullopt;
  }
  if (v.empty() || v.size() > 6) return std::nullopt;
  std::uint32_t n = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n, 16);
  if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
  return n;
}

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  bool selfClosing = false;
  std::map<std::string, std::string> attrs;  // lower-case names, decoded values
};

// Reads the tag starting at html[i] == '<'. Returns the index after '>', or npos when
// it is no tag (the '<' is then text). Comments and declarations give an empty name.
std::size_t readTag(std::string_view html, std::size_t i, Tag& tag) {
  const std::size_t n = html.size();
  if (html.compare(i, 4, "<!--") == 0) {
    const std::size_t e = html.find("-->", i + 4);
    // An unclosed comment takes the rest of the source with it.
    return e == std::string_view::npos ? n : e + 3;
  }
  std::size_t j = i + 1;
  if (j < n && (html[j] == '!' || html[j] == '?')) {
    const std::size_t e = html.find('>', j);
    return e == std::string_view::npos ? std::string_view::npos : e + 1;
  }
  if (j < n && html[j] == '/') {
    tag.closing = true;
    ++j;
  }
  // A letter must follow, so "a < b" and "<3" stay text. On this and the later npos returns the
  // tag may be partly filled; parseHtml drops it.
  if (j >= n || !std::isalpha(static_cast<unsigned char>(html[j]))) return std::string_view::npos;
  const std::size_t nameStart = j;
  while (j < n && !isSpace(html[j]) && html[j] != '>' && html[j] != '/') ++j;
  tag.name = lower(html.substr(nameStart, j - nameStart));
  for (;;) {
    while (j < n && isSpace(html[j])) ++j;
    if (j >= n) return std::string_view::npos;
    if (html[j] == '>') return j + 1;
    if (html[j] == '/') {
      // Noted wherever it stands between attributes; the scan goes on to the '>'.
      tag.selfClosing = true;
      ++j;
      continue;
    }
    const std::size_t an = j;
    while (j < n && !isSpace(html[j]) && html[j] != '=' && html[j] != '>' && html[j] != '/') ++j;
    if (j == an) {  // a stray '=' or similar
      // Without this step the same character would be met again and the loop would not end.
      ++j;
      continue;
    }
    const std::string attr = lower(html.substr(an, j - an));
    while (j < n && isSpace(html[j])) ++j;
    std::string value;
    if (j < n && html[j] == '=') {
      ++j;
      while (j < n && isSpace(html[j])) ++j;
      if (j < n && (html[j] == '"' || html[j] == '\'')) {
        const char q = html[j];
        const std::size_t e = html.find(q, j + 1);
        // With its quote left open the whole tag is refused and its '<' becomes text.
        if (e == std::string_view::npos) return std::string_view::npos;
        value = decodeEntities(html.substr(j + 1, e - j - 1));
        j = e + 1;
      } else {
        // An unquoted value runs to a space or '>', so a '/' belongs to it.
        const std::size_t vs = j;
        while (j < n && !isSpace(html[j]) && html[j] != '>') ++j;
        value = decodeEntities(html.substr(vs, j - vs));
      }
    }
    // emplace keeps the first of two attributes with the same name; one without '=' is stored with
    // an empty value.
    tag.attrs.emplace(attr, std::move(value));
  }
}

// Builds the styled text from the pieces parseHtml hands over in source order. stack_ holds a
// complete format per open tag, each a copy of the one below with that tag's changes, so closing a
// tag just drops frames. finish moves the result out and therefore comes last.
class Parser {
 public:
  Parser(const TextFormat& base, const StyleSheet* sheet) : sheet_(sheet) {
    // The base frame has no tag name and pop stops above it, so cur() has a frame to return even
    // after stray closing tags.
    stack_.push_back({"", base});
    paraFormat_ = base;
  }

  void text(std::string_view decoded) {
    std::size_t start = 0;
    // Goes one step past the end so that the last piece is appended too: "a\rb" gives "a", a
    // break, then "b".
    for (std::size_t i = 0; i <= decoded.size(); ++i) {
      if (i == decoded.size() || decoded[i] == '\r') {
        if (i > start) {
          flushPending();
          out_.append(decoded.substr(start, i - start), cur());
          // The coming break takes the format of the last text, even if its FONT has closed by
          // then.
          paraFormat_ = cur();
        }
        if (i < decoded.size()) lineBreak();
        start = i + 1;
      }
    }
  }

  void tag(const Tag& t) {
    if (t.name.empty()) return;
    if (t.closing) {
      if (t.name == "p") {
        // The break is owed, not written: a P closed at the very end adds no empty paragraph, and
        // a closing P with none open does nothing.
        if (pop("p")) pending_ = true;
      } else if (t.name == "font" || t.name == "b" || t.name == "i" || t.name == "u" ||
                 t.name == "span") {
        pop(t.name);
      }
      return;
    }
    if (t.name == "br") {
      lineBreak();
      return;
    }
    TextFormat f = cur();
    if (t.name == "p") {
      if (auto a = attr(t, "align")) {
        if (auto al = parseAlign(*a)) f.align = al;
      }
      applyStyles(t, f);
      // The break must be written before open(), while paraFormat_ still belongs to the paragraph
      // being ended. It is due after a closed P, or when text stands directly before this tag.
      if (pending_ || (!out_.empty() && out_.text().back() != '\r')) {
        pending_ = true;
        flushPending();
      }
      open(t, "p", f);
      // A self-closing P is an empty paragraph: opened for its format, then closed at once.
      if (t.selfClosing) {
        pop("p");
        pending_ = true;
      }
      return;
    }
    if (t.name == "font") {
      if (auto c = attr(t, "color")) {
        if (auto col = parseColor(*c)) f.color = col;
      }
      if (auto s = attr(t, "size")) {
        // The size can be dereferenced because the base format is complete and tags replace values
        // without clearing them.
        if (auto size = parseSize(*s, *f.size)) f.size = size;
      }
      if (auto face = attr(t, "face")) {
        if (!face->empty()) f.font = *face;
      }
    } else if (t.name == "b") {
      f.bold = true;
    } else if (t.name == "i") {
      f.italic = true;
    } else if (t.name == "u") {
      f.underline = true;
    } else if (t.name == "span") {
      applyStyles(t, f);
    } else {
      return;  // unknown: skipped, its text kept
    }
    // A self-closing inline tag has no content; a frame for it would style the text that follows.
    if (!t.selfClosing) open(t, t.name, f);
  }

  StyledText finish() {
    out_.normalize();
    return std::move(out_);
  }

 private:
  struct Frame {
    std::string tag;
    TextFormat format;
  };

  const TextFormat& cur() const { return stack_.back().format; }

  static std::optional<std::string> attr(const Tag& t, const char* name) {
    auto it = t.attrs.find(name);
    if (it == t.attrs.end()) return std::nullopt;
    return it->second;
  }

  // A leading sign makes the size relative to the enclosing one: at 12, "+2" gives 14, while "-20"
  // gives -8 and is refused. Results outside 1 to 1000 and trailing characters, as in "12px", give
  // nullopt.
  static std::optional<double> parseSize(std::string_view v, double current) {
    std::string s(v);
    while (!s.empty() && isSpace(s.back())) s.pop_back();
    std::size_t k = 0;
    while (k < s.size() && isSpace(s[k])) ++k;
    s = s.substr(k);
    if (s.empty()) return std::nullopt;
    const bool relative = s[0] == '+' || s[0] == '-';
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || *end != '\0' || !std::isfinite(d)) return std::nullopt;
    if (relative) d += current;
    if (!(d >= 1) || d > 1000) return std::nullopt;
    return d;
  }

  // The element's style goes first and the class second, so the class wins where both set a value.
  // The class attribute is looked up whole, as one name.
  void applyStyles(const Tag& t, TextFormat& f) const {
    if (!sheet_) return;
    auto apply = [&f](const StyleSheet::Style* s) {
      if (!s) return;
      if (s->color) f.color = s->color;
      if (s->fontSize) f.size = s->fontSize;
    };
    apply(sheet_->getStyle(t.name));
    if (auto c = attr(t, "class")) apply(sheet_->getStyle("." + *c));
  }

  void open(const Tag&, const std::string& name, const TextFormat& f) {
    stack_.push_back({name, f});
    // An empty paragraph has no text to set this, so its break takes the format of the tag opened
    // last.
    paraFormat_ = f;
  }

  bool pop(const std::string& name) {
    for (std::size_t i = stack_.size(); i-- > 1;) {
      if (stack_[i].tag == name) {
        stack_.resize(i);
        return true;
      }
    }
    return false;
  }

  // Called before new content is appended, so that the break owed by a closed P lands ahead of it.
  void flushPending() {
    if (!pending_) return;
    pending_ = false;
    out_.append("\r", paraFormat_);
    paraFormat_ = cur();
  }

  // Straight after a closed P this gives two '\r': the owed one, then its own.
  void lineBreak() {
    flushPending();
    out_.append("\r", cur());
    paraFormat_ = cur();
  }

  const StyleSheet* sheet_;
  std::vector<Frame> stack_;
  StyledText out_;
  TextFormat paraFormat_;  // format of the '\r' that will end the current paragraph
  bool pending_ = false;   // a P closed: the next content starts a new paragraph
};

void fontOpen(std::string& out, const TextFormat& f) {
  // Room for '#', six digits and the terminating zero; the mask below keeps the number to six
  // digits.
  char color[8];
  std::snprintf(color, sizeof color, "#%06X", unsigned(f.color.value_or(0) & 0xFFFFFF));
  out += "<FONT FACE=\"";
  out += escapeHtml(f.font.value_or(""));
  out += "\" SIZE=\"";
  out += formatSize(f.size.value_or(12));
  out += "\" COLOR=\"";
  out += color;
  out += "\">";
  if (f.bold.value_or(false)) out += "<B>";
  if (f.italic.value_or(false)) out += "<I>";
  if (f.underline.value_or(false)) out += "<U>";
}

// Reverses the order of fontOpen so that the elements nest; both must be given the same look.
void fontClose(std::string& out, const TextFormat& f) {
  if (f.underline.value_or(false)) out += "</U>";
  if (f.italic.value_or(false)) out += "</I>";
  if (f.bold.value_or(false)) out += "</B>";
  out += "</FONT>";
}

// Compares just the fields fontOpen writes. Alignment stands on the P, so runs that differ in it
// alone share one FONT.
bool sameLook(const TextFormat& a, const TextFormat& b) {
  return a.font == b.font && a.size == b.size && a.color == b.color && a.bold == b.bold &&
         a.italic == b.italic && a.underline == b.underline;
}

}  // namespace

// Works in one pass and does not read its output again: "&amp;lt;" gives "&lt;".
std::string decodeEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != '&') {
      out += s[i++];
      continue;
    }
    const std::size_t semi = s.find(';', i + 1);
    // At most 11 characters may stand between '&' and ';', so a lone '&' in running text is not
    // paired with a distant semicolon.
    if (semi == std::string_view::npos || semi - i > 12) {
      out += s[i++];
      continue;
    }
    const std::string name = lower(s.substr(i + 1, semi - i - 1));
    bool ok = true;
    if (name == "lt") {
      out += '<';
    } else if (name == "gt") {
      out += '>';
    } else if (name == "amp") {
      out += '&';
    } else if (name == "quot") {
      out += '"';
    } else if (name == "apos") {
      out += '\'';
    } else if (name == "nbsp") {
      utf8::append(out, 0xA0);
    } else if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x';
      const std::string digits = name.substr(hex ? 2 : 1);
      std::uint32_t cp = 0;
      auto [p, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
      // Every digit must be used and the value must fit 32 bits; "&#12z;" stays as written.
      ok = !digits.empty() && ec == std::errc() && p == digits.data() + digits.size();
      if (ok && cp != 0) utf8::append(out, cp);
    } else {
      ok = false;
    }
    if (ok) {
      i = semi + 1;
    } else {
      // Copies just the '&' and goes on behind it, so in "&a&lt;" the second entity is still
      // decoded.
      out += s[i++];
    }
  }
  return out;
}

std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\n':
        // A raw newline reads back as a paragraph break; a newline inside a paragraph (one
        // that came in as a character reference) is written as one.
        out += "&#10;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string formatSize(double size) {
  // Whole numbers go through long to come out without decimals, and the bound keeps that cast in
  // range. Other values get the shortest digits that read back as the same double.
  if (std::floor(size) == size && std::fabs(size) < 1e9) return std::to_string(long(size));
  char buf[32];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, size);
  return ec == std::errc() ? std::string(buf, p) : std::string("12");
}

StyledText parseHtml(std::string_view htmlIn, const TextFormat& base, const StyleSheet* sheet) {
  const std::string html = normalizeBreaks(sanitizeUtf8(htmlIn));
  Parser parser(base, sheet);
  // Collected raw and decoded in one piece, since an entity spans several characters. Decoding
  // comes after the tags are cut out, so an escaped '<' cannot open one.
  std::string pendingText;
  auto flushText = [&] {
    if (!pendingText.empty()) {
      parser.text(decodeEntities(pendingText));
      pendingText.clear();
    }
  };
  // Past the last '>' no tag can close: the rest is text (and is not rescanned at every '<').
  const std::size_t lastClose = html.rfind('>');
  for (std::size_t i = 0; i < html.size();) {
    if (html[i] == '<' && lastClose != std::string::npos && i < lastClose) {
      // Fresh for each attempt: readTag sets the flags but does not clear them.
      Tag tag;
      const std::size_t next = readTag(html, i, tag);
      if (next != std::string_view::npos) {
        // The text before the tag must go in first, while the old format is still current.
        flushText();
        parser.tag(tag);
        i = next;
        continue;
      }
    }
    pendingText += html[i++];
  }
  flushText();
  return parser.finish();
}

std::string writeHtml(const StyledText& st, const TextFormat& emptyFormat) {
  const std::string& text = st.text();
  std::string out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = st.paragraphEnd(start);
    // A trailing empty paragraph is written in the format its break reads back with.
    TextFormat pf = emptyFormat;
    if (start < text.size()) {
      pf = st.formatAt(start);
    } else if (!text.empty()) {
      // In "a\r" the last paragraph takes the format of the "a"; in "a\r\r" it takes that of the
      // final break.
      const bool afterText = text.size() >= 2 && text[text.size() - 2] != '\r';
      pf = st.formatAt(text.size() - (afterText ? 2 : 1));
    }
    out += "<P ALIGN=\"";
    out += alignName(pf.align.value_or(TextFormatAlign::LEFT));
    out += "\">";
    if (start == end) {
      // The empty FONT carries the paragraph's font through a later parseHtml.
      fontOpen(out, pf);
      fontClose(out, pf);
    } else {
      const TextFormat* open = nullptr;
      for (const TextRun& r : st.runs()) {
        // Clips the run to this paragraph, which leaves out the '\r'.
        const std::size_t b = std::max(r.begin, start), e = std::min(r.end, end);
        if (b >= e) continue;
        if (!open || !sameLook(*open, r.format)) {
          if (open) fontClose(out, *open);
          fontOpen(out, r.format);
          open = &r.format;
        }
        out += escapeHtml(std::string_view(text).substr(b, e - b));
      }
      if (open) fontClose(out, *open);
    }
    out += "</P>";
    // For "a\r" the first end is 1, below the size of 2, so another round writes the empty last
    // paragraph. An empty text leaves after one P.
    if (end >= text.size()) break;
    start = end + 1;
  }
  return out;
}

}  // namespace rt::text
