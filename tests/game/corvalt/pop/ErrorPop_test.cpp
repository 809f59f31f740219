/*
 * Steps the error dialog through its life: a label picks the body frame and the buttons, the
 * dialog fades in, and a released button or close() fades it out. The callback given to show()
 * then receives the button's name together with the data passed in. Frames are advanced by hand
 * with a fade of three, which lets the tests interrupt a fade at a known point. Refused labels and
 * disposal are covered too.
 */
#include "game/corvalt/pop/ErrorPop.h"

#include <gtest/gtest.h>

#include "Parts.h"
#include "runtime/app/Trace.h"
#include "runtime/value/Errors.h"

namespace {

using corvalt::ErrorPop;

// "extra" is a real frame label here, but not one the dialog supports. That separates a label the
// dialog refuses from one the body lacks.
void build(rt::MovieClip& self) {
  auto pop = self.addChild(parts::clip("pop", 5,
                                       {{"retry_or_title", 1},
                                        {"go_title", 2},
                                        {"reboot", 3},
                                        {"unexpected_error", 4},
                                        {"extra", 5}}));
  pop->addChild(parts::button("retryBtn"));
  pop->addChild(parts::button("titleBtn"));
  pop->addChild(parts::button("centerTitleBtn"));
  self.addChild(parts::clip("bg"))->setAlpha(0.6);
}

struct Result {
  std::optional<std::string> button;
  std::any data;
};

struct ErrorPopTest : ::testing::Test {
  void SetUp() override {
    rt::setTraceToStdout(false);
    e = parts::makeWith<ErrorPop>(build, 3, true);
    pop = e->get<rt::MovieClip>("pop");
    bg = e->get<rt::MovieClip>("bg");
  }
  void TearDown() override { rt::setTraceToStdout(true); }
  // Results and tags grow together, so the same index in both describes one call. The tag tells
  // which show() the callback came from.
  ErrorPop::ClosedCallback record(std::string tag) {
    return [this, tag](const std::optional<std::string>& b, const std::any& d) {
      results.push_back({b, d});
      tags.push_back(tag);
    };
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) e->playLoop();
  }
  bool shows(const char* path) { return e->get(path)->visible(); }
  rt::TraceCapture trace;
  std::shared_ptr<ErrorPop> e;
  std::shared_ptr<rt::MovieClip> pop, bg;
  std::vector<Result> results;
  std::vector<std::string> tags;
};

TEST_F(ErrorPopTest, LabelsChooseFrameAndButtons) {
  EXPECT_FALSE(e->visible());
  struct Case {
    const char* label;
    int frame;
    bool retry, title, center;
  };
  // Only "retry_or_title" offers two buttons side by side; the other three labels share the centre
  // button. Showing them in a row also proves that buttons of the previous label are hidden again.
  const Case cases[] = {{"retry_or_title", 1, true, true, false},
                        {"go_title", 2, false, false, true},
                        {"reboot", 3, false, false, true},
                        {"unexpected_error", 4, false, false, true}};
  for (const auto& k : cases) {
    e->show(k.label, nullptr);
    EXPECT_EQ(pop->currentFrame(), k.frame) << k.label;
    EXPECT_EQ(shows("pop.retryBtn"), k.retry) << k.label;
    EXPECT_EQ(shows("pop.titleBtn"), k.title) << k.label;
    EXPECT_EQ(shows("pop.centerTitleBtn"), k.center) << k.label;
    EXPECT_TRUE(e->visible());
  }
}

TEST_F(ErrorPopTest, UnknownLabelsAreRefused) {
  try {
    e->show("extra", record("x"), 7);
    ADD_FAILURE();
  } catch (const std::logic_error& err) {
    EXPECT_STREQ(err.what(), "未実装のエラーラベル: extra");
  }
  // A refused label leaves the dialog hidden, even though the body does have this frame.
  EXPECT_FALSE(e->visible());
  // A label the body lacks is refused by the display layer first.
  EXPECT_THROW(e->show("nope", record("y")), rt::ArgumentError);
  EXPECT_FALSE(e->visible());
}

