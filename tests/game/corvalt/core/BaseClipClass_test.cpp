/*
 * Checks that a display clip logs with the same line forms and debug switch as a plain service,
 * but under its display name. The name is read when a line is written, not kept from construction.
 */
#include "game/corvalt/core/BaseClipClass.h"

#include <gtest/gtest.h>

#include "runtime/app/Trace.h"

namespace {

class Clip : public corvalt::BaseClipClass {
 public:
  using BaseClipClass::BaseClipClass;
  using BaseClipClass::logDebug;
  using BaseClipClass::logWarning;
  bool active() const { return isActive; }
};

TEST(BaseClipClass, LogsUnderItsCurrentDisplayName) {
  rt::setTraceToStdout(false);
  rt::TraceCapture trace;
  auto c = rt::make<Clip>("ErrorPop", true);
  EXPECT_EQ(c->name(), "ErrorPop");
  c->logWarning("x");
  // Renaming between two lines proves it: the first keeps "ErrorPop", the later ones carry
  // "renamed".
  c->setName("renamed");
  c->logDebug("y");
  c->onDeactivate();
  EXPECT_FALSE(c->active());
  c->setDebugLogDisabled();
  c->logDebug("hidden");
  EXPECT_EQ(trace.lines(), (std::vector<std::string>{"[ErrorPop] <WARNING> x", "[renamed] y",
                                                     "[renamed] onDeactivate()"}));
  rt::setTraceToStdout(true);
}

}  // namespace
