/*
 * Checks TypeWriter, which reveals a text in a TextField step by step as playLoop is called. The
 * fixture binds one field and counts completion callbacks, and passes() records the field after
 * each call, so the tests compare whole sequences.
 */
#include "game/corvalt/utility/TypeWriter.h"

#include <gtest/gtest.h>

#include "runtime/app/Trace.h"

namespace {

using corvalt::TypeWriter;

struct TypeWriterTest : ::testing::Test {
  void SetUp() override {
    tw.setTarget(field, [this] { ++done; });
  }
  // The field's text after each of n passes.
  std::vector<std::string> passes(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      tw.playLoop();
      out.push_back(field->text());
    }
    return out;
  }
  std::shared_ptr<rt::TextField> field = rt::make<rt::TextField>();
  TypeWriter tw;
  int done = 0;
};

using Texts = std::vector<std::string>;

TEST_F(TypeWriterTest, RevealsOneUnitPerInterval) {
  EXPECT_TRUE(tw.isTyping());  // idle already reports typing
  field->setText("old");
  tw.playLoop();
  EXPECT_EQ(field->text(), "old");

  tw.setText("abc");
  // The first pass empties the field and later ones add a unit, so three units are done on pass 4.
  EXPECT_EQ(passes(4), (Texts{"", "a", "ab", "abc"}));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tw.isTyping());
  EXPECT_EQ(passes(2), (Texts{"abc", "abc"}));
  EXPECT_EQ(done, 1);

  tw.setText("ab", 0x1C3C73, 3);
  // With interval 3 the steps fall on passes 1, 4 and 7.
  EXPECT_EQ(passes(7), (Texts{"", "", "", "a", "a", "a", "ab"}));
  EXPECT_EQ(done, 2);
  EXPECT_EQ(field->textColor(), 0x1C3C73u);

  tw.setText("xy", 0, 0);  // interval 0 behaves as 1
  EXPECT_EQ(passes(3), (Texts{"", "x", "xy"}));
}

TEST_F(TypeWriterTest, CountsUtf16Units) {
  // The emoji takes two units. On pass 5 just half of it is due, so the field keeps the previous
  // text.
  tw.setText("新しい😀");
  EXPECT_EQ(passes(6), (Texts{"", "新", "新し", "新しい", "新しい", "新しい😀"}));
  EXPECT_EQ(done, 1);  // five units: the whole text in pass 1 + 5
}

TEST_F(TypeWriterTest, SameTextTypeAllAndClear) {
  tw.setText("hello");
  passes(2);
  // Setting the text already being typed doesn't restart it: the next pass goes on from "h" to
  // "he".
  tw.setText("hello");
  EXPECT_EQ(passes(1), (Texts{"he"}));
  tw.typeAll();
  EXPECT_EQ(passes(1), (Texts{"hello"}));
  EXPECT_EQ(done, 1);
  // A finished text set again isn't retyped, so the callback count stays at 1.
  tw.setText("hello");
  passes(3);
  EXPECT_EQ(done, 1);

  // Clearing counts as a new text of no units: it completes on the next pass and calls back again.
  tw.clear();
  EXPECT_TRUE(tw.isTyping());
  EXPECT_EQ(passes(1), (Texts{""}));
  EXPECT_EQ(done, 2);
}

TEST_F(TypeWriterTest, TheColourIsReappliedAtEveryReveal) {
  tw.setText("ab", 0xFF0000);
  passes(2);
  field->setTextColor(0x00FF00);
  // This pass reveals the second letter and writes the colour with it, undoing the outside change.
  passes(1);
  EXPECT_EQ(field->textColor(), 0xFF0000u);
}

TEST(TypeWriterLog, DebugLines) {
  rt::setTraceToStdout(false);
  rt::TraceCapture trace;
  TypeWriter tw(true);
  tw.setTarget(rt::make<rt::TextField>());
  tw.setText("a", 255);
  // The call is logged before the comparison with the current text, so a repeated text leaves two
  // lines.
  tw.setText("a", 255);
  tw.playLoop();
  tw.playLoop();
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{
                "[TypeWriter] setText() @ text: \"a\", color: 255",
                "[TypeWriter] setText() @ text: \"a\", color: 255",
                "[TypeWriter] setText() @ 表示中のテキストと同じテキストだったのでスキップ。",
                "[TypeWriter] allTyped() @ すべて表示した。callback: なし"}));
  rt::setTraceToStdout(true);
}

}  // namespace
