/*
 * Checks the shared root object through its public face. INFO() must write the whole version
 * banner as a single trace record, and the services the root hands out must stay the same objects
 * through dispose while taking no new work. Time comes from a virtual clock, so the runner moves
 * only when a test ticks the loop.
 */
#include "game/corvalt/Corvalt.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/app/Trace.h"
#include "runtime/display/Sprite.h"
#include "runtime/stage/RunLoop.h"

namespace {

using corvalt::Corvalt;

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass cuts up to the next line end and restarts just behind it. For "a\nb\n" that gives
  // "a" and "b" with start at 4, the text's size; a tail without a line end would leave start
  // short.
  for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1) {
    lines.push_back(text.substr(start, lf - start));
  }
  EXPECT_EQ(start, text.size()) << "every line ends with a line end";
  return lines;
}

TEST(Corvalt, VersionBanner) {
  rt::setTraceToStdout(false);
  rt::TraceCapture trace;
  Corvalt::INFO();
  ASSERT_EQ(trace.lines().size(), 1u);
  const auto lines = split(trace.lines()[0]);
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "====================");
  EXPECT_EQ(lines[2], " Corvalt: 1.4.1");
  EXPECT_EQ(lines[5], "[Utility]");
  EXPECT_EQ(lines[6], "  Str : 1.1.0");
  EXPECT_EQ(lines[11], "  Queue : 1.0.0");
  EXPECT_EQ(lines[17], "  Device : 0.6.0");
  EXPECT_EQ(lines[25], "  TypeWriter : 1.0.0");
  EXPECT_EQ(lines[27], "[Pop]");
  EXPECT_EQ(lines[28], "  BaseVideoLoading : 1.1.0");
  EXPECT_EQ(lines[31], "  ErrorPop : 1.0.0");
  EXPECT_EQ(lines[33], "[Debug]");
  EXPECT_EQ(lines[34], "  LogViewer : 1.2.0");
  rt::setTraceToStdout(true);
}

TEST(Corvalt, SharedServicesSurviveDisposeInTheirDisposedState) {
  auto clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock};
  Corvalt& root = Corvalt::shared();
  EXPECT_EQ(&root, &Corvalt::shared());
  const auto delay = root.delay();
  EXPECT_EQ(delay, root.delay());
  int ran = 0;
  delay->newProcess(1, [&] { ++ran; });
  // The clock has to reach the loop's next wake time first, so that the tick finds the one-frame
  // process due.
  clock->advanceTo(loop.nextWakeMs());
  loop.tick();  // the shared runner is standalone
  EXPECT_EQ(ran, 1);
  const auto viewer = root.logViewer();
  EXPECT_EQ(viewer->body(), nullptr);  // not a debug build here: nothing is built

  const auto fade = root.fade();
  // The root is one object per process, so whatever runs after this in the same process meets it
  // disposed.
  root.dispose();
  EXPECT_EQ(root.delay(), delay);
  EXPECT_THROW(root.delay()->newProcess(5, nullptr), std::logic_error);
  auto sprite = rt::make<rt::Sprite>();
  EXPECT_EQ(root.fade(), fade);
  EXPECT_EQ(root.fade()->fadeIn(sprite, 5, 0.25), 0u);
  EXPECT_EQ(sprite->alpha(), 1);
}

}  // namespace
