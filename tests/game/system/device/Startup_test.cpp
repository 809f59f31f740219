// The device services in the real start-up on the headless driver: built in their order, the
// opt-in chain completing during start-up and again with "dummy-idfa" a second later (the
// analytics SDK initialised once, the ad set-up given both runs), the title's leave skipped by
// the chain, and suspend and resume reaching the services in their order.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DeviceFixture.h"
#include "game/system/Ad/AdManager.h"
#include "game/system/MainShori.h"
#include "game/system/MyAnalytics.h"
#include "game/system/MyFirebase.h"
#include "game/system/MyIDFA.h"
#include "game/system/MyNotifications.h"
#include "game/system/MyOptIn.h"
#include "game/system/MyPushNotifications.h"
#include "game/system/MyShare.h"
#include "game/system/MyTenjin.h"
#include "game/system/MyUMP.h"
#include "game/system/SceneController.h"
#include "game/system/SysUtil.h"
#include "runtime/ext/Analytics.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/fs/File.h"
#include "tests/support/ShellEnv.h"
#include "tests/support/TempDir.h"

namespace devicetest {
namespace {

namespace fs = std::filesystem;

class StartupTest : public DeviceFixture {
 protected:
  testsupport::TempDir tmp;
  std::vector<std::string> sceneCalls;