TEST_F(ErrorPopTest, FadeTimelineAndTheButtonResult) {
  e->show("reboot", record("a"), std::string("request"));
  EXPECT_EQ(pop->alpha(), 0);
  frames(3);
  EXPECT_EQ(pop->alpha(), 1);
  EXPECT_EQ(bg->alpha(), 0.6);
  parts::release(*e->get("pop.centerTitleBtn"));
  // After three frames the fade-out is complete but nothing is reported yet; the callback comes on
  // the fourth.
  frames(3);
  EXPECT_TRUE(results.empty());
  frames(1);
  ASSERT_EQ(results.size(), 1u);
  // The centre button reports the same name as the left-out title button, so callers need not know
  // which of the two was shown.
  EXPECT_EQ(results[0].button, "btn:title");
  EXPECT_EQ(std::any_cast<std::string>(results[0].data), "request");
  EXPECT_FALSE(e->visible());
}

TEST_F(ErrorPopTest, RetryDuringTheFadeInFadesOutFromWhereItIs) {
  e->show("retry_or_title", record("a"));
  frames(1);
  const double mid = pop->alpha();
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 1);
  parts::release(*e->get("pop.retryBtn"));
  // The fade-out starts from the alpha reached so far. A jump to full alpha on release would show
  // up here.
  EXPECT_EQ(pop->alpha(), mid);
  frames(4);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].button, "btn:retry");
  // show() was called without data, so the callback gets an empty any.
  EXPECT_FALSE(results[0].data.has_value());
}

TEST_F(ErrorPopTest, ASecondReleaseDuringTheFadeOutCallsBackOnceWithIt) {
  e->show("retry_or_title", record("a"));
  frames(3);
  parts::release(*e->get("pop.retryBtn"));
  frames(1);
  // The release ends the running fade-out at once and reports itself. The earlier "btn:retry" is
  // dropped, so the caller hears of one button only.
  parts::release(*e->get("pop.titleBtn"));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].button, "btn:title");
  frames(5);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(ErrorPopTest, ASecondShowReplacesTheCallback) {
  e->show("retry_or_title", record("first"));
  frames(2);
  e->show("go_title", record("second"), 5);
  EXPECT_EQ(pop->currentFrame(), 2);
  // The second show starts its fade-in from transparent again, although the first was partly done.
  EXPECT_EQ(pop->alpha(), 0);
  frames(3);
  e->close();
  frames(4);
  // The first callback is never called, not even to say that it was replaced.
  EXPECT_EQ(tags, (std::vector<std::string>{"second"}));
  // close() without an argument reports no button, which the trace writes as null.
  EXPECT_FALSE(results[0].button.has_value());
  EXPECT_EQ(std::any_cast<int>(results[0].data), 5);
  EXPECT_TRUE(trace.contains("[ErrorPop] close() @ null"));
}

TEST_F(ErrorPopTest, ShowDuringTheFadeOutKeepsItUp) {
  e->show("go_title", record("first"));
  frames(3);
  e->close("btn:title");
  frames(1);
  e->show("go_title", record("second"));
  // No frame has run since show(), so the old fade-out was finished inside that call. Neither
  // callback fires: the first was replaced and the second still waits for a close.
  EXPECT_TRUE(trace.contains("popFadeOutedCallback() @ 表示を継続。"));
  frames(5);
  EXPECT_TRUE(e->visible());
  EXPECT_TRUE(results.empty());
}

TEST_F(ErrorPopTest, DisposeDetachesTheButtons) {
  e->show("retry_or_title", record("a"));
  e->dispose();
  // Reached through the pop clip held by the fixture. The release must find no handler: there is
  // no close line in the trace and no result.
  parts::release(*pop->get("retryBtn"));
  frames(5);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(trace.contains("close()"));
}

}  // namespace
