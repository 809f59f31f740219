/*
 * Turns CSS text into a map from selector to style and answers lookups in it. parseCSS strips
 * comments, cuts the text at braces, gathers one Style from a rule's body and merges it into the
 * entry of each selector listed; setStyle replaces an entry whole. Selectors are lower-cased both
 * when stored and when looked up, and the two must stay alike for entries to be found.
 */
#include "runtime/text/StyleSheet.h"

#include <cctype>
#include <cstdlib>

namespace rt {
namespace {

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Needs '#' and exactly three or six hex digits. They are checked first because strtoul would
// accept a sign or stop quietly at a bad character. Short digits are doubled: "#1A3" gives
// 0x11AA33.
std::optional<std::uint32_t> parseColor(std::string_view v) {
  v = trim(v);
  if (v.empty() || v[0] != '#') return std::nullopt;
  v.remove_prefix(1);
  for (char c : v) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  const std::uint32_t n = std::uint32_t(std::strtoul(std::string(v).c_str(), nullptr, 16));
  if (v.size() == 6) return n;
  if (v.size() == 3) {
    const std::uint32_t r = (n >> 8) & 0xF, g = (n >> 4) & 0xF, b = n & 0xF;
    return (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
  }
  return std::nullopt;
}

// px, pt and no unit give the same number, without conversion; "2em", "0" and "-4" give nullopt.
// Writing the test as !(d > 0) refuses NaN as well.
std::optional<double> parseSize(std::string_view v) {
  std::string s(trim(v));
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  const std::string unit = lower(trim(end));
  if (end == s.c_str() || !(unit.empty() || unit == "px" || unit == "pt") || !(d > 0) || d > 1000)
    return std::nullopt;
  return d;
}

}  // namespace

void StyleSheet::parseCSS(std::string_view css) {
  // Drop comments first.
  std::string text;
  for (std::size_t i = 0; i < css.size();) {
    if (css.compare(i, 2, "/*") == 0) {
      const std::size_t e = css.find("*/", i + 2);
      // An unclosed comment drops the rest of the sheet.
      i = e == std::string_view::npos ? css.size() : e + 2;
    } else {
      text += css[i++];
    }
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('{', pos);
    if (open == std::string::npos) break;
    const std::size_t close = text.find('}', open);
    const std::string_view selectors = std::string_view(text).substr(pos, open - pos);
    const std::string_view body = std::string_view(text).substr(
        open + 1, (close == std::string::npos ? text.size() : close) - open - 1);
    pos = close == std::string::npos ? text.size() : close + 1;

    Style style;
    std::size_t d = 0;
    while (d < body.size()) {
      std::size_t semi = body.find(';', d);
      if (semi == std::string_view::npos) semi = body.size();
      const std::string_view decl = body.substr(d, semi - d);
      // Moved on before the checks below, so that a declaration without a colon is stepped over.
      d = semi + 1;
      const std::size_t colon = decl.find(':');
      if (colon == std::string_view::npos) continue;
      const std::string name = lower(trim(decl.substr(0, colon)));
      const std::string_view value = decl.substr(colon + 1);
      if (name == "color") {
        // A bad value leaves an earlier good one of the same rule in place.
        if (auto c = parseColor(value)) style.color = c;
      } else if (name == "font-size") {
        if (auto s = parseSize(value)) style.fontSize = s;
      }
    }
    std::size_t s = 0;
    while (s <= selectors.size()) {
      std::size_t comma = selectors.find(',', s);
      if (comma == std::string_view::npos) comma = selectors.size();
      const std::string sel = lower(trim(selectors.substr(s, comma - s)));
      if (!sel.empty()) {
        // Creates the entry even when the rule set neither property, so getStyle then finds an
        // empty style, not null. Just the values set are copied, so a color rule and a later
        // font-size rule for ".a" add up.
        Style& target = styles_[sel];
        if (style.color) target.color = style.color;
        if (style.fontSize) target.fontSize = style.fontSize;
      }
      s = comma + 1;
    }
  }
}

void StyleSheet::setStyle(const std::string& selector, const Style& style) {
  styles_[lower(selector)] = style;
}

// The pointer leads into the map: it holds until clear() or the end of the sheet, and a later
// setStyle changes what it shows.
const StyleSheet::Style* StyleSheet::getStyle(const std::string& selector) const {
  auto it = styles_.find(lower(selector));
  return it == styles_.end() ? nullptr : &it->second;
}

std::vector<std::string> StyleSheet::styleNames() const {
  std::vector<std::string> names;
  for (const auto& [k, v] : styles_) names.push_back(k);
  return names;
}

}  // namespace rt