  void SetUp() override {
    DeviceFixture::SetUp();
    toffil_test::loadShippedLibrary();
    const fs::path app = fs::path(tmp.path()) / "app", save = fs::path(tmp.path()) / "save";
    fs::create_directories(app);
    fs::create_directories(save);
    const fs::path assets = fs::path(TOFFIL_SOURCE_DIR) / "assets";
    fs::copy(assets / "textfile", app / "textfile");
    fs::copy_file(assets / "toffilDB_Master.db", app / "toffilDB_Master.db");
    rt::File::setApplicationDirectory(app.string());
    rt::File::setApplicationStorageDirectory(save.string());
    rt::Analytics::service().isSupported = true;
  }
  void TearDown() override {
    main.reset();
    driver.reset();
    rt::Analytics::service().reset();
    rt::File::setApplicationDirectory("");
    rt::File::setApplicationStorageDirectory("");
    DeviceFixture::TearDown();
  }
  void start() {
    rt::HeadlessDriver::Options o;
    o.fps = 30;
    o.startEpochMs = kStartMs;
    o.httpWaitMs = 2000;
    driver = std::make_unique<rt::HeadlessDriver>(o);
    game::Main::Settings s;
    s.domain = server->baseUrl();
    s.openStore = [this](const std::string&) { return store; };
    auto* calls = &sceneCalls;
    s.scenes.push_back(
        {"A", [calls] { return rt::make<toffil_test::RecordingScene>("A", calls); }});
    main = driver->boot<game::Main>(s);
    shori = main->mainShori.get();
  }
  std::size_t first(const std::string& text) const {
    const auto& t = trace.lines();
    for (std::size_t i = 0; i < t.size(); ++i)
      if (t[i].find(text) != std::string::npos) return i;
    return std::string::npos;
  }
  // The indexes of the texts' first lines after `from`, in the order given.
  std::vector<std::size_t> order(const std::vector<std::string>& texts, std::size_t from) const {
    std::vector<std::size_t> at;
    const auto& t = trace.lines();
    for (const auto& text : texts) {
      std::size_t found = std::string::npos;
      for (std::size_t i = from; i < t.size(); ++i)
        if (t[i] == text) {
          found = i;
          break;
        }
      at.push_back(found);
    }
    return at;
  }
};

TEST_F(StartupTest, TheChainCompletesDuringStartUpAndAgainWithTheDummyIdentifier) {
  start();
  ASSERT_TRUE(shori->share && shori->pushNotification && shori->notification && shori->analytics &&
              shori->firebase && shori->tenjin && shori->idfa && shori->ump && shori->optIn);
  // Built in order: each service's first line comes after the one before.
  const std::vector<std::size_t> built = {
      first("[MyShare] VERSION: 1.0.2"),
      first("[MyPushNotifications] PushNotifications"),
      first("[MyNotifications] Notifications."),
      first("[MyTenjin] VERSION: 1.5.0.1"),
      first("[MyIDFA] IDFA.VERSION"),
      first("[MyUMP] UMP.VERSION"),
      first("[MainShori] initAfterOptIn() @ オプトイン完了後の初期化処理")};
  for (std::size_t i = 0; i < built.size(); ++i) ASSERT_NE(built[i], std::string::npos) << i;
  for (std::size_t i = 1; i < built.size(); ++i) EXPECT_LT(built[i - 1], built[i]) << i;
  EXPECT_EQ(traced("initAfterOptIn() @ オプトイン完了後の初期化処理"), 1);
  EXPECT_TRUE(shori->optIn->optInCompleted());
  EXPECT_TRUE(rt::Analytics::service().isInitialized());

  driver->advanceMs(1000);
  EXPECT_EQ(traced("initAfterOptIn() @ オプトイン完了後の初期化処理"), 2);
  // The second run hands the ad manager the identifier the first one lacked.
  ASSERT_TRUE(main->adManager && main->adManager->IDFA());
  EXPECT_EQ(*main->adManager->IDFA(), "dummy-idfa");
  EXPECT_EQ(traced("[MyFirebase] initialize() @ 初期化開始..."), 2);
  EXPECT_TRUE(shori->firebase->isInitialized());
  // The attribution service got the consent answer (desktop: every gate stops at support).
  EXPECT_TRUE(shori->tenjin->isOptInOutChecked);

  // Leaving the title: the chain skips, nothing runs again.
  for (int n = 0; n < 600 && main->sceneController->getStartClass() != "TitleScene"; ++n)
    driver->advanceFrames(1);
  ASSERT_EQ(main->sceneController->getStartClass(), "TitleScene");
  shori->optIn->setDebugLogEnabled();
  main->sceneController->toScene("A");
  for (int n = 0; n < 600 && main->sceneController->getStartClass() != "A"; ++n)
    driver->advanceFrames(1);
  EXPECT_EQ(traced("[MyOptIn] call() @ スキップ: 完了コールバック実行済み"), 1);
  EXPECT_EQ(traced("initAfterOptIn() @ オプトイン完了後の初期化処理"), 2);
}

TEST_F(StartupTest, SuspendAndResumeReachTheServicesInTheirOrder) {
  start();
  driver->advanceMs(1500);
  for (game::SystemBaseClass* s : std::vector<game::SystemBaseClass*>{
           shori->analytics.get(), shori->optIn.get(), shori->tenjin.get(),
           shori->pushNotification.get(), shori->notification.get()})
    s->setDebugLogEnabled();
  const std::size_t before = trace.lines().size();
  driver->deactivate();
  driver->advanceMs(100);
  const auto down = order(
      {"[MyAnalytics] onDeactivate()", "[MyOptIn] onDeactivate()", "[MyTenjin] onDeactivate()"},
      before);
  for (auto i : down) ASSERT_NE(i, std::string::npos);
  EXPECT_LT(down[0], down[1]);
  EXPECT_LT(down[1], down[2]);

  const std::size_t resumed = trace.lines().size();
  driver->activate();
  driver->advanceMs(100);
  const auto up =
      order({"[MyOptIn] onActivate()", "[MyAnalytics] onActivate()", "[MyTenjin] onActivate()",
             "[MyPushNotifications] checkAuthStatusUpdate() @ スキップ: 初期化されていない",
             "[MyNotifications] cancelReservedNotifications() @ 通知機能が有効化されていません。"},
            resumed);
  for (auto i : up) ASSERT_NE(i, std::string::npos);
  for (std::size_t i = 1; i < up.size(); ++i) EXPECT_LT(up[i - 1], up[i]) << i;
}

TEST_F(StartupTest, SharingSuspendsAsTheProgramsOwnUntilTheSheetCloses) {
  start();
  driver->advanceMs(1500);
  game::SysUtil::openShare("遊んでね");
  EXPECT_EQ(main->chudanFlg, 1);
  ASSERT_EQ(rt::ShareSheet::service().requests().size(), 1u);
  EXPECT_EQ(rt::ShareSheet::service().requests().at(0).text, "遊んでね");
  // The runtime's own resume notice while the sheet is open changes nothing.
  shori->activate(false);
  EXPECT_EQ(main->chudanFlg, 1);
  driver->advanceMs(100);  // the sheet closes in the next tick
  EXPECT_EQ(main->chudanFlg, 0);
  EXPECT_FALSE(game::MainShori::chudanSystemFlg);
  rt::ShareSheet::service().reset();
}

}  // namespace
}  // namespace devicetest
