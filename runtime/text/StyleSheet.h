#pragma once
// Style sheets for HTML text fields: selectors ".name" (used by SPAN CLASS and P CLASS)
// and element names ("p", "span"), with the properties color and font-size. Other
// properties are read and ignored. Styles apply when a field's htmlText is set.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class StyleSheet {
 public:
  struct Style {
    std::optional<std::uint32_t> color;
    std::optional<double> fontSize;
    bool operator==(const Style&) const = default;
  };

  // Reads rules "sel1, sel2 { color: #rrggbb; font-size: 12px; }"; comments are skipped,
  // malformed rules and values are ignored. Rules add to or replace existing styles.
  void parseCSS(std::string_view css);
  void setStyle(const std::string& selector, const Style& style);
  // Case-insensitive; null when absent.
  const Style* getStyle(const std::string& selector) const;
  std::vector<std::string> styleNames() const;
  void clear() { styles_.clear(); }

 private:
  std::map<std::string, Style> styles_;  // keys in lower case
};

}  // namespace rt
