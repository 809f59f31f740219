// The facade of the ad-mediation extension: call names and argument orders through a fake
// extension context, status events into MaxEvents, and the desktop build's routing to the stub.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/jp/kestrova/max/Max.h"
#include "game/jp/kestrova/max/MaxAdViewPosition.h"
#include "game/jp/kestrova/max/MaxEvent.h"
#include "game/jp/kestrova/max/stub/MaxStub.h"
#include "game/jp/kestrova/max/stub/MaxStubVideoAdView.h"
#include "runtime/app/Capabilities.h"
#include "runtime/assets/Library.h"
#include "runtime/display/Sprite.h"
#include "runtime/events/MouseEvent.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/stage/HeadlessDriver.h"
#include "runtime/value/Json.h"
#include "tests/support/TempDir.h"

namespace {

using game::Max;
using game::MaxEvent;

// The native side as a test sees it: every call recorded as its name and its arguments in JSON,
// answers chosen per name.
class FakeMaxContext : public rt::ExtensionContext {
 public:
  // In call order, in the form name, blank, JSON array, such as "jp.kestrova.Max.SetMute [true]".
  std::vector<std::string> calls;
  // Keyed by the full name with its "jp.kestrova.Max." prefix, because invoke() looks up the name
  // just as it receives it.
  std::map<std::string, rt::Value> answers;
  bool disposed = false;

 protected:
  // Records the call before looking for an answer, so a call without a prepared answer still shows
  // up in the list.
  rt::Value invoke(const std::string& name, const rt::Array& args) override {
    calls.push_back(name + " " + rt::json::stringify(rt::Value(args)));
    auto it = answers.find(name);
    // With no answer prepared, a default rt::Value goes back. The facade's boolean getters must
    // read that as false.
    return it == answers.end() ? rt::Value() : it->second;
  }
  // Lets a test see that disposing the facade reaches the context too.
  void onDispose() override { disposed = true; }
};

// Selects the extension path. Without such an identity the facade takes this build for the desktop
// one and uses the stub.
rt::DeviceIdentity android() { return {"Android 14", "Android Linux", "ja", 1080, 2400, 420}; }

// Each test gets its own driver and an installed but unopened fake. The context is created when a
// facade is set up, so a test can change the identity or the registry before that.
struct MaxTest : ::testing::Test {
  void SetUp() override {
    root = driver.boot<rt::Sprite>();
    installFake();
  }
  void TearDown() override {
    // The facade is shared through service() and would outlive the test. Disposing it makes the
    // next service() call give a new one, free of this test's listeners and of its context.
    Max::service()->dispose();
    rt::ExtensionRegistry::clear();
  }
  // The directory is where the package descriptor is looked up. Only the version test passes one.
  void installFake(const std::string& dir = "") {
    rt::ExtensionRegistry::install(
        Max::EXTENSION_ID,
        [this](const std::string&) {
          // A second opening replaces this pointer, so a test that still needs the earlier context
          // must copy it first.
          fake = std::make_shared<FakeMaxContext>();
          ++opened;
          return fake;
        },
        dir);
  }
  // A facade bound to the fake extension, as on a phone.
  std::shared_ptr<Max> onPhone() {
    // The identity has to be in force before this runs, as setup() is where the facade binds to
    // the extension or to the stub.
    auto max = Max::service();
    max->setup(driver.stagePtr());
    return max;
  }

