// The system facade: page addresses on the host settings, analytics names, play data and the
// debug report, over the application's game-server client and analytics queue.
#include "game/system/SysUtil.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "game/system/MainShori.h"
#include "game/system/MyShare.h"
#include "runtime/app/NavigateToURL.h"
#include "runtime/ext/ShareSheet.h"
#include "runtime/net/URLVariables.h"
#include "tests/support/GameEnv.h"
#include "tests/support/TestAnalytics.h"
#include "tests/support/TestServerAccess.h"

namespace {

using game::SysUtil;

class SysUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::clearOpenedUrls();
    testsupport::TestAnalytics::install(*env.main, &events, &events);
  }
  toffil_test::GameEnv env;
  std::vector<std::string> events;
};

TEST_F(SysUtilTest, EventNamesGetTheirZeroFilledNumber) {
  SysUtil::sendEvent("Tutorial-End");
  SysUtil::sendEvent("Uniform", 5);
  SysUtil::sendEvent("Uniform", 1234);
  SysUtil::sendEvent("Area", 7, 2);
  SysUtil::sendEvent("Stage", 0);
  SysUtil::sendStageStartEvent(3, false);
  SysUtil::sendStageStartEvent(3, true);
  SysUtil::sendStageClearEvent(12, false);
  SysUtil::sendStageClearEvent(12, true);
  EXPECT_EQ(events, (std::vector<std::string>{"Tutorial-End", "Uniform-005", "Uniform-1234",
                                              "Area-07", "Stage-000", "3/Begin/total", "3/Begin",
                                              "12/Clear/total", "12/Clear"}));
}

TEST_F(SysUtilTest, PlayDataReadsTheStoreAndResetsItFlushed) {
  EXPECT_EQ(SysUtil::getPlayTimeSec(), 0);
  EXPECT_EQ(SysUtil::getISViewsCount(), 0);
  // After a restart the store gives numbers back as their text.
  env.store->data.set("System.PlayTimeSec", "3725");
  env.store->data.set("System.ISCount", 4);
  env.store->data.set("System.RVCount", "2");
  EXPECT_EQ(SysUtil::getPlayTimeSec(), 3725);
  EXPECT_EQ(SysUtil::getISViewsCount(), 4);
  EXPECT_EQ(SysUtil::getRVViewsCount(), 2);
  SysUtil::resetPlayData();
  EXPECT_EQ(env.store->flushes, 1);
  for (const char* key : {"System.PlayTimeSec", "System.ISCount", "System.RVCount"}) {
    SCOPED_TRACE(key);
    ASSERT_NE(env.store->data.get(key), nullptr);
    EXPECT_EQ(env.store->data.get(key)->toNumber(), 0);
  }
}

TEST_F(SysUtilTest, PagesOpenOnTheirHostSettings) {
  env.main->domain = "game.example.test";
  env.main->web_domain = "www.example.test";
  env.store->data.set("System.ZQUserId", "u12&34");
  SysUtil::openContact();
  SysUtil::openReview();
  SysUtil::openLineFriend();
  SysUtil::openPrivacyPolicy();
  // A setting with its own scheme and port is used as it stands.
  env.main->domain = "http://127.0.0.1:8123";
  SysUtil::openReview();
  const auto& urls = rt::openedUrls();
  ASSERT_EQ(urls.size(), 5u);
  EXPECT_EQ(
      urls[0],
      "https://game.example.test/api_v1/toiawase.php?app_name=" + rt::urlEncode(env.main->appName) +
          "&app_ver=" + rt::urlEncode(SysUtil::appVersion()) + "&zq_user_id=u12%2634");
  EXPECT_NE(urls[0].find("app_name=%E3%83%88"), std::string::npos);  // UTF-8 percent-encoding
  EXPECT_EQ(urls[1], "https://game.example.test/api_v1/review.php?app_id=225");
  EXPECT_EQ(urls[2], "https://game.example.test/zq-friend?225-banner");
  EXPECT_EQ(urls[3], "https://www.example.test/app_p/privacy.html");
  EXPECT_EQ(urls[4], "http://127.0.0.1:8123/api_v1/review.php?app_id=225");
}

