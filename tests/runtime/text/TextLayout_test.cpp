#include "runtime/text/TextLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "runtime/render/BitmapData.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/HtmlText.h"
#include "tests/support/PrintText.h"

namespace {

using rt::TextFormat;
using rt::text::StyledText;
using rt::text::TextLayout;

const TextFormat kBase("IPAGothic", 24, 0x000000);

TEST(Fonts, EveryFamilyResolvesToTheGothicFace) {
  EXPECT_EQ(rt::text::resolvedFamily("IPAGothic"), "IPAGothic");
  EXPECT_EQ(rt::text::resolvedFamily("Times New Roman"), "IPAGothic");
  EXPECT_EQ(rt::text::resolvedFamily("sans-serif"), "IPAGothic");
}

// Only the game's own configuration is read at start-up: the system's would cost a launch some
// 40 ms for faces the game never uses. Here the system's file is one that does not exist, which
// fontconfig reports on stderr the moment anything (our set-up, or the helper thread Pango's font
// map starts) loads the default configuration. In a fresh process, so nothing is set up yet.
TEST(FontsDeathTest, TheSystemConfigurationIsNeverLoaded) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("FONTCONFIG_FILE", "/nonexistent/fonts.conf", 1);
        rt::text::initFonts();
        TextLayout layout;
        layout.setContent(StyledText::plain("あいう", kBase), -1);
        const bool laidOut = layout.textWidth() > 0;
        std::exit(laidOut && rt::text::resolvedFamily("sans-serif") == "IPAGothic" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("Fontconfig")));
}

struct MeasureCase {
  const char* text;
  double size;
  double wrap;  // < 0: no wrapping
  double width;
  int lines;
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const MeasureCase& c, std::ostream* os) {
  *os << testsupport::printable(c.text) << " at " << c.size << " px, wrap " << c.wrap;
}

class Measure : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(Measure, WidthAndLinesFollowTheMonospacedGothic) {
  // The face sets full-width characters one em wide and ASCII half an em, which makes
  // widths exact and shows that sizes are pixels.
  const MeasureCase& c = GetParam();
  TextLayout layout;
  layout.setContent(StyledText::plain(c.text, TextFormat("IPAGothic", c.size, 0)), c.wrap);
  EXPECT_NEAR(layout.textWidth(), c.width, 0.5) << c.text;
  EXPECT_EQ(layout.numLines(), c.lines) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Measure,
    ::testing::Values(MeasureCase{"abcd", 24, -1, 48, 1}, MeasureCase{"あいう", 24, -1, 72, 1},
                      MeasureCase{"あいう", 12, -1, 36, 1}, MeasureCase{"ab\rあ", 24, -1, 24, 2},
                      // Wrapping: four characters fit in 100 px, the fifth goes down.
                      MeasureCase{"あああああ", 24, 100, 96, 2},
                      MeasureCase{"あああああ", 24, -1, 120, 1},
                      // Latin words wrap at spaces.
                      MeasureCase{"aaaa bbbb cccc", 20, 100, 90, 2}));

TEST(TextLayout, HeightGrowsByOneLinePerLineAndIsZeroForNoText) {
  TextLayout one, three, none;
  one.setContent(StyledText::plain("あ", kBase), -1);
  three.setContent(StyledText::plain("あ\rあ\rあ", kBase), -1);
  none.setContent(StyledText(), -1);
  EXPECT_GE(one.textHeight(), 24);
  EXPECT_LE(one.textHeight(), 36);
  EXPECT_NEAR(three.textHeight(), 3 * one.textHeight(), 0.5);
  EXPECT_EQ(none.textWidth(), 0);
  EXPECT_EQ(none.textHeight(), 0);
}

TEST(TextLayout, MixedSizesMeasureEachRunInItsSize) {
  const auto st = rt::text::parseHtml("ab<font size=\"48\">cd</font>", kBase);
  TextLayout layout;
  layout.setContent(st, -1);
  EXPECT_NEAR(layout.textWidth(), 24 + 48, 0.5);
}

int inkPixels(const rt::BitmapData& bmp, std::uint32_t background) {
  int n = 0;
  for (int y = 0; y < bmp.height(); ++y)
    for (int x = 0; x < bmp.width(); ++x) n += bmp.getPixel32(x, y) != background;
  return n;
}

