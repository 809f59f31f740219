/*
 * Checks a text field's content, formats, measurements and typing, mostly by calling the field
 * directly with no stage around it. Text set as plain or HTML becomes styled runs, and formats,
 * line counts and box size are then read back from them. Typed text passes the restrict and
 * maxChars filters before it changes the field and raises CHANGE. One test goes through a stage to
 * show that a press gives focus and that typing follows it.
 */
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

#include "runtime/display/Stage.h"
#include "runtime/events/KeyboardEvent.h"
#include "runtime/stage/RunLoop.h"
#include "tests/support/PrintText.h"

namespace {

using rt::TextField;
using rt::TextFormat;

// Makes a field with a 24 px default format. The tests set their text afterwards, so it takes this
// format. Each of the full-width characters used for measuring is then 24 px wide.
std::shared_ptr<TextField> field24(std::uint32_t color = 0x1C3C73) {
  auto tf = rt::make<TextField>();
  tf->setDefaultTextFormat(TextFormat("IPAGothic", 24, color));
  return tf;
}

TEST(TextField, TextKeepsBreaksAsCarriageReturnsAndCountsUtf16) {
  auto tf = rt::make<TextField>();
  tf->setText("a\r\nb\nc😀");
  EXPECT_EQ(tf->text(), "a\rb\rc😀");
  // Five units for "a", "b", "c" and the two breaks, plus two for the emoji's surrogate pair.
  EXPECT_EQ(tf->length(), 7);
  tf->appendText("\nd");
  EXPECT_EQ(tf->text(), "a\rb\rc😀\rd");
  tf->setText("");
  EXPECT_EQ(tf->length(), 0);
}

TEST(TextField, HtmlTextOutUsesTheFieldsFormatInTheCanonicalForm) {
  auto tf = field24();
  // Even an empty field writes one paragraph with its format, so there is always a tag pair to put
  // text between.
  EXPECT_EQ(tf->htmlText(),
            "<P ALIGN=\"LEFT\"><FONT FACE=\"IPAGothic\" SIZE=\"24\" COLOR=\"#1C3C73\"></FONT></P>");
  tf->setText("x<y");
  EXPECT_EQ(
      tf->htmlText(),
      "<P ALIGN=\"LEFT\"><FONT FACE=\"IPAGothic\" SIZE=\"24\" COLOR=\"#1C3C73\">x&lt;y</FONT></P>");
  // Only the first character is given a colour; the second falls back to the field's default.
  tf->setHtmlText("<font color=\"#F74865\">赤</font>い");
  EXPECT_EQ(tf->text(), "赤い");
  EXPECT_EQ(tf->htmlText(),
            "<P ALIGN=\"LEFT\"><FONT FACE=\"IPAGothic\" SIZE=\"24\" COLOR=\"#F74865\">赤</FONT>"
            "<FONT FACE=\"IPAGothic\" SIZE=\"24\" COLOR=\"#1C3C73\">い</FONT></P>");
  // Setting plain text drops the runs' formats and takes the default again.
  tf->setText("z");
  EXPECT_EQ(tf->getTextFormat().color, 0x1C3C73u);
}

TEST(TextField, SetTextFormatCountsUtf16AndClampsItsRange) {
  auto tf = field24(0);
  tf->setText("😀ab");  // units: 0-1 emoji, 2 a, 3 b
  TextFormat red;
  red.color = 0xFF0000;
  // With no end index the format covers a single unit, here 2 to 3.
  tf->setTextFormat(red, 2);  // just "a"
  EXPECT_EQ(tf->getTextFormat(0, 2).color, 0u);
  EXPECT_EQ(tf->getTextFormat(2, 3).color, 0xFF0000u);
  EXPECT_EQ(tf->getTextFormat(3, 4).color, 0u);
  EXPECT_FALSE(tf->getTextFormat().color.has_value());  // mixed
  TextFormat big;
  big.size = 30;
  // The end is far past the length of 4 and is clamped to it, so only "b" grows.
  tf->setTextFormat(big, 3, 99);
  EXPECT_EQ(tf->getTextFormat(3, 4).size, 30.0);
  // Recolours the text already there and also changes the default format for text set later.
  tf->setTextColor(0x00FF00);
  EXPECT_EQ(tf->getTextFormat().color, 0x00FF00u);
  EXPECT_EQ(tf->textColor(), 0x00FF00u);
  EXPECT_EQ(tf->defaultTextFormat().color, 0x00FF00u);
}

TEST(TextField, MeasuresWithoutGuttersAndWrapsAtWidthMinusFour) {
  auto tf = field24();
  tf->setWidth(100);
  // The 100 px box leaves 100 - 4 = 96 px for text, so four characters fit exactly and a fifth
  // starts a new line.
  tf->setText("ああああ");  // 96 px
  EXPECT_NEAR(tf->textWidth(), 96, 0.5);
  tf->setWordWrap(true);
  EXPECT_EQ(tf->numLines(), 1);
  const double oneLine = tf->textHeight();
  tf->setText("あああああ");
  EXPECT_EQ(tf->numLines(), 2);
  EXPECT_NEAR(tf->textHeight(), 2 * oneLine, 0.5);
  tf->setWidth(99);  // wraps at 95: three characters a line
  tf->setText("ああああ");
  EXPECT_EQ(tf->numLines(), 2);
  // The width is that of the longest line, 3 * 24 = 72, not of the whole text.
  EXPECT_NEAR(tf->textWidth(), 72, 0.5);
}

TEST(TextField, AutoSizeFitsTheBoxAroundTheTextFromItsAnchor) {
  struct Case {
    const char* mode;
    // Where the field ends up after shrinking from 200 to 52 px. LEFT keeps the left edge at 10,
    // CENTER keeps the middle and gives 84, and RIGHT keeps the right edge at 210 and gives 158.
    double x;
  } cases[] = {{rt::TextFieldAutoSize::LEFT, 10},
               {rt::TextFieldAutoSize::CENTER, 10 + (200 - 52) / 2.0},
               {rt::TextFieldAutoSize::RIGHT, 10 + 200 - 52}};
  for (const auto& c : cases) {
    auto tf = field24();
    tf->setX(10);
    tf->setWidth(200);
    tf->setText("ああ");  // 48 + 4
    tf->setAutoSize(c.mode);
    EXPECT_NEAR(tf->boxWidth(), 52, 0.5) << c.mode;
    EXPECT_NEAR(tf->x(), c.x, 0.5) << c.mode;
    EXPECT_NEAR(tf->boxHeight(), tf->textHeight() + 4, 0.01);
  }
  // With word wrap only the height follows the text.
  auto wrap = field24();
  wrap->setWidth(100);
  wrap->setWordWrap(true);
  wrap->setAutoSize(rt::TextFieldAutoSize::LEFT);
  // Wraps at 96 px, four characters a line, which makes three lines.
  wrap->setText("あああああああああ");
  EXPECT_EQ(wrap->boxWidth(), 100);
  EXPECT_EQ(wrap->numLines(), 3);
  EXPECT_NEAR(wrap->boxHeight(), wrap->textHeight() + 4, 0.01);
  // An empty auto-sized field keeps one line's height.
  wrap->setText("");
  EXPECT_GT(wrap->boxHeight(), 24);
}

TEST(TextField, StyleSheetAppliesWhenHtmlIsSet) {
  auto tf = field24(0xFFFFFF);
  auto sheet = std::make_shared<rt::StyleSheet>();
  sheet->parseCSS(".warning { color:#f3981d; }");
  // The sheet is attached before the HTML is set, as its classes are resolved while the HTML is
  // read.
  tf->setStyleSheet(sheet);
  tf->setHtmlText("<span class=\"warning\">w</span>x");
  EXPECT_EQ(tf->getTextFormat(0, 1).color, 0xF3981Du);
  EXPECT_EQ(tf->getTextFormat(1, 2).color, 0xFFFFFFu);
}

// One row of typed input and the text that should remain. A maxChars of 0 means no limit, and an
// empty restrict string lets nothing in, unlike a null one.
struct Typing {
  const char* restrict;  // nullptr: any
  int maxChars;
  bool multiline;
  const char* typed;
  const char* result;
};

// Printed into the test's name in place of the parameter's raw bytes.
void PrintTo(const Typing& c, std::ostream* os) {
  *os << "restrict " << testsupport::printable(c.restrict ? c.restrict : "(any)") << ", max "
      << c.maxChars << (c.multiline ? ", multiline" : "") << ", typed "
      << testsupport::printable(c.typed);
}

class InputTyping : public ::testing::TestWithParam<Typing> {};

TEST_P(InputTyping, RestrictAndMaxCharsFilterTypedText) {
  const Typing& c = GetParam();
  auto tf = field24();
  tf->setType(rt::TextFieldType::INPUT);
  // A null restrict is skipped, since building a std::string from null is undefined; the field
  // then keeps its unrestricted state.
  if (c.restrict) tf->setRestrict(std::string(c.restrict));
  tf->setMaxChars(c.maxChars);
  tf->setMultiline(c.multiline);
  int changes = 0;
  tf->addEventListener(rt::Event::CHANGE, [&](rt::Event&) { ++changes; });
  tf->textInput(c.typed);
  EXPECT_EQ(tf->text(), c.result);
  // The typed string arrives as one change however many characters it has, and there is no event
  // when the filters leave nothing.
  EXPECT_EQ(changes, std::string(c.result).empty() ? 0 : 1);
}

// A leading "^" excludes what follows, and a later one takes characters back out, so "0-9^5"
// allows every digit but 5. The escaped hyphen is a plain character, so "a\\-z" allows just "a",
// "-" and "z". The limit counts UTF-16 units: "a" and the emoji make 1 + 2 = 3, which leaves no
// room for "b". A line break gets through only in a multiline field.
INSTANTIATE_TEST_SUITE_P(Table, InputTyping,
                         ::testing::Values(Typing{nullptr, 0, false, "abcあ", "abcあ"},
                                           Typing{"0-9", 0, false, "1a2b3", "123"},
                                           Typing{"^0-9", 0, false, "1a2b3", "ab"},
                                           Typing{"A-Za-z", 0, false, "aZ1-", "aZ"},
                                           Typing{"a\\-z", 0, false, "a-bz", "a-z"},
                                           Typing{"", 0, false, "abc", ""},
                                           Typing{"0-9^5", 0, false, "0156", "016"},
                                           Typing{nullptr, 3, false, "abcd", "abc"},
                                           Typing{nullptr, 3, false, "a😀b", "a😀"},
                                           Typing{nullptr, 0, false, "a\nb", "ab"},
                                           Typing{nullptr, 0, true, "a\nb", "a\rb"}));

TEST(TextField, EditKeysMoveTheCaretAndDelete) {
  auto tf = field24();
  tf->setType(rt::TextFieldType::INPUT);
  tf->setMultiline(true);
  tf->setText("aあ😀");
  int changes = 0;
  tf->addEventListener(rt::Event::CHANGE, [&](rt::Event&) { ++changes; });
  auto key = [&](std::uint32_t code) {
    return tf->editKey(rt::KeyboardEvent(rt::KeyboardEvent::KEY_DOWN, code));
  };
  // Setting the text leaves the caret at its end: 1 + 1 + 2 units.
  EXPECT_EQ(tf->caretIndex(), 4);
  EXPECT_TRUE(key(rt::Keyboard::BACKSPACE));  // removes the whole pair
  EXPECT_EQ(tf->text(), "aあ");
  EXPECT_TRUE(key(rt::Keyboard::LEFT));
  EXPECT_EQ(tf->caretIndex(), 1);
  tf->textInput("b");
  EXPECT_EQ(tf->text(), "abあ");
  // The caret moved past the typed "b", so this removes the character after it.
  EXPECT_TRUE(key(rt::Keyboard::DELETE_KEY));
  EXPECT_EQ(tf->text(), "ab");
  EXPECT_TRUE(key(rt::Keyboard::HOME));
  EXPECT_TRUE(key(rt::Keyboard::ENTER));
  EXPECT_EQ(tf->text(), "\rab");
  // Not an editing key, so the field reports it as unused and the text stays the same.
  EXPECT_FALSE(key(rt::Keyboard::SPACE));
  // Backspace, the typed "b", Delete and Enter; moving the caret does not count.
  EXPECT_EQ(changes, 4);
  // A dynamic field takes no typing.
  auto dyn = field24();
  dyn->textInput("x");
  EXPECT_FALSE(
      dyn->editKey(rt::KeyboardEvent(rt::KeyboardEvent::KEY_DOWN, rt::Keyboard::BACKSPACE)));
  EXPECT_EQ(dyn->text(), "");
}

TEST(TextField, StagePressFocusesAnInputFieldAndTypingReachesIt) {
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  auto stage = rt::make<rt::Stage>();
  auto tf = stage->addChild(field24());
  tf->setType(rt::TextFieldType::INPUT);
  tf->setX(100);
  tf->setY(100);
  tf->setWidth(200);
  tf->setHeight(40);
  std::string changed;
  tf->addEventListener(rt::Event::CHANGE, [&](rt::Event&) { changed = tf->text(); });
  // Inside the field, which spans 100 to 300 across and 100 to 140 down.
  stage->pointerDown(150, 120);
  stage->pointerUp(150, 120);
  EXPECT_EQ(stage->focus(), tf);
  EXPECT_TRUE(tf->hasFocus());
  stage->textInput("こんにちは");
  EXPECT_EQ(changed, "こんにちは");
  // Pressing outside the field takes its focus away.
  stage->pointerDown(5, 5);
  EXPECT_FALSE(tf->hasFocus());
}

TEST(TextField, BoxIsItsGeometry) {
  auto tf = rt::make<TextField>();
  tf->setWidth(50);
  tf->setHeight(20);
  tf->setScaleX(2);
  // The outer width includes the scale, 50 * 2, while the box keeps its unscaled size.
  EXPECT_EQ(tf->width(), 100);
  EXPECT_EQ(tf->boxWidth(), 50);
  EXPECT_TRUE(tf->hitTestContent(49, 19));
  // Hit testing uses unscaled coordinates, and the right edge at 50 is already outside.
  EXPECT_FALSE(tf->hitTestContent(50, 5));
  // Setting the width takes the scaled size, so 60 at a scale of 2 makes a box of 30.
  tf->setWidth(60);
  EXPECT_EQ(tf->boxWidth(), 30);
}

}  // namespace
