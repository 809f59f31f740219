// The opt-in chain's courses: the desktop start, a first launch on iOS, a returning player, a
// consent answer after call(), refused tracking, a step parked while suspended, call() twice.
// Push and tracking run on the runtime's stand-ins, consent on a fake extension.
#include "game/system/MyOptIn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "game/jp/kestrova/ump/UMP.h"
#include "game/system/MyIDFA.h"
#include "game/system/MyPushNotifications.h"
#include "game/system/MyUMP.h"
#include "runtime/ext/AdvertisingIdentifier.h"
#include "runtime/ext/PushNotifications.h"
#include "tests/support/FakeExtension.h"

namespace devicetest {
namespace {

using Ids = rt::AdvertisingIdentifier;
using toffil_test::FakeExtension;
using toffil_test::Phone;

constexpr const char* kId = "6D92078A-8246-4BA4-AE5B-76104861E7DC";

class OptInTest : public DeviceFixture {
 protected:
  // What each completion saw: the identifier of that moment ("" for none).
  std::vector<std::string> completions;
  std::shared_ptr<FakeExtension> consent;
  // The consent status the native side reports (iOS numbering: 1 required, 2 not required,
  // 3 obtained); whether the info request answers by itself.
  int consentStatus = 2;
  bool answerInfoRequest = true;

  void SetUp() override {
    DeviceFixture::SetUp();
    launch();
  }

  // The fake consent extension: the info request answers success, the form loads, shows and
  // is dismissed, after which consent is obtained.
  void installConsent() {
    consent = FakeExtension::install(game::ump::UMP::EXTENSION_ID);
    consent->answers["jp.kestrova.UMP.CanRequestAds"] = rt::Value(true);
    consent->answers["jp.kestrova.UMP.GetFormStatus"] = rt::Value(1);
    consent->onCall = [this](FakeExtension& x, const std::string& name, const rt::Array&) {
      if (name == "jp.kestrova.UMP.GetConsentStatus") {
        x.answers[name] = rt::Value(consentStatus);
      } else if (name == "jp.kestrova.UMP.RequestConsentInfoUpdate" && answerInfoRequest) {
        x.raiseStatus("consent_info_update_success", "");
      } else if (name == "jp.kestrova.UMP.LoadConsentForm") {
        x.raiseStatus("consent_form_load_success", "");
      } else if (name == "jp.kestrova.UMP.Show") {
        consentStatus = 3;
        x.raiseStatus("consent_form_dismissed", "");
      }
    };
  }

  // The services in the system layer's order, the chain last (its debug lines on, which the
  // shipped game leaves off).
  void build() {
    shori->pushNotification = std::make_shared<game::MyPushNotifications>();
    shori->pushNotification->initialize();
    shori->idfa = std::make_shared<game::MyIDFA>();
    shori->ump = std::make_shared<game::MyUMP>();
    shori->optIn = std::make_shared<game::MyOptIn>(
        [this] { completions.push_back(shori->idfa->idfa().value_or("")); }, true);
  }
  game::MyOptIn& optIn() { return *shori->optIn; }

