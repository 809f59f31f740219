#include "game/common/TextWrite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/value/Language.h"
#include "tests/support/GameEnv.h"

namespace {

using game::TextWrite;

class TextWriteTest : public ::testing::Test {
 protected:
  std::shared_ptr<rt::TextField> field(double w = 400, double h = 100) {
    auto tf = rt::make<rt::TextField>();
    tf->setWidth(w);
    tf->setHeight(h);
    tf->setMultiline(true);
    tf->setWordWrap(true);
    rt::TextFormat f;
    f.size = 24;
    f.color = 0x1C3C73;
    tf->setDefaultTextFormat(f);
    tf->setHtmlText("");
    return tf;
  }
  // Steps until the run ends; the results in order.
  static std::vector<int> run(TextWrite& w, int limit = 500) {
    std::vector<int> out;
    while (out.size() < static_cast<std::size_t>(limit)) {
      out.push_back(w.writeLoop());
      if (out.back() == TextWrite::PROCESS_OUTPUT_END || out.back() == 0) break;
    }
    return out;
  }
  toffil_test::GameEnv env{20};
};

TEST_F(TextWriteTest, KeepsTheFieldsOwnTags) {
  auto tf = field();
  TextWrite w(tf);
  EXPECT_NE(w.tagStartText().find("SIZE=\"24\""), std::string::npos);
  EXPECT_NE(w.tagEndText().find("</FONT>"), std::string::npos);
  EXPECT_FALSE(tf->wordWrap());
  EXPECT_EQ(w.endDelaySteps(), 4);
  EXPECT_GE(w.lineCapacity(), 2);
  w.setFontSize(24);
  w.setFontSize(30);
  EXPECT_NE(w.tagStartText().find("SIZE=\"30\""), std::string::npos);
}

TEST_F(TextWriteTest, EmptyQueueAndTheEndDelay) {
  auto tf = field();
  TextWrite w(tf);
  EXPECT_EQ(w.writeLoop(), TextWrite::PROCESS_NOT_STARTED);
  w.writeStart();
  EXPECT_TRUE(w.isStart());
  EXPECT_EQ(run(w), (std::vector<int>{2, 2, 2, 2, 3}));
  EXPECT_FALSE(w.isStart());
  EXPECT_EQ(tf->text(), "");
  env.main->fps = 24;
  TextWrite slower(tf);
  EXPECT_EQ(slower.endDelaySteps(), 5);
}

TEST_F(TextWriteTest, PaceAndWaits) {
  auto tf = field();
  TextWrite w(tf);
  w.setWriteSpeed(3);
  w.setMachi("b", 2);
  w.setMachiNoDisp("|", 1);
  w.addText("ab|c");
  w.writeStart();
  std::vector<std::string> shown;
  for (int i = 0; i < 12; ++i) {
    w.writeLoop();
    shown.push_back(tf->text());
  }
  // a at once; b three steps later; five steps after b (the pace and b's two) the hidden marker
  // is met, which starts a wait of the pace and its one, that step counting as the first.
  EXPECT_EQ(shown[0], "a");
  EXPECT_EQ(shown[2], "a");
  EXPECT_EQ(shown[3], "ab");
  EXPECT_EQ(shown[10], "ab");
  EXPECT_EQ(shown[11], "abc");

  TextWrite zero(field());
  zero.setWriteSpeed(0);  // at least 1
  zero.addText("xy");
  zero.writeStart();
  EXPECT_EQ(run(zero), (std::vector<int>{1, 1, 2, 2, 2, 2, 3}));
}

TEST_F(TextWriteTest, LineBreaks) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"a\r\nb", "a\rb"}, {"a\r\rb", "a\r\rb"}, {"\nab", "ab"}, {"a\nb\nc", "a\rb\rc"}};
  for (const auto& c : cases) {
    auto tf = field(400, 200);
    TextWrite w(tf);
    w.addText(c.text);
    w.writeStart();
    run(w);
    EXPECT_EQ(tf->text(), c.shown) << c.text;
  }
  auto tf = field();
  TextWrite w(tf);
  w.addText("ab", true);  // an empty queue: no break before it
  w.addText("cd", false);
  w.addText("ef");
  w.writeStart();
  run(w);
  EXPECT_EQ(tf->text(), "abcd\ref");
}

TEST_F(TextWriteTest, WaitAfterALineBreak) {
  // Pace 3: a at step 1, the break at step 4, then b after the break's wait.
  for (const auto& [setting, stepOfB] : {std::pair{-1, 5}, std::pair{0, 7}, std::pair{5, 9}}) {
    auto tf = field();
    TextWrite w(tf);
    w.setWriteSpeed(3);
    if (setting >= 0) w.setMachiKai(setting);
    w.addText("a\nb");
    w.writeStart();
    int step = 0;
    while (tf->text().find('b') == std::string::npos && step < 30) {
      w.writeLoop();
      ++step;
    }
    EXPECT_EQ(step, stepOfB) << setting;
  }
}

TEST_F(TextWriteTest, OldLinesDropWhenTheFieldIsFull) {
  auto tf = field(400, 70);
  TextWrite w(tf);
  const int cap = w.lineCapacity();
  ASSERT_GE(cap, 1);
  std::string text;
  for (int i = 0; i < cap + 2; ++i) text += std::string(i ? "\n" : "") + std::to_string(i);
  text += "\n\nz";  // an empty line added to a full field drops one more
  w.addText(text);
  w.writeStart();
  run(w);
  const std::string shown = tf->text();
  int lines = 1;
  for (char c : shown) lines += c == '\r';
  EXPECT_EQ(lines, cap);
  EXPECT_EQ(shown.back(), 'z');
  EXPECT_EQ(shown.find('0'), std::string::npos);
}

