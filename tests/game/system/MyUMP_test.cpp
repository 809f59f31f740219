// The consent service over the consent facade: the request with its retries on the virtual
// clock, which failures count as network failures on each platform, the form operations and the
// consent queries. Phone paths run on a fake extension with a phone identity.
#include "game/system/MyUMP.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformation.h"
#include "game/jp/kestrova/ump/UMP.h"
#include "runtime/app/Trace.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/RunLoop.h"
#include "tests/support/FakeExtension.h"

namespace game {
namespace {

using toffil_test::FakeExtension;
using toffil_test::Phone;

const char* const REQUEST = "jp.kestrova.UMP.RequestConsentInfoUpdate";

// Builds the JSON level of a failure event, for example {"error_code":2,"message":"m"}. What the
// code means depends on the platform.
std::string failure(int code) {
  return R"({"error_code":)" + std::to_string(code) + R"(,"message":"m"})";
}

// Runs the service on a virtual clock and a run loop, so waits of many seconds take no real time.
// The log is captured because several rules, such as the attempt number or a warning, show only
// there. A phone test sets the phone identity first, then installs the fake extension, then builds
// the service.
class MyUMPTest : public ::testing::Test {
 protected:
  // Declared before the loop, which is built from it; members are initialised in the order of
  // their declaration.
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock, 30};
  rt::TraceCapture trace;

  void SetUp() override {
    rt::setTraceToStdout(false);
    // The facade is one per process and keeps the platform it was built on; another test's
    // start-up may have left one built for another identity.
    ump::UMP::service()->dispose();
    // Drops whatever was logged up to here, the disposal included, so that the first line a test
    // sees comes from its own service.
    trace.clear();
  }
  void TearDown() override {
    ump::UMP::service()->dispose();
    rt::ExtensionRegistry::clear();
    // The ids are static and would outlive the test, turning later requests into debug requests
    // with a reset in front.
    MyUMP::forgetTestDeviceIds();
    rt::setTraceToStdout(true);
  }

  // Runs the loop to its next piece of work, up to a limit.
  void runUntil(double limitMs) {
    // Jumps from one wake-up to the next instead of stepping through the time between, so work
    // runs exactly when it is due. The clock stops at the last wake-up within the limit, not at
    // the limit itself.
    while (loop.nextWakeMs() <= limitMs) {
      clock->advanceTo(loop.nextWakeMs());
      loop.tick();
    }
  }