  rt::HeadlessDriver driver;
  std::shared_ptr<rt::Sprite> root;
  // Null until the facade opens the extension. The test shares ownership, so the recorded calls
  // remain readable after the facade is disposed.
  std::shared_ptr<FakeMaxContext> fake;
  // Counts openings, which tells a repeated setup() that keeps its binding from one that opens the
  // extension again.
  int opened = 0;
};

// One facade call and the record it must leave, written without the common name prefix.
struct Op {
  std::function<void(Max&)> run;
  std::string call;
};

TEST_F(MaxTest, EachOperationCallsItsFunctionWithItsArgumentsInOrder) {
  // Held in a local so that it covers the whole test, including the calls made later through the
  // facade.
  rt::Capabilities::ScopedIdentity phone(android());
  auto max = onPhone();
  // Stops here if nothing was opened, since the loop below dereferences the pointer.
  ASSERT_TRUE(fake);
  EXPECT_FALSE(max->isUseStub());
  using P = game::MaxAdViewPosition;
  // Several rows also pin conversions and defaults: initializeSdk() sends false, a missing third
  // consent argument is sent as "", and the rectangle's coordinates lose their fraction toward
  // zero, so 160.9 becomes 160 and -600.7 becomes -600, while the share 0.5 stays as it is.
  const std::vector<Op> ops = {
      {[](Max& m) { m.initializeSdk(); }, "InitializeSdk [false]"},
      {[](Max& m) { m.initializeSdk(true); }, "InitializeSdk [true]"},
      {[](Max& m) { m.isInitializedSdk(); }, "IsInitializedSdk []"},
      {[](Max& m) { m.setHasUserConsent(true); }, "SetHasUserConsent [true]"},
      {[](Max& m) { m.setIsAgeRestrictedUser(false); }, "SetIsAgeRestrictedUser [false]"},
      {[](Max& m) { m.setDoNotSell(true); }, "SetDoNotSell [true]"},
      {[](Max& m) { m.setConsentFlowSettings(false, "https://h/app_p/privacy.html"); },
       R"(SetConsentFlowSettings [false,"https://h/app_p/privacy.html",""])"},
      {[](Max& m) { m.setConsentFlowSettings(true, "p", "t"); },
       R"(SetConsentFlowSettings [true,"p","t"])"},
      {[](Max& m) { m.setDebugUserGeographyGDPR(); }, "SetDebugUserGeographyGDPR []"},
      {[](Max& m) { m.isMuted(); }, "IsMuted []"},
      {[](Max& m) { m.setMute(true); }, "SetMute [true]"},
      {[](Max& m) { m.showMediationDebugger(); }, "ShowMediationDebugger []"},
      {[](Max& m) { m.setCreativeDebuggerEnabled(true); }, "SetCreativeDebuggerEnabled [true]"},
      {[](Max& m) { m.initInterstitialAd("is-1"); }, R"(InitInterstitialAd ["is-1"])"},
      {[](Max& m) { m.isReadyInterstitialAd(); }, "IsReadyInterstitialAd []"},
      {[](Max& m) { m.loadInterstitialAd(); }, "LoadInterstitialAd []"},
      {[](Max& m) { m.showInterstitialAd(); }, "ShowInterstitialAd []"},
      {[](Max& m) { m.initRewardedAd("rv-1"); }, R"(InitRewardedAd ["rv-1"])"},
      {[](Max& m) { m.isReadyRewardedAd(); }, "IsReadyRewardedAd []"},
      {[](Max& m) { m.loadRewardedAd(); }, "LoadRewardedAd []"},
      {[](Max& m) { m.showRewardedAd(); }, "ShowRewardedAd []"},
      {[](Max& m) { m.createBanner("bn-1", P::BOTTOM_CENTER); },
       R"(CreateBanner ["bn-1","bottom_center"])"},
      {[](Max& m) { m.createBanner("bn-1", P::TOP_LEFT); }, R"(CreateBanner ["bn-1","top_left"])"},
      {[](Max& m) { m.showBanner("bn-1"); }, R"(ShowBanner ["bn-1"])"},
      {[](Max& m) { m.hideBanner("bn-1"); }, R"(HideBanner ["bn-1"])"},
      {[](Max& m) { m.destroyBanner("bn-1"); }, R"(DestroyBanner ["bn-1"])"},
      {[](Max& m) { m.createMRec("m-1"); }, R"(CreateMRec ["m-1"])"},
      {[](Max& m) { m.updateMRecPosition("m-1", 0.5, 160.9, -600.7); },
       R"(UpdateMRecPosition ["m-1",0.5,160,-600])"},
      {[](Max& m) { m.showMRec("m-1"); }, R"(ShowMRec ["m-1"])"},
      {[](Max& m) { m.hideMRec("m-1"); }, R"(HideMRec ["m-1"])"},
      {[](Max& m) { m.destroyMRec("m-1"); }, R"(DestroyMRec ["m-1"])"},
  };
  for (const auto& op : ops) {
    // Starts each row with an empty list, so that calls made by setup() or by an earlier row do
    // not count.
    fake->calls.clear();
    op.run(*max);
    // Comparing the whole list also proves that the operation made no second call.
    EXPECT_EQ(fake->calls, std::vector<std::string>{"jp.kestrova.Max." + op.call});
  }
}

// Each getter is asked three times: without an answer, with true and with false. The last step
// shows that an earlier true is not remembered by the facade.
TEST_F(MaxTest, GettersAndShowsGiveTheExtensionsBoolean) {
  rt::Capabilities::ScopedIdentity phone(android());
  auto max = onPhone();
  using Getter = std::function<bool(Max&)>;
  const std::vector<std::pair<std::string, Getter>> getters = {
      {"IsInitializedSdk", [](Max& m) { return m.isInitializedSdk(); }},
      {"IsMuted", [](Max& m) { return m.isMuted(); }},
      {"IsReadyInterstitialAd", [](Max& m) { return m.isReadyInterstitialAd(); }},
      {"ShowInterstitialAd", [](Max& m) { return m.showInterstitialAd(); }},
      {"IsReadyRewardedAd", [](Max& m) { return m.isReadyRewardedAd(); }},
      {"ShowRewardedAd", [](Max& m) { return m.showRewardedAd(); }},
  };
  for (const auto& [name, get] : getters) {
    EXPECT_FALSE(get(*max)) << name << " unanswered";
    fake->answers["jp.kestrova.Max." + name] = true;
    EXPECT_TRUE(get(*max)) << name;
    fake->answers["jp.kestrova.Max." + name] = false;
    EXPECT_FALSE(get(*max)) << name;
  }
}

TEST_F(MaxTest, StatusEventsBecomeMaxEventsOfTheirCode) {
  rt::Capabilities::ScopedIdentity phone(android());
  auto max = onPhone();
  std::vector<std::shared_ptr<MaxEvent>> got;
  // The listener for the empty code is there to catch the second status below, should the facade
  // pass it on.
  for (const char* code : {MaxEvent::DID_LOAD, MaxEvent::DID_PAY_REVENUE, ""})
    max->addEventListener(code, [&](rt::Event& e) {
      // The event is passed by reference, so the list takes shared ownership to keep it readable
      // after the handler returns.
      got.push_back(std::static_pointer_cast<MaxEvent>(e.shared_from_this()));
    });
  fake->raiseStatus("didLoad", "AdUnitID:is-1 , AdNetworkName:AppLovin");
  fake->raiseStatus("", "AdUnitID:dropped");
  fake->raiseStatus("didPayRevenue", "AdUnitID:rv-1,AdFormat:REWARDED,Revenue:0.0012");
  // Runs a frame before the list is read, so that a status delivered with the frame is counted as
  // well.
  driver.tick();
  // Three statuses were raised and two arrive, the one with the empty code being dropped. The
  // assertion also guards the indexing below.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]->type(), "didLoad");
  EXPECT_EQ(got[0]->adUnitID(), "is-1");
  EXPECT_EQ(got[0]->adNetworkName(), "AppLovin");
  EXPECT_EQ(got[1]->adFormat(), "REWARDED");
  EXPECT_DOUBLE_EQ(got[1]->revenue(), 0.0012);
}

// The facade is obtained but setup() is not called. Loads do nothing and the getters and shows
// give false.
TEST_F(MaxTest, AnIdleFacadeIgnoresEveryCall) {
  rt::Capabilities::ScopedIdentity phone(android());
  auto max = Max::service();
  max->loadRewardedAd();
  EXPECT_FALSE(max->isReadyRewardedAd());
  EXPECT_FALSE(max->showRewardedAd());
  EXPECT_FALSE(max->showInterstitialAd());
  EXPECT_FALSE(max->isMuted());
  // The calls must not open the extension on their own either. Binding is left to setup().
  EXPECT_EQ(opened, 0);
}

TEST_F(MaxTest, OneBindingUntilDisposeThenAFreshFacade) {
  rt::Capabilities::ScopedIdentity phone(android());
  auto max = onPhone();
  // Keeps the first context, because a later opening overwrites the fixture's pointer.
  auto first = fake;
  // A setup() on a bound facade changes nothing, so the count stays at 1.
  max->setup(driver.stagePtr());
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(Max::service(), max);

  std::vector<std::string> codes;
  max->addEventListener(MaxEvent::DID_HIDE, [&](rt::Event& e) { codes.push_back(e.type()); });
  max->dispose();
  EXPECT_TRUE(first->disposed);
  // The old context is still alive through the copy and can raise a status, but it must no longer
  // reach the listeners of the disposed facade.
  first->raiseStatus("didHide", "");
  driver.tick();
  EXPECT_TRUE(codes.empty());
  // The disposed facade stays idle; the service is a new one.
  max->setup(driver.stagePtr());
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(max->isReadyInterstitialAd());
  auto fresh = Max::service();
  // The test still holds the old facade, so the new one cannot have been given the same address by
  // chance.
  EXPECT_NE(fresh, max);
  fresh->setup(driver.stagePtr());
  EXPECT_EQ(opened, 2);
}

TEST_F(MaxTest, SetupFailsWithoutTheExtensionAndMayBeTriedAgain) {
  rt::Capabilities::ScopedIdentity phone(android());
  // Undoes the installation made by SetUp(), so that there is no extension to open.
  rt::ExtensionRegistry::clear();
  auto max = Max::service();
  // A failed setup() leaves the facade unbound but not disposed. That is why the same object can
  // be set up again below, unlike one that went through dispose().
  EXPECT_THROW(max->setup(driver.stagePtr()), rt::Error);
  max->initInterstitialAd("is-1");  // ignored, nothing queued
  installFake();
  max->setup(driver.stagePtr());
  ASSERT_TRUE(fake);
  // Shows two things: the earlier init call is not replayed, and binding by itself sends nothing
  // to the extension.
  EXPECT_TRUE(fake->calls.empty());
}

TEST_F(MaxTest, TheDesktopBuildRoutesToTheStub) {
  auto& lib = rt::Library::instance();
  lib.setDirectory(std::string(TOFFIL_SOURCE_DIR) + "/assets");
  lib.load();
  EXPECT_TRUE(Max::isSupported());  // our Linux build is the desktop build
  auto max = Max::service();
  // No identity is set, so the facade picks the stub. The second argument is the rewarded delay in
  // seconds.
  max->setup(driver.stagePtr(), 1);
  // The fixture did install the fake extension, but on the desktop it is left unopened.
  EXPECT_EQ(opened, 0);
  ASSERT_TRUE(max->isUseStub());
  ASSERT_TRUE(max->stub());
  // One second at this driver's 30 frames a second.
  EXPECT_EQ(max->stub()->rewardedLoadDelayFrames(), 30);

  std::vector<std::string> got;
  for (const char* code : {MaxEvent::DID_INITIALIZE_SDK, MaxEvent::DID_LOAD, MaxEvent::DID_DISPLAY,
                           MaxEvent::DID_HIDE, MaxEvent::DID_REWARD_USER})
    max->addEventListener(code, [&](rt::Event& e) {
      // The cast holds because the facade turns the stub's statuses into MaxEvents too, just as it
      // does for the extension.
      got.push_back(e.type() + " " + static_cast<MaxEvent&>(e).adUnitID());
    });
  max->initializeSdk();
  EXPECT_EQ(got, std::vector<std::string>{"didInitializeSdk "});  // inside the call
  EXPECT_TRUE(max->isInitializedSdk());

  // Only the extension offers these: under the stub they do nothing.
  max->setMute(true);
  EXPECT_FALSE(max->isMuted());
  max->setConsentFlowSettings(false, "https://h/app_p/privacy.html");
  max->showMediationDebugger();

  // The facade reports a show as done, even one the stub refuses for want of a view.
  EXPECT_TRUE(max->showInterstitialAd());
  // No unit has been set up yet, so there is no view to show, and the answer is still true.
  EXPECT_TRUE(max->showRewardedAd());
  got.clear();
  max->initRewardedAd("rv-1");
  max->loadRewardedAd();
  // Exactly the delay read above, so the load arrives on the last of these frames.
  driver.advanceFrames(30);
  EXPECT_TRUE(max->isReadyRewardedAd());
  EXPECT_TRUE(max->showRewardedAd());
  // Presses the button by sending it the event directly, without going through a pointer position.
  max->stub()
      ->videoView()
      ->get("look.rewardButton")
      ->dispatchEvent(std::make_shared<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN));
  // Hiding comes before the reward, so a listener must not treat didHide as the end of a rewarded
  // show.
  EXPECT_EQ(got, (std::vector<std::string>{"didLoad rv-1", "didDisplay rv-1", "didHide rv-1",
                                           "didRewardUser rv-1"}));

  max->createBanner("bn-1", game::MaxAdViewPosition::BOTTOM_CENTER);
  // The stub's refusal passes through the facade as an exception instead of being swallowed.
  EXPECT_THROW(max->createBanner("bn-1", game::MaxAdViewPosition::TOP_LEFT), rt::ArgumentError);
  max->dispose();
  EXPECT_FALSE(max->stub());
}

TEST_F(MaxTest, OnAnUnknownSystemTheServiceSaysItIgnoresCalls) {
  rt::Capabilities::ScopedIdentity other({"FreeBSD 14", "Other", "en", 640, 1120, 72});
  EXPECT_FALSE(Max::isSupported());
  Max::service();
  const auto& lines = driver.trace();
  // Searched anywhere in the trace, as the position of the message does not matter. Asking for the
  // service is enough to produce it, without a setup().
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "[Max] Unsupported platform. All calls will be ignored."),
            lines.end());
}

