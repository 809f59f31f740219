// The local-notification service: off until initialised, its refusals in order, the parameter
// checks, the cancel at every resume, and the start from a notification.
#include "game/system/MyNotifications.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/app/Trace.h"
#include "runtime/ext/LocalNotifications.h"
#include "tests/support/FakeExtension.h"
#include "tests/support/GameEnv.h"
#include "tests/support/TestAnalytics.h"

namespace game {
namespace {

using rt::LocalNotificationEvent;

class MyNotificationsTest : public ::testing::Test {
 protected:
  toffil_test::GameEnv env;
  rt::TraceCapture trace;
  rt::LocalNotifications& ext = rt::LocalNotifications::service();

  void SetUp() override { rt::setTraceToStdout(false); }
  void TearDown() override {
    // The extension is shared by the whole process, so what a test reserved, set or counted would
    // otherwise reach the next one.
    ext.reset();
    rt::setTraceToStdout(true);
  }
};

TEST_F(MyNotificationsTest, ReservationsAreRefusedInOrderOffUnsupportedUnpermitted) {
  struct Case {
    const char* name;
    bool supported;
    bool initialise;
    bool authorised;
    const char* warning;
  };
  // The second row is also without permission, yet expects the "not enabled" warning: the check
  // for being off comes before the one for permission. Only a service that is supported and
  // initialised gets as far as the permission warning.
  const Case cases[] = {
      // Off wins over every other refusal: an unsupported device never turns on.
      {"unsupported", false, true, false,
       "reserveNotification() @ 通知機能が有効化されていません。"},
      {"not initialised", true, false, false,
       "reserveNotification() @ 通知機能が有効化されていません。"},
      {"not permitted", true, true, false, "reserveNotification() @ 通知が許可されていません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ext.reset();
    ext.isSupported = c.supported;
    ext.authorised = c.authorised;
    MyNotifications service;
    if (c.initialise) service.initialize();
    // Cleared after the set-up, so the comparison below sees the lines of the reservation alone.
    trace.clear();
    service.reserveNotification("t", "m", 60);
    EXPECT_EQ(trace.lines(),
              (std::vector<std::string>{std::string("[MyNotifications] <WARNING> ") + c.warning}));
    EXPECT_TRUE(ext.scheduled().empty());
  }
  ext.reset();
  MyNotifications off;
  trace.clear();
  // After the reset the device counts as unsupported again: initialize reports that, leaves the
  // service off and does not set up the extension.
  off.initialize(true);
  EXPECT_EQ(
      trace.lines(),
      (std::vector<std::string>{"[MyNotifications] init() @ この端末はサポートされていません。"}));
  EXPECT_FALSE(off.useNotification());
  EXPECT_FALSE(ext.isSetUp());
}

TEST_F(MyNotificationsTest, AReservationNeedsATitleAMessageAndAPositiveDelay) {
  ext.isSupported = true;
  MyNotifications service;
  // The argument asks for notifications while the app is active as well, and has to reach the
  // extension, not just the service. Initialising also creates the one channel that reservations
  // name later.
  service.initialize(true);
  EXPECT_TRUE(service.useNotification());
  EXPECT_TRUE(service.notificationsWhenActive());
  EXPECT_TRUE(ext.notificationsWhenActive());
  ASSERT_EQ(ext.channels().size(), 1u);
  EXPECT_EQ(ext.channels()[0].id, "app_channel");
  EXPECT_EQ(ext.channels()[0].name, "アプリからのお知らせ");
  EXPECT_TRUE(service.hasAuthorisation());

  struct Case {
    const char* title;
    const char* message;
    int delay;
  };
  // Each case breaks a single rule. A delay of 0 is refused like a negative one, so the 1 second
  // used further down is the shortest that passes.
  for (const Case c :
       {Case{"", "m", 60}, Case{"t", "", 60}, Case{"t", "m", 0}, Case{"t", "m", -5}}) {
    SCOPED_TRACE(std::string(c.title) + "|" + c.message + "|" + std::to_string(c.delay));
    trace.clear();
    service.reserveNotification(c.title, c.message, c.delay);
    // An assertion that stops the test, as the two index accesses below need both lines to be
    // there.
    ASSERT_EQ(trace.lines().size(), 2u);
    // The request is traced before its parameters are checked, so a refused reservation leaves two
    // lines: what was asked for, then the warning.
    EXPECT_EQ(trace.lines()[0],
              std::string("[MyNotifications] reserveNotification() @ 通知を予約。title: ") +
                  c.title + ", message: " + c.message + ", delaySec: " + std::to_string(c.delay));
    EXPECT_EQ(trace.lines()[1],
              "[MyNotifications] <WARNING> reserveNotification() @ パラメータに不備があります。");
    EXPECT_TRUE(ext.scheduled().empty());
  }

  service.reserveNotification("お店が開きました", "お客さんが待っています", 3600);
  service.reserveNotification("二通目", "本文", 1);
  ASSERT_EQ(ext.scheduled().size(), 2u);
  const auto& n = ext.scheduled()[0];
  // The id is the service's own choice; the test only asks that it is not 0.
  EXPECT_NE(n.id, 0);
  EXPECT_EQ(n.channelId, "app_channel");
  EXPECT_EQ(n.icon, "ic_stat_zq_default");
  // The title serves twice, as the alert and as the title; the message becomes the body.
  EXPECT_EQ(n.alert, "お店が開きました");
  EXPECT_EQ(n.title, "お店が開きました");
  EXPECT_EQ(n.body, "お客さんが待っています");
  EXPECT_EQ(n.delaySec, 3600);
  EXPECT_NE(ext.scheduled()[1].id, 0);
}

TEST_F(MyNotificationsTest, TheResumeCancelOnlyActsOnceInUseAndClearsTheBadgeOnAndroid) {
  ext.isSupported = true;
  {
    MyNotifications off;
    trace.clear();
    // A service that was never initialised must leave the extension alone, even when a resume asks
    // for the cancel.
    off.cancelReservedNotifications();
    EXPECT_EQ(ext.cancelCalls(), 0);
    EXPECT_TRUE(trace.lines().empty());  // a debug line only
  }
  struct Case {
    bool android;
    int badgeAfter;
  };
  // The badge starts at 5 both times: iOS keeps the 5, Android goes to 0.
  for (const Case c : {Case{false, 5}, Case{true, 0}}) {
    SCOPED_TRACE(c.android ? "android" : "ios");
    // Made anew on each turn and declared before the service, so the service is destroyed while
    // its phone identity still stands.
    auto phone = std::make_unique<toffil_test::Phone>(c.android ? toffil_test::Phone::Android
                                                                : toffil_test::Phone::Ios);
    MyNotifications service(true);
    service.initialize();
    service.reserveNotification("t", "m", 60);
    ext.setBadgeNumber(5);
    // The extension is not reset between the two turns, so its count still holds earlier cancels;
    // only the difference of one matters.
    const int before = ext.cancelCalls();
    trace.clear();
    service.cancelReservedNotifications();
    EXPECT_EQ(ext.cancelCalls(), before + 1);
    EXPECT_TRUE(ext.scheduled().empty());
    EXPECT_EQ(ext.badgeNumber(), c.badgeAfter);
    EXPECT_EQ(trace.lines(),
              (std::vector<std::string>{"[MyNotifications] cancelReservedNotifications() @ "
                                        "通知をすべてキャンセルします。"}));
  }
}

TEST_F(MyNotificationsTest, AStartFromANotificationIsReportedToAnalytics) {
  std::vector<std::string> sent;
  testsupport::TestAnalytics::install(*env.main, &sent);
  ext.isSupported = true;
  MyNotifications service;
  service.initialize();

  // A notification that arrives while the app is active, with startedApp not set here, must not be
  // reported.
  auto note = std::make_shared<LocalNotificationEvent>(LocalNotificationEvent::NOTIFICATION);
  note->id = 42;
  note->applicationState = "active";
  ext.dispatchEvent(note);
  EXPECT_TRUE(sent.empty());
  auto selected =
      std::make_shared<LocalNotificationEvent>(LocalNotificationEvent::NOTIFICATION_SELECTED);
  selected->id = 43;
  selected->applicationState = "inactive";
  // This event differs from the first in its type, its state and this flag, and is reported once
  // as a start.
  selected->startedApp = true;
  trace.clear();
  ext.dispatchEvent(selected);
  EXPECT_EQ(sent, (std::vector<std::string>{"SYS_StartupFromNotification"}));
  EXPECT_EQ(trace.lines().back(),
            "[MyNotifications] notificationHandler() @ 通知からアプリを起動した。");

  // Released at exit: nothing is listened to any more.
  service.dispose();
  // The very event that was reported before is sent again; a listener left behind by dispose would
  // bring the count to 2.
  ext.dispatchEvent(selected);
  EXPECT_EQ(sent.size(), 1u);
  EXPECT_FALSE(ext.hasEventListener(LocalNotificationEvent::NOTIFICATION_SELECTED));
}

TEST_F(MyNotificationsTest, DeviceSettingsOpenOnlyWhereThePlatformCan) {
  struct Case {
    bool supported;
    bool canOpen;
    const char* warning;  // nullptr: opened
  };
  // In the first row the platform could open the settings, yet the warning is about support: that
  // check comes first.
  const Case cases[] = {
      {false, true, "openDeviceSettings() @ この端末はサポートされていません。"},
      {true, false, "openDeviceSettings() @ サポートされていない機能です。"},
      {true, true, nullptr},
  };
  for (const auto& c : cases) {
    ext.reset();
    ext.isSupported = c.supported;
    ext.canOpenDeviceSettings = c.canOpen;
    MyNotifications service;
    EXPECT_EQ(service.canOpenDeviceSettings(), c.supported && c.canOpen);
    trace.clear();
    service.openDeviceSettings();
    // The counter starts at 0 on each turn thanks to the reset, so a refusal leaves 0 and an
    // opening makes 1.
    EXPECT_EQ(ext.settingsOpened(), c.warning ? 0 : 1);
    // Guards the line below, since a std::string cannot be joined with a null pointer.
    if (c.warning) {
      EXPECT_EQ(trace.lines().back(), std::string("[MyNotifications] <WARNING> ") + c.warning);
    }
  }
}

}  // namespace
}  // namespace game