TEST_F(SysUtilTest, ContactWithoutAUserIdSaysNullAndAnUnsetHostOpensNothing) {
  env.main->domain = "game.example.test";
  SysUtil::openContact();
  ASSERT_EQ(rt::openedUrls().size(), 1u);
  EXPECT_NE(rt::openedUrls()[0].find("&zq_user_id=null"), std::string::npos);
  env.main->domain.clear();
  SysUtil::openContact();
  SysUtil::openPrivacyPolicy();
  EXPECT_EQ(rt::openedUrls().size(), 1u);
}

TEST_F(SysUtilTest, ShareAndTheContactGoThroughTheirServices) {
  // Without the share service nothing happens; with it, the sheet gets the three values.
  auto& sheet = rt::ShareSheet::service();
  sheet.reset();
  SysUtil::openShare("before the service");
  env.main->mainShori = std::make_shared<game::MainShori>();
  env.main->mainShori->share = std::make_shared<game::MyShare>();
  SysUtil::openShare("遊んでね", nullptr, "https://example.test/app");
  SysUtil::openShare("only text");
  std::vector<std::string> shared;
  for (const auto& r : sheet.requests())
    shared.push_back(r.text + "|" + (r.png ? "image" : "none") + "|" + r.url);
  EXPECT_EQ(shared, (std::vector<std::string>{"遊んでね|none|https://example.test/app",
                                              "only text|none|"}));
  env.main->mainShori.reset();
  sheet.reset();

  // Without the client the saved id goes; with it, the id the client holds (read when it was
  // built) wins over a later saved one.
  env.main->domain = "game.example.test";
  env.main->so->data.set("System.ZQUserId", "zq 1");
  SysUtil::openContact();
  testsupport::TestServerAccess::install(*env.main, std::nullopt);
  env.main->so->data.set("System.ZQUserId", "zq 2");
  SysUtil::openContact();
  ASSERT_EQ(rt::openedUrls().size(), 2u);
  EXPECT_NE(rt::openedUrls()[0].find("&zq_user_id=zq%201"), std::string::npos);
  EXPECT_NE(rt::openedUrls()[1].find("&zq_user_id=zq%201"), std::string::npos);
}

TEST_F(SysUtilTest, DebugReportsNameTheClassAndEventAndAreDroppedWithoutTheClient) {
  rt::Object data;
  data.set("trace", "stack");
  // Without the client the report is dropped, as on a run with no server.
  EXPECT_NO_THROW(SysUtil::sendDebugData("BaseScene", "_active", data));
  auto server = testsupport::TestServerAccess::install(*env.main, std::nullopt);
  SysUtil::sendDebugData("BaseScene", "_active", data);
  ASSERT_EQ(server->debugReports.size(), 1u);
  EXPECT_EQ(server->debugReports[0].first, "BaseScene-_active");
  EXPECT_EQ(server->debugReports[0].second.get("trace")->toString(), "stack");
}

TEST(SysUtilNoApp, WithoutTheApplicationTheClientOperationsThrowAndTheRestDoNothing) {
  ASSERT_EQ(game::Main::getInstance(), nullptr);
  EXPECT_THROW(SysUtil::openContact(), std::logic_error);
  EXPECT_THROW(SysUtil::sendDebugData("A", "b", {}), std::logic_error);
  EXPECT_NO_THROW(SysUtil::sendEvent("Uniform", 1));
  EXPECT_EQ(SysUtil::getPlayTimeSec(), 0);
  EXPECT_NO_THROW(SysUtil::resetPlayData());
}

TEST(SysUtilHost, HostUrlAddsHttpsOnlyWhenTheSettingHasNoScheme) {
  EXPECT_EQ(SysUtil::hostUrl("game.example.test", "/a.php"), "https://game.example.test/a.php");
  EXPECT_EQ(SysUtil::hostUrl("127.0.0.1:8123", "/a.php"), "https://127.0.0.1:8123/a.php");
  EXPECT_EQ(SysUtil::hostUrl("http://127.0.0.1:8123", "/a.php"), "http://127.0.0.1:8123/a.php");
  EXPECT_EQ(SysUtil::hostUrl("https://h.test", "/a.php"), "https://h.test/a.php");
}

}  // namespace