TEST_F(MaxTest, ExtensionVersionFromThePackageDescriptor) {
  // No extension on the desktop: the stand-in serves, and that is no error.
  const std::size_t before = driver.trace().size();
  EXPECT_EQ(Max::extensionVersion(), "none");
  EXPECT_EQ(driver.trace().size(), before);

  testsupport::TempDir dir;
  dir.write("META-INF/ANE/extension.xml",
            "<extension xmlns=\"http://ns.adobe.com/air/extension/33.1\">\n"
            "  <id>jp.kestrova.Max</id>\n  <versionNumber>1.4.2</versionNumber>\n</extension>\n");
  // Installs the extension again, this time with a directory, which is enough for the version to
  // be found. Neither a facade nor setup() is needed.
  installFake(dir.path());
  EXPECT_EQ(Max::extensionVersion(), "1.4.2");
  // The descriptor is overwritten in place. The changed result shows that it is read anew at each
  // call and not cached.
  dir.write("META-INF/ANE/extension.xml", "<extension/>");
  EXPECT_EQ(Max::extensionVersion(), "ERROR");
  const auto& lines = driver.trace();
  // Guards the access to the last two lines, as the subtraction would wrap around on a shorter
  // trace.
  ASSERT_GE(lines.size(), 2u);
  // A failure is not thrown to the caller. It comes back as "ERROR" and leaves two lines, the
  // cause and then the one checked last.
  EXPECT_EQ(lines[lines.size() - 2],
            "[Max] <ERROR> getExtensionVersion() @ TypeError: The package descriptor holds no "
            "versionNumber.");
  EXPECT_EQ(lines.back(), "[Max] null");
}

}  // namespace