TEST(TextLayout, JapaneseDrawsGlyphsInTheRunColour) {
  rt::BitmapData bmp(120, 40, false, 0xFFFFFFFF);
  TextLayout layout;
  layout.setContent(StyledText::plain("日本語", TextFormat("IPAGothic", 24, 0xFF0000)), -1);
  cairo_t* cr = cairo_create(bmp.surface());
  layout.draw(cr, 2, 2, 116, {});
  cairo_destroy(cr);
  bmp.markDirty();
  EXPECT_GT(inkPixels(bmp, 0xFFFFFFFF), 100);
  // Some pixel is fully red, and nothing is drawn right of the three glyphs.
  bool red = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) red |= bmp.getPixel32(x, y) == 0xFFFF0000;
  EXPECT_TRUE(red);
  for (int y = 0; y < 40; ++y)
    for (int x = 78; x < 120; ++x) ASSERT_EQ(bmp.getPixel32(x, y), 0xFFFFFFFF) << x << "," << y;
}

TEST(TextLayout, ColourMappingRecoloursAndCentredLinesMove) {
  rt::BitmapData bmp(100, 30, true, 0);
  TextLayout layout;
  auto st = StyledText::plain("あ", TextFormat("IPAGothic", 24, 0x000000));
  rt::TextFormat center;
  center.align = rt::TextFormatAlign::CENTER;
  st.setFormat(center, 0, st.text().size());
  layout.setContent(st, -1);
  rt::text::ColorMapping toBlue;
  toBlue.blueOffset = 255;
  cairo_t* cr = cairo_create(bmp.surface());
  layout.draw(cr, 0, 0, 100, toBlue);
  cairo_destroy(cr);
  bmp.markDirty();
  int minX = 100, maxX = -1;
  bool blue = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 100; ++x) {
      const auto p = bmp.getPixel32(x, y);
      if (p >> 24) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
      }
      blue |= p == 0xFF0000FF;
    }
  EXPECT_TRUE(blue);
  EXPECT_GE(minX, 38);  // the glyph's em box spans 38..62
  EXPECT_LE(maxX, 62);
}

// What a player types is what a field shows: an emoji comes from the colour emoji face, drawn in
// its colours at about the text's size, and its line keeps the height and place it has when a
// character of the text's own face stands there instead.
struct EmojiCase {
  const char* text;  // "*" where the emoji goes
  double size;
};

void PrintTo(const EmojiCase& c, std::ostream* os) {
  *os << testsupport::printable(c.text) << " at " << c.size << " px";
}

class Emoji : public ::testing::TestWithParam<EmojiCase> {};

TEST_P(Emoji, DrawsInColourAtTheTextsSizeAndKeepsItsLine) {
  const EmojiCase& c = GetParam();
  auto with = [&](const std::string& glyph) {
    std::string t = c.text;
    for (auto p = t.find('*'); p != std::string::npos; p = t.find('*', p + glyph.size()))
      t.replace(p, 1, glyph);
    return StyledText::plain(t, TextFormat("IPAGothic", c.size, 0x000000));
  };
  TextLayout emoji, plain;
  emoji.setContent(with("\xF0\x9F\x98\x80"), -1);  // U+1F600, a grinning face
  plain.setContent(with("\xE3\x81\x82"), -1);      // あ
  ASSERT_EQ(emoji.numLines(), plain.numLines());
  EXPECT_NEAR(emoji.textHeight(), plain.textHeight(), 0.01);
  for (int i = 0; i < plain.numLines(); ++i) {
    EXPECT_NEAR(emoji.lineSpan(i).top, plain.lineSpan(i).top, 0.01) << "line " << i;
    EXPECT_NEAR(emoji.lineSpan(i).height, plain.lineSpan(i).height, 0.01) << "line " << i;
  }

  const int w = int(emoji.textWidth()) + 8, h = int(emoji.textHeight()) + 8;
  rt::BitmapData bmp(w, h, false, 0xFFFFFFFF);
  cairo_t* cr = cairo_create(bmp.surface());
  emoji.draw(cr, 4, 4, w - 8, {});
  cairo_destroy(cr);
  bmp.markDirty();
  // Coloured pixels (the text itself is black): rows they cover on the last line.
  int top = h, bottom = -1, coloured = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto p = bmp.getPixel32(x, y);
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (std::max({r, g, b}) - std::min({r, g, b}) < 64) continue;
      ++coloured;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  ASSERT_GT(coloured, int(c.size * c.size / 4)) << "no emoji drawn in colour";
  EXPECT_GE(bottom - top + 1, 0.75 * c.size);
  const auto last = emoji.lineSpan(emoji.numLines() - 1);
  EXPECT_GE(top, 4 + last.top - 1);
  EXPECT_LE(bottom, 4 + last.top + last.height + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Emoji,
                         ::testing::Values(EmojiCase{"おいしい*", 24}, EmojiCase{"*", 24},
                                           EmojiCase{"ok*", 24}, EmojiCase{"*ok", 12},
                                           EmojiCase{"ab\rあい*", 32}, EmojiCase{"おいしい*", 48}));

}  // namespace
