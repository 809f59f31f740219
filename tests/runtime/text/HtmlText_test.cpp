/*
 * Checks that HTML is parsed into styled text and written back in one canonical form, and that the
 * text can then be edited by range. Most tests pass a string through parseHtml and look at the
 * plain text, the format at an index or the output of writeHtml. Both directions share one base
 * format, which fills in whatever the tags leave unset. The last tests cover range formatting and
 * the conversion between UTF-16 positions and byte offsets.
 */
#include "runtime/text/HtmlText.h"

#include <gtest/gtest.h>

#include <regex>

#include "runtime/text/Utf.h"
#include "runtime/value/Language.h"
#include "tests/support/PrintText.h"

namespace {

using rt::TextFormat;
using rt::TextFormatAlign;
using rt::text::parseHtml;
using rt::text::writeHtml;

const TextFormat kBase("IPAGothic", 24, 0x000000);

// Uses the same base format for reading and writing; the style sheet matters only while reading,
// since the output spells out the resulting formats.
std::string roundTrip(const std::string& html, const rt::StyleSheet* sheet = nullptr) {
  return writeHtml(parseHtml(html, kBase, sheet), kBase);
}

struct HtmlCase {
  const char* in;
  const char* text;  // plain text, '\r' between paragraphs
  const char* out;
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const HtmlCase& c, std::ostream* os) { *os << testsupport::printable(c.in); }

class CanonicalHtml : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(CanonicalHtml, ParsesToTextAndWritesTheCanonicalForm) {
  const HtmlCase& c = GetParam();
  const auto parsed = parseHtml(c.in, kBase);
  EXPECT_EQ(parsed.text(), c.text);
  const std::string out = writeHtml(parsed, kBase);
  EXPECT_EQ(out, c.out);
  // The canonical form reads back to itself.
  EXPECT_EQ(roundTrip(out), out);
}

// The opening tag for text in the base format. It is a macro so that it joins the string literals
// next to it at compile time.
#define F24 "<FONT FACE=\"IPAGothic\" SIZE=\"24\" COLOR=\"#000000\">"
// Relative sizes count from the inherited size: "+6" on 24 gives 30 and "-4" gives 20. A closed
// paragraph followed by another makes one break, not two, while a trailing <br> leaves an empty
// last paragraph. Bold is written outside underline whatever the nesting of the input.
INSTANTIATE_TEST_SUITE_P(
    Table, CanonicalHtml,
    ::testing::Values(
        HtmlCase{"", "", "<P ALIGN=\"LEFT\">" F24 "</FONT></P>"},
        HtmlCase{"abc", "abc", "<P ALIGN=\"LEFT\">" F24 "abc</FONT></P>"},
        HtmlCase{"<p align='center'>x</p>", "x", "<P ALIGN=\"CENTER\">" F24 "x</FONT></P>"},
        HtmlCase{"<P>a</P><P>b</P>", "a\rb",
                 "<P ALIGN=\"LEFT\">" F24 "a</FONT></P><P ALIGN=\"LEFT\">" F24 "b</FONT></P>"},
        HtmlCase{"a<br>b<BR/>c", "a\rb\rc",
                 "<P ALIGN=\"LEFT\">" F24 "a</FONT></P><P ALIGN=\"LEFT\">" F24
                 "b</FONT></P><P ALIGN=\"LEFT\">" F24 "c</FONT></P>"},
        HtmlCase{"a\r\nb\nc", "a\rb\rc",
                 "<P ALIGN=\"LEFT\">" F24 "a</FONT></P><P ALIGN=\"LEFT\">" F24
                 "b</FONT></P><P ALIGN=\"LEFT\">" F24 "c</FONT></P>"},
        HtmlCase{"a<br>", "a\r",
                 "<P ALIGN=\"LEFT\">" F24 "a</FONT></P><P ALIGN=\"LEFT\">" F24 "</FONT></P>"},
        // One FONT per run; nested FONT inherits what it does not set.
        HtmlCase{"ab<font color=\"#f74865\" size=\"30\">c</font>d", "abcd",
                 "<P ALIGN=\"LEFT\">" F24
                 "ab</FONT><FONT FACE=\"IPAGothic\" SIZE=\"30\" COLOR=\"#F74865\">c</FONT>" F24
                 "d</FONT></P>"},
        HtmlCase{"<FONT SIZE=\"+6\">a</FONT><font size='-4'>b</font>", "ab",
                 "<P ALIGN=\"LEFT\"><FONT FACE=\"IPAGothic\" SIZE=\"30\" COLOR=\"#000000\">a</FONT>"
                 "<FONT FACE=\"IPAGothic\" SIZE=\"20\" COLOR=\"#000000\">b</FONT></P>"},
        HtmlCase{"<b>B</b><i>I</i><u><b>UB</b></u>", "BIUB",
                 "<P ALIGN=\"LEFT\">" F24 "<B>B</B></FONT>" F24 "<I>I</I></FONT>" F24
                 "<B><U>UB</U></B></FONT></P>"},
        // Entities in, escaping out.
        HtmlCase{"&lt;a&gt; &amp; &quot;q&quot; &#65;&#x42; &bogus; & x",
                 "<a> & \"q\" AB &bogus; & x",
                 "<P ALIGN=\"LEFT\">" F24
                 "&lt;a&gt; &amp; &quot;q&quot; AB &amp;bogus; &amp; x</FONT></P>"},
        // A newline given as a reference stays inside its paragraph, written back as one.
        HtmlCase{"a&#xa;b", "a\nb", "<P ALIGN=\"LEFT\">" F24 "a&#10;b</FONT></P>"},
        // Unknown tags are skipped and their text kept; a lone '<' is text.
        HtmlCase{"<TEXTFORMAT LEADING=\"2\"><a href=\"x\">link</a></TEXTFORMAT> 1 < 2",
                 "link 1 < 2", "<P ALIGN=\"LEFT\">" F24 "link 1 &lt; 2</FONT></P>"},
        HtmlCase{"<!-- note -->x<img src='a.png'/>y", "xy",
                 "<P ALIGN=\"LEFT\">" F24 "xy</FONT></P>"},
        // Bad attribute values are ignored.
        HtmlCase{"<font color=\"red\" size=\"big\" face=\"\">z</font>", "z",
                 "<P ALIGN=\"LEFT\">" F24 "z</FONT></P>"},
        HtmlCase{
            "<FONT FACE=\"A&quot;B\">q</FONT>", "q",
            "<P ALIGN=\"LEFT\"><FONT FACE=\"A&quot;B\" SIZE=\"24\" COLOR=\"#000000\">q</FONT></P>"},
        // Empty paragraphs keep their format.
        HtmlCase{
            "<P ALIGN=\"RIGHT\"><FONT SIZE=\"10\"></FONT></P><P>b</P>", "\rb",
            "<P ALIGN=\"RIGHT\"><FONT FACE=\"IPAGothic\" SIZE=\"10\" COLOR=\"#000000\"></FONT></P>"
            "<P ALIGN=\"LEFT\">" F24 "b</FONT></P>"},
        HtmlCase{"日本語<b>です</b>", "日本語です",
                 "<P ALIGN=\"LEFT\">" F24 "日本語</FONT>" F24 "<B>です</B></FONT></P>"}));

TEST(HtmlText, GameSplitsAtItsTextAndRewritesTheSize) {
  // The typewriter writes one character, splits the field's HTML around it, and
  // rewrites every SIZE="n" of the opening part before composing new lines.
  const std::string written = roundTrip("あ");
  const std::size_t at = written.find("あ");
  // Both cuts below depend on this position, so the test stops here if the character is not found.
  ASSERT_NE(at, std::string::npos);
  std::string tagStart = written.substr(0, at);
  // Positions in the string are bytes, so the cut skips the character's whole UTF-8 length, not
  // one.
  const std::string tagEnd = written.substr(at + std::string("あ").size());
  EXPECT_EQ(tagStart, "<P ALIGN=\"LEFT\">" F24);
  EXPECT_EQ(tagEnd, "</FONT></P>");
  tagStart = std::regex_replace(tagStart, std::regex("SIZE=\"[0-9]+\""), "SIZE=\"30\"");

  // The inner FONT sets only a colour, so "c" takes its size of 30 from the rewritten opening tag.
  // The <br> does not close that tag, so "d" keeps 30 as well.
  const std::string shown = tagStart + "ab<FONT COLOR=\"#F74865\">c</FONT><br>d" + tagEnd;
  const auto parsed = parseHtml(shown, kBase);
  EXPECT_EQ(parsed.text(), "abc\rd");
  for (const auto& run : parsed.runs()) EXPECT_EQ(run.format.size, 30.0);
  EXPECT_EQ(
      writeHtml(parsed, kBase),
      "<P ALIGN=\"LEFT\"><FONT FACE=\"IPAGothic\" SIZE=\"30\" COLOR=\"#000000\">ab</FONT>"
      "<FONT FACE=\"IPAGothic\" SIZE=\"30\" COLOR=\"#F74865\">c</FONT></P>"
      "<P ALIGN=\"LEFT\"><FONT FACE=\"IPAGothic\" SIZE=\"30\" COLOR=\"#000000\">d</FONT></P>");
}

TEST(HtmlText, StyleSheetClassesSetColourAndSize) {
  rt::StyleSheet sheet;
  // Mixes valid rules with a comment, an unknown property, a last declaration without a semicolon
  // and a colour that is not in hex form.
  sheet.parseCSS(
      ".info { color:#ffffff; } .warning { color:#f3981d; } /* c */ .error { color:#e8383d; "
      "font-size: 18px; bogus: 1 } p { color: #123456 } broken { color: red }");
  // Class names match without regard to case. The test stops on null because the lines below
  // dereference the result.
  ASSERT_NE(sheet.getStyle(".INFO"), nullptr);
  EXPECT_EQ(sheet.getStyle(".info")->color, 0xFFFFFFu);
  EXPECT_EQ(sheet.getStyle(".error")->fontSize, 18.0);
  // The rule itself is kept; only its unreadable colour stays unset.
  EXPECT_FALSE(sheet.getStyle("broken")->color.has_value());
  EXPECT_EQ(sheet.getStyle(".missing"), nullptr);

  const auto parsed = parseHtml(
      "<span class=\"warning\">w</span><SPAN CLASS='error'>e</SPAN><p>p</p>", kBase, &sheet);
  // The <p> starts a new paragraph after the inline text, so the break takes index 2 and the "p"
  // is at index 3 below.
  ASSERT_EQ(parsed.text(), "we\rp");
  EXPECT_EQ(parsed.formatAt(0).color, 0xF3981Du);
  // A class that sets no size leaves the base size in place.
  EXPECT_EQ(parsed.formatAt(0).size, 24.0);
  EXPECT_EQ(parsed.formatAt(1).color, 0xE8383Du);
  EXPECT_EQ(parsed.formatAt(1).size, 18.0);
  EXPECT_EQ(parsed.formatAt(3).color, 0x123456u);
  // Without the sheet the classes do nothing.
  EXPECT_EQ(parseHtml("<span class=\"warning\">w</span>", kBase).formatAt(0).color, 0u);
}

TEST(HtmlText, MalformedInputNeverBreaksTheText) {
  // Unclosed tags, stray closers, broken UTF-8 and NULs.
  const std::string bad = std::string("<b>a</i></font></p>b<font color=\"#fff") + "\xff\xfe" +
                          std::string("c\0d", 3) + "<";
  // The explicit length of 3 keeps the NUL inside the string, where a plain literal would end at
  // it. Stray closers vanish without adding a break, the unfinished font tag becomes text, each
  // invalid byte turns into U+FFFD and the NUL is dropped.
  const auto parsed = parseHtml(bad, kBase);
  // The literal is split after \xBD because "c" and "d" are hex digits and would otherwise be read
  // as part of the escape.
  EXPECT_EQ(parsed.text(),
            "ab<font color=\"#fff\xEF\xBF\xBD\xEF\xBF\xBD"
            "cd<");
  const std::string out = writeHtml(parsed, kBase);
  EXPECT_EQ(roundTrip(out), out);
}

TEST(StyledText, FormatsApplyToRangesAndAlignToWholeParagraphs) {
  auto st = rt::text::StyledText::plain("ab\rcd", kBase);
  TextFormat red;
  red.color = 0xFF0000;
  // The end index is exclusive, and only the colour is set, so the other properties of the range
  // stay as they were.
  st.setFormat(red, 1, 4);  // "b\rc"
  EXPECT_EQ(st.formatAt(0).color, 0u);
  EXPECT_EQ(st.formatAt(1).color, 0xFF0000u);
  EXPECT_EQ(st.formatAt(3).color, 0xFF0000u);
  EXPECT_EQ(st.formatAt(4).color, 0u);

  TextFormat center;
  center.align = TextFormatAlign::CENTER;
  // The range covers just "d", yet "c" at index 3 is centred too, because alignment belongs to the
  // whole paragraph.
  st.setFormat(center, 4, 5);  // inside the second paragraph only
  EXPECT_EQ(st.formatAt(0).align, TextFormatAlign::LEFT);
  EXPECT_EQ(st.formatAt(3).align, TextFormatAlign::CENTER);
  EXPECT_EQ(st.formatAt(4).align, TextFormatAlign::CENTER);

  // A property is kept only where the whole range agrees on it. The font is the same throughout,
  // while colour and alignment differ within the range and come back unset.
  const TextFormat common = st.commonFormat(0, 5);
  EXPECT_EQ(common.font, "IPAGothic");
  EXPECT_FALSE(common.color.has_value());
  EXPECT_FALSE(common.align.has_value());

  // The replaced range "b\rc" contains the break, so the two paragraphs join into one. "d" moves
  // to index 3 and keeps its own colour.
  st.replace(1, 4, "XY", kBase);
  EXPECT_EQ(st.text(), "aXYd");
  EXPECT_EQ(st.formatAt(3).color, 0u);
}

TEST(Utf, CountsAndConvertsUtf16Positions) {
  const std::string s = "aあ😀b";  // 1 + 1 + 2 + 1 units
  // In UTF-8 the same characters take 1 + 3 + 4 + 1 = 9 bytes, so the emoji starts at byte 4 and
  // "b" at byte 8. A position past the end stops at byte 9.
  EXPECT_EQ(rt::u16len(s), 5u);
  EXPECT_EQ(rt::text::byteOffsetOfUtf16(s, 0), 0u);
  EXPECT_EQ(rt::text::byteOffsetOfUtf16(s, 2), 4u);
  EXPECT_EQ(rt::text::byteOffsetOfUtf16(s, 3), 8u);  // inside the pair: after it
  EXPECT_EQ(rt::text::byteOffsetOfUtf16(s, 4), 8u);
  EXPECT_EQ(rt::text::byteOffsetOfUtf16(s, 99), s.size());
  EXPECT_EQ(rt::text::utf16OffsetOfByte(s, 8), 4u);
  // "\r\n" counts as one break, but "\n\r" as two.
  EXPECT_EQ(rt::text::normalizeBreaks("a\r\nb\n\rc"), "a\rb\r\rc");
}

}  // namespace
