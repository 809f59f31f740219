/*
 * Exercises the native-extension bridge and the share, notification, analytics and advertising
 * services as they behave on the desktop. The tests make a request, check that nothing has been
 * reported yet, then call tick() on a run loop driven by a virtual clock and check the events that
 * come out. The services and the extension registry are shared by the whole process, so the
 * fixture resets them after each test. Most services have an isSupported switch that decides
 * whether a request is recorded, ignored or refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ext/AdvertisingIdentifier.h"
#include "runtime/ext/Analytics.h"
#include "runtime/ext/ExtensionContext.h"
#include "runtime/ext/LocalNotifications.h"
#include "runtime/ext/PushNotifications.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/stage/RunLoop.h"
#include "runtime/value/Errors.h"

namespace {

// A native side that answers two functions and raises a status event when asked to load.
class FakeContext : public rt::ExtensionContext {
 public:
  // Every call is recorded in order before it is answered, including those with no special answer.
  std::vector<std::pair<std::string, rt::Array>> calls;
  int disposed = 0;

 protected:
  // Receives the name and the packed arguments of each call(). "ext.Load" needs at least one
  // argument: "u1" produces the status level "AdUnitID:u1".
  rt::Value invoke(const std::string& name, const rt::Array& args) override {
    calls.emplace_back(name, args);
    if (name == "ext.IsReady") return rt::Value(true);
    if (name == "ext.Load") {
      raiseStatus("didLoad", "AdUnitID:" + args.at(0).toString());
      return rt::Value();
    }
    return rt::Value();
  }
  void onDispose() override { ++disposed; }
};

class ExtTest : public ::testing::Test {
 protected:
  // Declared before the loop, whose initialiser uses it.
  std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
  rt::RunLoop loop{clock, 30};
  // Clears what a test has installed, switched on or subscribed. Many listeners capture locals of
  // the test body by reference, so they must not survive into the next test.
  void TearDown() override {
    rt::ExtensionRegistry::clear();
    rt::ShareSheet::service().reset();
    rt::LocalNotifications::service().reset();
    rt::PushNotifications::service().reset();
    rt::Analytics::service().reset();
    rt::AdvertisingIdentifier::service().reset();
  }
};

TEST_F(ExtTest, DesktopHasNoExtensions) {
  // With no factory installed, create answers null, with or without a context type, while asking
  // for the directory throws. Callers test the pointer to find out whether an extension exists.
  EXPECT_EQ(rt::ExtensionContext::create("jp.kestrova.Max"), nullptr);
  EXPECT_EQ(rt::ExtensionContext::create("jp.kestrova.UMP", "default"), nullptr);
  EXPECT_THROW(rt::ExtensionContext::getExtensionDirectory("jp.kestrova.Max"), rt::ArgumentError);
}

TEST_F(ExtTest, InstalledFakeAnswersCallsAndRaisesStatusBetweenFrames) {
  std::string seenType;
  // The factory runs on each create("ext", ...) and receives the context type. It captures
  // seenType by reference, so it must be gone before this test's locals are used again.
  rt::ExtensionRegistry::install(
      "ext",
      [&](const std::string& type) {
        seenType = type;
        return std::make_shared<FakeContext>();
      },
      "/opt/ext");
  auto ctx = rt::ExtensionContext::create("ext", "banner");
  ASSERT_TRUE(ctx);
  // The cast holds because the factory above makes nothing but FakeContext. The raw pointer is
  // borrowed and relies on ctx staying alive to the end of the test.
  auto* fake = static_cast<FakeContext*>(ctx.get());
  EXPECT_EQ(seenType, "banner");
  EXPECT_EQ(ctx->extensionId(), "ext");
  EXPECT_EQ(rt::ExtensionContext::getExtensionDirectory("ext"), "/opt/ext");
  EXPECT_EQ(rt::ExtensionContext::create("other"), nullptr);

  EXPECT_TRUE(ctx->call("ext.IsReady").asBool());
  ctx->call("ext.Mix", "unit", 3, 0.5, false);
  ASSERT_EQ(fake->calls.size(), 2u);
  // Index 1, as IsReady was call 0. The string, integer, double and boolean each arrive as a Value
  // of their own kind and in order.
  EXPECT_EQ(fake->calls[1].second,
            (rt::Array{rt::Value("unit"), rt::Value(3), rt::Value(0.5), rt::Value(false)}));

  std::vector<std::string> seen;
  ctx->on<rt::StatusEvent>(rt::StatusEvent::STATUS,
                           [&](rt::StatusEvent& e) { seen.push_back(e.code() + "|" + e.level()); });
  ctx->call("ext.Load", "u1");
  EXPECT_TRUE(seen.empty());  // never inside the call
  loop.tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"didLoad|AdUnitID:u1"}));

  // After dispose: calls throw, and a status already on its way is dropped.
  ctx->call("ext.Load", "u2");
  // The second dispose must do nothing, which the count of 1 from onDispose proves.
  ctx->dispose();
  ctx->dispose();
  EXPECT_EQ(fake->disposed, 1);
  EXPECT_TRUE(ctx->isDisposed());
  EXPECT_THROW(ctx->call("ext.IsReady"), rt::Error);
  loop.tick();
  // Still only the "u1" entry: the status for "u2" was raised before dispose but had not been
  // delivered.
  EXPECT_EQ(seen.size(), 1u);

  rt::ExtensionRegistry::uninstall("ext");
  EXPECT_EQ(rt::ExtensionContext::create("ext"), nullptr);
}

TEST_F(ExtTest, ShareSheetRecordsWritesTheImageAndClosesNextTick) {
  auto& sheet = rt::ShareSheet::service();
  EXPECT_TRUE(sheet.isSupported);
  std::vector<std::vector<std::uint8_t>> written;
  // The writer gets the image bytes and returns the path that ends up in savedTo. A share without
  // an image skips it, so it runs once for the two shares below.
  sheet.imageWriter = [&](const std::vector<std::uint8_t>& png) {
    written.push_back(png);
    return std::string("/saves/shared/share-1.png");
  };
  int closed = 0;
  sheet.addEventListener(rt::ShareEvent::CLOSED, [&](rt::Event&) { ++closed; });

  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G'};
  sheet.share("今日のカフェ", png);
  sheet.share("text only");
  EXPECT_EQ(closed, 0);
  loop.tick();
  // Each share sends its own CLOSED event, and both arrive in the same tick.
  EXPECT_EQ(closed, 2);
  ASSERT_EQ(sheet.requests().size(), 2u);
  EXPECT_EQ(sheet.requests()[0].text, "今日のカフェ");
  EXPECT_EQ(sheet.requests()[0].png, png);
  EXPECT_EQ(sheet.requests()[0].savedTo, "/saves/shared/share-1.png");
  EXPECT_FALSE(sheet.requests()[1].png);
  EXPECT_EQ(sheet.requests()[1].savedTo, "") << "no image, no file";
  EXPECT_EQ(written, (std::vector<std::vector<std::uint8_t>>{png}));

  // A writer that fails is logged; the sheet still closes, so the game resumes.
  sheet.imageWriter = [](const std::vector<std::uint8_t>&) -> std::string {
    throw std::runtime_error("full");
  };
  // The writer's exception must not escape from share. The request is still recorded, as the
  // third, and its close event follows.
  sheet.share("again", png);
  loop.tick();
  EXPECT_EQ(closed, 3);
  EXPECT_EQ(sheet.requests().back().savedTo, "") << "nothing was written";

  sheet.isSupported = false;
  // An unsupported sheet refuses outright: no fourth request is recorded and no close event is
  // queued.
  EXPECT_THROW(sheet.share("no"), rt::Error);
  loop.tick();
  EXPECT_EQ(closed, 3);
  EXPECT_EQ(sheet.requests().size(), 3u);
}

TEST_F(ExtTest, LocalNotificationsRecordOnlyWhenSupported) {
  auto& n = rt::LocalNotifications::service();
  rt::LocalNotifications::Notification note;
  note.id = 1;
  note.title = note.alert = "t";
  note.body = "b";
  note.delaySec = 60;
  // While unsupported, schedule and cancelAll are ignored quietly instead of throwing, and the
  // cancel is not even counted.
  n.schedule(note);
  n.cancelAll();
  EXPECT_TRUE(n.scheduled().empty());
  EXPECT_EQ(n.cancelCalls(), 0);
  EXPECT_FALSE(n.hasAuthorisation());

  n.isSupported = true;
  n.setup(false, {{"app_channel", "アプリからのお知らせ"}});
  EXPECT_TRUE(n.isSetUp());
  // Moves the clock off zero so that the recorded time means something. scheduledAtMs is the
  // moment of the schedule call, 250, and does not include the 60 second delay.
  clock->advanceBy(250);
  // Ids may be negative and are kept as given.
  note.id = -7;
  note.channelId = "app_channel";
  n.schedule(note);
  ASSERT_EQ(n.scheduled().size(), 1u);
  EXPECT_EQ(n.scheduled()[0].id, -7);
  EXPECT_DOUBLE_EQ(n.scheduled()[0].scheduledAtMs, 250);
  n.setBadgeNumber(0);
  n.cancelAll();
  EXPECT_TRUE(n.scheduled().empty());
  // One, not two: the cancelAll made before support was switched on does not count.
  EXPECT_EQ(n.cancelCalls(), 1);
}

TEST_F(ExtTest, PushAnswersPermissionAndRegistrationThroughTheRunLoop) {
  auto& push = rt::PushNotifications::service();
  push.requestAuthorisation();
  push.registerForNotifications();
  EXPECT_EQ(push.prompts() + push.registrations(), 0);  // unsupported: nothing happens

  push.isSupported = true;
  std::vector<std::string> seen;
  for (const char* type : {rt::PushEvent::AUTHORISATION_CHANGED, rt::PushEvent::TOKEN_CHANGED,
                           rt::PushEvent::REGISTERING, rt::PushEvent::REGISTER_SUCCESS,
                           rt::PushEvent::REGISTER_FAILED})
    push.on<rt::PushEvent>(type, [&](rt::PushEvent& e) {
      // Status, token and code are joined without a separator because each of these events fills
      // at most one of them.
      seen.push_back(e.type() + ":" + e.status + e.token + e.code);
    });
  EXPECT_EQ(push.authorisationStatus(), rt::PushNotifications::NOT_DETERMINED);
  push.requestAuthorisation();
  // The answer to the prompt waits for the tick, so a caller cannot rely on the status right after
  // asking.
  EXPECT_TRUE(seen.empty());
  loop.tick();
  EXPECT_TRUE(push.hasAuthorisation());

  push.registerForNotifications();
  loop.tick();
  push.registerForNotifications();  // same token again: no change notice
  // An empty token makes the next registration fail. The one just requested has not been delivered
  // yet but still succeeds, so each uses the token set when it was asked.
  push.nextToken = "";
  push.registerForNotifications();
  loop.tick();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "push_authorisation_changed:authorised",
                      "push_registering:",
                      "push_token_changed:desktop-stand-in-token",
                      "push_register_success:desktop-stand-in-token",
                      "push_registering:",
                      "push_register_success:desktop-stand-in-token",
                      "push_registering:",
                      "push_register_failed:unavailable",
                  }));
}

TEST_F(ExtTest, AnalyticsRecordsEventsOnceInitialised) {
  auto& a = rt::Analytics::service();
  EXPECT_FALSE(a.initialize());
  a.isSupported = true;
  // Support alone is not enough. This event comes before a successful initialize() and is dropped,
  // so the ad_impression below is at index 0.
  a.logEvent("early");
  EXPECT_TRUE(a.initialize());
  rt::Object params;
  params.set("value", rt::Value(0.0012));
  a.logEvent("ad_impression", params);
  ASSERT_EQ(a.events().size(), 1u);
  EXPECT_EQ(a.events()[0].name, "ad_impression");
  EXPECT_EQ(a.events()[0].params.get("value")->asNumber(), 0.0012);
}

TEST_F(ExtTest, AdvertisingIdentifierAsksOnlyWhileUndecidedAndAnswersNextTick) {
  auto& ids = rt::AdvertisingIdentifier::service();
  // The desktop has no tracking permission: decided, so a request only reports the status.
  EXPECT_EQ(ids.authorisationStatus(), rt::AdvertisingIdentifier::AUTHORISED);
  std::vector<std::string> seen;
  ids.on<rt::AdvertisingIdentifierEvent>(
      rt::AdvertisingIdentifierEvent::AUTHORISATION_CHANGED,
      [&](rt::AdvertisingIdentifierEvent& e) { seen.push_back("changed:" + e.status); });
  // The status is already decided, so the callback gets it without a prompt and no change event is
  // sent.
  ids.requestAuthorisation([&](const std::string& s) { seen.push_back("done:" + s); });
  EXPECT_TRUE(seen.empty());
  loop.tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"done:authorised"}));
  EXPECT_EQ(ids.prompts(), 0);

  seen.clear();
  ids.setAuthorisationStatus(rt::AdvertisingIdentifier::NOT_DETERMINED);
  // Sets what the prompt will answer. The status then really changes, so the change event goes
  // out, ahead of the callback.
  ids.promptAnswer = rt::AdvertisingIdentifier::DENIED;
  ids.requestAuthorisation([&](const std::string& s) { seen.push_back("done:" + s); });
  loop.tick();
  EXPECT_EQ(seen, (std::vector<std::string>{"changed:denied", "done:denied"}));
  EXPECT_EQ(ids.prompts(), 1);

  // Each fetch answers once, with what was set when it was asked.
  seen.clear();
  for (const char* type :
       {rt::AdvertisingIdentifierEvent::COMPLETE, rt::AdvertisingIdentifierEvent::ERROR}) {
    ids.on<rt::AdvertisingIdentifierEvent>(type, [&](rt::AdvertisingIdentifierEvent& e) {
      // The exclamation mark stands for limited ad tracking in the expected strings.
      seen.push_back(e.type() + ":" + e.advertisingId + (e.isLimitAdTrackingEnabled ? "!" : ""));
    });
  }
  ids.getAdvertisingId();
  ids.nextIdentifier = "abc";
  ids.limitAdTracking = true;
  ids.getAdvertisingId();
  // With no identifier set, the fetch ends in an ERROR event instead of COMPLETE. The two fetches
  // before it keep the values they were asked with, although all three are delivered in one tick.
  ids.nextIdentifier.reset();
  ids.getAdvertisingId();
  loop.tick();
  EXPECT_EQ(seen,
            (std::vector<std::string>{
                std::string("advertisingidentifier_complete:") + rt::AdvertisingIdentifier::ZERO_ID,
                "advertisingidentifier_complete:abc!", "advertisingidentifier_error:"}));
  EXPECT_EQ(ids.fetches(), 3);
}

}  // namespace
