/*
 * Checks the life cycle of the single application object: activation events, exit requests,
 * signals, the descriptor and the idle mode. The object and the signal handlers belong to the
 * whole process, so the fixture resets the object before and after each test and restores the
 * default signal actions. Events are collected in seen, in the order they arrive.
 */
#include "runtime/app/NativeApplication.h"

#include <gtest/gtest.h>

#include <csignal>
#include <regex>

#include "runtime/stage/RunLoop.h"

namespace {

using rt::NativeApplication;

class NativeApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { app.reset(); }
  void TearDown() override {
    app.reset();
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
  }
  // The listeners capture this fixture while app outlives it, so they must not be called once the
  // test has ended.
  void record() {
    for (const char* type : {rt::Event::ACTIVATE, rt::Event::DEACTIVATE, rt::Event::EXITING})
      app.addEventListener(type, [this](rt::Event& e) { seen.push_back(e.type()); });
  }
  NativeApplication& app = NativeApplication::nativeApplication();
  std::vector<std::string> seen;
};

TEST_F(NativeApplicationTest, ActivateAndDeactivateAreSentOnlyOnAChange) {
  record();
  EXPECT_TRUE(app.active());
  app.activate();  // already active
  app.deactivate();
  app.deactivate();
  app.activate();
  // Four calls give two events, because the first activate() and the second deactivate() change
  // nothing.
  EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(NativeApplicationTest, AnExitRequestCanBeCancelled) {
  int vetoes = 1;
  app.addEventListener(rt::Event::EXITING, [&](rt::Event& e) {
    EXPECT_TRUE(e.cancelable());
    // The counter lets one veto through: the first request finds 1 and is cancelled, the second
    // finds 0 and goes ahead with its code 4.
    if (vetoes-- > 0) e.preventDefault();
  });
  EXPECT_FALSE(app.requestExit());
  EXPECT_FALSE(app.exitRequested());
  EXPECT_TRUE(app.requestExit(4));
  EXPECT_TRUE(app.exitRequested());
  EXPECT_EQ(app.exitCode(), 4);
}

TEST_F(NativeApplicationTest, ExitOnlyRecordsTheRequest) {
  record();
  // Unlike requestExit(), this asks no listener, so nothing can cancel it.
  app.exit(3);
  EXPECT_TRUE(seen.empty()) << "exit() sends no EXITING";
  EXPECT_TRUE(app.exitRequested());
  EXPECT_EQ(app.exitCode(), 3);
}

TEST_F(NativeApplicationTest, SignalsBecomeAnExitRequestOnTheNextTick) {
  rt::RunLoop loop{std::make_shared<rt::VirtualClock>()};
  record();
  NativeApplication::installSignalHandlers();
  // raise() returns only after the handler has run, so the check below sees all that the handler
  // itself did.
  std::raise(SIGTERM);
  EXPECT_TRUE(seen.empty()) << "nothing runs inside the signal handler";
  loop.tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"exiting"}));
  EXPECT_TRUE(app.exitRequested());
  // The signal is used up by the first tick; a second one must not send EXITING again.
  loop.tick();
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(NativeApplicationTest, DescriptorAndIdleMode) {
  const auto& d = app.applicationDescriptor();
  // regex_match() must cover the whole string, so exactly three numbers with dots pass: 1.2.3
  // does, 1.2 does not.
  EXPECT_TRUE(std::regex_match(d.versionNumber, std::regex(R"(\d+\.\d+\.\d+)"))) << d.versionNumber;
  EXPECT_FALSE(d.id.empty());
  EXPECT_EQ(app.applicationID(), d.id);

  std::vector<std::string> applied;
  app.setIdleModeHandler([&](const std::string& m) { applied.push_back(m); });
  EXPECT_EQ(app.systemIdleMode(), rt::SystemIdleMode::NORMAL);
  app.setSystemIdleMode(rt::SystemIdleMode::KEEP_AWAKE);
  EXPECT_EQ(app.systemIdleMode(), "keepAwake");
  // One entry shows that the handler runs when the mode is set, not when it is installed or when
  // the mode is read.
  EXPECT_EQ(applied, (std::vector<std::string>{"keepAwake"}));
}

}  // namespace