  int consentCalls(const std::string& op) const {
    const auto names = consent->callNames();
    return static_cast<int>(std::count(names.begin(), names.end(), "jp.kestrova.UMP." + op));
  }
  // The step lines of the chain, in the order they were written.
  std::vector<std::string> steps() const {
    std::vector<std::string> out;
    for (const auto& line : trace.lines()) {
      for (const char* step :
           {"optInPush() @ プッシュ通知オプトイン開始", "optInIDFA() @ IDFA オプトイン開始",
            "optInUMP() @ UMP オプトイン開始"})
        if (line == std::string("[MyOptIn] ") + step) out.push_back(step);
    }
    return out;
  }
};

TEST_F(OptInTest, OnTheDesktopTheChainCompletesAtOnceAndAgainWithTheDummyIdentifier) {
  build();
  EXPECT_EQ(completions, (std::vector<std::string>{""}));
  EXPECT_TRUE(optIn().optInCompleted());
  advanceMs(999);
  EXPECT_EQ(completions.size(), 1u);
  advanceMs(1);
  EXPECT_EQ(completions, (std::vector<std::string>{"", "dummy-idfa"}));
  optIn().call();
  EXPECT_TRUE(anyTraced("[MyOptIn] call() @ スキップ: 完了コールバック実行済み"));
  advanceMs(5000);
  EXPECT_EQ(completions.size(), 2u);
  EXPECT_TRUE(steps().empty());
}

TEST_F(OptInTest, AFirstLaunchOnIosAsksPushThenTrackingThenConsentWhenTheTitleIsLeft) {
  Phone phone(Phone::Ios);
  rt::PushNotifications::service().isSupported = true;
  Ids::service().setAuthorisationStatus(Ids::NOT_DETERMINED);
  Ids::service().nextIdentifier = kId;
  consentStatus = 1;
  installConsent();
  build();
  advanceMs(100);
  EXPECT_EQ(optIn().pendingSteps(), 3u);
  EXPECT_TRUE(completions.empty());
  EXPECT_TRUE(steps().empty());

  optIn().call();
  advanceMs(500);
  EXPECT_EQ(steps(), (std::vector<std::string>{"optInPush() @ プッシュ通知オプトイン開始",
                                               "optInIDFA() @ IDFA オプトイン開始",
                                               "optInUMP() @ UMP オプトイン開始"}));
  EXPECT_EQ(rt::PushNotifications::service().prompts(), 1);
  EXPECT_EQ(Ids::service().prompts(), 1);
  EXPECT_EQ(consentCalls("Show"), 1);
  EXPECT_EQ(completions, (std::vector<std::string>{kId}));
  EXPECT_TRUE(optIn().optInCompleted());
  EXPECT_TRUE(anyTraced("[MyOptIn] registerPush @ プッシュ通知サービス登録開始..."));
  optIn().call();
  EXPECT_TRUE(anyTraced("[MyOptIn] call() @ スキップ: 既にオプトインフローを実行済み"));
  advanceMs(5000);
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(OptInTest, AReturningPlayerCompletesBeforeTheIdentifierAndAgainWithIt) {
  Phone phone(Phone::Android);
  auto& push = rt::PushNotifications::service();
  push.isSupported = true;
  push.setAuthorisationStatus(rt::PushNotifications::AUTHORISED);
  Ids::service().nextIdentifier = kId;
  consentStatus = 3;
  installConsent();
  build();
  advanceMs(100);
  EXPECT_EQ(completions, (std::vector<std::string>{"", kId}));
  EXPECT_TRUE(optIn().optInCompleted());
  EXPECT_EQ(push.registrations(), 1);
  EXPECT_EQ(push.prompts(), 0);
  optIn().call();
  advanceMs(100);
  EXPECT_EQ(completions.size(), 2u);
  EXPECT_TRUE(steps().empty());
}

TEST_F(OptInTest, ALateConsentAnswerAfterCallCompletesAtThatMoment) {
  Phone phone(Phone::Ios);
  Ids::service().setAuthorisationStatus(Ids::NOT_DETERMINED);
  Ids::service().nextIdentifier = kId;
  Ids::service().promptAnswer = Ids::DENIED;
  consentStatus = 1;
  answerInfoRequest = false;
  installConsent();
  build();
  advanceMs(100);
  EXPECT_EQ(optIn().pendingSteps(), 0u);  // no answer yet: nothing built
  // Leaving the title builds the chain from the status the native side holds, and runs it.
  optIn().call();
  EXPECT_EQ(steps(), (std::vector<std::string>{"optInIDFA() @ IDFA オプトイン開始"}));
  consent->raiseStatus("consent_info_update_success", "");
  advanceMs(1);
  // The answer completes at once (the tracking prompt may still be open) ...
  ASSERT_GE(completions.size(), 1u);
  advanceMs(500);
  // ... and the chain ends later: tracking refused, so the form is skipped.
  EXPECT_EQ(completions.size(), 2u);
  EXPECT_TRUE(anyTraced(
      "[MyOptIn] optInUMP() @ スキップ: 同意確認が不要 (IDFA Auth: false, UMP Required: true)"));
  EXPECT_EQ(consentCalls("LoadConsentForm"), 0);
}

TEST_F(OptInTest, RefusedTrackingSkipsTheConsentFormAndCompletesOnce) {
  Phone phone(Phone::Ios);
  store->data.set("System.QvPushFlg", true);
  rt::PushNotifications::service().isSupported = true;
  Ids::service().setAuthorisationStatus(Ids::NOT_DETERMINED);
  Ids::service().promptAnswer = Ids::DENIED;
  Ids::service().nextIdentifier = std::nullopt;  // the fetch fails
  consentStatus = 1;
  installConsent();
  build();
  advanceMs(100);
  EXPECT_EQ(optIn().pendingSteps(), 2u);
  optIn().call();
  advanceMs(500);
  EXPECT_EQ(steps(), (std::vector<std::string>{"optInIDFA() @ IDFA オプトイン開始",
                                               "optInUMP() @ UMP オプトイン開始"}));
  EXPECT_TRUE(anyTraced(
      "[MyOptIn] optInUMP() @ スキップ: 同意確認が不要 (IDFA Auth: false, UMP Required: true)"));
  EXPECT_EQ(consentCalls("LoadConsentForm"), 0);
  EXPECT_EQ(completions, (std::vector<std::string>{""}));
}

TEST_F(OptInTest, AStepDueWhileSuspendedWaitsForTheResume) {
  Phone phone(Phone::Ios);
  rt::PushNotifications::service().isSupported = true;
  Ids::service().setAuthorisationStatus(Ids::NOT_DETERMINED);
  Ids::service().nextIdentifier = kId;
  consentStatus = 2;
  installConsent();
  build();
  advanceMs(100);
  ASSERT_EQ(optIn().pendingSteps(), 2u);
  optIn().call();
  // The push prompt suspends the game; its answer comes while suspended.
  optIn().onDeactivate();
  advanceMs(500);
  EXPECT_TRUE(optIn().hasWaitingStep());
  EXPECT_EQ(Ids::service().prompts(), 0);
  EXPECT_TRUE(anyTraced("[MyOptIn] callNextOptIn() @ アクティブではないので待機にセット"));
  optIn().onActivate();
  EXPECT_TRUE(anyTraced("[MyOptIn] onActivate() @ 待機中のオプトインを実行"));
  EXPECT_FALSE(optIn().hasWaitingStep());
  advanceMs(500);
  EXPECT_EQ(Ids::service().prompts(), 1);
  EXPECT_EQ(completions, (std::vector<std::string>{kId}));
}

}  // namespace
}  // namespace devicetest
