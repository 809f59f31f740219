// The consent facade: its code tables by platform, the request parameters' JSON, the routing of
// status events, the answers without a native context, and the desktop stub.
#include "game/jp/kestrova/ump/UMP.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/jp/kestrova/ump/ConsentDebugSettings/ConsentDebugSettingsBuilder.h"
#include "game/jp/kestrova/ump/ConsentDebugSettings/DebugGeography.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormEvent.h"
#include "game/jp/kestrova/ump/ConsentForm/ConsentFormLoadEvent.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformation.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentInformationEvent.h"
#include "game/jp/kestrova/ump/ConsentInformation/ConsentStatus.h"
#include "game/jp/kestrova/ump/ConsentInformation/PrivacyOptionsRequirementStatus.h"
#include "game/jp/kestrova/ump/ConsentRequestParameters/ConsentRequestParametersBuilder.h"
#include "game/jp/kestrova/ump/FormErrorCode.h"
#include "game/jp/kestrova/ump/FormStatus.h"
#include "game/jp/kestrova/ump/Log.h"
#include "game/jp/kestrova/ump/RequestErrorCode.h"
#include "runtime/app/Trace.h"
#include "runtime/stage/Clock.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Json.h"
#include "tests/support/FakeExtension.h"
#include "tests/support/TempDir.h"

namespace game::ump {
namespace {

using toffil_test::FakeExtension;
using toffil_test::Phone;

// Each case picks a platform by holding a fake phone, installs a fake extension where native
// answers are needed, and then asks UMP::service() for the facade, so the facade meets the
// platform and extension already in place. Status events raised on the fake extension wait for a
// tick of the loop, while the stub and the facade without a context dispatch inside the call
// itself. Listeners copy what they receive into one shared list, and captured trace lines show the
// warnings. The facade is shared through service(), so it has to be disposed before another
// platform or case can start from a fresh one.
enum Platform { Desktop, Ios, Android };

// What reached the facade's listeners.
struct Seen {
  std::string type;
  // Empty for a success and for a dismissal without an error, so its presence alone tells a failed
  // step from a finished one.
  std::optional<FormError> error;
  // Set from load events only. It keeps whether a form came along, not the form itself; info and
  // dismissal records leave it false.
  bool form = false;
};

// Holds what the cases share. The members are rebuilt for each test, but the facade, the extension
// registry and the trace switch outlive the fixture, so TearDown has to put those back.
class UmpTest : public ::testing::Test {
 protected:
  // Declared before the loop because members are initialised in declaration order and the loop's
  // initialiser takes this clock.
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock, 30};
  rt::TraceCapture trace;
  // In order of dispatch. Cases that loop over platforms or events empty it themselves, since the
  // indexes they check count from the last clear.
  std::vector<Seen> seen;

  void SetUp() override { rt::setTraceToStdout(false); }
  void TearDown() override {
    // A case that has already disposed its facade gets a new one from service() here, which is
    // disposed at once; the call therefore works whether or not the case tidied up, and also after
    // an ASSERT has left it early.
    UMP::service()->dispose();
    rt::ExtensionRegistry::clear();
    rt::setTraceToStdout(true);
  }

  // The caller keeps the result in a local for as long as it needs the platform. For Desktop there
  // is no object to hold: the null pointer means the identity of the host stands.
  static std::unique_ptr<Phone> on(Platform p) {
    if (p == Ios) return std::make_unique<Phone>(Phone::Ios);
    if (p == Android) return std::make_unique<Phone>(Phone::Android);
    return nullptr;
  }