  int count(const std::string& part) const {
    int n = 0;
    // Adds 1 for each line containing the text, however often the text occurs within that line.
    for (const auto& l : trace.lines()) n += l.find(part) != std::string::npos;
    return n;
  }
};

TEST_F(MyUMPTest, OnTheDesktopTheAnswersArriveInsideTheCalls) {
  MyUMP service;
  // No extension on the desktop: its version line says so, with no error before it.
  ASSERT_FALSE(trace.lines().empty());
  EXPECT_EQ(trace.lines().at(0), "[MyUMP] UMP.VERSION: none");
  std::vector<bool> answers;
  // Keeping the answers in a list checks their number and their values together. No tick is needed
  // here: the callback has run by the time the call returns.
  service.requestConsentInfoUpdate([&](bool ok) { answers.push_back(ok); });
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(service.consentStatus(), "not_required");
  EXPECT_FALSE(service.isConsentRequired());
  EXPECT_TRUE(service.isConsentObtained());
  EXPECT_TRUE(service.canRequestAds());
  EXPECT_FALSE(service.isPrivacyOptionsRequired());

  int closed = 0;
  service.showConsentForm([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  service.loadAndShowConsentFormIfRequired([&] { ++closed; });
  EXPECT_EQ(closed, 2);
  // Nothing is left listening: the facade's later answers reach no callback.
  ump::UMP::service()->showPrivacyOptionsForm();
  ump::UMP::service()->getConsentInformation()->requestConsentInfoUpdate(nullptr);
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(MyUMPTest, NetworkFailuresAreRetriedWithDoublingWaitsCappedAt32Seconds) {
  struct Case {
    Phone::Kind phone;
    int networkCode;
  };
  // The code for a network failure differs: 2 on Android, 3 on iOS.
  for (const Case c : {Case{Phone::Android, 2}, Case{Phone::Ios, 3}}) {
    SCOPED_TRACE(c.phone == Phone::Ios ? "ios" : "android");
    Phone phone(c.phone);
    auto ext = FakeExtension::install(ump::UMP::EXTENSION_ID);
    // Eight failures pass the cap: the waits double from 1000 to 32000 by the sixth and then stay
    // there for the last two.
    int failuresLeft = 8;
    std::vector<double> sentAt;
    ext->onCall = [&](FakeExtension& x, const std::string& name, const rt::Array&) {
      if (name != REQUEST) return;
      sentAt.push_back(loop.now());
      // The count is read before it is lowered, so requests one to eight fail and the ninth
      // succeeds.
      if (failuresLeft-- > 0) {
        x.raiseStatus("consent_info_update_failure", failure(c.networkCode));
      } else {
        x.raiseStatus("consent_info_update_success", "");
      }
    };
    MyUMP service;
    std::vector<bool> answers;
    const double start = loop.now();
    service.requestConsentInfoUpdate([&](bool ok) { answers.push_back(ok); });
    // The waits add up to 127000 ms, well inside the limit, so a wrongly sent tenth request would
    // also be seen.
    runUntil(start + 200000);

    std::vector<double> waits;
    // Nine requests give eight gaps. The extension answers within the call, so a gap is the retry
    // wait alone.
    for (std::size_t i = 1; i < sentAt.size(); ++i) waits.push_back(sentAt[i] - sentAt[i - 1]);
    EXPECT_EQ(waits, (std::vector<double>{1000, 2000, 4000, 8000, 16000, 32000, 32000, 32000}));
    // The caller hears nothing of the failures on the way; one answer comes, after the final
    // success.
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(count("[MyUMP] requestConsentInfoUpdate() @ リトライ待機中... (試行回数:1, "
                    "遅延:1000ミリ秒)"),
              1);
    EXPECT_EQ(count("(試行回数:8, 遅延:32000ミリ秒)"), 1);
    EXPECT_EQ(
        count("[MyUMP] <ERROR> requestConsentInfoUpdate() @ 同意情報の更新に失敗。ErrorCode: "), 8);
    // The next round uses the other phone, so the facade must go for a new one to be built. The
    // log is emptied as well, because the counts above expect one round's lines only.
    ump::UMP::service()->dispose();
    rt::ExtensionRegistry::clear();
    trace.clear();
  }
}

TEST_F(MyUMPTest, OnlyTheNetworkCodeOfThePlatformIsRetried) {
  struct Case {
    Phone::Kind phone;
    std::string level;
    bool retried;
    const char* logged;  // the error detail of the failure line
  };
  // The same number means different things: 2 is a network failure on Android but invalid_app_id
  // on iOS, so the retry must not go by the number alone. A code without a name is logged as the
  // number itself, as with 7 and 99. A level that is not JSON becomes the message, with an empty
  // code and -1 as the original.
  const Case cases[] = {
      {Phone::Android, failure(2), true, "ErrorCode: internet_error, Message: m, OriginalCode: 2"},
      {Phone::Android, failure(1), false, "ErrorCode: internal_error, Message: m, OriginalCode: 1"},
      {Phone::Android, failure(3), false, "ErrorCode: invalid_operation"},
      {Phone::Android, failure(7), false, "ErrorCode: 7, Message: m, OriginalCode: 7"},
      {Phone::Ios, failure(3), true, "ErrorCode: network, Message: m, OriginalCode: 3"},
      {Phone::Ios, failure(2), false, "ErrorCode: invalid_app_id"},
      {Phone::Ios, failure(4), false, "ErrorCode: misconfiguration"},
      {Phone::Ios, failure(99), false, "ErrorCode: 99"},
      {Phone::Android, "offline", false, "ErrorCode: , Message: offline, OriginalCode: -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Phone phone(c.phone);
    auto ext = FakeExtension::install(ump::UMP::EXTENSION_ID);
    int sent = 0;
    ext->onCall = [&](FakeExtension& x, const std::string& name, const rt::Array&) {
      // Only the first request fails. A retry gets no answer from here, so its success has to be
      // raised by hand further down.
      if (name == REQUEST && ++sent == 1) x.raiseStatus("consent_info_update_failure", c.level);
    };
    MyUMP service;
    std::vector<bool> answers;
    trace.clear();
    service.requestConsentInfoUpdate([&](bool ok) { answers.push_back(ok); });
    loop.tick();
    EXPECT_EQ(count(c.logged), 1);
    // Exactly the first retry wait, so a second request goes out now or not at all.
    clock->advanceBy(1000);
    loop.tick();
    EXPECT_EQ(sent, c.retried ? 2 : 1);
    // A success after a final failure finds nobody listening.
    ext->raiseStatus("consent_info_update_success", "");
    loop.tick();
    // With a retry, the success answers the request still open. Without one, the caller already
    // got false, and the late success must not add a second answer.
    EXPECT_EQ(answers, c.retried ? std::vector<bool>{true} : std::vector<bool>{false});
    ump::UMP::service()->dispose();
    rt::ExtensionRegistry::clear();
  }
}

TEST_F(MyUMPTest, EachFormOutcomeCallsBackOnce) {
  struct Case {
    const char* name;
    bool loads;
    bool available;
    const char* dismissLevel;  // the level of the dismissal after Show
    const char* errorLine;     // nullptr: no error line
    bool shown;
  };
  // Whatever goes wrong, the caller must get its callback once, or it would wait forever. A form
  // that is missing or fails to load is never shown, while one dismissed with an error was shown
  // and still counts as closed.
  const Case cases[] = {
      {"closed normally", true, true, "", nullptr, true},
      {"not available", true, false, "", "consentFormLoadSuccessHandler() @ 同意フォーム利用不可",
       false},
      {"failing to load", false, true, "",
       "consentFormLoadFailureHandler() @ 同意フォームのロード失敗。\n", false},
      {"dismissed with an error", true, true, R"({"error_code":2,"message":"no view"})",
       "consentFormDismissedHandler() @ 同意フォームの表示エラー。\nErrorCode: internet_error, "
       "Message: no view, OriginalCode: 2",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Phone phone(Phone::Android);
    auto ext = FakeExtension::install(ump::UMP::EXTENSION_ID);
    ext->answers["jp.kestrova.UMP.IsConsentFormAvailable"] = rt::Value(c.available);
    ext->onCall = [&](FakeExtension& x, const std::string& name, const rt::Array&) {
      // Loading and showing are answered separately, as the service asks for the second only after
      // the first succeeded and a form is available.
      if (name == "jp.kestrova.UMP.LoadConsentForm") {
        if (c.loads) {
          x.raiseStatus("consent_form_load_success", "");
        } else {
          x.raiseStatus("consent_form_load_failure", failure(4));
        }
      }
      if (name == "jp.kestrova.UMP.Show") x.raiseStatus("consent_form_dismissed", c.dismissLevel);
    };
    MyUMP service;
    int calls = 0;
    trace.clear();
    service.showConsentForm([&] { ++calls; });
    // Load answer, showing and dismissal follow one another, so the loop gets several turns to
    // finish the chain.
    for (int i = 0; i < 3; ++i) loop.tick();
    EXPECT_EQ(calls, 1);
    const auto names = ext->callNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "jp.kestrova.UMP.Show"), c.shown ? 1 : 0);
    if (c.errorLine) {
      EXPECT_EQ(count(std::string("[MyUMP] <ERROR> ") + c.errorLine), 1);
    } else {
      EXPECT_EQ(count("<ERROR>"), 0);
    }
    // Later answers of the facade reach nobody.
    ext->raiseStatus("consent_form_load_success", "");
    ext->raiseStatus("consent_form_dismissed", "");
    loop.tick();
    EXPECT_EQ(calls, 1);
    const auto after = ext->callNames();
    // A late load success must not open the form again after the operation is over.
    EXPECT_EQ(std::count(after.begin(), after.end(), "jp.kestrova.UMP.Show"), c.shown ? 1 : 0);
    ump::UMP::service()->dispose();
    rt::ExtensionRegistry::clear();
  }
}

TEST_F(MyUMPTest, TestDeviceIdsResetFirstAndAskAsIfInTheEea) {
  Phone phone(Phone::Ios);
  auto ext = FakeExtension::install(ump::UMP::EXTENSION_ID);
  MyUMP service;
  service.requestConsentInfoUpdate([](bool) {});
  // Without test device ids the request goes out alone, with no reset before it and no debug
  // settings in it.
  ASSERT_EQ(ext->callNames(), (std::vector<std::string>{REQUEST}));
  EXPECT_EQ(ext->calls[0].second.at(0).toString(), R"({"tagForUnderAgeOfConsent":false})");

  struct Case {
    std::optional<std::vector<std::string>> ids;
    const char* json;
  };
  // No list and an empty list give the same request: the debug geography is set, but the id field
  // is left out. Both still count as having set ids, so the reset is sent too.
  const Case cases[] = {
      {std::nullopt,
       R"({"tagForUnderAgeOfConsent":false,"consentDebugSettings":{"debugGeography":1}})"},
      {std::vector<std::string>{},
       R"({"tagForUnderAgeOfConsent":false,"consentDebugSettings":{"debugGeography":1}})"},
      {std::vector<std::string>{"h1", "h2"},
       R"({"tagForUnderAgeOfConsent":false,"consentDebugSettings":)"
       R"({"testDeviceHashedIds":["h1","h2"],"debugGeography":1}})"},
  };
  for (const auto& c : cases) {
    // The ids apply to a service that already exists; it reads them at its next request.
    MyUMP::setTestDeviceIds(c.ids);
    // Emptied so that index 0 is this round's reset and index 1 its request.
    ext->calls.clear();
    service.requestConsentInfoUpdate([](bool) {});
    // The order matters: a reset sent after the request would wipe the state just asked for.
    ASSERT_EQ(ext->callNames(), (std::vector<std::string>{"jp.kestrova.UMP.Reset", REQUEST}));
    EXPECT_EQ(ext->calls[1].second.at(0).toString(), c.json);
  }
}

TEST_F(MyUMPTest, ConsentQueriesReadTheFacadeEachTime) {
  Phone phone(Phone::Android);
  auto ext = FakeExtension::install(ump::UMP::EXTENSION_ID);
  MyUMP service;
  struct Case {
    int native;  // Android numbering
    bool required;
    bool obtained;
    int warnings;
  };
  // Status 2 alone means required; 1 and 3 both count as obtained. Status 0 is neither, and each
  // of the two queries warns about it, hence two warnings.
  const Case cases[] = {
      {0, false, false, 2}, {1, false, true, 0}, {2, true, false, 0}, {3, false, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.native);
    // The answer changes while the same service lives on, so a status remembered from the round
    // before would fail the next one.
    ext->answers["jp.kestrova.UMP.GetConsentStatus"] = rt::Value(c.native);
    trace.clear();
    EXPECT_EQ(service.isConsentRequired(), c.required);
    EXPECT_EQ(service.isConsentObtained(), c.obtained);
    EXPECT_EQ(count("<WARNING>"), c.warnings);
  }
  EXPECT_EQ(count("[MyUMP] <WARNING> isConsentRequired() @ 同意ステータスが Unknown でした。"), 0);
  ext->answers["jp.kestrova.UMP.GetConsentStatus"] = rt::Value(0);
  trace.clear();
  service.isConsentRequired();
  service.isConsentObtained();
  EXPECT_EQ(trace.lines(),
            (std::vector<std::string>{
                "[MyUMP] <WARNING> isConsentRequired() @ 同意ステータスが Unknown でした。"
                "セットアップが未完了の可能性があります。",
                "[MyUMP] <WARNING> isConsentObtained() @ 同意ステータスが Unknown でした。"
                "セットアップが未完了の可能性があります。"}));

  ext->answers["jp.kestrova.UMP.CanRequestAds"] = rt::Value(true);
  ext->answers["jp.kestrova.UMP.GetPrivacyOptionsRequirementStatus"] = rt::Value(2);
  EXPECT_TRUE(service.canRequestAds());
  EXPECT_TRUE(service.isPrivacyOptionsRequired());
  // Changed after a true answer, to show that this query is not remembered either.
  ext->answers["jp.kestrova.UMP.CanRequestAds"] = rt::Value(false);
  EXPECT_FALSE(service.canRequestAds());
}

}  // namespace
}  // namespace game
