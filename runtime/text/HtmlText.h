#pragma once
// The HTML subset of text fields.
//
// In: a case-insensitive reading of P (ALIGN, CLASS), FONT (COLOR, SIZE, FACE), BR, B,
// I, U, SPAN (CLASS) and the entities &lt; &gt; &amp; &quot; &apos; &nbsp; &#N; &#xN;.
// Unknown tags are skipped and their text kept; a '<' that opens no tag is text. Line
// breaks in the source and BR end a paragraph, as does a closed P before more content.
//
// Out: one canonical form, because game code splits it and rewrites SIZE="n":
//   <P ALIGN="LEFT"><FONT FACE="IPAGothic" SIZE="24" COLOR="#1C3C73">text</FONT></P>
// one P per paragraph, one FONT per run of equal format (B, I, U nested inside it),
// upper-case names, double quotes, text escaped (& < > ").
#include <string>
#include <string_view>

#include "runtime/text/StyleSheet.h"
#include "runtime/text/StyledText.h"

namespace rt::text {

// base must be complete; it is the format outside every tag.
StyledText parseHtml(std::string_view html, const TextFormat& base,
                     const StyleSheet* sheet = nullptr);

// emptyFormat (complete) is written for a text with no characters.
std::string writeHtml(const StyledText& text, const TextFormat& emptyFormat);

// Decodes &lt; &gt; &amp; &quot; &apos; &nbsp; (as U+00A0), &#N; and &#xN; with names
// in any case; &#0; gives nothing and a number with no UTF-8 form gives U+FFFD. An
// unknown or malformed entity stays as written.
std::string decodeEntities(std::string_view s);

// Escapes & < > " for HTML text and attribute values.
std::string escapeHtml(std::string_view text);

// "24", "12.5": sizes as the canonical form writes them.
std::string formatSize(double size);

}  // namespace rt::text
