#pragma once
// Character and paragraph formats of text fields. Every field is optional: an unset
// field means "not given" (in setTextFormat) or "mixed" (in getTextFormat). A format
// with every field set is complete; each character of a field carries a complete one.
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

enum class TextFormatAlign { LEFT, CENTER, RIGHT, JUSTIFY };

struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;          // pixels
  std::optional<std::uint32_t> color;  // 0xRRGGBB
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<TextFormatAlign> align;  // a paragraph's format: applies to whole paragraphs

  TextFormat() = default;
  TextFormat(std::string font, double size, std::uint32_t color, bool bold = false,
             bool italic = false, bool underline = false,
             TextFormatAlign align = TextFormatAlign::LEFT)
      : font(std::move(font)),
        size(size),
        color(color),
        bold(bold),
        italic(italic),
        underline(underline),
        align(align) {}

  // Fields set in other replace ours.
  void mergeFrom(const TextFormat& other);
  // Fields that differ from other become unset (the common part of two formats).
  void intersectWith(const TextFormat& other);
  // Ours where set, else base's.
  TextFormat over(const TextFormat& base) const;
  bool complete() const { return font && size && color && bold && italic && underline && align; }

  bool operator==(const TextFormat&) const = default;
};

// The format of a field that nobody set: the project's Gothic face, 12 px, black, left.
TextFormat defaultFieldFormat();

const char* alignName(TextFormatAlign a);  // "LEFT", "CENTER", "RIGHT", "JUSTIFY"
std::optional<TextFormatAlign> parseAlign(std::string_view name);  // case-insensitive

}  // namespace rt
