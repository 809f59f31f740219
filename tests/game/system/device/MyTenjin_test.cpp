// The attribution service: the server switch ("", "0", "1") against the consent answer in
// either order, opting out, two consent answers, the launch count with its late hand-over, the
// key from its setting, and the desktop where every gate stops.
#include "game/system/MyTenjin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "game/jp/kestrova/tenjin/TenjinExtension.h"
#include "runtime/net/URLVariables.h"
#include "server/Switches.h"
#include "tests/support/FakeExtension.h"

namespace devicetest {
namespace {

using toffil_test::FakeExtension;
using toffil_test::Phone;
constexpr const char* kSwitch = "/tenjin/get_tenjin_stat.php";

// Each test drives a real MyTenjin while a fake extension stands in for the native SDK and records
// the calls by name. Assertions on calls() therefore show what reached the SDK, in order.
class TenjinTest : public DeviceFixture {
 protected:
  void SetUp() override {
    DeviceFixture::SetUp();
    // The last argument makes setenv overwrite a key already present in the environment, so the
    // key check below doesn't depend on the machine.
    setenv("TOFFIL_ATTRIBUTION_KEY", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", 1);
    ext = FakeExtension::install(game::tenjin::TenjinExtension::EXTENSION_ID);
  }
  void TearDown() override {
    // The extension service is shared by the whole process, so it is disposed here to keep one
    // test's setup from leaking into the next.
    game::tenjin::TenjinExtension::service()->dispose();
    unsetenv("TOFFIL_ATTRIBUTION_KEY");
    DeviceFixture::TearDown();
  }
  // Takes effect on the next request, so call it before the virtual clock lets the service's
  // switch check go out.
  void serverSwitch(const std::string& reply) {
    server->switches().editContent([&](server::Content& c) { c.attribution = reply; });
  }
  std::vector<std::string> calls() const { return ext->callNames(); }
  std::shared_ptr<FakeExtension> ext;
};

TEST_F(TenjinTest, TheSwitchAndTheConsentSetUpOnceWhicheverComesLast) {
  struct Case {
    const char* reply;
    bool consentFirst;
    std::vector<std::string> calls;
  };
  const std::vector<std::string> on = {"KSVTenjinSetup", "KSVTenjinConnect"};
  // Only "1" lets the SDK start. An empty reply and "0" both end with no calls, whichever side
  // answers first.
  const Case cases[] = {
      {"", true, {}},   {"", false, {}}, {"0", true, {}},
      {"0", false, {}}, {"1", true, on}, {"1", false, on},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("reply '") + c.reply + (c.consentFirst ? "', consent first" : "'"));
    Phone phone(Phone::Android);
    launch();
    serverSwitch(c.reply);
    // A new fake for each case starts with an empty call list, so calls() never includes those of
    // the case before.
    ext = FakeExtension::install(game::tenjin::TenjinExtension::EXTENSION_ID);
    // Construction alone starts the switch request: in the cases where consent comes later,
    // nothing else touches the service before the check completes.
    game::MyTenjin service;
    if (c.consentFirst) service.setOptInOut(true);
    // Consent by itself must not reach the SDK, since the server's reply is still outstanding
    // here.
    EXPECT_TRUE(calls().empty());
    advanceMs(100);
    EXPECT_TRUE(service.isCompletedServerCheck);
    // With the switch already known, this answer runs setup and connect before it returns; the
    // clock isn't moved before the calls are compared.
    if (!c.consentFirst) service.setOptInOut(true);
    EXPECT_EQ(calls(), c.calls);
    game::tenjin::TenjinExtension::service()->dispose();
  }
  const auto sent = server->requests(kSwitch);
  // One request per case, so the switch is asked even when the reply forbids the SDK.
  ASSERT_EQ(sent.size(), 6u);
  const rt::URLVariables q(sent.at(0).rawQuery);
  EXPECT_EQ(q.getOr("app_id"), "225");
  EXPECT_EQ(q.getOr("os"), "android");
  EXPECT_TRUE(q.has("rnd"));
  EXPECT_TRUE(anyTraced("[MyTenjin] initialize() @ スキップ: サーバー側で無効化されている。"));
  EXPECT_TRUE(anyTraced("[MyTenjin] initialize() @ スキップ: CMP 同意チェックが未完了。"));
  EXPECT_TRUE(anyTraced("[MyTenjin] <WARNING> apiSuccessHandler() @ 取得データが空のため終了。"));
}

TEST_F(TenjinTest, NoConsentOptsOutAndASecondAnswerOnlyConnectsAgain) {
  Phone phone(Phone::Android);
  launch();
  game::MyTenjin service;
  advanceMs(100);
  service.setOptInOut(false);
  // The opt-out has to sit between setup and connect, so the SDK knows the refusal before its
  // first connection.
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"KSVTenjinSetup", "KSVTenjinOptOut", "KSVTenjinConnect"}));
  EXPECT_EQ(ext->calls.at(0).second.at(0).toString(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  service.setOptInOut(true);
  // The changed answer adds one connect, without a second setup and without an opt-in call.
  EXPECT_EQ(calls(), (std::vector<std::string>{"KSVTenjinSetup", "KSVTenjinOptOut",
                                               "KSVTenjinConnect", "KSVTenjinConnect"}));
  // Android connects again at every resume.
  service.onDeactivate();
  service.onActivate();
  EXPECT_EQ(calls().back(), "KSVTenjinConnect");
  EXPECT_EQ(calls().size(), 5u);
  // The key is never written to the log.
  EXPECT_EQ(traced("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"), 0);
}

TEST_F(TenjinTest, AFailingSwitchIsRetriedEveryTenSeconds) {
  Phone phone(Phone::Android);
  launch();
  // The fault is used up after two requests, so the third one gets the normal reply.
  server->switches().set(kSwitch, server::Fault::httpStatus(500), 2);
  game::MyTenjin service;
  service.setOptInOut(true);
  advanceMs(100);
  EXPECT_FALSE(service.isCompletedServerCheck);
  // With retries ten seconds apart, requests go out at about 0, 10 and 20 s. The clock now stands
  // at 20.1 s, just past the third, which succeeds and lets the stored consent initialise the
  // service.
  advanceMs(20000);
  EXPECT_EQ(server->requests(kSwitch).size(), 3u);
  EXPECT_TRUE(service.isInitialized);
  // A further minute would hold six more retries if success didn't stop them.
  advanceMs(60000);
  EXPECT_EQ(server->requests(kSwitch).size(), 3u);
}

TEST_F(TenjinTest, OnIosTheLaunchCountReachesTheSdkAfterItsSetupAndStopsAt63) {
  Phone phone(Phone::Ios);
  launch();
  // Declared outside the loop because every launch installs a new fake whose callback appends to
  // this one list.
  std::vector<int> passed;
  for (int launchNo = 0; launchNo < 3; ++launchNo) {
    launch(kStartMs + launchNo * kDayMs);
    ext = FakeExtension::install(game::tenjin::TenjinExtension::EXTENSION_ID);
    ext->onCall = [&](FakeExtension&, const std::string& name, const rt::Array& args) {
      if (name == "KSVTenjinUpdatePostbackConversionValue") {
        passed.push_back(args.at(0).toInt32());
        EXPECT_EQ(args.at(1).toString(), "medium");
        EXPECT_FALSE(args.at(2).toBoolean());
      }
    };
    game::MyTenjin service;
    // Called before the switch and the consent are settled, so the value has to wait inside the
    // service until the SDK is set up.
    service.updatePostbackConversionValue();
    // The size equals the number of earlier launches, which means that this launch has handed over
    // nothing so far.
    EXPECT_TRUE(passed.size() == static_cast<std::size_t>(launchNo));  // no context yet
    advanceMs(100);
    service.setOptInOut(true);
    game::tenjin::TenjinExtension::service()->dispose();
  }
  // The SDK gets the count as it stood before the increment: three launches pass 0, 1 and 2 and
  // leave 3 in the store.
  EXPECT_EQ(passed, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(store->data.get("conversionValue")->toInt32(), 3);

  // Starting one below the limit, the first call goes from 62 to 63 and the second leaves it at
  // 63.
  store->data.set("conversionValue", 62);
  {
    game::MyTenjin service;
    service.updatePostbackConversionValue();
    EXPECT_EQ(store->data.get("conversionValue")->toInt32(), 63);
    service.updatePostbackConversionValue();
    EXPECT_EQ(store->data.get("conversionValue")->toInt32(), 63);
  }
  // Android counts nothing.
  store->data.set("conversionValue", 5);
  Phone android(Phone::Android);
  game::MyTenjin other;
  other.updatePostbackConversionValue();
  EXPECT_EQ(store->data.get("conversionValue")->toInt32(), 5);
}

// No Phone is created here, so the service sees an unsupported platform. The request still goes
// out, and the refusal comes later, in initialize().
TEST_F(TenjinTest, OnTheDesktopTheSwitchIsAskedButEveryGateStops) {
  launch();
  game::MyTenjin service;
  advanceMs(100);
  service.setOptInOut(true);
  EXPECT_EQ(server->requests(kSwitch).size(), 1u);
  EXPECT_EQ(rt::URLVariables(server->requests(kSwitch).at(0).rawQuery).getOr("os"), "other");
  EXPECT_TRUE(anyTraced("[MyTenjin] initialize() @ この端末はサポートされていません。"));
  EXPECT_FALSE(service.isInitialized);
  EXPECT_TRUE(calls().empty());
}

}  // namespace
}  // namespace devicetest
