/*
 * Sends the same four messages under each threshold and compares stdout with what a TraceCapture
 * holds. The threshold outlives a single call, so the test saves it first and puts it back at the
 * end.
 */
#include "runtime/app/Trace.h"

#include <gtest/gtest.h>

namespace {

// The output's level keeps lower lines off stdout; captures, which tests read, see them all.
TEST(Trace, LinesBelowTheLevelStayOffStdoutButReachCaptures) {
  struct Case {
    rt::TraceLevel least;
    const char* printed;
  };
  const Case cases[] = {{rt::TraceLevel::Debug, "d\ni\nw\ne\n"},
                        {rt::TraceLevel::Info, "i\nw\ne\n"},
                        {rt::TraceLevel::Warning, "w\ne\n"},
                        {rt::TraceLevel::Error, "e\n"}};
  const rt::TraceLevel before = rt::traceLevel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printed);
    rt::setTraceLevel(c.least);
    rt::TraceCapture capture;
    ::testing::internal::CaptureStdout();
    rt::trace("d", rt::TraceLevel::Debug);
    // Sent without a level, this line must count as Info: printed at the Info threshold, gone at
    // Warning.
    rt::trace("i");
    rt::trace("w", rt::TraceLevel::Warning);
    rt::trace("e", rt::TraceLevel::Error);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.printed);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"d", "i", "w", "e"}));
  }
  rt::setTraceLevel(before);
}

}  // namespace