  // Subscribes to the five event types the cases expect. Listeners belong to the facade they were
  // added to, so a new facade after dispose needs its own call, and a second call on the same
  // facade would record each event twice.
  void watch(UMP& ump) {
    for (const char* type : {ConsentInformationEvent::CONSENT_INFO_UPDATE_SUCCESS,
                             ConsentInformationEvent::CONSENT_INFO_UPDATE_FAILURE}) {
      ump.on<ConsentInformationEvent>(type, [this](ConsentInformationEvent& e) {
        seen.push_back({e.type(), e.error});
      });
    }
    for (const char* type : {ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS,
                             ConsentFormLoadEvent::CONSENT_FORM_LOAD_FAILURE}) {
      ump.on<ConsentFormLoadEvent>(type, [this](ConsentFormLoadEvent& e) {
        seen.push_back({e.type(), e.error, e.consentForm != nullptr});
      });
    }
    ump.on<ConsentFormEvent>(ConsentFormEvent::CONSENT_FORM_DISMISSED, [this](ConsentFormEvent& e) {
      seen.push_back({e.type(), e.error});
    });
  }

  // Compares whole lines, so the caller has to give the class prefix and the level as well as the
  // message.
  bool traced(const std::string& line) const {
    for (const auto& l : trace.lines())
      if (l == line) return true;
    return false;
  }
};

const char* name(Platform p) { return p == Ios ? "ios" : p == Android ? "android" : "desktop"; }

// On Android 1 is "not_required" and 2 is "required"; on iOS and the desktop it is the other way
// round. 0 and 3 mean the same everywhere. A number outside 0..3 also gives "unknown", the text of
// a valid 0, so only the warning tells the two apart.
TEST_F(UmpTest, ConsentStatusSwapsOneAndTwoOnAndroidOnly) {
  struct Case {
    Platform platform;
    int value;
    const char* expected;
  };
  const Case cases[] = {
      {Android, 0, "unknown"},  {Android, 1, "not_required"}, {Android, 2, "required"},
      {Android, 3, "obtained"}, {Android, 7, "unknown"},      {Ios, 1, "required"},
      {Ios, 2, "not_required"}, {Ios, 3, "obtained"},         {Ios, -1, "unknown"},
      {Desktop, 1, "required"}, {Desktop, 2, "not_required"}, {Desktop, 0, "unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(name(c.platform)) + " " + std::to_string(c.value));
    auto phone = on(c.platform);
    // Cleared after the phone is made, so that the lines counted below come from convert alone.
    trace.clear();
    EXPECT_EQ(ConsentStatus::convert(c.value), c.expected);
    const bool warned = !trace.lines().empty();
    EXPECT_EQ(warned, c.value < 0 || c.value > 3);
    if (warned) {
      // Reading the first line is valid only in this branch, where the trace is known to hold one.
      EXPECT_EQ(trace.lines()[0],
                "[" + Log::className() +
                    "] <WARNING> ConsentStatus.convert() @ Unsupported value => " +
                    std::to_string(c.value));
    }
  }
}

// The type of the value decides how it is read: text is matched against the upper-case names, a
// number against 0..2. The lower-case "required" is a result of the conversion but not an accepted
// input. Anything unmatched, null and booleans included, gives "unknown" with one warning, while a
// real "UNKNOWN" or 0 gives it silently.
TEST_F(UmpTest, PrivacyOptionsTakeNamesAndNumbersByType) {
  struct Case {
    rt::Value value;
    const char* expected;
    bool warns;
  };
  const Case cases[] = {
      {rt::Value("UNKNOWN"), "unknown", false},
      {rt::Value("NOT_REQUIRED"), "not_required", false},
      {rt::Value("REQUIRED"), "required", false},
      {rt::Value(0), "unknown", false},
      {rt::Value(1), "not_required", false},
      {rt::Value(2), "required", false},
      {rt::Value(2.0), "required", false},  // a native Number counts as the number
      {rt::Value("2"), "unknown", true},    // the digits as text are no name
      {rt::Value("required"), "unknown", true},
      {rt::Value(3), "unknown", true},
      {rt::Value(true), "unknown", true},
      {rt::Value(), "unknown", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(rt::json::stringify(c.value));
    trace.clear();
    EXPECT_EQ(PrivacyOptionsRequirementStatus::convert(c.value), c.expected);
    EXPECT_EQ(trace.lines().size(), c.warns ? 1u : 0u);
  }
  EXPECT_EQ(PrivacyOptionsRequirementStatus::convert(rt::Value("2")), "unknown");
  // The trace still holds the line of the loop's last row, so the newest line is the one to
  // compare. The text "2" is printed without quotes and looks just like the number.
  EXPECT_EQ(trace.lines().back(),
            "[" + Log::className() +
                "] <WARNING> PrivacyOptionsRequirementStatus.convert() @ Unsupported value => 2");
}

// The same number means different things by platform: "timeout" is 4 on Android but 8 on iOS, and
// 5 is unlisted on Android yet "internal_error" on iOS. The desktop has no names here, so 1 comes
// back as "1".
TEST_F(UmpTest, ErrorCodesFollowThePlatformsNumbering) {
  struct Case {
    Platform platform;
    int value;
    const char* formError;
  };
  const Case cases[] = {
      {Android, 1, "internal_error"},
      {Android, 2, "internet_error"},
      {Android, 3, "invalid_operation"},
      {Android, 4, "timeout"},
      {Android, 5, "5"},
      {Ios, 1, "1"},
      {Ios, 4, "4"},
      {Ios, 5, "internal_error"},
      {Ios, 6, "already_used"},
      {Ios, 7, "unavailable"},
      {Ios, 8, "timeout"},
      {Ios, 9, "invalid_view_controller"},
      {Desktop, 1, "1"},
      {Desktop, 5, "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(name(c.platform)) + " " + std::to_string(c.value));
    auto phone = on(c.platform);
    trace.clear();
    EXPECT_EQ(FormErrorCode::convert(c.value), c.formError);
    // A value given back as its decimal text is warned about.
    EXPECT_EQ(trace.lines().size(), std::to_string(c.value) == c.formError ? 1u : 0u);
  }

  // The platform-free tables.
  const std::pair<int, const char*> request[] = {
      {1, "internal"}, {2, "invalid_app_id"}, {3, "network"}, {4, "misconfiguration"}, {0, "0"}};
  // No phone is held any more, so these run under the host's identity. A number outside a table
  // comes back as its digits: 0 is "0" for a request error but "unknown" for a form status, where
  // 0 is listed.
  for (const auto& [v, text] : request) EXPECT_EQ(RequestErrorCode::convert(v), text);
  const std::pair<int, const char*> form[] = {
      {0, "unknown"}, {1, "available"}, {2, "unavailable"}, {3, "3"}};
  for (const auto& [v, text] : form) EXPECT_EQ(FormStatus::convert(v), text);
  const std::pair<int, const char*> geography[] = {
      {0, "disabled"}, {1, "eea"}, {2, "not_eea"}, {-1, "-1"}};
  for (const auto& [v, text] : geography) EXPECT_EQ(DebugGeography::convert(v), text);
}

// The JSON is compared as text, so the order of the fields counts as well as their presence. The
// under-age flag is written even when false; the other fields appear only once they are set.
TEST_F(UmpTest, ParametersTravelAsJsonWithOnlyWhatIsSet) {
  EXPECT_EQ(rt::json::stringify(ConsentRequestParametersBuilder().build()->toJSON()),
            R"({"tagForUnderAgeOfConsent":false})");

  ConsentDebugSettingsBuilder eea;
  // The setter returns the builder itself, not a copy, which is what lets calls be chained.
  EXPECT_EQ(&eea.setDebugGeography("eea"), &eea);
  EXPECT_EQ(eea.build(), eea.build());  // build hands out the same object
  ConsentRequestParametersBuilder withDebug;
  withDebug.setConsentDebugSettings(eea.build());
  EXPECT_EQ(rt::json::stringify(withDebug.build()->toJSON()),
            R"({"tagForUnderAgeOfConsent":false,"consentDebugSettings":{"debugGeography":1}})");

  // The ids are added after the settings were handed to withDebug. They still show in the next
  // JSON because build gave out the object that this builder goes on changing; a copy would have
  // left them out.
  eea.addTestDeviceHashedId("A1").addTestDeviceHashedId("B2");
  withDebug.setAdMobAppId("ca-app-pub-1~2").setTagForUnderAgeOfConsent(true);
  // The app id was set after the debug settings and yet stands before them: the order of the
  // fields is fixed and does not follow the order of the calls.
  EXPECT_EQ(rt::json::stringify(withDebug.build()->toJSON()),
            R"({"tagForUnderAgeOfConsent":true,"adMobAppId":"ca-app-pub-1~2",)"
            R"("consentDebugSettings":{"testDeviceHashedIds":["A1","B2"],"debugGeography":1}})");

  // Names are mapped back to numbers; any other text leaves the setting as it was.
  struct Case {
    const char* set;
    const char* json;
  };
  const Case cases[] = {{"disabled", R"({"debugGeography":0})"},
                        {"not_eea", R"({"debugGeography":2})"},
                        {"EEA", "{}"},
                        {"", "{}"}};
  for (const auto& c : cases) {
    // A new builder for each row, since a refused name keeps the earlier value and a shared
    // builder would carry "not_eea" over into the "EEA" row.
    ConsentDebugSettingsBuilder b;
    b.setDebugGeography(c.set);
    EXPECT_EQ(rt::json::stringify(b.build()->toJSON()), c.json) << c.set;
  }
  ConsentDebugSettingsBuilder kept;
  kept.setDebugGeography("not_eea").setDebugGeography("japan");
  // The unknown "japan" neither clears the 2 nor turns it into the 0 of "disabled".
  EXPECT_EQ(kept.build()->debugGeography, 2);
}

TEST_F(UmpTest, NativeCallsCarryTheirNamesArgumentsAndConvertedAnswers) {
  for (Platform p : {Ios, Android}) {
    SCOPED_TRACE(name(p));
    auto phone = on(p);
    auto ext = FakeExtension::install(UMP::EXTENSION_ID);
    // Both platforms get the same answers, so any difference below comes from the facade. The two
    // form queries disagree on purpose: the availability call says false while form status 1 means
    // available, so the result shows which of them was asked.
    ext->answers = {
        {"jp.kestrova.UMP.GetConsentStatus", rt::Value(1)},
        {"jp.kestrova.UMP.GetPrivacyOptionsRequirementStatus", rt::Value("REQUIRED")},
        {"jp.kestrova.UMP.CanRequestAds", rt::Value(true)},
        {"jp.kestrova.UMP.IsConsentFormAvailable", rt::Value(false)},
        {"jp.kestrova.UMP.GetFormStatus", rt::Value(1)},
        {"jp.kestrova.UMP.IsTestDevice", rt::Value(true)},
        {"jp.kestrova.UMP.GetDebugGeography", rt::Value(2)},
    };
    auto ump = UMP::service();
    EXPECT_FALSE(ump->isUseStub);
    auto info = ump->getConsentInformation();
    EXPECT_EQ(info, ConsentInformation::getInstance());
    EXPECT_EQ(info->getConsentStatus(), p == Ios ? "required" : "not_required");
    EXPECT_EQ(info->getPrivacyOptionsRequirementStatus(), "required");
    EXPECT_TRUE(info->canRequestAds());
    // Android asks whether a form is available, iOS reads the form status.
    EXPECT_EQ(info->isConsentFormAvailable(), p == Ios);
    EXPECT_TRUE(ump->isTestDevice());
    EXPECT_EQ(ump->getDebugGeography(), "not_eea");

    // The queries above were recorded too; dropping them leaves just the commands, whose names are
    // then compared in call order.
    ext->calls.clear();
    info->requestConsentInfoUpdate(ConsentRequestParametersBuilder().build());
    ump->loadConsentForm();
    ump->_show();
    ump->loadAndShowConsentFormIfRequired();
    ump->showPrivacyOptionsForm();
    info->reset();
    EXPECT_EQ(ext->callNames(),
              (std::vector<std::string>{
                  "jp.kestrova.UMP.RequestConsentInfoUpdate", "jp.kestrova.UMP.LoadConsentForm",
                  "jp.kestrova.UMP.Show", "jp.kestrova.UMP.LoadAndShowConsentFormIfRequired",
                  "jp.kestrova.UMP.ShowPrivacyOptionsForm", "jp.kestrova.UMP.Reset"}));
    // The parameters cross as a single string holding the JSON text, not as an object.
    EXPECT_EQ(ext->calls[0].second, (rt::Array{rt::Value(R"({"tagForUnderAgeOfConsent":false})")}));
    EXPECT_TRUE(ext->calls[1].second.empty());

    // A fresh facade after dispose, with a fresh context.
    ump->dispose();
    EXPECT_EQ(ext->disposed, 1);
    EXPECT_NE(UMP::service(), ump);
    // The comparison above has itself created a second facade, which must go before the next
    // platform's turn.
    UMP::service()->dispose();
    rt::ExtensionRegistry::clear();
  }
}

// The table used for an error depends on both platform and event. Code 2 is "internet_error" on
// Android for either failure, but on iOS it is "invalid_app_id" for an info update, read as a
// request error, and "unavailable" for a form load, read as a form status. An iOS dismissal uses
// the form error table, where 9 is "invalid_view_controller".
TEST_F(UmpTest, StatusEventsAreRoutedByPlatformTables) {
  struct Case {
    Platform platform;
    const char* code;
    const char* level;
    const char* type;  // nullptr: nothing dispatched
    int original;      // of the error; 0: no error expected
    const char* errorCode;
    const char* message;
  };
  const char* const e2 = R"({"error_code":2,"message":"m2"})";
  const Case cases[] = {
      {Android, "consent_info_update_success", "ignored", "consent_info_update_success", 0, "", ""},
      {Android, "consent_info_update_failure", e2, "consent_info_update_failure", 2,
       "internet_error", "m2"},
      {Ios, "consent_info_update_failure", e2, "consent_info_update_failure", 2, "invalid_app_id",
       "m2"},
      {Ios, "consent_info_update_failure", R"({"error_code":3,"message":"offline"})",
       "consent_info_update_failure", 3, "network", "offline"},
      {Android, "consent_form_load_success", "", "consent_form_load_success", 0, "", ""},
      {Ios, "consent_form_load_failure", e2, "consent_form_load_failure", 2, "unavailable", "m2"},
      {Ios, "consent_form_load_failure", R"({"error_code":7,"message":"x"})",
       "consent_form_load_failure", 7, "7", "x"},
      {Android, "consent_form_load_failure", e2, "consent_form_load_failure", 2, "internet_error",
       "m2"},
      {Ios, "consent_form_dismissed", "", "consent_form_dismissed", 0, "", ""},
      {Ios, "consent_form_dismissed", R"({"error_code":9,"message":"vc"})",
       "consent_form_dismissed", 9, "invalid_view_controller", "vc"},
      // Substring tests, in order: the first prefix found decides the kind.
      {Android, "my_consent_form_dismissed_now", "", "consent_form_dismissed", 0, "", ""},
      {Android, "consent_info_consent_form_dismissed", "", nullptr, 0, "", ""},
      {Android, "consent_form_load_consent_form_dismissed", "", nullptr, 0, "", ""},
      {Android, "consent_info_update_later", "", nullptr, 0, "", ""},
      {Android, "didLoad", "", nullptr, 0, "", ""},
      {Android, "", "", nullptr, 0, "", ""},
      // A failure whose level is not the JSON object still reaches its listener.
      {Android, "consent_info_update_failure", "network down", "consent_info_update_failure", -1,
       "", "network down"},
      {Ios, "consent_form_load_failure", "[1,2]", "consent_form_load_failure", -1, "", "[1,2]"},
      {Ios, "consent_form_dismissed", "{bad", "consent_form_dismissed", -1, "", "{bad"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(name(c.platform)) + " " + c.code + " " + c.level);
    auto phone = on(c.platform);
    auto ext = FakeExtension::install(UMP::EXTENSION_ID);
    auto ump = UMP::service();
    seen.clear();
    // The facade is new in each row, so one event gives one record; keeping a facade across rows
    // would pile up listeners.
    watch(*ump);
    ext->raiseStatus(c.code, c.level);
    EXPECT_TRUE(seen.empty());  // native answers arrive between frames
    // Leaves only what the dispatch itself writes, so the count below is not disturbed by the
    // setup.
    trace.clear();
    loop.tick();
    if (!c.type) {
      EXPECT_TRUE(seen.empty());
      // The empty code is checked only for dispatching nothing; no trace count is required of it.
      if (*c.code) {
        EXPECT_EQ(trace.lines().size(), 1u);  // the warning or the refusal
      }
    } else {
      // ASSERT leaves the test here when the count is wrong, which keeps the reads of the first
      // record within bounds.
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_EQ(seen[0].type, c.type);
      EXPECT_EQ(seen[0].form, std::string(c.type) == "consent_form_load_success");
      ASSERT_EQ(seen[0].error.has_value(), c.original != 0);
      if (c.original != 0) {
        EXPECT_EQ(seen[0].error->getOriginalErrorCode(), c.original);
        EXPECT_EQ(seen[0].error->getErrorCode(), c.errorCode);
        EXPECT_EQ(seen[0].error->getMessage(), c.message);
      }
    }
    ump->dispose();
    rt::ExtensionRegistry::clear();
  }
  auto phone = on(Android);
  auto ext = FakeExtension::install(UMP::EXTENSION_ID);
  auto ump = UMP::service();
  // The loop above only counted the warning; this run compares its full text.
  ext->raiseStatus("didLoad", "");
  loop.tick();
  EXPECT_TRUE(traced(
      "[UMP] <WARNING> onStatusEventHandler() @ Received unsupported status event. EventCode: "
      "didLoad"));
  ump->dispose();
}

// The platform is a phone, so the stub is not used, yet there is no context to ask. Queries fall
// back to the cautious answer, such as no ads allowed, and calls that would open or load a form
// report an error so that a waiting caller can go on.
TEST_F(UmpTest, WithoutANativeContextQueriesGiveSafeAnswersAndFormsFailAtOnce) {
  for (Platform p : {Ios, Android}) {
    SCOPED_TRACE(name(p));
    auto phone = on(p);  // no extension installed: creating the context fails
    auto ump = UMP::service();
    EXPECT_FALSE(ump->isUseStub);
    watch(*ump);
    EXPECT_EQ(ump->_getConsentStatus(), "unknown");
    EXPECT_EQ(ump->_getPrivacyOptionsRequirementStatus(), "unknown");
    EXPECT_FALSE(ump->_canRequestAds());
    EXPECT_FALSE(ump->_isConsentFormAvailable());
    EXPECT_FALSE(ump->isTestDevice());
    EXPECT_EQ(ump->getDebugGeography(), "disabled");

    // Null parameters are accepted here. This call, the reset and the show report nothing, and the
    // tick proves that no event was left queued either.
    ump->getConsentInformation()->requestConsentInfoUpdate(nullptr);
    ump->_reset();
    ump->_show();
    loop.tick();
    EXPECT_TRUE(seen.empty());

    ump->loadConsentForm();
    ump->loadAndShowConsentFormIfRequired();
    ump->showPrivacyOptionsForm();
    // No tick has run since the three calls, so the events must have been dispatched by the calls
    // themselves. Loading reports a load failure; the two calls that show a form report a
    // dismissal with an error.
    ASSERT_EQ(seen.size(), 3u);  // inside the calls
    EXPECT_EQ(seen[0].type, "consent_form_load_failure");
    EXPECT_FALSE(seen[0].form);
    EXPECT_EQ(seen[1].type, "consent_form_dismissed");
    EXPECT_EQ(seen[2].type, "consent_form_dismissed");
    for (const auto& s : seen) {
      ASSERT_TRUE(s.error);
      // -1 with an empty code is also the shape given to a status event whose level is not a JSON
      // object, so listeners meet one form for errors without a native number.
      EXPECT_EQ(s.error->getOriginalErrorCode(), -1);
      EXPECT_EQ(s.error->getErrorCode(), "");
      EXPECT_EQ(s.error->getMessage(), "Context is null.");
    }
    seen.clear();
    ump->dispose();
  }
}

TEST_F(UmpTest, TheDesktopStubAnswersInsideEachCall) {
  auto ump = UMP::service();
  EXPECT_TRUE(ump->isUseStub);
  EXPECT_TRUE(UMP::isSupported());
  EXPECT_EQ(Log::className(), "UMP");
  watch(*ump);

  ump->getConsentInformation()->requestConsentInfoUpdate(
      ConsentRequestParametersBuilder().setTagForUnderAgeOfConsent(true).build());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type, "consent_info_update_success");
  EXPECT_FALSE(seen[0].error);

  std::shared_ptr<ConsentForm> form;
  // A second listener beside the recording one. It keeps the form past the event so that it can be
  // shown, and it adds nothing to the list, which is why the load raises the count only from 1 to
  // 2.
  ump->on<ConsentFormLoadEvent>(ConsentFormLoadEvent::CONSENT_FORM_LOAD_SUCCESS,
                                [&](ConsentFormLoadEvent& e) { form = e.consentForm; });
  ump->loadConsentForm();
  ASSERT_TRUE(form);
  EXPECT_EQ(seen.size(), 2u);
  form->show();
  ump->loadAndShowConsentFormIfRequired();
  ump->showPrivacyOptionsForm();
  // The list is not cleared in this case: one update, one load and then one dismissal for each of
  // the three calls make 5, the dismissals at indexes 2 to 4.
  ASSERT_EQ(seen.size(), 5u);
  for (std::size_t i = 2; i < 5; ++i) {
    EXPECT_EQ(seen[i].type, "consent_form_dismissed");
    EXPECT_FALSE(seen[i].error);
  }

  auto info = ump->getConsentInformation();
  EXPECT_EQ(info->getConsentStatus(), "not_required");
  EXPECT_EQ(info->getPrivacyOptionsRequirementStatus(), "not_required");
  EXPECT_TRUE(info->canRequestAds());
  EXPECT_TRUE(info->isConsentFormAvailable());
  EXPECT_FALSE(ump->isTestDevice());
  EXPECT_EQ(ump->getDebugGeography(), "disabled");
  info->reset();
  loop.tick();
  // Still 5 after the tick: neither the queries nor the reset raised an event, at once or later.
  EXPECT_EQ(seen.size(), 5u);

  // No extension is installed on the desktop: no version, and no error either.
  trace.clear();
  EXPECT_EQ(UMP::VERSION(), "none");
  EXPECT_TRUE(trace.lines().empty());
}

TEST_F(UmpTest, VersionIsReadFromTheInstalledDescriptor) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.file("META-INF/ANE"));
  dir.write("META-INF/ANE/extension.xml",
            "<extension xmlns=\"http://ns.adobe.com/air/extension/33.1\">\n"
            "  <id>jp.kestrova.UMP</id>\n  <versionNumber>2.1.0</versionNumber>\n</extension>\n");
  // Installing with a directory gives the facade a place to find the descriptor, at
  // META-INF/ANE/extension.xml below it.
  FakeExtension::install(UMP::EXTENSION_ID, dir.path());
  EXPECT_EQ(UMP::VERSION(), "2.1.0");

  // The same path is overwritten while the extension stays installed. The answer changes from
  // "2.1.0" to "ERROR", so the version is read again at each call and not remembered.
  dir.write("META-INF/ANE/extension.xml", "<extension/>");
  trace.clear();
  EXPECT_EQ(UMP::VERSION(), "ERROR");
  ASSERT_EQ(trace.lines().size(), 2u);
  // Looks for the part that names the method and error type anywhere in the line, leaving the
  // prefix and the rest of the message open.
  EXPECT_NE(trace.lines()[0].find("<ERROR> getExtensionVersion() @ TypeError: "),
            std::string::npos);
}

}  // namespace
}  // namespace game::ump
