/*
 * Pins down how a service base class logs. A line goes to the trace under the object's name, then
 * to an optional logger sink, while a separate switch silences debug lines only. Probe opens the
 * protected operations, RecordingLogger stores what the sink receives, and the Quiet fixture
 * captures the trace. The last tests cover the static log forms and the plain record type.
 */
#include "game/corvalt/core/BaseClass.h"

#include <gtest/gtest.h>

#include "game/corvalt/core/Log.h"
#include "runtime/app/Trace.h"

namespace {

using corvalt::BaseClass;
using corvalt::Log;

// Opens the protected log operations and the active flag to the tests.
class Probe : public BaseClass {
 public:
  using BaseClass::BaseClass;
  using BaseClass::logDebug;
  using BaseClass::logError;
  using BaseClass::logInfo;
  using BaseClass::logWarning;
  bool active() const { return isActive; }
};

// One sink call. The op field tells which method was hit, with "log:" plus the level for the
// general form, so a level routed to the wrong method shows up in a comparison.
struct Call {
  std::string op, message;
  std::optional<std::string> name;
  bool operator==(const Call&) const = default;
};

class RecordingLogger : public corvalt::IFLogger {
 public:
  std::vector<Call> calls;
  void log(const std::string& level, const std::string& m,
           const std::optional<std::string>& n) override {
    calls.push_back({"log:" + level, m, n});
  }
  void debug(const std::string& m, const std::optional<std::string>& n) override {
    calls.push_back({"debug", m, n});
  }
  void info(const std::string& m, const std::optional<std::string>& n) override {
    calls.push_back({"info", m, n});
  }
  void warning(const std::string& m, const std::optional<std::string>& n) override {
    calls.push_back({"warning", m, n});
  }
  void error(const std::string& m, const std::optional<std::string>& n) override {
    calls.push_back({"error", m, n});
  }
};

// The capture is a member, so each test starts with an empty one. Printing is a process-wide
// setting and has to be turned back on afterwards.
class Quiet : public ::testing::Test {
 protected:
  void SetUp() override { rt::setTraceToStdout(false); }
  void TearDown() override { rt::setTraceToStdout(true); }
  rt::TraceCapture trace;
};

using BaseClassTest = Quiet;
using LogTest = Quiet;

TEST_F(BaseClassTest, WritesEachLevelInTheTraceForm) {
  Probe d("Delay", true);
  d.logDebug("x");
  d.logInfo("x");
  d.logWarning("x");
  d.logError("x");
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"[Delay] x", "[Delay] x",
                                                     "[Delay] <WARNING> x", "[Delay] <ERROR> x"}));
}

TEST_F(BaseClassTest, DebugSwitchOffSilencesDebugLinesButFlagsStillFlip) {
  // Built without the debug argument, so the switch starts off.
  Probe p("P");
  p.logDebug("hidden");
  p.exit();
  p.onDeactivate();
  EXPECT_FALSE(p.active());
  p.onActivate();
  EXPECT_TRUE(p.active());
  EXPECT_TRUE(trace.lines().empty());

  p.setDebugLogEnabled();
  p.onDeactivate();
  p.exit();
  // Switched off before onActivate(), which therefore adds no third line to the two expected
  // below.
  p.setDebugLogDisabled();
  p.onActivate();
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"[P] onDeactivate()", "[P] exit()"}));
}

TEST_F(BaseClassTest, SinkGetsDebugAsInfoWithTheLogNameAfterTheTraceLine) {
  auto sink = std::make_shared<RecordingLogger>();
  Probe p("Svc", true, sink);
  p.logDebug("a");
  p.logInfo("b");
  p.logWarning("c");
  p.logError("d");
  // The sink's debug method is never reached: a debug line arrives through info, in call order
  // with the others.
  EXPECT_EQ(sink->calls, (std::vector<Call>{{"info", "a", "Svc"},
                                            {"info", "b", "Svc"},
                                            {"warning", "c", "Svc"},
                                            {"error", "d", "Svc"}}));
  p.setLogger(nullptr);
  p.logInfo("e");
  EXPECT_EQ(sink->calls.size(), 4u);
  // Four lines from before plus "e": taking the sink away leaves the trace output working.
  EXPECT_EQ(trace.lines().size(), 5u);
}

TEST_F(LogTest, StaticFormsAndAbsentParts) {
  Log::logInfo("SceneController", "toScene()");
  Log::logWarning("Main", "w");
  // Both an absent name and an absent message are written as the word null.
  Log::logError(std::nullopt, std::nullopt);
  // A line end inside a message does not split it; the text stays one trace record.
  Log::logInfo("Multi", "line1\nline2");
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{"[SceneController] toScene()", "[Main] <WARNING> w",
                                      "[null] <ERROR> null", "[Multi] line1\nline2"}));
}

TEST(LogRecord, KeepsWhatItWasMadeWith) {
  const Log r(Log::LEVEL_WARNING, 1234.5, "m");
  EXPECT_EQ(r.level(), "loglevel:warning");
  EXPECT_EQ(r.time(), 1234.5);
  EXPECT_EQ(r.message(), "m");
  EXPECT_FALSE(r.name().has_value());
  EXPECT_STREQ(Log::LEVEL_DEBUG, "loglevel:debug");
  EXPECT_STREQ(Log::LEVEL_INFO, "loglevel:info");
  EXPECT_STREQ(Log::LEVEL_ERROR, "loglevel:error");
}

}  // namespace
