// The push service: permission, the FCM registration with its token check and upload to
// toffil-server (first token, same token within and after 7 days, a changed token, three
// failures), the iOS registrar with its environment and flag, and the masked token lines.
#include "game/system/MyPushNotifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DeviceFixture.h"
#include "game/system/QvPushIOS.h"
#include "runtime/app/NativeApplication.h"
#include "runtime/ext/PushNotifications.h"
#include "runtime/ext/RemoteNotifier.h"
#include "runtime/fs/File.h"
#include "runtime/net/URLVariables.h"
#include "server/Switches.h"
#include "tests/support/FakeExtension.h"
#include "tests/support/TempDir.h"

namespace devicetest {
namespace {

using toffil_test::Phone;
// Serves twice: as the path whose logged requests are counted, and as the key under which a fault
// is switched on.
constexpr const char* kUpload = "/api/v1/firebase_token";

rt::PushNotifications& push() { return rt::PushNotifications::service(); }

class PushTest : public DeviceFixture {
 protected:
  // One launch on Android with the permission given: build, initialise and register as the
  // start-up does, with the token the platform hands out this time.
  std::unique_ptr<game::MyPushNotifications> androidLaunch(double startMs,
                                                           const std::string& token) {
    // Each call starts a new Main on the same store, so the token and sending time saved by an
    // earlier call are what this launch compares with.
    launch(startMs);
    push().isSupported = true;
    push().setAuthorisationStatus(rt::PushNotifications::AUTHORISED);
    push().nextToken = token;
    auto service = std::make_unique<game::MyPushNotifications>();
    service->initialize();
    int done = 0;
    service->register_([&] { ++done; });
    // The answer comes only as the driver runs, so time has to pass before the callback is
    // counted.
    advanceMs(100);
    EXPECT_EQ(done, 1);
    return service;
  }
  std::vector<rt::URLVariables> uploads() const {
    std::vector<rt::URLVariables> out;
    // The server's log runs on over all launches of a test, so the sizes checked below are running
    // totals. Values come out decoded and compare in plain form.
    for (const auto& r : server->requests(kUpload)) out.emplace_back(r.rawQuery);
    return out;
  }
};

TEST_F(PushTest, TheTokenGoesUpWhenNewChangedOrSevenDaysOld) {
  Phone phone(Phone::Android);
  auto service = androidLaunch(kStartMs, "tok-A-0001");
  ASSERT_EQ(uploads().size(), 1u);
  const auto first = uploads().at(0);
  EXPECT_EQ(first.getOr("app_id"), "225");
  EXPECT_EQ(first.getOr("os"), "android");
  EXPECT_EQ(first.getOr("env"), "production");
  EXPECT_EQ(first.getOr("token"), "tok-A-0001");
  // The store holds no token on the first launch, so there is no earlier one to name.
  EXPECT_FALSE(first.has("old_token"));
  EXPECT_TRUE(first.has("rnd"));
  EXPECT_EQ(server->requests(kUpload).at(0).method, "POST");
  EXPECT_EQ(store->data.get("System.FCMToken")->toString(), "tok-A-0001");
  ASSERT_NE(store->data.get("System.FCMTokenSentAt"), nullptr);
  EXPECT_TRUE(service->serviceRegistered());

  // The same token six days later: nothing; eight days after the upload: again, no old token.
  androidLaunch(kStartMs + 6 * kDayMs, "tok-A-0001");
  EXPECT_EQ(uploads().size(), 1u);
  androidLaunch(kStartMs + 8 * kDayMs, "tok-A-0001");
  ASSERT_EQ(uploads().size(), 2u);
  EXPECT_FALSE(uploads().at(1).has("old_token"));

  // A changed token: stored at once and sent with the one before.
  androidLaunch(kStartMs + 9 * kDayMs, "tok-B-0002");
  // Day 9 is one day after the upload of day 8, well inside the seven days, so only the change of
  // token can cause this third request.
  ASSERT_EQ(uploads().size(), 3u);
  EXPECT_EQ(uploads().at(2).getOr("token"), "tok-B-0002");
  EXPECT_EQ(uploads().at(2).getOr("old_token"), "tok-A-0001");
  EXPECT_EQ(store->data.get("System.FCMToken")->toString(), "tok-B-0002");
}

TEST_F(PushTest, ThreeFailedUploadsStopUntilTheNextCheckFindsSevenDaysPassed) {
  Phone phone(Phone::Android);
  androidLaunch(kStartMs, "tok-A-0001");
  // The fault stays on until clear(), and refused requests are logged all the same, so they count
  // in uploads().
  server->switches().set(kUpload, server::Fault::httpStatus(500));
  auto failing = androidLaunch(kStartMs + kDayMs, "tok-B-0002");
  // Two minutes leave room for the retries and show that no fourth try follows. The service is
  // held in a variable so that it lives that long.
  advanceMs(120000);
  EXPECT_EQ(uploads().size(), 4u);  // one good, then three tries of the new token
  // The new token is saved although no upload of it succeeded. Later launches therefore see an
  // unchanged token, and only the age of the last success can send it again.
  EXPECT_EQ(store->data.get("System.FCMToken")->toString(), "tok-B-0002");
  server->switches().clear(kUpload);

  // The token is stored already: within 7 days of the last success nothing goes up.
  androidLaunch(kStartMs + 3 * kDayMs, "tok-B-0002");
  EXPECT_EQ(uploads().size(), 4u);
  // Seven days have passed since the success on day 0; counted from the failed tries on day 1 it
  // would be six, and nothing would go up.
  androidLaunch(kStartMs + 7 * kDayMs, "tok-B-0002");
  ASSERT_EQ(uploads().size(), 5u);
  // The new token has already replaced tok-A-0001 in the store, so the one before can no longer be
  // named.
  EXPECT_FALSE(uploads().at(4).has("old_token"));
}

TEST_F(PushTest, QueryValuesArePercentEncodedAndTokensAreMaskedInTheLog) {
  Phone phone(Phone::Android);
  // Sent as it stands, this token would end at its & after "a+b", and the rest would read as
  // another env field.
  const std::string token = "a+b&env=x/y==";
  androidLaunch(kStartMs, token);
  ASSERT_EQ(uploads().size(), 1u);
  EXPECT_EQ(uploads().at(0).getOr("token"), token);
  EXPECT_EQ(uploads().at(0).getOr("env"), "production");
  // The five are app_id, os, env, token and rnd: nothing inside the token has become a field of
  // its own.
  EXPECT_EQ(uploads().at(0).size(), 5u);
  EXPECT_EQ(traced(token), 0);
  EXPECT_TRUE(anyTraced("registerSuccessHandler() @ サービス登録成功。token: a+b&***"));
  EXPECT_TRUE(anyTraced("registrationChangedHandler() @ トークン更新。token: a+b&***"));
  // The 13-character token above kept its first four characters; with only five, nothing is shown.
  EXPECT_EQ(game::MyPushNotifications::maskToken("short"), "***");
}

TEST_F(PushTest, PermissionIsAskedOnlyWhileUndecidedAndUnsupportedStaysQuiet) {
  Phone phone(Phone::Android);
  launch();
  {
    game::MyPushNotifications off;
    off.initialize();
    EXPECT_TRUE(anyTraced("[MyPushNotifications] init() @ この端末はサポートされていません。"));
    EXPECT_EQ(off.authorisationStatus(), "unsupported");
    EXPECT_FALSE(off.isAuthorisationRequired());
    EXPECT_FALSE(off.hasAuthorisation());
    int calls = 0;
    off.requestAuthorisation([&] { ++calls; });
    off.register_([&] { ++calls; });
    // Both callbacks ran before their calls returned, with no time advanced, so a caller waiting
    // for the answer goes on even where push is unsupported.
    EXPECT_EQ(calls, 2);
    off.checkAuthStatusUpdate();
  }
  push().isSupported = true;
  game::MyPushNotifications service;
  service.initialize();
  EXPECT_EQ(push().serviceKind(), "FCM");
  EXPECT_EQ(push().channelIds(), (std::vector<std::string>{"news_channel", "default_channel"}));
  EXPECT_TRUE(service.isAuthorisationRequired());
  push().promptAnswer = rt::PushNotifications::DENIED;
  int answered = 0;
  service.requestAuthorisation([&] { ++answered; });
  EXPECT_EQ(answered, 0);
  advanceMs(100);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(push().prompts(), 1);
  // A refusal is a decision too: the status is no longer undecided, so there is nothing left to
  // ask.
  EXPECT_FALSE(service.isAuthorisationRequired());
  // Decided: called back at once, no second prompt.
  service.requestAuthorisation([&] { ++answered; });
  EXPECT_EQ(answered, 2);
  EXPECT_EQ(push().prompts(), 1);
  // Allowed later in the settings: the next resume registers.
  service.checkAuthStatusUpdate();
  // Still denied, so the check registers nothing.
  EXPECT_EQ(push().registrations(), 0);
  push().setAuthorisationStatus(rt::PushNotifications::AUTHORISED);
  service.checkAuthStatusUpdate();
  advanceMs(100);
  EXPECT_EQ(push().registrations(), 1);
  EXPECT_TRUE(service.serviceRegistered());
  service.checkAuthStatusUpdate();
  // Once registered, further checks on resume leave the registration count alone.
  EXPECT_EQ(push().registrations(), 1);
}

TEST_F(PushTest, AFailedRegistrationCallsBackAndLeavesTheServiceUnregistered) {
  Phone phone(Phone::Android);
  launch();
  push().isSupported = true;
  push().setAuthorisationStatus(rt::PushNotifications::AUTHORISED);
  push().nextToken = "";
  game::MyPushNotifications service;
  service.initialize();
  int done = 0;
  service.register_([&] { ++done; });
  service.register_([&] { ++done; });  // while registering: at once
  // This one comes from the second call; the first call's callback waits for the failure, which
  // brings the count to 2.
  EXPECT_EQ(done, 1);
  advanceMs(100);
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(service.serviceRegistered());
  EXPECT_TRUE(anyTraced("<ERROR> registerFailedHandler() @ サービス登録失敗。code: unavailable"));
  EXPECT_TRUE(server->requests(kUpload).empty());
}

TEST_F(PushTest, TheIosRegistrarSendsTheDeviceTokenOncePerInstall) {
  Phone phone(Phone::Ios);
  launch();
  // The registrar reads its environment from this text, and the value returns as apn_div in the
  // query below.
  rt::NativeApplication::nativeApplication().setDescriptorXml(
      "<dict>\n  <key>aps-environment</key>\n  <string>production</string>\n</dict>");
  auto& notifier = rt::RemoteNotifier::service();
  notifier.supportedNotificationStyles = {"alert", "badge", "sound"};
  notifier.nextToken = "apns-device-token-1234";
  // launch() points only main->domain at the local server, so push_domain is set here, before
  // registering, for the registrar's request to land in the same log.
  main->push_domain = server->baseUrl();
  push().isSupported = true;
  {
    game::MyPushNotifications service;
    service.initialize();
    EXPECT_EQ(push().serviceKind(), "APNS");
    EXPECT_TRUE(service.isAuthorisationRequired());
    EXPECT_FALSE(service.hasAuthorisation());
    int done = 0;
    service.register_([&] { ++done; });
    // The flag is set as the token is asked for, before any answer.
    EXPECT_TRUE(store->data.get("System.QvPushFlg")->toBoolean());
    EXPECT_EQ(done, 0);
    advanceMs(100);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(notifier.subscriptions(), 1);
  }
  const auto sent = server->requests("/APN/regist.php");
  ASSERT_EQ(sent.size(), 1u);
  const rt::URLVariables q(sent.at(0).rawQuery);
  EXPECT_EQ(q.getOr("registration_id"), "apns-device-token-1234");
  EXPECT_EQ(q.getOr("app_id"), "zq-toffil");
  EXPECT_EQ(q.getOr("client_id"), "1");
  EXPECT_EQ(q.getOr("apn_div"), "production");
  EXPECT_EQ(traced("apns-device-token-1234"), 0);
  EXPECT_TRUE(anyTraced("[QvPushIOS] tokenHandler() @ token: apns***"));

  // The next launch finds the flag: done at once, nothing asked or sent.
  launch(kStartMs + kDayMs);
  game::MyPushNotifications again;
  again.initialize();
  // The first launch gave the opposite answers. The store outlives it, and with the flag set there
  // permission counts as given.
  EXPECT_FALSE(again.isAuthorisationRequired());
  EXPECT_TRUE(again.hasAuthorisation());
  int done = 0;
  again.register_([&] { ++done; });
  EXPECT_EQ(done, 1);
  advanceMs(100);
  // Both counts are totals over the two launches, so staying at 1 means the second added nothing.
  EXPECT_EQ(notifier.subscriptions(), 1);
  EXPECT_EQ(server->requests("/APN/regist.php").size(), 1u);
}

// The value is found in the text without a full parse. Commented-out parts don't count, whichever
// side of the live value they stand on; white space between the tags or inside the value is
// ignored, even the full-width space in the third case; and the key need not be present. Text
// without either value gives an empty result.
TEST(QvPushIOSEnvironment, TheDescriptorTextNamesTheEnvironment) {
  struct Case {
    const char* xml;
    const char* apnDiv;
  };
  const Case cases[] = {
      {"<key>aps-environment</key><string>production</string>", "production"},
      {"<key>aps-environment</key>\n\t<string>development</string>", "development"},
      {"<string> produc\xE3\x80\x80tion </string>", "production"},
      {"<!--<string>production</string>--><string>development</string>", "development"},
      {"<!-- <string>production</string> -->", ""},
      {"<!--<string>development</string>--><string>production</string>", "production"},
      {"<versionNumber>1.0</versionNumber>", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(game::QvPushIOS::apnDivOf(c.xml), c.apnDiv) << c.xml;
}

TEST_F(PushTest, TheEnvironmentIsDevelopmentOnlyWithDevEnvInTheApplicationFolder) {
  testsupport::TempDir dir;
  // The application folder is process-wide state, so the old path is kept and put back before the
  // temporary folder goes away.
  const std::string before = rt::File::applicationDirectory().nativePath();
  rt::File::setApplicationDirectory(dir.path());
  launch();
  EXPECT_EQ(game::MyPushNotifications().env(), "production");
  // The temporary stream closes at the end of this statement, so the file exists before the next
  // service is built and asked.
  std::ofstream(std::filesystem::path(dir.path()) / "dev.env") << "";
  EXPECT_EQ(game::MyPushNotifications().env(), "development");
  // No Phone is set up in this test, so the platform is neither Android nor iOS.
  EXPECT_EQ(game::MyPushNotifications().os(), "other");
  rt::File::setApplicationDirectory(before);
}

}  // namespace
}  // namespace devicetest
