/*
 * Drives the on-screen log panel on a headless stage with a fixed clock and time zone, so that
 * time stamps can be compared as text. Records enter a bounded buffer; the view shows the newest
 * ones that fit, and copying turns the buffer into clipboard text. The other tests cover the
 * panel's place above its siblings, its buttons, and the states in which it does nothing:
 * disposed, or outside a debug build. The debug switch must be set before a viewer is made.
 */
#include "game/corvalt/debug/LogViewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "runtime/app/Clipboard.h"
#include "runtime/display/Sprite.h"
#include "runtime/stage/HeadlessDriver.h"

namespace {

using corvalt::LogViewer;

struct LogViewerTest : ::testing::Test {
  void SetUp() override {
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv("TZ")) previousTz = old;
    // POSIX writes the offset with the sign reversed, so JST-9 means nine hours ahead of UTC.
    // tzset() makes the time functions pick it up.
    setenv("TZ", "JST-9", 1);
    tzset();
    rt::setTraceToStdout(false);
    LogViewer::setDebugBuild(true);
    root = driver.boot<rt::Sprite>();
    rt::Clipboard::generalClipboard().clear();
  }
  void TearDown() override {
    // The debug switch is static and would otherwise carry over into later tests.
    LogViewer::setDebugBuild(false);
    rt::setTraceToStdout(true);
    if (previousTz) {
      setenv("TZ", previousTz->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // The view's lines as plain text.
  std::vector<std::string> shown(LogViewer& v) {
    std::vector<std::string> out;
    std::string text = v.field()->text();
    std::size_t start = 0;
    // Without this, an empty field would come back as one empty line instead of none.
    if (text.empty()) return out;
    for (;;) {
      const std::size_t br = text.find('\r', start);
      out.push_back(text.substr(start, br == std::string::npos ? std::string::npos : br - start));
      if (br == std::string::npos) return out;
      start = br + 1;
    }
  }
  std::optional<std::string> previousTz;
  rt::HeadlessDriver driver;  // 2026-01-01 09:00:00 in Tokyo
  std::shared_ptr<rt::Sprite> root;
};

TEST_F(LogViewerTest, SizesAndLineCounts) {
  LogViewer v;
  EXPECT_EQ(v.viewLines(), 5u);
  v.setSize(100, 10);
  // A size below the minimum is raised to 315 by 40, which leaves room for one line.
  EXPECT_EQ(v.viewWidth(), 315);
  EXPECT_EQ(v.viewHeight(), 40);
  EXPECT_EQ(v.viewLines(), 1u);
  v.setSize(0, 0);
  EXPECT_EQ(v.viewHeight(), 40);
  v.setSize(600, 800);
  EXPECT_EQ(v.viewLines(), 52u);

  // Built without a height, the count follows the 32-bit rule: -1 wraps, so every record shows.
  LogViewer flat(nullptr, 0, 0, 0, 0);
  // The count is unsigned: -1 becomes 2^32 - 1, a limit the seven records below never reach.
  EXPECT_EQ(flat.viewLines(), 4294967295u);
  for (int i = 0; i < 7; ++i) flat.info(std::to_string(i));
  EXPECT_EQ(shown(flat).size(), 7u);
}

TEST_F(LogViewerTest, RecordsShowAsLinesWithoutLevelMarkers) {
  LogViewer v(root.get());
  v.info("a\nb", std::string("X"));
  v.warning("careful");
  EXPECT_EQ(shown(v),
            (std::vector<std::string>{"[01/01 09:00:00]  [X] a", "[01/01 09:00:00]  [X] b",
                                      "[01/01 09:00:00]  careful"}));
  EXPECT_NE(v.field()->htmlText().find("COLOR=\"#F3981D\""), std::string::npos);
  EXPECT_EQ(v.getLogs(),
            (std::vector<std::string>{"[01/01 09:00:00] [X] a", "[01/01 09:00:00] [X] b",
                                      "[01/01 09:00:00] <WARNING> careful"}));
  // Only the newest that fit are shown; other levels count but never show.
  for (int i = 0; i < 6; ++i) v.error("e" + std::to_string(i));
  v.log("loglevel:other", "hidden");
  // The view holds five lines. The newest five records are e2 to e5 and "hidden"; the last takes a
  // place but draws nothing, so four remain.
  EXPECT_EQ(shown(v).size(), 4u);
  EXPECT_EQ(shown(v).back(), "[01/01 09:00:00]  e5");
}

TEST_F(LogViewerTest, MarkupInRecordsStaysText) {
  LogViewer v(root.get());
  v.info("<font color=\"#00ff00\">x</font> & <b>y", std::string("<i>n"));
  EXPECT_EQ(shown(v), (std::vector<std::string>{
                          "[01/01 09:00:00]  [<i>n] <font color=\"#00ff00\">x</font> & <b>y"}));
  EXPECT_EQ(v.field()->htmlText().find("<B>"), std::string::npos);
}

TEST_F(LogViewerTest, BufferKeepsItsLimit) {
  LogViewer v;
  for (int i = 0; i < 501; ++i) v.debug(std::to_string(i));
  EXPECT_EQ(v.bufferedCount(), 500u);
  // 501 records went in, numbered 0 to 500. The limit of 500 pushed out "0", so "1" is now the
  // oldest.
  EXPECT_EQ(v.getLogs().front(), "[01/01 09:00:00] 1");
  LogViewer w;
  for (int i = 0; i < 10; ++i) w.debug("x");
  // Lowering the limit does not cut the backlog. The next record still leaves ten: one in, one
  // out.
  w.setBufferSize(2);
  w.debug("y");
  EXPECT_EQ(w.bufferedCount(), 10u);
}

TEST_F(LogViewerTest, CopyAndClearOutsideSilentMode) {
  LogViewer v(root.get());
  v.info("one");
  v.copyLogs();
  EXPECT_EQ(rt::Clipboard::generalClipboard().getData(rt::ClipboardFormats::TEXT_FORMAT),
            "ログ取得日時: 01/01 09:00:00\n\n[01/01 09:00:00] one");
  // The notice is logged after the text was gathered, so the view has it and the clipboard does
  // not.
  EXPECT_EQ(shown(v).back(), "[01/01 09:00:00]  [LogViewer] コピーしました。");
  v.clear();
  EXPECT_TRUE(shown(v).empty());
  // The note about clearing is not shown by clear() itself; it appears in front of the next
  // record.
  v.info("after");
  EXPECT_EQ(shown(v), (std::vector<std::string>{
                          "[01/01 09:00:00]  [LogViewer] ----- 操作ログ: ログクリア -----",
                          "[01/01 09:00:00]  after"}));
}

TEST_F(LogViewerTest, SpreadsheetModeCopiesColumnsSilently) {
  LogViewer v;
  v.enableSpreadSheetMode();
  v.debug("1\t2");
  v.warning("w", std::string("N"));
  v.copyLogs();
  EXPECT_EQ(rt::Clipboard::generalClipboard().getData(rt::ClipboardFormats::TEXT_FORMAT),
            "2026/01/01 09:00:00\t\t1\t2\n2026/01/01 09:00:00\tN\t<WARNING> w");
  // Still two: in this mode copying logs no notice. The copied text also has no heading, and each
  // row carries the full date, the name column and the message, whose own tab is kept.
  EXPECT_EQ(v.bufferedCount(), 2u);
  v.clear();
  EXPECT_EQ(v.bufferedCount(), 0u);
}

// The application object makes its viewer while it starts up, inside its own constructor.
TEST_F(LogViewerTest, AParentInItsConstructorStillKeepsThePanelOnTop) {
  struct Host : rt::Sprite {
    // The viewer receives a raw pointer to a host whose construction has not finished.
    Host() { viewer = std::make_shared<LogViewer>(this, 0, 0); }
    std::shared_ptr<LogViewer> viewer;
  };
  auto host = root->addChild(rt::make<Host>());
  auto scene = host->addChild(rt::make<rt::Sprite>());
  // The scene was added last and starts on top. After the raise it is at 0, with the panel and
  // then the dot above it.
  driver.advanceFrames(21);
  EXPECT_EQ(host->getChildIndex(host->viewer->dot()), 2);
  EXPECT_EQ(host->getChildIndex(scene), 0);
}

TEST_F(LogViewerTest, ClockRaiseAndButtonsOnTheStage) {
  LogViewer v(root.get(), 0, 100);
  auto later = root->addChild(rt::make<rt::Sprite>());
  EXPECT_EQ(root->getChildIndex(later), 2);
  driver.advanceFrames(20);
  EXPECT_EQ(root->getChildIndex(later), 2);
  driver.advanceFrames(1);  // 21 frames after the parent was set
  EXPECT_EQ(root->getChildIndex(v.body()), 1);
  EXPECT_EQ(root->getChildIndex(v.dot()), 2);

  driver.tap(10, 110);  // the dot hides the panel
  EXPECT_FALSE(v.body()->visible());
  driver.tap(10, 110);
  EXPECT_TRUE(v.body()->visible());

  // The panel sits at y 100, so its buttons are hit at y 110. Once maximised it moves to y 0, and
  // the same button is hit at y 10.
  driver.tap(225, 110);  // maximise to the stage
  EXPECT_EQ(v.viewWidth(), 640);
  EXPECT_EQ(v.viewHeight(), 1120);
  EXPECT_EQ(v.body()->y(), 0);
  // A size set while maximised is the one in force after the view is restored.
  v.setSize(400, 300);
  driver.tap(225, 10);
  EXPECT_EQ(v.viewWidth(), 400);
  EXPECT_EQ(v.body()->y(), 100);

  v.info("x");
  driver.tap(275, 110);  // copy
  EXPECT_TRUE(rt::Clipboard::generalClipboard().hasFormat(rt::ClipboardFormats::TEXT_FORMAT));
  driver.tap(335, 110);  // clear
  EXPECT_TRUE(shown(v).empty());
}

TEST_F(LogViewerTest, DisposeTakesItDown) {
  LogViewer v(root.get());
  v.dispose();
  EXPECT_EQ(root->numChildren(), 0);
  v.info("ignored");
  EXPECT_EQ(v.bufferedCount(), 0u);
  // A disposed viewer cannot be attached again, and the second dispose below has nothing left to
  // do.
  v.setParent(root.get());
  EXPECT_EQ(root->numChildren(), 0);
  v.dispose();
  // Runs past the 21st frame, when a live viewer would raise itself.
  driver.advanceFrames(25);
}

TEST_F(LogViewerTest, NothingExistsOutsideDebugBuilds) {
  LogViewer::setDebugBuild(false);
  LogViewer v(root.get());
  v.info("x");
  EXPECT_EQ(root->numChildren(), 0);
  EXPECT_EQ(v.body(), nullptr);
  EXPECT_TRUE(v.getLogs().empty());
  v.copyLogs();
  EXPECT_FALSE(rt::Clipboard::generalClipboard().hasFormat(rt::ClipboardFormats::TEXT_FORMAT));
}

}  // namespace
