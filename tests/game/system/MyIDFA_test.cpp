// The advertising-identifier service: the desktop's made-up identifier, the phone's fetch and
// tracking permission over the runtime's stand-in, and the identifier checks.
#include "game/system/MyIDFA.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/app/Trace.h"
#include "runtime/ext/AdvertisingIdentifier.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/RunLoop.h"
#include "tests/support/FakeExtension.h"

namespace game {
namespace {

using Ids = rt::AdvertisingIdentifier;
using toffil_test::Phone;

class MyIDFATest : public ::testing::Test {
 protected:
  // The loop shares this virtual clock, so time stands still until a test moves it.
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock, 30};
  rt::TraceCapture trace;
  Ids& ids = Ids::service();

  // The stand-in is one per process and counts every fetch, also those of services that other
  // tests' start-ups made on a phone identity: each test starts it afresh.
  void SetUp() override {
    ids.reset();
    rt::setTraceToStdout(false);
  }
  void TearDown() override {
    ids.reset();
    rt::setTraceToStdout(true);
  }
  // The clock moves first and the tick follows, so work that falls due at the new time runs within
  // this call.
  void advance(double ms) {
    clock->advanceBy(ms);
    loop.tick();
  }
};

TEST_F(MyIDFATest, TheDesktopMakesUpAnIdentifierAfterOneSecondWithOneCallback) {
  MyIDFA service;
  EXPECT_EQ(trace.lines().at(0), "[MyIDFA] IDFA.VERSION: 1.0.0");
  // No tracking permission on the desktop: decided, so nothing is ever asked.
  EXPECT_FALSE(service.isAuthorisationRequired());
  int asked = 0;
  service.requestAuthorisation([&] { ++asked; });
  // The callback has already run when requestAuthorisation returns; no tick is needed.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(ids.prompts(), 0);

  std::vector<std::string> calls;
  service.getIDFA([&] { calls.push_back("first"); });
  advance(500);
  // The second call takes over the callback but does not restart the wait. With calls at 0 and 500
  // ms, nothing has happened at 999 ms, and at 1000 ms the second caller alone is told.
  service.getIDFA([&] { calls.push_back("second"); });
  advance(499);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(service.idfa());
  advance(1);  // one second after the first call
  EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
  EXPECT_EQ(service.idfa(), "dummy-idfa");
  EXPECT_TRUE(service.hasValidIDFA());
  // Runs well past 1500 ms, where a timer of the second call's own would have fired.
  advance(2000);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(ids.fetches(), 0);  // the platform is never asked
}

TEST_F(MyIDFATest, APhoneFetchSetsTheIdentifierAndAFailedOneResetsIt) {
  // Declared ahead of the service, the phone identity is in place when the service is built and
  // outlives it.
  Phone phone(Phone::Ios);
  MyIDFA service;
  int calls = 0;
  ids.nextIdentifier = "6D92078A-8246-4BA4-AE5B-76104861E7DC";
  // Limited ad tracking does not hold the identifier back: it is still stored and traced below.
  ids.limitAdTracking = true;
  service.getIDFA([&] { ++calls; });
  // The answer comes with the loop's next tick, never inside getIDFA itself.
  EXPECT_EQ(calls, 0);
  loop.tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(service.idfa(), "6D92078A-8246-4BA4-AE5B-76104861E7DC");
  EXPECT_EQ(trace.lines().back(),
            "[MyIDFA] getIDFA() @ IDFA: 6D92078A-8246-4BA4-AE5B-76104861E7DC");

  // With no identifier to give, the fetch fails. The one stored before must go, yet the callback
  // still runs so that a caller waiting on it is not stuck.
  ids.nextIdentifier.reset();
  service.getIDFA([&] { ++calls; });
  loop.tick();
  EXPECT_EQ(calls, 2);  // the chain goes on without an identifier
  EXPECT_FALSE(service.idfa());
  EXPECT_EQ(trace.lines().back(), "[MyIDFA] <ERROR> getIDFA() @ IDFA 取得エラー");

  // Two fetches in a row: one callback, the second caller's; nobody listens afterwards.
  ids.nextIdentifier = "A";
  std::vector<int> order;
  service.getIDFA([&] { order.push_back(1); });
  service.getIDFA([&] { order.push_back(2); });
  loop.tick();
  EXPECT_EQ(order, (std::vector<int>{2}));
  // One successful fetch, one failed and two in a row make 4: the platform is asked for both of
  // the last two, although they end in a single callback.
  EXPECT_EQ(ids.fetches(), 4);
  EXPECT_FALSE(ids.hasEventListener(rt::AdvertisingIdentifierEvent::COMPLETE));
  EXPECT_FALSE(ids.hasEventListener(rt::AdvertisingIdentifierEvent::ERROR));
}

TEST_F(MyIDFATest, ADecidedPermissionCallsBackAtOnceAndAnOpenOneAsksThePlayer) {
  Phone phone(Phone::Ios);
  MyIDFA service;
  // Denied and restricted count as decided just like authorised, so the player is not asked; they
  // differ only in hasAuthorisation().
  for (const char* status : {Ids::AUTHORISED, Ids::DENIED, Ids::RESTRICTED}) {
    SCOPED_TRACE(status);
    ids.setAuthorisationStatus(status);
    EXPECT_FALSE(service.isAuthorisationRequired());
    EXPECT_EQ(service.hasAuthorisation(), std::string(status) == Ids::AUTHORISED);
    int calls = 0;
    service.requestAuthorisation([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // A tick more, to show that no second callback arrives late.
    loop.tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ids.prompts(), 0);
    EXPECT_FALSE(ids.hasEventListener(rt::AdvertisingIdentifierEvent::AUTHORISATION_CHANGED));
  }

  // The same service goes through both answers, so the second turn also shows that a finished
  // request leaves nothing behind that blocks the next.
  for (const char* answer : {Ids::AUTHORISED, Ids::DENIED}) {
    SCOPED_TRACE(answer);
    ids.setAuthorisationStatus(Ids::NOT_DETERMINED);
    ids.promptAnswer = answer;
    EXPECT_TRUE(service.isAuthorisationRequired());
    int calls = 0;
    trace.clear();
    service.requestAuthorisation([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    loop.tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(service.authorisationStatus(), answer);
    EXPECT_EQ(
        trace.lines(),
        (std::vector<std::string>{
            std::string("[MyIDFA] requestAuthorisation() @ 承認情報更新。authStatus: ") + answer,
            std::string("[MyIDFA] requestAuthorisationCallback() @ 承認完了。authStatus: ") +
                answer}));
    EXPECT_FALSE(ids.hasEventListener(rt::AdvertisingIdentifierEvent::AUTHORISATION_CHANGED));
  }
  // One prompt for each open status in the second loop; the three decided ones added none.
  EXPECT_EQ(ids.prompts(), 2);
}

TEST_F(MyIDFATest, AllZeroAndEmptyIdentifiersArePresentButNotValid) {
  Phone phone(Phone::Android);
  MyIDFA service;
  EXPECT_FALSE(service.hasIDFA());
  EXPECT_FALSE(service.hasValidIDFA());
  struct Case {
    const char* id;
    bool valid;
  };
  // Presence and validity part here: the first two identifiers are held after the fetch but
  // refused as valid, the third passes both.
  for (const Case c : {Case{Ids::ZERO_ID, false}, Case{"", false}, Case{"38400000-8cf0", true}}) {
    SCOPED_TRACE(c.id);
    ids.nextIdentifier = c.id;
    // A null callback is allowed; the identifier is stored all the same.
    service.getIDFA(nullptr);
    loop.tick();
    EXPECT_TRUE(service.hasIDFA());
    EXPECT_EQ(service.hasValidIDFA(), c.valid);
  }
}

TEST_F(MyIDFATest, AnAnswerAfterTheServiceIsGoneReachesNothing) {
  Phone phone(Phone::Ios);
  ids.setAuthorisationStatus(Ids::NOT_DETERMINED);
  int calls = 0;
  {
    MyIDFA service;
    service.requestAuthorisation([&] { ++calls; });
    service.getIDFA([&] { ++calls; });
  }
  loop.tick();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ids.hasEventListener(rt::AdvertisingIdentifierEvent::COMPLETE));
}

}  // namespace
}  // namespace game