TEST_F(TextWriteTest, ColouredWords) {
  auto tf = field(400, 200);
  TextWrite w(tf);
  w.setMachiNoDisp("|", 0);
  w.setColor("ab", "#F74865");
  w.setColor("ab", "#1DBFFF");  // the first registration holds
  w.setColor("xx", "#1DBFFF", 30);
  w.setColor("cd", "red");                  // not a colour
  w.setColor("ef", "#FFFFFF\" SIZE=\"99");  // not a colour either
  w.addText("ab a|b cd ef xxx");
  w.addText("a", false);
  w.addText("b", false);  // split over two texts: plain
  w.writeStart();
  run(w);
  EXPECT_EQ(tf->text(), "ab ab cd ef xxxab");
  auto colour = [&](int i) { return tf->getTextFormat(i, i + 1).color.value_or(0); };
  auto size = [&](int i) { return tf->getTextFormat(i, i + 1).size.value_or(0); };
  EXPECT_EQ(colour(0), 0xF74865u);
  EXPECT_EQ(colour(1), 0xF74865u);
  EXPECT_EQ(colour(3), 0xF74865u);  // the hidden marker inside the word stays hidden
  EXPECT_EQ(colour(4), 0xF74865u);
  EXPECT_EQ(colour(6), 0x1C3C73u);
  EXPECT_EQ(colour(9), 0x1C3C73u);
  for (int i = 12; i <= 14; ++i) {
    EXPECT_EQ(colour(i), 0x1DBFFFu) << i;
    EXPECT_EQ(size(i), 30) << i;
  }
  EXPECT_EQ(colour(15), 0x1C3C73u);
  EXPECT_EQ(colour(16), 0x1C3C73u);

  TextWrite broken(tf);
  broken.setColor("ab", "#F74865");
  broken.clearText();
  broken.addText("a\nb");
  broken.writeStart();
  run(broken);
  EXPECT_EQ(tf->getTextFormat(0, 1).color.value_or(0), 0x1C3C73u);
}

TEST_F(TextWriteTest, TypedTextIsEscaped) {
  auto tf = field();
  TextWrite w(tf);
  w.addText("<b>&amp;\"");
  w.writeStart();
  run(w);
  EXPECT_EQ(tf->text(), "<b>&amp;\"");
  EXPECT_EQ(tf->getTextFormat(0, 3).bold.value_or(false), false);
}

TEST_F(TextWriteTest, WrapsAtTheMeasuringWidth) {
  auto tf = field(70, 200);
  TextWrite w(tf);
  w.addText("あああああ");
  w.writeStart();
  run(w);
  const std::string shown = tf->text();
  EXPECT_NE(shown.find('\r'), std::string::npos);
  EXPECT_EQ(rt::u16len(shown), 5u + std::count(shown.begin(), shown.end(), '\r'));

  // A character wider than the whole line is placed on its own line, and typing goes on.
  auto thin = field(12, 200);
  TextWrite w2(thin);
  w2.addText("ああ");
  w2.writeStart();
  const auto results = run(w2, 50);
  EXPECT_EQ(results.back(), TextWrite::PROCESS_OUTPUT_END);
  EXPECT_EQ(thin->text(), "あ\rあ");
}

TEST_F(TextWriteTest, CompletingAtOnce) {
  auto typed = field(200, 300);
  auto done = field(200, 300);
  const std::string text = "いろはにほへと\nちりぬるを わかよたれそ";
  TextWrite a(typed);
  TextWrite b(done);
  for (auto* w : {&a, &b}) {
    w->setWriteSpeed(2);
    w->setColor("ぬる", "#F74865");
    w->addText(text);
    w->writeStart();
  }
  run(a);
  b.writeLoop();
  b.textAllWrite();
  EXPECT_EQ(done->htmlText(), typed->htmlText());
  EXPECT_TRUE(b.isStart());  // in its end delay
  EXPECT_EQ(b.getEndDelay(), 1);
  EXPECT_EQ(b.getLastChar(), "");
  const std::string before = done->htmlText();
  b.textAllWrite();  // during the end delay: nothing
  EXPECT_EQ(done->htmlText(), before);

  // While paused the completion still ends, and the pause holds afterwards.
  auto paused = field(200, 300);
  TextWrite c(paused);
  c.setWriteSpeed(2);
  c.setColor("ぬる", "#F74865");
  c.addText(text);
  c.writeStart();
  c.writePause();
  c.textAllWrite();
  EXPECT_EQ(paused->htmlText(), typed->htmlText());
  EXPECT_TRUE(c.isPause());
  EXPECT_EQ(c.writeLoop(), TextWrite::PROCESS_NOT_STARTED);
}

TEST_F(TextWriteTest, LastCharAndStopping) {
  auto tf = field();
  TextWrite w(tf);
  w.addText("xy\nz");
  EXPECT_EQ(w.getLastChar(), "");
  w.writeStart();
  EXPECT_EQ(w.getLastChar(), "x");
  w.writeLoop();
  EXPECT_EQ(w.getLastChar(), "y");
  w.writeLoop();
  EXPECT_EQ(w.getLastChar(), "");  // a line break comes next
  w.mati_kesi();
  EXPECT_FALSE(w.isStart());
  EXPECT_EQ(tf->text(), "xy");
  w.writeStart();  // goes on from the next character
  run(w);
  EXPECT_EQ(tf->text(), "xy\rz");
  EXPECT_EQ(w.getLastChar(), "");
  w.clearText();
  EXPECT_EQ(tf->text(), "");
  w._remove();
  EXPECT_EQ(tf->htmlText().find("z"), std::string::npos);
}

}  // namespace
