/*
 * Combines formats field by field, treating an unset field as absent, and turns alignments into
 * names and back.
 */
#include "runtime/text/TextFormat.h"

#include <strings.h>

#include "runtime/text/Fonts.h"

namespace rt {

void TextFormat::mergeFrom(const TextFormat& o) {
  // These tests ask whether a field is set, not what it holds: a bold of false still replaces a
  // bold of true.
  if (o.font) font = o.font;
  if (o.size) size = o.size;
  if (o.color) color = o.color;
  if (o.bold) bold = o.bold;
  if (o.italic) italic = o.italic;
  if (o.underline) underline = o.underline;
  if (o.align) align = o.align;
}

void TextFormat::intersectWith(const TextFormat& o) {
  // A set field also differs from an unset one, so a field once cleared stays cleared through
  // further intersections.
  if (font != o.font) font.reset();
  if (size != o.size) size.reset();
  if (color != o.color) color.reset();
  if (bold != o.bold) bold.reset();
  if (italic != o.italic) italic.reset();
  if (underline != o.underline) underline.reset();
  if (align != o.align) align.reset();
}

TextFormat TextFormat::over(const TextFormat& base) const {
  TextFormat r = base;
  r.mergeFrom(*this);
  return r;
}

TextFormat defaultFieldFormat() { return TextFormat(text::kDefaultFontFamily, 12, 0x000000); }

const char* alignName(TextFormatAlign a) {
  switch (a) {
    case TextFormatAlign::CENTER:
      return "CENTER";
    case TextFormatAlign::RIGHT:
      return "RIGHT";
    case TextFormatAlign::JUSTIFY:
      return "JUSTIFY";
    case TextFormatAlign::LEFT:
      // Leaves the switch for the final return, which also serves values outside the enum.
      break;
  }
  return "LEFT";
}

std::optional<TextFormatAlign> parseAlign(std::string_view name) {
  // strcasecmp needs a terminating null, which a string_view does not promise.
  const std::string n(name);
  if (strcasecmp(n.c_str(), "left") == 0) return TextFormatAlign::LEFT;
  if (strcasecmp(n.c_str(), "center") == 0) return TextFormatAlign::CENTER;
  if (strcasecmp(n.c_str(), "right") == 0) return TextFormatAlign::RIGHT;
  if (strcasecmp(n.c_str(), "justify") == 0) return TextFormatAlign::JUSTIFY;
  return std::nullopt;
}

}  // namespace rt
